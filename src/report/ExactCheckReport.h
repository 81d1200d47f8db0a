#pragma once
// The exact check in the report and in the JSON results: the line Calculate
// adds, its warning, and the side-by-side table of the check command.
#include "analysis/exact/ExactCheck.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>
#include "model/FrameJob.h"

namespace kestro {

class FrameJob;
class ReportText;

/// What the check says of a job calculated by the exact analysis itself.
constexpr const char* CalculatedExactlyLine =
    "EXACT CHECK: the job is calculated exactly (direct stiffness); its results are the exact analysis";
/// The moduli of elasticity every analysis and output of the program uses.
constexpr const char* ModuliText =
    "concrete 13.3 kN/mm2 for stiffness and 40 kN/mm2 for deflections; steel 200 kN/mm2";
/// What kestro-cli says of a run by moment distribution, beside the exact run's line.
constexpr const char* MethodAnalysisLine = "ANALYSIS: MOMENT DISTRIBUTION";
/// The line an exact run's report begins with.
constexpr const char* ExactAnalysisLine = "ANALYSIS: EXACT (DIRECT STIFFNESS)";
/// The line a second-order run's report begins with.
constexpr const char* SecondOrderAnalysisLine = "ANALYSIS: SECOND ORDER (P-DELTA)";
/// The analysis line of a run of this kind.
inline const char* analysisLine(AnalysisKind kind)
{
    return kind == AnalysisKind::Exact         ? ExactAnalysisLine
           : kind == AnalysisKind::SecondOrder ? SecondOrderAnalysisLine
                                               : MethodAnalysisLine;
}

/// "EXACT CHECK: …" and, where the results part from the exact ones, "WARNING: …";
/// of a second-order run its amplification over first order; nothing for a job calculated exactly.
std::vector<std::string> exactCheckLines(const ExactCheck& check);
void appendExactCheck(ReportText& report, const ExactCheck& check);
/// Where the WARNING fires, what the design rests on: "Forces approximate: end
/// moments 47.11 % from the exact analysis; …". Empty otherwise.
std::string approximateForcesLine(const ExactCheck& check);

/// Per member end and per support: the calculation's value, the exact one and
/// their difference; then the check's lines.
std::vector<std::string> exactCheckTable(const FrameJob& job, const ExactCheck& check);

/// {"members", "joints", "supports", "equilibrium", "largestDifference"}, and of a second-order
/// run "amplification" {"ratio", "M", "J"}; a frame
/// the exact analysis could not solve gives {"failure": text}.
nlohmann::ordered_json exactJson(const ExactCheck& check);

} // namespace kestro
