#pragma once
// The loader's member-load sequence on a frame built in memory.
#include "analysis/MemberLoads.h"
#include "model/FrameJob.h"

#include <cmath>

namespace kestro::test {

/// Connectivity in member order, the cantilevers, then the load terms, as the loader runs them.
inline void formAllMemberLoads(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) connectMember(job, m);
    markCantilevers(job);
    formLoadTerms(job);
}

/// A point load on member m: direction 1 vertical, 2 horizontal; distance in mm.
inline void addPointLoad(FrameJob& job, int m, int direction, float distanceMm, float kN)
{
    const int p = static_cast<int>(job.NP[m]) + 1;
    job.NP.set(m, static_cast<float>(p));
    job.DLP.set(m, p, static_cast<std::int16_t>(direction));
    job.C50.set(m, p, distanceMm);
    job.LX.set(m, p, kN);
}

} // namespace kestro::test
