#pragma once
// A calculated job's results document as calc --json writes it, read back.
#include "model/FrameJob.h"
#include "report/ResultsJson.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <sstream>

namespace kestro::test {

/// The whole document, or of a job of several combinations the one given.
inline nlohmann::json resultsJson(const FrameJob& job, std::optional<std::size_t> loadSet = std::nullopt)
{
    std::ostringstream out;
    writeResultsJson(out, job, nullptr, loadSet);
    return nlohmann::json::parse(out.str());
}

} // namespace kestro::test
