#pragma once
// Frames in the state the force stages find them in: sections, connectivity,
// the support list and member-end load terms as the earlier stages leave them.
#include "AnalysisFixtures.h"
#include "model/FrameJob.h"

#include <cmath>
#include <vector>

namespace kestro::test {

struct Section {
    float area = 1e5f; ///< AREM, mm^2
    float ks = 1e6f;   ///< E*A/L, N/mm
    float kr = 1e12f;  ///< E*I/L, N*mm
};

/// Every member gets the section; members are counted at their joints and
/// linked; the support joints are listed in the order the loader's member loop
/// first meets them (left joint before right joint).
inline void connectFrame(FrameJob& job, Section section = {})
{
    std::vector<bool> listed(static_cast<std::size_t>(job.SC.size()), false);
    for (int m = 1; m <= job.NM; ++m) {
        job.AREM.set(m, section.area);
        job.KS.set(m, section.ks);
        job.KR.set(m, section.kr);
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        job.Links.link(j1, j2, m);
        for (const int j : {j1, j2}) {
            job.MembersAtJoint.set(j, job.MembersAtJoint[j] + 1);
            if (!job.SC.has(j) || job.SC[j] != 1 || listed[static_cast<std::size_t>(j)]) continue;
            listed[static_cast<std::size_t>(j)] = true;
            job.NSUPP = static_cast<std::int16_t>(job.NSUPP + 1);
            job.SUPX.set(job.NSUPP, job.X[j]);
            job.SUPY.set(job.NSUPP, job.Y[j]);
        }
    }
}

/// End terms of a uniform load held at both ends: vertical w*L*c/2 downwards,
/// horizontal w*L*s/2 to the right (w in N/mm, no load factor).
inline void loadMember(FrameJob& job, int m, double wVertical, double wHorizontal = 0)
{
    const double length = job.LENMM[m], angle = job.AMS[m];
    for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
        job.EndLoadForceV.set(m, j, static_cast<float>(-wVertical * length * std::cos(angle) / 2));
        job.EndLoadForceH.set(m, j, static_cast<float>(wHorizontal * length * std::sin(angle) / 2));
    }
}

/// Two column bases at (0, 0) and (span, 0), fully held, columns 1 -> 2 and
/// 4 -> 3 of the given height and a beam 2 -> 3.
inline std::unique_ptr<FrameJob> portal(float span = 6, float height = 4, float leftBaseX = 0)
{
    return buildFrame({{leftBaseX, 0, 1}, {leftBaseX, height}, {leftBaseX + span, height}, {leftBaseX + span, 0, 1}},
                      {{1, 2}, {2, 3}, {4, 3}});
}

} // namespace kestro::test
