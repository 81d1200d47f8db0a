#include "design/concrete/ConcreteDesign.h"

namespace kestro {
void designConcreteMembers(FrameJob&) {}
} // namespace kestro
