#pragma once
// The drawing window's picture — its lines and labels, without the buttons —
// painted on any device: the screen, a printer, a PNG, SVG or PDF file.
#include "drawing/DrawingSurface.h"
#include "drawing/LineRuns.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace kestro {

/// Twips to a screen pixel.
constexpr int TwipsPerPixel = 15;

/// A saved picture's extent in twips: its title strip, and below it the
/// drawing with every value it writes.
QSize pictureTwips(const DrawingSurface& surface, bool withValues = true);

/// Which labels a picture shows: none, all as the window shows them, or only
/// those the drawing placed, without its title (a sheet has its own).
enum class PictureLabels { None, All, Placed };

/// Whether a line is painted: one that reaches absurdly far comes from an
/// absurd magnification and is not.
bool paintable(const DrawnLine& line);

/// What a paint may leave out or reuse: the surface's lines already joined
/// into runs, the rectangle of the drawing in view (twips; empty: all), and how
/// far a run's point may lie off the run without it and still be left out
/// (twips; 0: none is), for a device that cannot tell the two apart.
struct PaintLimits {
    const std::vector<LineRun>* runs = nullptr;
    QRectF visible;
    double simplify = 0;
    /// How far the drawing is moved on the picture, twips; the title strip stays.
    QPointF shift;
    /// Letters larger than the drawing's own leave out a value that would
    /// overlap one written before it (a sheet's small figure of a large frame).
    bool thinValues = false;
};

/// Paints the lines (and the labels chosen; when withValues, the values
/// beside them with their marks) with one twip as `scale` device units; the
/// background is left to the caller. The letters take `textScale` where it is
/// given, so that a zoomed or fitted view keeps them readable. Joint and
/// member numbers are values too, left out alone when withNumbers is false.
void paintPicture(QPainter& painter, const DrawingSurface& surface, double scale, PictureLabels labels,
                  bool withValues = false, double textScale = 0, bool withNumbers = true,
                  const PaintLimits& limits = {});
inline void paintPicture(QPainter& painter, const DrawingSurface& surface, double scale, bool withLabels,
                         bool withValues = false, double textScale = 0)
{
    paintPicture(painter, surface, scale, withLabels ? PictureLabels::All : PictureLabels::None, withValues,
                 textScale);
}

/// Writes the picture as format ("png", "svg", "pdf" or "dxf"; by the path's
/// ending when empty), with the drawing's values unless withValues is false.
/// Returns an error text, empty on success.
QString savePicture(const DrawingSurface& surface, const QString& path, const QString& format = {},
                    bool withValues = true, bool withNumbers = true);

/// A view of the drawing as a window shows it: its size in pixels, pixels per
/// twip and where the drawing's origin lies.
struct PictureView {
    QSize pixels;
    double zoom = 1.0 / TwipsPerPixel;
    QPointF origin;
};
/// Writes that view as "png" or "svg" (by the path's ending when empty), its
/// letters at their size on the screen. Returns an error text, empty on success.
QString saveView(const DrawingSurface& surface, const PictureView& view, const QString& path,
                 const QString& format = {}, bool withValues = true, bool withNumbers = true);

} // namespace kestro
