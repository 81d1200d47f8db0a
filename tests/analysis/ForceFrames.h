#pragma once
// Frames in the state the force stages find them in: sections, connectivity,
// the support list and member-end load terms as the earlier stages leave them.
#include "AnalysisFixtures.h"
#include "model/FrameJob.h"

#include <cmath>
#include <functional>
#include <memory>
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
        job.results().EndLoadForceV.set(m, j, static_cast<float>(-wVertical * length * std::cos(angle) / 2));
        job.results().EndLoadForceH.set(m, j, static_cast<float>(wHorizontal * length * std::sin(angle) / 2));
    }
}

/// Two column bases at (0, 0) and (span, 0), fully held, columns 1 -> 2 and
/// 4 -> 3 of the given height and a beam 2 -> 3.
inline std::unique_ptr<FrameJob> portal(float span = 6, float height = 4, float leftBaseX = 0)
{
    return buildFrame({fixedSupportAt(leftBaseX, 0), jointAt(leftBaseX, height), jointAt(leftBaseX + span, height),
                       fixedSupportAt(leftBaseX + span, 0)},
                      {{1, 2}, {2, 3}, {4, 3}});
}

/// End moments as the moment distribution leaves them (N*mm, clockwise positive).
inline void setEndMoments(FrameJob& job, int m, float atJ1, float atJ2)
{
    job.results().MemberEndMoment.set(m, job.LJ[m], atJ1);
    job.results().MemberEndMoment.set(m, job.RJ[m], atJ2);
}

inline void setEndTermsV(FrameJob& job, int m, float atJ1, float atJ2)
{
    job.results().EndLoadForceV.set(m, job.LJ[m], atJ1);
    job.results().EndLoadForceV.set(m, job.RJ[m], atJ2);
}

/// Force a support takes (N; down and right positive, as the member-end terms).
struct SupportForce {
    int joint;
    double v, h;
};

/// A frame with its load terms and end moments set directly (factored, N and
/// N*mm), and the force each support must take by statics.
struct HandExample {
    const char* what;
    std::function<std::unique_ptr<FrameJob>()> make;
    std::vector<SupportForce> supports;
};

/// The hand examples of the support-force estimate; the same values are the
/// support reactions at the end of a calculation.
inline std::vector<HandExample> handExamples()
{
    const JointData pin0 = pinnedSupportAt(0, 0);
    return {
        // Two equal 6 m spans, 16 kN/m: 3/8, 10/8, 3/8 wL with wL^2/8 = 72 kNm over
        // the middle support (any table of continuous-beam coefficients).
        {"two equal spans",
         [pin0] {
             auto job = buildFrame({pin0, fixedSupportAt(6, 0), pinnedSupportAt(12, 0)}, {{1, 2}, {2, 3}});
             connectFrame(*job);
             setEndTermsV(*job, 1, -48000, -48000);
             setEndTermsV(*job, 2, -48000, -48000);
             setEndMoments(*job, 1, 0, 7.2e7f);
             setEndMoments(*job, 2, -7.2e7f, 0);
             return job;
         },
         {{1, -36000, 0}, {2, -120000, 0}, {3, -36000, 0}}},
        // 5 m span and a 2 m overhang, 16 kN/m throughout and 32 kN at the tip:
        // root moment 16 * 2^2 / 2 + 32 * 2 = 96 kNm; 40 - 96/5 and 40 + 96/5 + 64.
        {"span with an overhang",
         [pin0] {
             auto job = buildFrame({pin0, pinnedSupportAt(5, 0), cantileverTipAt(7, 0)}, {{1, 2}, {2, 3}});
             connectFrame(*job);
             job->CantileverMember.set(2, 1);
             setEndTermsV(*job, 1, -40000, -40000);
             setEndTermsV(*job, 2, -64000, 0);
             setEndMoments(*job, 1, 0, 9.6e7f);
             setEndMoments(*job, 2, -9.6e7f, 0); // a cantilever's end moments add no force
             return job;
         },
         {{1, -20800, 0}, {2, -123200, 0}}},
        // 48 kN at X = 7 m on supports at 0 and 5 m: -48 * 2/5 and 48 * 7/5.
        {"term beyond the outer line",
         [pin0] {
             auto job = buildFrame({pin0, pinnedSupportAt(5, 0), jointAt(7, 0)}, {{1, 2}, {2, 3}});
             connectFrame(*job);
             setEndTermsV(*job, 2, 0, -48000);
             return job;
         },
         {{1, 19200, 0}, {2, -67200, 0}}},
        // 160 kN at 1.5 m of the 6 m beam of a portal: 160 * 4.5/6 and 160 * 1.5/6.
        {"portal beam with a point load",
         [] {
             auto job = portal();
             connectFrame(*job);
             setEndTermsV(*job, 2, -120000, -40000);
             return job;
         },
         {{1, -120000, 0}, {4, -40000, 0}}},
        // 10 kN of wind at the top of the left column, bases at X = 2 and 8: the
        // couple 10 * 4 kNm over the 6 m between the bases, the wind shared equally.
        {"wind on a portal away from X = 0",
         [] {
             auto job = portal(6, 4, 2);
             connectFrame(*job);
             job->results().EndLoadForceH.set(1, 2, 10000);
             return job;
         },
         {{1, 20000.0 / 3, 5000}, {4, -20000.0 / 3, 5000}}},
        // 24 kN along a beam on a pin and a roller: the pin takes it all.
        {"pin and roller",
         [pin0] {
             auto job = buildFrame({pin0, rollerSupportAt(6, 0)}, {{1, 2}});
             connectFrame(*job);
             job->results().EndLoadForceH.set(1, 1, 12000);
             job->results().EndLoadForceH.set(1, 2, 12000);
             return job;
         },
         {{1, 0, 24000}, {2, 0, 0}}},
        // A 2 m cantilever from a wall, 16 kN/m: the wall takes wL.
        {"cantilever fixed to a wall",
         [] {
             auto job = buildFrame({fixedSupportAt(0, 0), cantileverTipAt(2, 0)}, {{1, 2}});
             connectFrame(*job);
             job->CantileverMember.set(1, 1);
             setEndTermsV(*job, 1, -32000, 0);
             return job;
         },
         {{1, -32000, 0}}},
        // A 6 m beam, 16 kN/m, on a pin and a far end that one member reaches, which
        // the cantilever conversion makes a fixed support: 3wL/8 and 5wL/8 with wL^2/8.
        {"propped beam whose far end became a support",
         [pin0] {
             auto job = buildFrame({pin0, jointAt(6, 0)}, {{1, 2}});
             connectFrame(*job);
             job->SC.set(2, 1);
             setEndTermsV(*job, 1, -48000, -48000);
             setEndMoments(*job, 1, 0, 7.2e7f);
             return job;
         },
         {{1, -36000, 0}, {2, -60000, 0}}},
        // Supports on a wall at Y = 0 and 4 m, 48 kN 2 m out from it: the couple
        // 48 * 2 kNm over the 4 m between them pulls the upper one off the wall.
        {"bracket on a wall with two supports",
         [] {
             auto job = buildFrame({fixedSupportAt(0, 0), fixedSupportAt(0, 4), jointAt(0, 2), jointAt(2, 2)},
                                   {{1, 3}, {3, 2}, {3, 4}});
             connectFrame(*job);
             setEndTermsV(*job, 3, 0, -48000);
             return job;
         },
         {{1, -24000, -24000}, {2, -24000, 24000}}},
        // 320 kN on a portal beam with hogging ends and columns bent alike.
        {"portal with end moments",
         [] {
             auto job = portal();
             connectFrame(*job);
             setEndTermsV(*job, 2, -160000, -160000);
             setEndMoments(*job, 2, -1e8f, 1e8f);
             setEndMoments(*job, 1, 5e7f, 1e8f);
             setEndMoments(*job, 3, -5e7f, -1e8f);
             return job;
         },
         {{1, -160000, 0}, {4, -160000, 0}}},
    };
}

} // namespace kestro::test
