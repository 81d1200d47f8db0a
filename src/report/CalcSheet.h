#pragma once
// The calculation sheet of a calculated job: what an engineer hands to a
// checker, as content without pages — the input echoed in tables, the results
// per member, joint and support with the sums of loads and reactions, the
// design with the members that need attention first, and the exact check.
// A painter lays it out on pages; tests read it here.
#include <string>
#include <vector>

namespace kestro {

class FrameJob;
struct ExactCheck;

/// Who and what the sheet is for; printed in the title block of every page.
struct SheetHeading {
    std::string program;  ///< program and version
    std::string jobCode, jobName;
    std::string project, engineer, checker; ///< optional; empty shows a blank to fill in
    std::string date;
};

struct SheetColumn {
    std::string header; ///< with its unit, "M (kNm)"
    bool number = true; ///< right-aligned
};

struct SheetTable {
    std::string caption;
    std::string convention; ///< the sign convention, said once above the table
    std::vector<SheetColumn> columns;
    std::vector<std::vector<std::string>> rows;
};

/// A picture of the whole frame, drawn by the drawings: which one and its caption.
struct SheetFigure {
    int plot; ///< the drawing's plot type: 2 structure and loads, 3 bending moments, 4 shear forces
    std::string caption;
};

struct SheetSection {
    std::string title;
    std::vector<std::string> lines; ///< text before the tables
    std::vector<SheetTable> tables;
    /// A framed list shown before everything else of the section ("Needs attention").
    std::vector<std::string> attention;
    /// Shown after the lines, or after the tables where figuresLast.
    std::vector<SheetFigure> figures;
    bool figuresLast = false;
};

struct CalcSheet {
    SheetHeading heading;
    std::vector<SheetSection> sections;
    std::string analysis; ///< "moment distribution" or "exact analysis", named in the title block
};

/// The sheet of the job as calculated; exact: the exact check of the run, or none.
CalcSheet calcSheet(const FrameJob& job, const ExactCheck* exact, const SheetHeading& heading);

/// What an engineer must look at before signing, first the WARNING of forces
/// that are approximate, then member by member: a design that did not settle,
/// a missing, too small or inadequate section. Empty when nothing needs it.
std::vector<std::string> needingAttention(const FrameJob& job, const ExactCheck* exact);

/// A number to `decimals` places, -0 as 0.
std::string sheetNumber(double value, int decimals);

} // namespace kestro
