#include "drawing/DrawingSheet.h"

#include "drawing/Annotations.h"
#include "drawing/DrawDiagram.h"
#include "drawing/LabelLayout.h"
#include "model/FrameJob.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestro {
namespace {

/// About 100 twips a character and 200 a line of the labels' small font.
std::pair<std::size_t, std::size_t> textColumnsAndRows(const std::string& text)
{
    std::size_t widest = 0, rows = 1, run = 0;
    for (const char c : text) {
        run = c == '\n' ? 0 : run + 1;
        rows += c == '\n';
        widest = std::max(widest, run);
    }
    return {widest, rows};
}

std::string plotWords(int plot)
{
    switch (plot) {
    case StructurePlot: return "Structure";
    case LoadsPlot: return "Structure and loads";
    case MomentPlot: return "Bending moments";
    case ShearPlot: return "Shear forces";
    case DetailPlot: return "Detail drawing";
    case BarSchedulePlot: return "Bar schedule";
    case DeflectedPlot: return "Deflected shape";
    case BuckledPlot: return "Buckled shape";
    default: return "Drawing";
    }
}

} // namespace

DrawingSheetTitle drawingSheetTitle(const FrameJob& job, const DrawingState& state, const DrawingSurface& surface,
                                    std::string date)
{
    DrawingSheetTitle title;
    title.program = std::string("KESTRO-7QX ") + KESTRO_PROGRAM_VERSION;
    title.date = std::move(date);
    if (surface.unitSamples()) {
        title.drawing = "Repeated-unit samples";
        return title;
    }
    title.jobCode = std::to_string(job.JobCode);
    title.jobName = job.Description;
    const DrawingRequest& drawn = state.drawn;
    const int plot = drawn.plotType;
    title.drawing = plotWords(plot);
    if (plot >= StructurePlot && plot <= BuckledPlot && plot != BarSchedulePlot)
        title.drawing += drawn.firstMember == drawn.lastMember
                             ? ", member " + std::to_string(drawn.firstMember)
                             : ", members " + std::to_string(drawn.firstMember) + " to " +
                                   std::to_string(drawn.lastMember);
    // The detail drawing has a length and a depth scale, the schedule none.
    title.drawing += std::string("; ") + analysisWords(job.Analysis);
    if (job.severalLoadSets())
        title.drawing += state.loadSet && job.activeLoadSet() && *state.loadSet < job.loadSetCount()
                             ? "; combination " + job.loadSetName(*state.loadSet)
                             : "; envelope";
    const bool oneScale = plot != DetailPlot && plot != BarSchedulePlot && plot >= StructurePlot && plot <= BuckledPlot;
    if (oneScale && std::isfinite(drawn.scale) && drawn.scale > 0) title.twipsPerMm = drawn.scale;
    return title;
}

std::optional<long> usualScale(double exact)
{
    if (!(exact >= 1) || !(exact <= 1e6)) return std::nullopt;
    for (long decade = 1; decade <= 1000000; decade *= 10)
        for (const double step : {1.0, 2.0, 2.5, 5.0}) {
            // 1:2.5 is no ratio anyone draws at.
            if (decade == 1 && step == 2.5) continue;
            const double ratio = step * static_cast<double>(decade);
            if (ratio >= exact * (1 - 1e-9)) return static_cast<long>(std::lround(ratio));
        }
    return std::nullopt;
}

std::string scaleWords(std::optional<long> ratio) { return ratio ? "1:" + std::to_string(*ratio) : "not to scale"; }

std::vector<TitleCell> titleBlockCells(const DrawingSheetTitle& title, const std::string& scale, int page, int pages)
{
    const std::string job = title.jobCode.empty() ? title.jobName : title.jobCode + "  " + title.jobName;
    return {{"Program", title.program, 0.15},
            {"Job", job, 0.32},
            {"Drawing", title.drawing, 0.25},
            {"Scale", scale, 0.1},
            {"Date", title.date, 0.1},
            {"Page", std::to_string(page) + " of " + std::to_string(pages), 0.08}};
}

void DrawingExtent::take(double x, double y)
{
    if (!(std::fabs(x) < 1e9 && std::fabs(y) < 1e9)) return;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
}

DrawingExtent drawingExtent(const DrawingSurface& surface, bool withValues, bool labelTexts)
{
    DrawingExtent extent;
    for (const auto& l : surface.lines()) extent.take(l.x1, l.y1), extent.take(l.x2, l.y2);
    if (withValues)
        for (const auto& a : surface.annotations()) {
            const TextBox box = annotationBox(a.text);
            if (!a.text.empty()) extent.take(a.x, a.y), extent.take(a.x + box.width, a.y + box.height);
            for (const auto& mark : a.marks) extent.take(mark.x1, mark.y1), extent.take(mark.x2, mark.y2);
        }
    for (const auto& [name, placed] : surface.labels()) {
        if (name == "Label1" || !placed.left || !placed.top) continue;
        // Where the texts count, a label without one shows nothing.
        const bool shown = placed.text && !placed.text->empty();
        if (labelTexts && !shown) continue;
        extent.take(*placed.left, *placed.top);
        if (!labelTexts) continue;
        const auto [widest, rows] = textColumnsAndRows(*placed.text);
        extent.take(*placed.left + 100.0 * static_cast<double>(widest), *placed.top + 200.0 * static_cast<double>(rows));
    }
    return extent;
}

bool inTitleStrip(const std::string& labelName) { return labelName == "Label1" || labelName == "Label15"; }

PicturePlacement placeBelowTitle(const DrawingSurface& surface, bool withValues)
{
    // Room round the drawing, and between the strip and the drawing.
    constexpr double Margin = 300, Gap = 200;
    // A picture is kept to a sane size whatever a drawing reaches.
    constexpr double Largest = 200000;
    PicturePlacement placed;
    double stripRight = DrawingSurface::Width;
    for (const auto& label : shownLabels(surface)) {
        if (!inTitleStrip(label.name) || label.text.empty()) continue;
        if (!(std::fabs(label.left) < 1e9 && std::fabs(label.top) < 1e9)) continue;
        const auto [columns, rows] = textColumnsAndRows(label.text);
        stripRight = std::max(stripRight, label.left + 100.0 * static_cast<double>(columns) + Margin);
        placed.stripBottom = std::max(placed.stripBottom, label.top + 200.0 * static_cast<double>(rows));
    }
    const DrawingExtent extent = drawingExtent(surface, withValues, /*labelTexts=*/true);
    if (extent.empty()) {
        placed.width = stripRight;
        placed.height = std::max<double>(DrawingSurface::Height, placed.stripBottom + Margin);
        return placed;
    }
    placed.shiftX = Margin - extent.left;
    placed.shiftY = placed.stripBottom + Gap - extent.top;
    placed.width = std::min(Largest, std::max(stripRight, extent.width() + 2 * Margin));
    placed.height = std::min(Largest, placed.stripBottom + Gap + extent.height() + Margin);
    return placed;
}

} // namespace kestro
