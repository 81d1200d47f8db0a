#pragma once
// The elastic critical load factor in the outputs: the line with its remark
// (report, RESULT, check), the sheet's words and the JSON fields.
#include "analysis/exact/CriticalLoad.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

class FrameJob;
struct ExactCheck;
class FrameResults;
class JsonStreamWriter;

/// What a set's results hold of it (its shape left out); nullopt for a run by moment distribution.
std::optional<CriticalLoad> criticalLoadOf(const FrameResults& r);
/// "ELASTIC CRITICAL LOAD FACTOR 33.02: first-order analysis suffices", with " (combination ULS 1)"
/// after the value when a combination is named.
std::string criticalLoadLine(const CriticalLoad& critical, const std::string& combination = {});
/// The line of each set of loads of a run by stiffness, each combination named where there are several.
std::vector<std::string> criticalLoadLines(const FrameJob& job);
/// What the check gives: the run's smallest (its first set's where none is found), or
/// the check's own of a job by moment distribution.
std::optional<CriticalLoad> checkedCriticalLoad(const FrameJob& job, const ExactCheck& check);
/// The design basis's sentence; empty for a run by moment distribution.
std::string criticalLoadBasis(const FrameJob& job);
/// "Needs attention" of a first-order exact run whose factor is below 10; empty otherwise.
std::string criticalLoadAttention(const FrameJob& job);
/// "alphaCr", "alphaCrRemark" (or "alphaCrNote" where none is found), "alphaCrMember" where a
/// member buckling alone gives it, and "bucklingShape" (each joint's "J", "X", "Y", "Rotation");
/// nothing for a run by moment distribution. With `combination`, "alphaCrCombination" too.
void writeCriticalLoadJson(JsonStreamWriter& out, const FrameJob& job, const FrameResults& r,
                           const std::string& combination = {});

} // namespace kestro
