// Fixed-end moments and end-force terms of a member held at both ends, with
// every load multiplied once by its factor; a cantilever then has its whole
// load moved to the held end as statically determined end actions.
#include "analysis/MemberLoads.h"

#include "model/FrameJob.h"
#include "model/Guards.h"
#include "model/MemberLoadWalk.h"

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

void connectMember(FrameJob& job, int m)
{
    if (!job.LJ.has(m)) return;
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    job.Links.link(j1, j2, m);
    put(job.MembersAtJoint, j1, static_cast<double>(job.MembersAtJoint[j1]) + 1);
    put(job.MembersAtJoint, j2, static_cast<double>(job.MembersAtJoint[j2]) + 1);
}

namespace {

/// The same end force at both ends: set by the member's first load, added by a later one.
void setOrAddAtBothEnds(MemberEndArray<float>& forces, int m, int j1, int j2, double value, bool first)
{
    for (const int j : {j1, j2}) {
        if (first) put(forces, m, j, value);
        else addTo(forces, m, j, value);
    }
}

/// A uniform load that is the member's first load sets its end forces; one
/// after other loads (of other cases) adds to them.
void formUniformTerms(FrameJob& job, int m, const MemberLoad& load, bool first)
{
    FrameResults& r = job.results();
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    const double length = job.LENMM[m];
    const double f = load.factor;
    const double w = load.value;
    const auto [c, s] = slopeOf(job, m);

    if (load.direction == 1) {
        addTo(r.FixedEndMoment, m, j1, -((c * length) * (c * length) * w * f / 12));
        setOrAddAtBothEnds(r.EndLoadForceV, m, j1, j2, -w * (c * length) / 2 * f, first);
        addTo(r.FixedEndMoment, m, j2, (c * length) * (c * length) * w * f / 12);
    } else if (load.direction == 2) {
        setOrAddAtBothEnds(r.EndLoadForceH, m, j1, j2, w * length * s / 2 * f, first);
        addTo(r.FixedEndMoment, m, j1, -((s * length) * (s * length) * w * f / 12));
        addTo(r.FixedEndMoment, m, j2, (s * length) * (s * length) * w * f / 12);
    }
}

/// A point load's distance from the right joint, held as a 32-bit value (0
/// when it cannot be).
double distanceFromRight(const FrameJob& job, int m, const MemberLoad& load)
{
    return asFloat(static_cast<double>(job.LENMM[m]) - load.distance).value_or(0.0f);
}

void formPointTerms(FrameJob& job, int m, const MemberLoad& load)
{
    FrameResults& r = job.results();
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    const double length = job.LENMM[m];
    const double f = load.factor;
    const double force = static_cast<double>(load.value) * 1000;
    const auto [c, s] = slopeOf(job, m);

    // The end forces share the load by its true distances, so that they add up
    // to the load wherever it stands; a horizontal load acts along the global
    // axis whatever the member's slope.
    const double fromLeft = load.distance;
    const double fromRight = distanceFromRight(job, m, load);
    // The fixed-end moments take a load exactly at a joint 50 mm into the span.
    double a = fromLeft;
    if (a == 0) a += 50;
    double b = fromRight;
    if (b == 0) b += 50;

    const int direction = load.direction;
    const double lengthSquared = length * length;
    if (direction == 2) {
        if (const auto q = ratio(fromRight * force, length)) addTo(r.EndLoadForceH, m, j1, *q * f);
        if (const auto q = ratio(fromLeft * force, length)) addTo(r.EndLoadForceH, m, j2, *q * f);
    }
    if (direction == 1) {
        if (const auto q = ratio(fromRight * force, length)) addTo(r.EndLoadForceV, m, j1, -(*q * f));
        if (const auto q = ratio(fromLeft * force, length)) addTo(r.EndLoadForceV, m, j2, -(*q * f));
    }
    if (direction == 1 || direction == 2) {
        const double t = direction == 1 ? c : s;
        if (const auto q = ratio(b * b * t * f * force * a, lengthSquared)) addTo(r.FixedEndMoment, m, j1, -*q);
        if (const auto q = ratio(a * a * f * force * b * t, lengthSquared)) addTo(r.FixedEndMoment, m, j2, *q);
    }
}

void formMemberTerms(FrameJob& job, int m)
{
    if (!job.LJ.has(m)) return;
    FrameResults& r = job.results();
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    // The support-force estimate accumulates into these from zero.
    for (const int j : {j1, j2}) {
        r.JointForceV.set(j, 0);
        r.JointForceH.set(j, 0);
    }
    bool first = true;
    forEachLoad(job, m, [&](const MemberLoad& load) {
        if (load.uniform)
            formUniformTerms(job, m, load, first);
        else
            formPointTerms(job, m, load);
        first = false;
    });
    r.InitialFixedEndMoment.set(m, j1, r.FixedEndMoment(m, j1));
    r.InitialFixedEndMoment.set(m, j2, r.FixedEndMoment(m, j2));
}

} // namespace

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
    FrameResults& r = job.results();
    for (const int j : {job.LJ[m], job.RJ[m]}) {
        r.EndLoadForceV.set(m, j, 0);
        r.FixedEndMoment.set(m, j, 0);
        r.EndLoadForceH.set(m, j, 0);
    }
}

/// The statically determined actions at the held end of a cantilever: the
/// vertical loads first, then the horizontal ones.
void loadHeldEnd(FrameJob& job, int m)
{
    FrameResults& r = job.results();
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    const int free = job.CantileverFreeJoint[m];
    const double length = job.LENMM[m];
    const auto [c, s] = slopeOf(job, m);

    // A point load's lever arm is its distance from the held end.
    for (const int direction : {1, 2}) {
        const double t = direction == 1 ? c : s;
        auto& endForce = direction == 1 ? r.EndLoadForceV : r.EndLoadForceH;
        // Down is negative in the vertical term, right positive in the horizontal one.
        const double sense = direction == 1 ? -1 : 1;
        forEachLoad(job, m, [&](const MemberLoad& load) {
            if (load.direction != direction) return;
            const double f = load.factor;
            if (load.uniform) {
                const double w = load.value;
                if (free == j1) {
                    addTo(r.FixedEndMoment, m, j2, (length * t) * (length * t) * f * w / 2);
                    addTo(endForce, m, j2, sense * (f * w * length * t));
                } else {
                    addTo(r.FixedEndMoment, m, j1, -((length * t) * (length * t) * f * w / 2));
                    addTo(endForce, m, j1, sense * (f * w * length * t));
                }
                return;
            }
            const double force = static_cast<double>(load.value) * 1000;
            if (free == j1) {
                addTo(r.FixedEndMoment, m, j2, f * force * distanceFromRight(job, m, load) * t);
                addTo(endForce, m, j2, sense * (f * force));
            } else {
                addTo(r.FixedEndMoment, m, j1, -(f * force * static_cast<double>(load.distance) * t));
                addTo(endForce, m, j1, sense * (f * force));
            }
        });
    }
}

} // namespace

void markCantilevers(FrameJob& job)
{
    // The joint counts are complete only after the member loop.
    for (int m = 1; m <= job.NM; ++m) markSupportsAndFreeEnds(job, m);
    for (int m = 1; m <= job.NM; ++m)
        if (job.CantileverMember[m] == 1)
            job.CantileverFreeJoint.set(m, job.CANTFRE[job.LJ[m]] == 1 ? job.LJ[m] : job.RJ[m]);
}

void formLoadTerms(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) formMemberTerms(job, m);
    for (int m = 1; m <= job.NM; ++m)
        if (job.CantileverMember[m] == 1) clearEndActions(job, m);
    for (int m = 1; m <= job.NM; ++m)
        if (job.CantileverMember[m] == 1) loadHeldEnd(job, m);
}

} // namespace kestro
