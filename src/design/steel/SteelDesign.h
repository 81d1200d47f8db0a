#pragma once
// Steel members by permissible stresses: sections stepped along the catalogue
// chain (design option 2) or the engineer's sections checked (option 3).
namespace kestro {

class FrameJob;

void selectSteelSections(FrameJob& job);
void checkSteelSections(FrameJob& job);

} // namespace kestro
