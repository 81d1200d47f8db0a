#pragma once
// A job as a JSON file ("format": "kestro-job", "version": 1): the general
// data with the job's analysis, the joints and the members with their point
// loads, in the units an engineer types (metres, kN, kN/m, mm).
#include "model/JobFields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kestro {

class FrameJob;
struct SteelSectionTable;

constexpr const char* JobFileFormat = "kestro-job";
constexpr int JobFileVersion = 1;

struct JobFileExport {
    nlohmann::ordered_json json;
    std::vector<std::string> problems; ///< values the file cannot carry; no file then
};

/// The job in the model (as loaded for editing) as a job file.
JobFileExport jobFileJson(const FrameJob& job, const JobFieldTable& fields = jobFields());

/// Checks a job file's text and, when it has no problem, fills job with it
/// (reset for its counts; the catalogue, used to find the steel sections by
/// name, is kept in the model). Each problem names the field and the member,
/// point load or joint; with problems the model is left as it was.
/// The joints', members' and point loads' keys are those of the table given.
std::vector<std::string> readJobFile(const std::string& text, const SteelSectionTable& catalogue, FrameJob& job,
                                     const JobFieldTable& fields = jobFields());

} // namespace kestro
