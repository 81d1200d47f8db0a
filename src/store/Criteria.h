#pragma once
// Search criteria of the job store ("[M]=3AND [JOB CODE]=7") parsed into
// field = number conditions, so that no criteria text ever becomes SQL.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

struct Condition {
    std::string field; ///< trimmed field name as written
    double value = 0;
};

/// Conditions joined by AND; no value when the text is empty or not of that form.
std::optional<std::vector<Condition>> parseCriteria(std::string_view criteria);

} // namespace kestro
