#pragma once
// Room in the model for raised counts.
namespace kestro {

class FrameJob;

/// The arrays hold twice the counts of the last reset. When nm or nj needs
/// more, the model is re-created for them and every input value (members,
/// point loads, joints, sections, the catalogue) is kept; results are cleared.
/// Tells whether the model was re-created.
bool ensureRoomFor(FrameJob& job, int nm, int nj);

} // namespace kestro
