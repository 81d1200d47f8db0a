#pragma once
// The regular frames the process benchmark calculates: four shapes, each
// sized to about a given number of members.
#include "store/SampleJobs.h"

#include <string>
#include <vector>

namespace kestro::bench {

enum class FrameShape { Wide, Square, Tall, WidePinned };

struct FrameSize {
    int bays = 1;
    int storeys = 1;
    long members() const { return static_cast<long>(storeys) * (2L * bays + 1); }
};

/// Every shape in the order the table shows them.
const std::vector<FrameShape>& allShapes();
/// The name the table and the command line use.
std::string shapeName(FrameShape shape);
BaseSupport shapeBases(FrameShape shape);

/// The bays and storeys of the shape nearest to `members` members:
/// wide 10 storeys, tall 10 bays, square as many storeys as bays.
FrameSize frameSize(FrameShape shape, long members);

} // namespace kestro::bench
