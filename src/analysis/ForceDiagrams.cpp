#include "analysis/ForceDiagrams.h"

#include "analysis/exact/BeamColumn.h"
#include "model/FrameJob.h"
#include "model/Guards.h"
#include "model/MemberLoadWalk.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kestro {
namespace {

/// The station shear an exact run counts as zero: its solved shears are never
/// exactly nil where the method's are, as at a cantilever's free end.
constexpr double SolvedShearZero = 1e-6;

float largestStationShear(const FrameJob& job, int m, long last)
{
    float largest = 0;
    for (long x = 0; x <= last; x += StationArray::Spacing)
        largest = std::max(largest, std::fabs(job.results().StationShear(m, x)));
    return largest;
}

/// Walks the stations of every member for the shear's change of sign; the
/// last change wins. The shear compared first is the one the previous walk
/// compared last, as the walks share it.
void walkSpanMoments(FrameJob& job)
{
    const bool solved = byStiffness(job.Analysis);
    for (int m = 1; m <= job.NM; ++m) {
        job.results().SpanMomentPos.set(m, 0);
        const long last = lastStation(job, m);
        const double zero = solved ? SolvedShearZero * largestStationShear(job, m, last) : 0.0;
        for (long x = 0; x <= last; x += StationArray::Spacing) {
            float shear = job.results().StationShear(m, x);
            if (solved && std::fabs(shear) <= zero) shear = 0;
            const float before = job.results().LastComparedShear;
            const bool fallsThroughZero = shear < 0 && before > 0;
            const bool risesThroughZero = shear > 0 && before < 0;
            if (fallsThroughZero || risesThroughZero || shear == 0) {
                long position = x;
                // The shear crosses zero somewhere between the two stations: the
                // extreme moment is at whichever of them lies further out.
                if ((fallsThroughZero || risesThroughZero) && x >= StationArray::Spacing) {
                    const float previous = job.results().StationMoment(m, x - StationArray::Spacing);
                    const float here = job.results().StationMoment(m, x);
                    if (fallsThroughZero ? previous > here : previous < here) position = x - StationArray::Spacing;
                }
                job.results().SpanMomentPos.set(m, static_cast<float>(position));
            }
            job.results().LastComparedShear = shear;
        }
    }
    for (int m = 1; m <= job.NM; ++m)
        job.results().SpanMoment.set(m,
                                     job.results().StationMoment(m, static_cast<long>(job.results().SpanMomentPos[m])));
}

} // namespace

long lastStation(const FrameJob& job, int m)
{
    const double rounded = std::nearbyint(static_cast<double>(job.LENMM[m]));
    // Stations stop at 30000 mm: a longer member's diagram ends there.
    if (!(rounded >= 0)) return -1;
    return rounded > StationArray::LastStation ? StationArray::LastStation : static_cast<long>(rounded);
}

void formEndShearParts(FrameJob& job, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    // An exact run has its end shears from the solve; the station values start from them.
    if (byStiffness(job.Analysis)) {
        for (const int j : {j1, j2}) {
            job.results().EndShearA.set(m, j, job.results().SolvedEndShear(m, j));
            job.results().EndShearB.set(m, j, 0);
        }
        return;
    }
    const double c = std::cos(static_cast<double>(job.AMS[m])), s = std::sin(static_cast<double>(job.AMS[m]));
    // The couple of the end moments across the member counts once, in the A
    // part. A cantilever's load terms are already its static end forces; its
    // root moment is their moment, not a couple to be added.
    std::optional<double> perLength = 0.0;
    if (job.CantileverMember[m] != 1) {
        const double sum =
            static_cast<double>(job.results().MemberEndMoment(m, j1)) + job.results().MemberEndMoment(m, j2);
        perLength = ratio(sum, job.LENMM[m]);
    }
    if (perLength) {
        put(job.results().EndShearA, m, j1, (-job.results().EndLoadForceV(m, j1) * c - *perLength) / 1000);
        put(job.results().EndShearA, m, j2, (-job.results().EndLoadForceV(m, j2) * c + *perLength) / 1000);
    }
    put(job.results().EndShearB, m, j1, s * job.results().EndLoadForceH(m, j1) / 1000);
    put(job.results().EndShearB, m, j2, s * job.results().EndLoadForceH(m, j2) / 1000);
}

namespace {

/// A member of a second-order run bends further under its axial force than
/// its end forces alone say: each station's moment is that of its bent shape,
/// EI·v'', which is the statics of its end forces in the shape it bends to.
void addMemberBow(FrameJob& job, int m, long last)
{
    const FrameResults& r = job.results();
    const double ei = r.BowStiffness[m];
    if (!(ei > 0) || !byStiffness(job.Analysis)) return;
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    const double dx = (static_cast<double>(job.X[j2]) - job.X[j1]) * 1000, dy = (static_cast<double>(job.Y[j2]) - job.Y[j1]) * 1000;
    const exact::LoadsAcross across = exact::loadsAcross(job, m, dx, dy);
    const exact::BeamColumnShape shape(ei, std::hypot(dx, dy), r.BowCompression[m], across.uniform, across.points,
                                       r.BowStartAcross[m], r.BowStartTurn[m], r.BowEndAcross[m], r.BowEndTurn[m]);
    for (long x = 0; x <= last; x += StationArray::Spacing)
        if (const auto f = asFloat(shape.curvatureMoment(static_cast<double>(x)) / 1e6))
            job.results().StationMoment.set(m, x, *f);
}

} // namespace

void formStationValues(FrameJob& job, int m)
{
    const int j1 = job.LJ[m];
    const double c = std::cos(static_cast<double>(job.AMS[m])), s = std::sin(static_cast<double>(job.AMS[m]));
    const double shearA = job.results().EndShearA(m, j1), shearB = job.results().EndShearB(m, j1);
    const double v0 = shearA + shearB;
    const double m0 = job.results().MemberEndMoment(m, j1) / 1e6;
    const long last = lastStation(job, m);
    job.results().StationShear.reserve(m, last);
    job.results().StationMoment.reserve(m, last);

    // The uniform loads across the stations, then each point load from its place on.
    struct Uniform {
        double w, factor;
    };
    std::vector<Uniform> uniforms;
    forEachLoad(job, m, [&](const MemberLoad& load) {
        if (!load.uniform || (load.direction != 1 && load.direction != 2)) return;
        // The factored load is a stored single value, so a shear that balances exactly reads exactly zero.
        uniforms.push_back({static_cast<float>(load.factor * load.value), load.direction == 1 ? c : s});
    });
    for (long x = 0; x <= last; x += StationArray::Spacing) {
        const double at = static_cast<double>(x);
        double shear = v0, sum = 0;
        for (std::size_t i = 0; i < uniforms.size(); ++i) {
            const Uniform& u = uniforms[i];
            // The load w·x·factor on the projection, resolved once more across the member.
            shear -= u.w * at * u.factor * u.factor / 1000;
            const double projected = at * u.factor;
            const double term = projected * projected * u.w / 2e6;
            // The first term as it is, so that a lone load's sign of zero stands.
            sum = i == 0 ? term : sum + term;
        }
        const double moment = m0 - sum + at * shearA / 1000 + at * shearB / 1000;
        if (const auto f = asFloat(shear)) job.results().StationShear.set(m, x, *f);
        if (const auto f = asFloat(moment)) job.results().StationMoment.set(m, x, *f);
    }

    forEachLoad(job, m, [&](const MemberLoad& load) {
        if (load.uniform) return;
        const double a = load.distance;
        const double force = load.factor * load.value;
        const int loadDirection = load.direction;
        if (loadDirection != 1 && loadDirection != 2) return;
        const double along = loadDirection == 1 ? c : s;
        // A load exactly at a station takes effect from the next station on.
        for (long x = 0; x <= last; x += StationArray::Spacing) {
            if (!(static_cast<double>(x) > a)) continue;
            if (const auto f = asFloat(job.results().StationShear(m, x) - force * along))
                job.results().StationShear.set(m, x, *f);
            if (const auto f =
                    asFloat(job.results().StationMoment(m, x) - force * along * (static_cast<double>(x) - a) / 1000))
                job.results().StationMoment.set(m, x, *f);
        }
    });
    addMemberBow(job, m, last);
}

void buildForceDiagrams(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        formEndShearParts(job, m);
        formStationValues(job, m);
    }
    walkSpanMoments(job);
}

void findFinalSpanMoments(FrameJob& job) { walkSpanMoments(job); }

void formEndShears(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m)
        for (int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])})
            put(job.results().EndShear, m, j,
                static_cast<double>(job.results().EndShearA(m, j)) + job.results().EndShearB(m, j));
}

} // namespace kestro
