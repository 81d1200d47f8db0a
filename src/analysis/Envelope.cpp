#include "analysis/Envelope.h"

#include "model/FrameJob.h"

#include <algorithm>
#include <cmath>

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

/// Keeps the larger magnitude; the earlier set on a tie.
void takeLarger(Extreme& kept, bool first, double value, std::size_t set)
{
    if (first || std::fabs(value) > std::fabs(kept.value)) kept = {value, 0, set};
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
    bool firstMoment = true, firstShear = true, firstAxial = true;
    const long last = std::min<long>(static_cast<long>(job.LENMM[m]), StationArray::LastStation);
    forEachUltimateSet(job, [&](std::size_t set, const FrameResults& r) {
        for (long x = 0; x <= last; x += StationArray::Spacing) {
            take(e.maxMoment, e.minMoment, firstMoment, r.StationMoment(m, x), static_cast<double>(x), set);
            take(e.maxShear, e.minShear, firstShear, r.StationShear(m, x), static_cast<double>(x), set);
        }
        take(e.maxAxial, e.minAxial, firstAxial, tensionPositiveAxial(r, m), 0, set);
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

EnvelopeCurves::EnvelopeCurves(const FrameJob& job)
{
    arrays_.resetAll(2L * (job.NM > 0 ? job.NM : 0) + 1, 0);
    for (int m = 1; m <= job.NM; ++m) {
        const long last = std::min<long>(static_cast<long>(job.LENMM[m]), StationArray::LastStation);
        if (last < 0) continue;
        HighMoment.reserve(m, last);
        LowMoment.reserve(m, last);
        HighShear.reserve(m, last);
        LowShear.reserve(m, last);
        bool first = true;
        forEachUltimateSet(job, [&](std::size_t, const FrameResults& r) {
            for (long x = 0; x <= last; x += StationArray::Spacing) {
                const float moment = r.StationMoment(m, x), shear = r.StationShear(m, x);
                if (first || moment > HighMoment(m, x)) HighMoment.set(m, x, moment);
                if (first || moment < LowMoment(m, x)) LowMoment.set(m, x, moment);
                if (first || shear > HighShear(m, x)) HighShear.set(m, x, shear);
                if (first || shear < LowShear(m, x)) LowShear.set(m, x, shear);
            }
            first = false;
        });
    }
}

JointDeflection jointDeflection(const FrameJob& job, int j)
{
    JointDeflection d;
    bool serviceability = false;
    for (const LoadSet& set : job.loadSets()) serviceability = serviceability || set.limitState == LimitState::Serviceability;
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    bool first = true;
    for (std::size_t i = 0; i < sets; ++i) {
        if (serviceability && job.loadSets()[i].limitState != LimitState::Serviceability) continue;
        const FrameResults& r = job.resultsOf(i);
        takeLarger(d.dispX, first, r.TotalDispX[j], i);
        takeLarger(d.dispY, first, r.TotalDispY[j], i);
        takeLarger(d.rotation, first, r.TotalRotation[j], i);
        first = false;
    }
    return d;
}

double tensionPositiveAxial(const FrameResults& r, int m)
{
    // A note "COMPRESSION IF POSITIVE" gives tension as a negative value.
    return r.AxialSignNote[m] == "COMPRESSION IF POSITIVE" ? -r.AxialForceKN[m] : r.AxialForceKN[m];
}

} // namespace kestro
