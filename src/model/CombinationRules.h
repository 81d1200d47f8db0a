#pragma once
// The combinations the program offers for a job's load cases, written as
// ordinary combinations the engineer can edit: for concrete jobs the
// limit-state rules of the concrete design's code and the European rules
// (expression 6.10), for steel jobs the working-load sets; serviceability
// combinations (factors 1.0) beside them.
#include "model/LoadCases.h"

#include <vector>

namespace kestro {

/// designOption: 1 concrete, 2 or 3 steel. Permanent cases are G; imposed and
/// other cases Q; each wind case is taken on its own. Named "ULS 1", "ULS 2" …
/// and "SLS 1" …; a patterned imposed case makes the 1.4G + 1.6Q rule patterned
/// twice (alternate and adjacent spans).
std::vector<LoadCombination> combinationRules(const JobLoading& loading, int designOption);

} // namespace kestro
