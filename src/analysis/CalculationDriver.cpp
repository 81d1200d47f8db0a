#include "analysis/CalculationDriver.h"

namespace kestro {

// The analysis stages join this sequence as they are built.
void runAnalysis(RunContext&) {}

} // namespace kestro
