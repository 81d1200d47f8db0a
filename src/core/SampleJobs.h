#pragma once
// The jobs a new store starts with, ready to calculate.
#include "core/FrameJob.h"

#include <memory>
#include <vector>

namespace kestro {

std::vector<std::unique_ptr<FrameJob>> sampleJobs();

} // namespace kestro
