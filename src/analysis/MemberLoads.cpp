// Fixed-end moments and end-force terms of a member held at both ends, with
// every load multiplied once by the run's load factor; a cantilever then has
// its whole load moved to the held end as statically determined end actions.
#include "analysis/MemberLoads.h"

#include "model/FrameJob.h"
#include "model/Guards.h"

#include <cmath>

namespace kestro {
namespace {

/// The member's slope terms, from the stored angle (pi taken as 22/7, so a
/// vertical member keeps a small cosine).
struct Slope {
    double c, s;
};
Slope slopeOf(const FrameJob& job, int m)
{
    const double angle = job.AMS[m];
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

void formMemberLoads(FrameJob& job, int m)
{
    if (!job.LJ.has(m)) return;
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    const double length = job.LENMM[m];
    const double f = job.LoadFactor;
    const double w = job.W[m];
    const auto [c, s] = slopeOf(job, m);

    if (job.DLW[m] == 1) {
        addTo(job.results().FixedEndMoment, m, j1, -((c * length) * (c * length) * w * f / 12));
        const double v = -w * (c * length) / 2 * f;
        put(job.results().EndLoadForceV, m, j1, v);
        put(job.results().EndLoadForceV, m, j2, v);
        addTo(job.results().FixedEndMoment, m, j2, (c * length) * (c * length) * w * f / 12);
    } else if (job.DLW[m] == 2) {
        const double h = w * length * s / 2 * f;
        put(job.results().EndLoadForceH, m, j1, h);
        put(job.results().EndLoadForceH, m, j2, h);
        addTo(job.results().FixedEndMoment, m, j1, -((s * length) * (s * length) * w * f / 12));
        addTo(job.results().FixedEndMoment, m, j2, (s * length) * (s * length) * w * f / 12);
    }

    job.Links.link(j1, j2, m);
    put(job.MembersAtJoint, j1, static_cast<double>(job.MembersAtJoint[j1]) + 1);
    put(job.MembersAtJoint, j2, static_cast<double>(job.MembersAtJoint[j2]) + 1);
    // The support-force estimate accumulates into these from zero.
    for (const int j : {j1, j2}) {
        job.results().JointForceV.set(j, 0);
        job.results().JointForceH.set(j, 0);
    }
}

void formPointLoadTerms(FrameJob& job, int m, int p)
{
    if (!job.LJ.has(m)) return;
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    const double length = job.LENMM[m];
    const double f = job.LoadFactor;
    const double force = static_cast<double>(job.LX(m, p)) * 1000;
    const auto [c, s] = slopeOf(job, m);

    put(job.DistFromRight, m, p, length - job.C50(m, p));
    // The end forces share the load by its true distances, so that they add up
    // to the load wherever it stands; a horizontal load acts along the global
    // axis whatever the member's slope.
    const double fromLeft = job.C50(m, p);
    const double fromRight = job.DistFromRight(m, p);
    // The fixed-end moments take a load exactly at a joint 50 mm into the span.
    double a = fromLeft;
    if (a == 0) a += 50;
    double b = fromRight;
    if (b == 0) b += 50;

    const int direction = job.DLP(m, p);
    const double lengthSquared = length * length;
    if (direction == 2) {
        if (const auto q = ratio(fromRight * force, length)) addTo(job.results().EndLoadForceH, m, j1, *q * f);
        if (const auto q = ratio(fromLeft * force, length)) addTo(job.results().EndLoadForceH, m, j2, *q * f);
    }
    if (direction == 1) {
        if (const auto q = ratio(fromRight * force, length)) addTo(job.results().EndLoadForceV, m, j1, -(*q * f));
        if (const auto q = ratio(fromLeft * force, length)) addTo(job.results().EndLoadForceV, m, j2, -(*q * f));
    }
    if (direction == 1 || direction == 2) {
        const double t = direction == 1 ? c : s;
        if (const auto q = ratio(b * b * t * f * force * a, lengthSquared))
            addTo(job.results().FixedEndMoment, m, j1, -*q);
        if (const auto q = ratio(a * a * f * force * b * t, lengthSquared))
            addTo(job.results().FixedEndMoment, m, j2, *q);
    }
}

void copyFixedEndMoments(FrameJob& job, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    job.results().InitialFixedEndMoment.set(m, j1, job.results().FixedEndMoment(m, j1));
    job.results().InitialFixedEndMoment.set(m, j2, job.results().FixedEndMoment(m, j2));
}

namespace {

void markSupportsAndFreeEnds(FrameJob& job, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    // A joint reached by one member and not a free end is a foundation; one
    // stored as no support is named in the reports.
    for (const int j : {j1, j2})
        if (job.MembersAtJoint[j] == 1 && job.CANTFRE[j] == 0) {
            if (job.SC[j] != 1) job.HeldAlone.set(j, static_cast<std::int16_t>(m));
            job.SC.set(j, 1);
        }
    // A free end can only be a joint that one member reaches and that is not held.
    if (job.MembersAtJoint[j1] > 1) job.CANTFRE.set(j1, 0);
    if (job.SC[j1] == 1) job.CANTFRE.set(j1, 0);
    if (job.SC[j2] == 1) job.CANTFRE.set(j2, 0);
    if (job.MembersAtJoint[j2] > 1) job.CANTFRE.set(j2, 0);
    if ((job.CANTFRE[j1] == 1 && job.CANTFRE[j2] != 1) || (job.CANTFRE[j2] == 1 && job.CANTFRE[j1] != 1))
        job.CantileverMember.set(m, 1);
}

void clearEndActions(FrameJob& job, int m)
{
    for (const int j : {job.LJ[m], job.RJ[m]}) {
        job.results().EndLoadForceV.set(m, j, 0);
        job.results().FixedEndMoment.set(m, j, 0);
        job.results().EndLoadForceH.set(m, j, 0);
    }
}

/// The statically determined actions at the held end of a cantilever.
void loadHeldEnd(FrameJob& job, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    const double length = job.LENMM[m];
    const double f = job.LoadFactor;
    const double w = job.W[m];
    const auto [c, s] = slopeOf(job, m);
    const int loads = pointLoadCount(job, m);
    const int dlw = job.DLW[m];
    auto force = [&](int p) { return static_cast<double>(job.LX(m, p)) * 1000; };

    // A point load's lever arm is its distance from the held end.
    if (job.CANTFRE[j1] == 1) {
        if (dlw == 1) {
            addTo(job.results().FixedEndMoment, m, j2, (length * c) * (length * c) * f * w / 2);
            addTo(job.results().EndLoadForceV, m, j2, -(f * w * length * c));
        }
        for (int p = 1; p <= loads; ++p) {
            if (job.DLP(m, p) != 1) continue;
            addTo(job.results().FixedEndMoment, m, j2, f * force(p) * job.DistFromRight(m, p) * c);
            addTo(job.results().EndLoadForceV, m, j2, -(f * force(p)));
        }
        if (dlw == 2) {
            addTo(job.results().FixedEndMoment, m, j2, (length * s) * (length * s) * f * w / 2);
            addTo(job.results().EndLoadForceH, m, j2, f * w * length * s);
        }
        for (int p = 1; p <= loads; ++p) {
            if (job.DLP(m, p) != 2) continue;
            addTo(job.results().FixedEndMoment, m, j2, f * force(p) * job.DistFromRight(m, p) * s);
            addTo(job.results().EndLoadForceH, m, j2, f * force(p));
        }
    }
    if (job.CANTFRE[j2] == 1) {
        if (dlw == 1) {
            addTo(job.results().FixedEndMoment, m, j1, -((length * c) * (length * c) * f * w / 2));
            addTo(job.results().EndLoadForceV, m, j1, -(f * w * length * c));
        }
        for (int p = 1; p <= loads; ++p) {
            if (job.DLP(m, p) != 1) continue;
            addTo(job.results().FixedEndMoment, m, j1, -(f * force(p) * job.C50(m, p) * c));
            addTo(job.results().EndLoadForceV, m, j1, -(f * force(p)));
        }
        if (dlw == 2) {
            addTo(job.results().FixedEndMoment, m, j1, -((length * s) * (length * s) * f * w / 2));
            addTo(job.results().EndLoadForceH, m, j1, f * w * length * s);
        }
        for (int p = 1; p <= loads; ++p) {
            if (job.DLP(m, p) != 2) continue;
            addTo(job.results().FixedEndMoment, m, j1, -(f * force(p) * job.C50(m, p) * s));
            addTo(job.results().EndLoadForceH, m, j1, f * force(p));
        }
    }
}

} // namespace

void convertCantilevers(FrameJob& job)
{
    // Three loops: the joint counts are complete only after the member loop.
    for (int m = 1; m <= job.NM; ++m) markSupportsAndFreeEnds(job, m);
    for (int m = 1; m <= job.NM; ++m)
        if (job.CantileverMember[m] == 1) clearEndActions(job, m);
    for (int m = 1; m <= job.NM; ++m)
        if (job.CantileverMember[m] == 1) loadHeldEnd(job, m);
}

} // namespace kestro
