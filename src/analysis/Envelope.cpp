#include "analysis/Envelope.h"

#include "model/FrameJob.h"

#include <algorithm>

namespace kestro {
namespace {

/// The ultimate sets (the one set of a job whose sets are not yet formed).
template <class F>
void forEachUltimateSet(const FrameJob& job, F&& f)
{
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    for (std::size_t i = 0; i < sets; ++i)
        if (i >= job.loadSetCount() || job.loadSets()[i].limitState == LimitState::Ultimate) f(i, job.resultsOf(i));
}

/// Keeps the extremes; the earlier set and station on a tie.
void take(Extreme& high, Extreme& low, bool& first, double value, double at, std::size_t set)
{
    if (first || value > high.value) high = {value, at, set};
    if (first || value < low.value) low = {value, at, set};
    first = false;
}

} // namespace

MemberEnvelope memberEnvelope(const FrameJob& job, int m)
{
    MemberEnvelope e;
    bool firstMoment = true, firstShear = true;
    const long last = std::min<long>(static_cast<long>(job.LENMM[m]), StationArray::LastStation);
    forEachUltimateSet(job, [&](std::size_t set, const FrameResults& r) {
        for (long x = 0; x <= last; x += StationArray::Spacing) {
            take(e.maxMoment, e.minMoment, firstMoment, r.StationMoment(m, x), static_cast<double>(x), set);
            take(e.maxShear, e.minShear, firstShear, r.StationShear(m, x), static_cast<double>(x), set);
        }
    });
    return e;
}

SupportEnvelope supportEnvelope(const FrameJob& job, int j)
{
    SupportEnvelope e;
    bool firstH = true, firstV = true, firstM = true;
    forEachUltimateSet(job, [&](std::size_t set, const FrameResults& r) {
        take(e.maxH, e.minH, firstH, r.ReactionH[j], 0, set);
        take(e.maxV, e.minV, firstV, r.ReactionV[j], 0, set);
        take(e.maxM, e.minM, firstM, r.ReactionM[j], 0, set);
    });
    return e;
}

} // namespace kestro
