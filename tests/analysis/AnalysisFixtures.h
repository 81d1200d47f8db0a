#pragma once
// Small frames built in memory for the analysis tests.
#include "model/FrameJob.h"

#include <memory>
#include <vector>

namespace kestro::test {

struct JointData {
    float x, y;
    int support = 0;   ///< SC
    float rh = 0, rv = 0, rr = 0;
    int cantileverFree = 0;
};
struct MemberData {
    int lj, rj;
    float w = 0;
    int dlw = 1;
    float depth = 450, rib = 300;
};

/// A model reset for the given joints and members, with geometry derived
/// (LENMM, AMS, AMSDEG) and the given design option and load factor set.
std::unique_ptr<FrameJob> buildFrame(const std::vector<JointData>& joints, const std::vector<MemberData>& members,
                                     int designOption = 1);

} // namespace kestro::test
