#pragma once
// The results of a calculation as a JSON document, for the command-line tool.
#include <nlohmann/json.hpp>

namespace kestro {

class FrameJob;

/// {"job": {...}, "members": [...], "joints": [...]}; numbers hold the stored values.
nlohmann::ordered_json resultsJson(const FrameJob& job);

} // namespace kestro
