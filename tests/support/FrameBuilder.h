#pragma once
// The one builder of the tests' frames: a model reset for its joints and
// members and filled as the loader fills a stored job before the stages run.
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

/// Joints by what holds them (SC, RH, RV, RR, CANTFRE as the loader reads them).
inline JointData jointAt(float x, float y) { return {x, y}; }
inline JointData fixedSupportAt(float x, float y) { return {x, y, 1}; }
inline JointData pinnedSupportAt(float x, float y) { return {x, y, 1, 0, 0, 1}; }
/// Held vertically only: free to slide and to turn.
inline JointData rollerSupportAt(float x, float y) { return {x, y, 1, 1, 0, 1}; }
/// The free end of a cantilever, which the cantilever conversion looks for.
inline JointData cantileverTipAt(float x, float y) { return {x, y, 0, 0, 0, 0, 1}; }

enum class Geometry {
    FromJoints, ///< length and slope from the joints, the slope back from degrees with 22/7 as the loader takes it
    Unset,      ///< length and slope left zero, for the stages that are given them directly
};

/// Fills the job: counts, design option and load factor, joints, members.
void buildFrameInto(FrameJob& job, const std::vector<JointData>& joints, const std::vector<MemberData>& members,
                    int designOption = 1, Geometry geometry = Geometry::FromJoints);

std::unique_ptr<FrameJob> buildFrame(const std::vector<JointData>& joints, const std::vector<MemberData>& members,
                                     int designOption = 1, Geometry geometry = Geometry::FromJoints);

/// Members m = 1..count from joint m to joint m + 1, with no loads, sections
/// or geometry: the shape the design and report tests fill in themselves.
void buildChain(FrameJob& job, int count, int designOption);

} // namespace kestro::test
