#pragma once
// Flexural and axial design of the concrete members, and their shear links.
namespace kestro {

class FrameJob;

void designConcreteMembers(FrameJob& job);

} // namespace kestro
