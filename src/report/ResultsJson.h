#pragma once
// The results of a calculation as a JSON document, for the command-line tool.
#include <nlohmann/json.hpp>

namespace kestro {

class FrameJob;
struct ExactCheck;

/// {"job": {...}, "members": [...], "joints": [...]}; numbers hold the stored values.
/// With the calculation's exact check, an "exact" object follows.
nlohmann::ordered_json resultsJson(const FrameJob& job, const ExactCheck* exact = nullptr);

} // namespace kestro
