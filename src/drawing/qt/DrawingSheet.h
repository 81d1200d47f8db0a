#pragma once
// A drawing on a sheet of paper: the picture fitted inside a frame, to a
// usual scale where it has one, above a title block naming the program, the
// job, the drawing, its scale, the date and the page.
#include "drawing/DrawingSheet.h"
#include "drawing/DrawingSurface.h"
#include "drawing/qt/PictureExport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <map>
#include <optional>
#include <string>

class QPagedPaintDevice;
class QPainter;

namespace kestro {

class FrameJob;

/// A picture fitted into a box: device units per twip, where its twip origin
/// lands, and the ratio it is drawn at (none: not to scale).
struct FittedPicture {
    double scale = 0;
    QPointF origin;
    std::optional<long> ratio;
};

/// Fits the whole drawing into box (device units), centred; where twipsPerMm
/// gives the drawing a length scale, shrunk to the nearest usual ratio.
/// dotsPerMm: the device's units in a millimetre of paper.
FittedPicture fitPicture(const DrawingSurface& surface, const QRectF& box, bool withValues, double twipsPerMm,
                         double dotsPerMm);

/// Paints the fitted picture with the labels the drawing placed; its letters
/// between 4 and 7 points, at the picture's own size where that lies between.
/// The same for a drawing of that extent (twips).
FittedPicture fitExtent(const DrawingExtent& extent, const QRectF& box, double twipsPerMm, double dotsPerMm);

/// The letters' scale of a fitted picture: at least 6 and at most 7 points on
/// paper of dotsPerMm, whatever the drawing's own scale.
double fittedLetters(const FittedPicture& fitted, double dotsPerMm);
/// What a fitted picture leaves out: points paper cannot tell apart, values that would overlap.
PaintLimits fittedLimits(const FittedPicture& fitted);

void paintFitted(QPainter& painter, const DrawingSurface& surface, const FittedPicture& fitted, bool withValues,
                 double dotsPerMm);

/// Fits and paints the drawing with its values into box, clipped to it, at the
/// painter device's paper size; returns the fit.
FittedPicture paintInBox(QPainter& painter, const DrawingSurface& surface, const QRectF& box, double twipsPerMm,
                         bool withValues = true);

/// The drawings of the whole frame that a calculation sheet shows (structure
/// and loads, bending moments, shear forces), fitted into the boxes it gives.
class FramePictures {
public:
    /// Draws them from the calculated job; see frameDrawings.
    explicit FramePictures(FrameJob& job);
    /// The height the plot's picture takes fitted into `most` (device units,
    /// on paper of dotsPerMm) at its usual scale; none where there is none.
    std::optional<double> height(int plot, const QSizeF& most, double dotsPerMm) const;
    /// Paints the plot into box; its scale in words.
    std::string paint(QPainter& painter, int plot, const QRectF& box) const;
    /// Appends the PDF operators of the plot fitted into the box (points from
    /// the top left of a page pageHeight high); its scale in words.
    std::string drawPdf(std::string& content, int plot, double left, double top, double width, double height,
                        double pageHeight) const;
    const std::map<int, DrawingSurface>& drawings() const { return drawings_; }

private:
    std::map<int, DrawingSurface> drawings_;
    std::map<int, DrawingExtent> extents_;
};

/// The sheet on the device's page, one page; false when painting cannot start.
bool paintDrawingSheet(QPagedPaintDevice& device, const DrawingSurface& surface, const DrawingSheetTitle& title,
                       bool withValues);

/// The sheet as a PDF file, written whole or not at all. Returns an error
/// text, empty on success.
QString writeDrawingSheetPdf(const DrawingSurface& surface, const DrawingSheetTitle& title, const QString& path,
                             bool withValues = true, QPageSize::PageSizeId paper = QPageSize::A4,
                             QPageLayout::Orientation orientation = QPageLayout::Landscape);

} // namespace kestro
