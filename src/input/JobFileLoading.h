#pragma once
// The load cases, the loads of the cases after the first and the combinations
// in a job file: "loadCases" and "combinations" beside the members, and each
// member's "caseLoads". A file without them is a job of one set of loads.
#include "model/LoadCases.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kestro {

/// Adds the loading to a job file: "loadCases" and "combinations" at the top,
/// "caseLoads" to the members that carry such loads. Nothing for an empty one.
void writeFileLoading(const JobLoading& loading, nlohmann::ordered_json& file);

/// The loading of a job file of nm members; each problem names the field, and
/// the member or combination it stands in.
JobLoading readFileLoading(const nlohmann::ordered_json& file, std::size_t nm, std::vector<std::string>& problems);

} // namespace kestro
