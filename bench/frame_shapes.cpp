/*
 * Turns a shape and a wanted member count into the bays and storeys of a regular frame, and gives
 * each shape its name and base support. frameSize inverts the count s * (2b + 1), rounding to the
 * nearest whole frame and never going below one bay and one storey.
 */
#include "frame_shapes.h"

#include <algorithm>
#include <cmath>

namespace kestro::bench {

const std::vector<FrameShape>& allShapes()
{
    static const std::vector<FrameShape> shapes{FrameShape::Wide, FrameShape::Square, FrameShape::Tall,
                                                FrameShape::WidePinned};
    return shapes;
}

std::string shapeName(FrameShape shape)
{
    switch (shape) {
    case FrameShape::Wide: return "wide";
    case FrameShape::Square: return "square";
    case FrameShape::Tall: return "tall";
    case FrameShape::WidePinned: return "pinned";
    }
    return "?";
}

BaseSupport shapeBases(FrameShape shape)
{
    return shape == FrameShape::WidePinned ? BaseSupport::Pinned : BaseSupport::Fixed;
}

FrameSize frameSize(FrameShape shape, long members)
{
    // A frame of b bays and s storeys has s * (2b + 1) members.
    constexpr int Fixed = 10;
    const double n = static_cast<double>(std::max(members, 1L));
    FrameSize size;
    switch (shape) {
    case FrameShape::Wide:
    case FrameShape::WidePinned:
        size.storeys = Fixed;
        // Solves 10 (2b + 1) = n for b: 10000 members give (1000 - 1) / 2 = 499.5, so 500 bays and
        // 10010 members.
        size.bays = static_cast<int>(std::lround((n / Fixed - 1) / 2));
        break;
    case FrameShape::Tall:
        size.bays = Fixed;
        size.storeys = static_cast<int>(std::lround(n / (2 * Fixed + 1)));
        break;
    case FrameShape::Square:
        // s (2s + 1) = n
        size.bays = size.storeys = static_cast<int>(std::lround((std::sqrt(1 + 8 * n) - 1) / 4));
        break;
    }
    size.bays = std::max(size.bays, 1);
    size.storeys = std::max(size.storeys, 1);
    return size;
}

} // namespace kestro::bench
