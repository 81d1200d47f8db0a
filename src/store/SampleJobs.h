#pragma once
// The jobs a new store starts with, ready to calculate.
#include "model/FrameJob.h"

#include <memory>
#include <vector>

namespace kestro {

std::vector<std::unique_ptr<FrameJob>> sampleJobs();

/// How the foot of each column of a regular frame is held.
enum class BaseSupport {
    Fixed,  ///< held horizontally, vertically and in rotation
    Pinned, ///< held horizontally and vertically, free to rotate
};

/// A regular frame of `bays` bays and `storeys` storeys on `bases`:
/// the columns storey by storey, then the beams, each beam with a uniform load
/// and a point load at midspan; sections for the design option.
std::unique_ptr<FrameJob> regularFrame(int bays, int storeys, int designOption,
                                       BaseSupport bases = BaseSupport::Fixed);

} // namespace kestro
