#pragma once
// The final station values of every member, cantilevers included.
namespace kestro {

class FrameJob;

void buildFinalForceDiagrams(FrameJob& job);

} // namespace kestro
