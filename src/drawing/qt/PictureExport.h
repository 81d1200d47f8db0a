#pragma once
// The drawing window's picture — its lines and labels, without the buttons —
// painted on any device: the screen, a printer, a PNG, SVG or PDF file.
#include "drawing/DrawingSurface.h"

#include <QSize>
#include <QString>

class QPainter;

namespace kestro {

/// Twips to a screen pixel.
constexpr int TwipsPerPixel = 15;

/// The picture's extent in twips: the window's size, or more when the drawing
/// reaches beyond it.
QSize pictureTwips(const DrawingSurface& surface);

/// Paints the lines (and, when withLabels, the labels; when withValues, the
/// values beside them) with one twip as `scale` device units; the background
/// is left to the caller. The values' letters take `textScale` where it is
/// given, so that a zoomed view keeps them readable.
void paintPicture(QPainter& painter, const DrawingSurface& surface, double scale, bool withLabels,
                  bool withValues = false, double textScale = 0);

/// Writes the picture as format ("png", "svg", "pdf" or "dxf"; by the path's
/// ending when empty), with the drawing's values unless withValues is false.
/// Returns an error text, empty on success.
QString savePicture(const DrawingSurface& surface, const QString& path, const QString& format = {},
                    bool withValues = true);

} // namespace kestro
