#pragma once
// The parts of the calculation sheet of a job of its own load cases: the
// cases, their loads and the combinations; and, for several sets of loads, the
// reactions of every combination beside its load sums, the envelope and the
// design with the combination that governs each value.
#include "report/CalcSheet.h"

namespace kestro {

class FrameJob;

/// Tables "Load cases" and "Combinations", and the loads with their case.
void addCasesAndCombinations(const FrameJob& job, SheetSection& input);
/// The loads of every case, unfactored, with the case's name.
SheetTable caseLoadsTable(const FrameJob& job);

/// The results section of a job of several sets of loads.
SheetSection combinedResultsSection(const FrameJob& job);
/// The design section of a job of several sets of loads: the governing design.
SheetSection combinedDesignSection(const FrameJob& job, const ExactCheck* exact);

/// The factored loads of set i: to the right and downwards, kN.
struct LoadSums {
    double right = 0, down = 0;
};
LoadSums factoredLoadSums(const FrameJob& job, std::size_t set);

} // namespace kestro
