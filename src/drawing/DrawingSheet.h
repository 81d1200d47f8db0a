#pragma once
// A drawing on a sheet of paper, without the paper: what its title block says
// and how much of the drawing has to fit inside its frame. Qt paints it.
#include "drawing/DrawingSurface.h"

#include <optional>
#include <string>
#include <vector>

namespace kestro {

class FrameJob;
struct DrawingState;

/// The sheet's own words about the drawing on it.
struct DrawingSheetTitle {
    std::string program; ///< program and version
    std::string jobCode, jobName;
    std::string drawing; ///< what is drawn, "Bending moments, members 1 to 3"
    std::string date;
    /// Twips of picture per millimetre of structure where the picture has one
    /// length scale; 0 where it has none (samples, detail drawings, schedules).
    double twipsPerMm = 0;
};

/// The title of the picture the surface holds: the drawing the state last drew, or the unit samples.
DrawingSheetTitle drawingSheetTitle(const FrameJob& job, const DrawingState& state, const DrawingSurface& surface,
                                    std::string date);

/// The ratio an engineer would print at: the smallest usual one (1, 2, 5, 10,
/// 20, 25, 50, 100 … times powers of ten) not below `exact`; none for a ratio
/// below 1 or beyond any usual one.
std::optional<long> usualScale(double exact);
/// "1:50", or "not to scale".
std::string scaleWords(std::optional<long> ratio);

/// One cell of the title block: a small caption over its text.
struct TitleCell {
    std::string caption, text;
    double share; ///< of the block's width
};
/// The title block, left to right: program, job, drawing, scale, date, page.
std::vector<TitleCell> titleBlockCells(const DrawingSheetTitle& title, const std::string& scale, int page, int pages);

/// What a drawing covers, twips: its lines, its values (with their marks) when
/// shown, and the places of the labels it set, but its title; with
/// labelTexts, the room their texts take as well.
struct DrawingExtent {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    bool empty() const { return left > right; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    void take(double x, double y);
};
DrawingExtent drawingExtent(const DrawingSurface& surface, bool withValues, bool labelTexts = false);

} // namespace kestro

namespace kestro {

/// The title and the note along the top of a picture, which a saved picture
/// keeps where the window shows them.
bool inTitleStrip(const std::string& labelName);

/// Where a saved picture sets its drawing: moved by (shiftX, shiftY) twips so
/// that it lies below the title strip and a margin in from the left, on a
/// picture of width by height twips that holds every line, label and value.
struct PicturePlacement {
    double shiftX = 0, shiftY = 0;
    double width = 0, height = 0;
    double stripBottom = 0; ///< where the title strip ends
};
PicturePlacement placeBelowTitle(const DrawingSurface& surface, bool withValues);

} // namespace kestro
