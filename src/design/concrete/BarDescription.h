#pragma once
// Steel areas described as high-yield bars.
namespace kestro {

class FrameJob;

void describeBars(FrameJob& job);

} // namespace kestro
