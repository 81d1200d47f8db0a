#pragma once
// The section properties after a design pass.
namespace kestro {

class FrameJob;

/// Areas and stiffness terms from the members' current sections.
void refreshSections(FrameJob& job);

} // namespace kestro
