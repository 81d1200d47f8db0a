#pragma once
// Support reactions summed from the member end forces, and their listing.
namespace kestro {

class FrameJob;

void sumReactions(FrameJob& job);

} // namespace kestro
