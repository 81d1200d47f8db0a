#pragma once
// The design kept for a member designed for several sets of loads: for each
// designed quantity the largest requirement over the ultimate sets, with the
// set that governs it; its forces are that set's own, never extremes of two.
#include <cstddef>
#include <vector>

namespace kestro {

class FrameJob;

/// A designed quantity of a member and the set of loads that governs it.
struct Governed {
    double value = 0;
    std::size_t set = 0; ///< index into the job's sets of loads
};

struct MemberGoverning {
    /// Concrete: steel areas at the left and right ends (top, bottom), in the span, and links.
    Governed topLeft, topRight, bottomLeft, bottomRight, spanTop, spanBottom, links;
    /// Steel: the stress ratio and the mean shear stress.
    Governed stressRatio, shearStress;
    /// The set whose design of the member needs most: the largest steel area in
    /// all (concrete) or stress ratio (steel); its M and N are the design's.
    Governed design;
    bool undersize = false, inadequate = false; ///< for some ultimate set
};

/// Per member (index 1..NM; 0 unused), from every ultimate set's design.
std::vector<MemberGoverning> governingDesign(const FrameJob& job);

} // namespace kestro
