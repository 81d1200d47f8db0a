#include "design/steel/SteelDesign.h"

namespace kestro {
void selectSteelSections(FrameJob&) {}
void checkSteelSections(FrameJob&) {}
} // namespace kestro
