#pragma once
// The loads of a member, walked in one order wherever they are used: the
// uniform load first, then the point loads in their order.
#include "model/FrameJob.h"

#include <cstdint>

namespace kestro {

/// One load on a member, as stored, with the factor of the set of loads being analysed.
struct MemberLoad {
    bool uniform = false;        ///< a uniform load (kN/m); otherwise a point load (kN)
    float value = 0;             ///< kN/m or kN, down or left-to-right positive
    std::int16_t direction = 0;  ///< 1 vertical, 2 horizontal; any other value acts nowhere
    float distance = 0;          ///< a point load's distance from the left joint, mm
    double factor = 0;           ///< the load factor it is multiplied by
};

/// Calls visit(load) for the member tables' uniform load of member m (even a
/// zero one, whose terms are formed all the same) and then for each of their
/// point loads, with the given factor.
template <class Visit>
void forEachTableLoad(const FrameJob& job, int m, double factor, Visit&& visit)
{
    MemberLoad uniform;
    uniform.uniform = true;
    uniform.value = job.W[m];
    uniform.direction = job.DLW[m];
    uniform.factor = factor;
    visit(static_cast<const MemberLoad&>(uniform));
    const int points = pointLoadCount(job, m);
    for (int p = 1; p <= points; ++p) {
        MemberLoad point;
        point.value = job.LX(m, p);
        point.direction = job.DLP(m, p);
        point.distance = job.C50(m, p);
        point.factor = factor;
        visit(static_cast<const MemberLoad&>(point));
    }
}

/// Calls visit(load) for each load of member m in the active set of loads:
/// the first case's (the member tables'), then the later cases' in their
/// order, each with its factor; a case without a factor in the set takes no
/// part. Before the sets are formed, the member tables' loads times LoadFactor.
template <class Visit>
void forEachLoad(const FrameJob& job, int m, Visit&& visit)
{
    const LoadSet* set = job.activeLoadSet();
    if (!set) {
        forEachTableLoad(job, m, job.LoadFactor, visit);
        return;
    }
    if (const auto first = set->factorOf(1, m)) forEachTableLoad(job, m, *first, visit);
    job.CaseLoadsByMember.forMember(m, [&](std::size_t i) {
        const CaseLoad& stored = job.Loading.loads[i];
        const auto factor = set->factorOf(stored.loadCase, m);
        if (!factor) return;
        MemberLoad load;
        load.uniform = stored.uniform;
        load.value = stored.value;
        load.direction = stored.direction;
        load.distance = stored.distance;
        load.factor = *factor;
        visit(static_cast<const MemberLoad&>(load));
    });
}

} // namespace kestro
