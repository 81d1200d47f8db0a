// Hardy Cross moment distribution with a fixed number of cycles: each cycle
// adds the previous cycle's balancing and carry-over moments, balances the
// joints by their stiffness shares and carries half to the far ends.
#include "analysis/MomentDistribution.h"

#include "model/FrameJob.h"
#include "model/Guards.h"

namespace kestro {
namespace {

/// Cycles 0..15; the balancing and carry-over of the last are never added.
constexpr float LastCycle = 15;

bool isEndSupport(const FrameJob& job, int j) { return job.SC[j] == 1 && job.MembersAtJoint[j] <= 1; }
bool isPinnedEnd(const FrameJob& job, int j) { return isEndSupport(job, j) && job.RR[j] == 1; }
bool isFixedEnd(const FrameJob& job, int j) { return isEndSupport(job, j) && job.RR[j] == 0; }

/// Calls visit(j, m) for each joint j = 1..NJ joined to i, in increasing joint
/// number, with m the member joining them; cycle 0 depends on that order.
template <class Visit>
void forEachPartner(const FrameJob& job, int i, Visit visit)
{
    for (const auto& link : job.Links.partners(i))
        if (link.partner >= 1 && link.partner <= job.NJ) visit(link.partner, link.member);
}

void startFromFixedEndMoments(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m)
        for (const int j : {job.LJ[m], job.RJ[m]}) {
            if (j < 1 || j > job.NJ) continue;
            job.results().MemberEndMoment.set(m, j, 0);
            put(job.results().MemberEndMoment, m, j,
                static_cast<double>(job.results().MemberEndMoment(m, j)) + job.results().FixedEndMoment(m, j));
        }
}

/// Releases every pinned end support once: half its fixed-end moment goes to
/// the far end and the member keeps three quarters of its stiffness. Done for
/// all joints before any stiffness is summed, so that every distribution factor
/// uses the reduced stiffness whatever the joint numbering.
void releasePinnedEnds(FrameJob& job)
{
    for (int i = 1; i <= job.NJ; ++i) {
        if (!isPinnedEnd(job, i)) continue;
        forEachPartner(job, i, [&](int j, int m) {
            put(job.results().MemberEndMoment, m, j,
                static_cast<double>(job.results().MemberEndMoment(m, j)) - 0.5 * job.results().FixedEndMoment(m, i));
            job.results().MemberEndMoment.set(m, i, 0);
            put(job.KR, m, 0.75 * job.KR[m]);
        });
    }
}

void sumStiffness(FrameJob& job)
{
    for (int i = 1; i <= job.NJ; ++i) {
        job.JointStiffness.set(i, 0);
        forEachPartner(job, i, [&](int, int m) {
            put(job.results().MemberEndMoment, m, i,
                static_cast<double>(job.results().MemberEndMoment(m, i)) + job.results().CarryOverMoment(m, i) +
                    job.results().BalancingMoment(m, i));
            if (job.CantileverMember[m] != 1)
                put(job.JointStiffness, i, static_cast<double>(job.JointStiffness[i]) + job.KR[m]);
        });
    }
}

/// Every member with an end at the joint counts, also one that a later member
/// joining the same two joints hides from the joint pairs: cycle 0 takes the
/// end moments, later cycles the carry-overs.
void sumUnbalancedMoments(FrameJob& job, bool firstCycle)
{
    for (int i = 1; i <= job.NJ; ++i) job.results().UnbalancedMoment.set(i, 0);
    const auto& source = firstCycle ? job.results().MemberEndMoment : job.results().CarryOverMoment;
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        // A member whose two ends are one joint has one end moment there.
        const int ends = j1 == j2 ? 1 : 2;
        for (int e = 0; e < ends; ++e) {
            const int j = e == 0 ? j1 : j2;
            if (j < 1 || j > job.NJ) continue;
            put(job.results().UnbalancedMoment, j,
                static_cast<double>(job.results().UnbalancedMoment[j]) + source(m, j));
        }
    }
}

void balanceJoints(FrameJob& job)
{
    for (int i = 1; i <= job.NJ; ++i) {
        const bool fixed = isFixedEnd(job, i);
        forEachPartner(job, i, [&](int, int m) {
            // Without stiffness at the joint the factor keeps its last value.
            put(job.DistributionFactor, m, i, ratio(-static_cast<double>(job.KR[m]), job.JointStiffness[i]));
            if (job.CantileverMember[m] != 1)
                put(job.results().BalancingMoment, m, i,
                    static_cast<double>(job.results().UnbalancedMoment[i]) * job.DistributionFactor(m, i));
            if (fixed) job.results().BalancingMoment.set(m, i, 0);
        });
    }
}

void carryOver(FrameJob& job)
{
    for (int i = 1; i <= job.NJ; ++i) {
        // Nothing is carried into a pinned end, support or not.
        const bool pinned = job.MembersAtJoint[i] == 1 && job.RR[i] == 1;
        forEachPartner(job, i, [&](int j, int m) {
            // Nothing is carried from a free end.
            if (job.CANTFRE[j] != 1)
                put(job.results().CarryOverMoment, m, i, 0.5 * job.results().BalancingMoment(m, j));
            if (pinned) job.results().CarryOverMoment.set(m, i, 0);
        });
    }
}

/// A cantilever is statically determined: its end moments are its end actions.
void restoreCantilevers(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        if (job.CantileverMember[m] != 1) continue;
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        job.results().MemberEndMoment.set(m, j1, job.results().FixedEndMoment(m, j1));
        job.results().MemberEndMoment.set(m, j2, job.results().FixedEndMoment(m, j2));
    }
}

} // namespace

void distributeMoments(FrameJob& job)
{
    startFromFixedEndMoments(job);
    // No convergence test: the cycle count is fixed. The comparisons also end
    // the loop for a counter that was not 0 on entry (the driver sets it).
    for (;;) {
        const bool firstCycle = job.DistributionCycle == 0;
        if (firstCycle) releasePinnedEnds(job);
        sumStiffness(job);
        sumUnbalancedMoments(job, firstCycle);
        balanceJoints(job);
        carryOver(job);
        restoreCantilevers(job);
        if (!(job.DistributionCycle < LastCycle)) break;
        const float next = job.DistributionCycle + 1;
        if (next == job.DistributionCycle) break;
        job.DistributionCycle = next;
    }
}

} // namespace kestro
