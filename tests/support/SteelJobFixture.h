#pragma once
// A steel job built in memory with a catalogue whose ratios are easy to work
// out by hand, and the member forces the analysis would have left.
#include "model/FrameJob.h"
#include "support/FrameBuilder.h"

#include <memory>
#include <string>

namespace kestro::test {

/// Every chain position (option 1 items 1-17, options 2 and 3 items 18-25 / 18-21)
/// holds a section of strength s = item: area 1000*s mm^2, modulus 1e5*s mm^3,
/// radius of gyration 100 mm. With a 4000 mm member (L/r = 40, allowable
/// stresses 126 and 120 N/mm^2) the ratio at item s is |N|/(126 s) + |M|/(12 s)
/// with N in kN and M in kNm, and the shear stress is V/s with V in kN.
inline void fillChainCatalogue(FrameJob& job)
{
    auto fill = [&](int option, int item) {
        SteelSection& s = job.Steel.cells[static_cast<std::size_t>(option)][static_cast<std::size_t>(item)];
        s.name = "S" + std::to_string(option) + "-" + std::to_string(item);
        s.area = 1000.0f * static_cast<float>(item);
        s.modulus = 1e5f * static_cast<float>(item);
        s.radius = 100;
        s.depth = 100.0f + static_cast<float>(item);
        s.width = 50;
        s.thickness = 5;
        s.inertia = 1e7f * static_cast<float>(item);
    };
    for (int item = 1; item <= 17; ++item) fill(1, item);
    for (int item = 18; item <= 21; ++item) fill(2, item);
    for (int item = 18; item <= 25; ++item) fill(3, item);
}

/// Members m = 1..members from joint m to joint m+1, all at (1, 7), 4000 mm long.
inline std::unique_ptr<FrameJob> steelJob(int members, int designOption)
{
    auto job = std::make_unique<FrameJob>();
    buildChain(*job, members, designOption);
    for (int m = 1; m <= members; ++m) {
        job->LENMM.set(m, 4000);
        job->OPT.set(m, 1);
        job->ITE.set(m, 7);
    }
    fillChainCatalogue(*job);
    return job;
}

/// Forces of one member as the analysis and the force diagrams leave them.
struct MemberForces {
    float axialKN = 0;
    float leftMoment = 0, rightMoment = 0, spanMoment = 0; ///< kNm
    float leftShear = 0, rightShear = 0;                   ///< kN
};

inline void applyForces(FrameJob& job, int m, const MemberForces& f)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    job.results().AxialForceKN.set(m, f.axialKN);
    job.results().EndMomentKNm.set(m, j1, f.leftMoment);
    job.results().EndMomentKNm.set(m, j2, f.rightMoment);
    job.results().SpanMoment.set(m, f.spanMoment);
    job.results().EndShear.set(m, j1, f.leftShear);
    job.results().EndShear.set(m, j2, f.rightShear);
}

inline void placeAt(FrameJob& job, int m, int option, int item)
{
    job.OPT.set(m, static_cast<std::int16_t>(option));
    job.ITE.set(m, static_cast<std::int16_t>(item));
}

} // namespace kestro::test
