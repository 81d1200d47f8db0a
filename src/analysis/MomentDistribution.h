#pragma once
// End moments by moment distribution over the joints: 16 cycles, the last
// cycle's balancing and carry-over moments are not added.
namespace kestro {

class FrameJob;

void distributeMoments(FrameJob& job);

} // namespace kestro
