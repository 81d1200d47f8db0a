#pragma once
// The jobs a new store starts with, ready to calculate.
#include "model/FrameJob.h"

#include <memory>
#include <vector>

namespace kestro {

std::vector<std::unique_ptr<FrameJob>> sampleJobs();

/// A regular frame of `bays` bays and `storeys` storeys with fixed bases:
/// the columns storey by storey, then the beams, each beam with a uniform load
/// and a point load at midspan; sections for the design option.
std::unique_ptr<FrameJob> regularFrame(int bays, int storeys, int designOption);

} // namespace kestro
