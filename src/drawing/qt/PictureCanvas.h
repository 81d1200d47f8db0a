#pragma once
// Where the parts of a picture go, in device units, as paintPicture lays them
// out: onto a painter (the screen, a PNG, a PDF) or into an SVG file's text,
// which is written as it is made instead of held whole.
#include "drawing/LineRuns.h"
#include "drawing/qt/PictureExport.h"

#include <QColor>
#include <QFont>
#include <QPointF>

#include <string>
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

/// The picture onto any canvas, as paintPicture paints it.
void drawPicture(PictureCanvas& canvas, const DrawingSurface& surface, double scale, PictureLabels labels,
                 bool withValues, double textScale, bool withNumbers, const PaintLimits& limits);

} // namespace kestro
