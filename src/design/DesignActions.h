#pragma once
// The actions the concrete and the steel design work to.
namespace kestro {

class FrameJob;

/// One design moment and one design shear per member.
void chooseDesignActions(FrameJob& job);

} // namespace kestro
