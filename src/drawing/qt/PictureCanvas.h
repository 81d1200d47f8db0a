#pragma once
// Where the pieces of a picture go, in device units, as paintPicture lays them
// out: onto a painter (the screen, a PNG, a PDF) or into an SVG file's text,
// which is written as it is made instead of held whole.
#include "drawing/LineRuns.h"
#include "drawing/qt/PictureExport.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

class PictureCanvas {
public:
    virtual ~PictureCanvas() = default;
    /// Moves the device's origin, for all that follows.
    virtual void translate(QPointF by) = 0;
    /// The pen of the lines that follow: round ends, and round or bevelled corners.
    virtual void pen(const QColor& colour, double width, Qt::PenJoinStyle join) = 0;
    /// A polyline of points in twips, `scale` device units a twip.
    virtual void polyline(const std::vector<LinePoint>& points, double scale) = 0;
    virtual void line(QPointF from, QPointF to) = 0;
    /// The letters of the texts that follow.
    virtual void font(const QFont& font) = 0;
    /// A text by its top left corner, left aligned, a line of it for each '\n'.
    virtual void text(const QColor& colour, QPointF topLeft, const std::string& text) = 0;
};

/// Where Qt sets the lines of a text drawn left aligned by its top left
/// corner: the corner on its grid of 64ths of a pixel, the rest cut off; the
/// first baseline an ascent below it, each further one a line's height and
/// leading lower, rounded up to a whole pixel. A canvas sets the baselines
/// itself instead of having Qt lay out each of a drawing's many values.
class TextRows {
public:
    TextRows() = default;
    explicit TextRows(const QFontMetricsF& metrics) : ascent_(metrics.ascent()), step_(metrics.height() + metrics.leading())
    {
    }
    /// Calls row(baseline, line) for each line of the text that is not empty.
    template <class Row>
    void each(QPointF topLeft, std::string_view text, Row row) const
    {
        const auto onGrid = [](double v) { return std::fabs(v) < 1e12 ? std::trunc(v * 64) / 64 : v; };
        const double left = onGrid(topLeft.x()), top = onGrid(topLeft.y());
        double below = 0;
        for (std::size_t from = 0;;) {
            const std::size_t end = text.find('\n', from);
            const std::string_view line = text.substr(from, end == std::string_view::npos ? end : end - from);
            if (!line.empty()) row(QPointF(left, top + below + ascent_), line);
            if (end == std::string_view::npos) break;
            from = end + 1;
            below = std::ceil(below + step_);
        }
    }

private:
    double ascent_ = 0, step_ = 0;
};

/// The picture onto any canvas, as paintPicture paints it.
void drawPicture(PictureCanvas& canvas, const DrawingSurface& surface, double scale, PictureLabels labels,
                 bool withValues, double textScale, bool withNumbers, const PaintLimits& limits);

} // namespace kestro
