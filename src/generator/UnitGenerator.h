#pragma once
// The repeated-unit generator: a stack of braced vertical or two-bay portal
// units, or a row of braced horizontal units, built as a new job.
#include <cstdint>
#include <optional>
#include <string>

namespace kestro {

class FrameJob;
class JobDatabase;
class UserDialogs;

enum class UnitType { BracedVertical = 1, TwoBayVertical = 2, BracedHorizontal = 3 };

/// The values asked, in metres.
struct UnitParameters {
    int UnitType = 0;          ///< 1 braced vertical, 2 two-bay vertical, 3 braced horizontal
    float TotalHeight = 0;     ///< total height (types 1, 2) or total length (type 3)
    float UnitHeight = 0;      ///< height of one unit
    float UnitWidth = 0;       ///< width of one unit (types 1, 3)
    float LeftBayWidth = 0;    ///< type 2
    float RightBayWidth = 0;   ///< type 2
    // What makes the frame one that calculates at once (mm, kN/m):
    float ColumnDepth = 300, ColumnWidth = 300; ///< columns and braces
    float BeamDepth = 500, BeamWidth = 250;     ///< level members
    bool FixedBase = true;                      ///< the lowest joints are fixed supports
    float BeamLoad = 0;                         ///< downwards on every level member
};

/// The counts of the frame the parameters give.
struct UnitFrameSize {
    long UnitCount = 0; ///< whole part of the total over the unit's height (width for type 3)
    long NM = 0;
    long NJ = 0;
};

/// The counts, or an explanation why there is no such frame (an unknown type,
/// more members or joints than a job holds).
struct UnitSizing {
    std::optional<UnitFrameSize> size;
    std::string refusal;
};
UnitSizing sizeUnitFrame(const UnitParameters& p);

/// The questions of "new repeated unit structure", each through promptValue.
UnitParameters askUnitParameters(UserDialogs& dialogs);

/// Joints, members, lengths and slopes of the frame into a job already reset
/// for size's counts.
void buildUnitFrame(FrameJob& job, const UnitParameters& p, const UnitFrameSize& size);
/// The sections (level members the beams', the others the columns'), the
/// fixed supports at the lowest joints (a horizontal row's two ends) and the
/// beams' uniform load.
void dressUnitFrame(FrameJob& job, const UnitParameters& p);

/// Sizes, builds and saves the frame as a new job (its name asked by the save).
/// A refused frame is explained and nothing is saved; false then, or when the
/// save failed. code is the new job's code.
bool generateUnits(JobDatabase& store, FrameJob& job, UserDialogs& dialogs, const UnitParameters& p,
                   std::int32_t& code);

} // namespace kestro
