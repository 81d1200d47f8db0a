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
    int number = 0;              ///< a point load's number on the member (1..10); 0 for the uniform load
    double factor = 0;           ///< the load factor it is multiplied by
};

/// Calls visit(load) for the uniform load of member m (even a zero one, whose
/// terms are formed all the same) and then for each of its point loads.
template <class Visit>
void forEachLoad(const FrameJob& job, int m, Visit&& visit)
{
    const double factor = job.LoadFactor;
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
        point.number = p;
        point.factor = factor;
        visit(static_cast<const MemberLoad&>(point));
    }
}

} // namespace kestro
