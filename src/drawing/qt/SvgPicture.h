#pragma once
// A picture as SVG, written while it is drawn: polylines with their colour,
// texts set at the baselines Qt would lay them on, coordinates in pixels to
// a hundredth (a sixth of a twip on the window's scale).
#include "drawing/ChunkedText.h"
#include "drawing/qt/PictureCanvas.h"

#include <QSize>

namespace kestro {

class SvgCanvas : public PictureCanvas {
public:
    /// Starts the document on `out`: its size, title and white background.
    SvgCanvas(ChunkedText& out, QSize pixels, const std::string& title);
    /// Ends the document; the text's own failures are out's to tell.
    void finish();

    void translate(QPointF by) override;
    void pen(const QColor& colour, double width, Qt::PenJoinStyle join) override;
    void polyline(const std::vector<LinePoint>& points, double scale) override;
    void line(QPointF from, QPointF to) override;
    void font(const QFont& font) override;
    void text(const QColor& colour, QPointF topLeft, const std::string& text) override;

private:
    /// Opens a group of these attributes unless it is open already.
    void group(const std::string& attributes);
    void closeGroup();
    void number(double value) { out_.decimal(value, 2); }

    ChunkedText& out_;
    int translations_ = 0;
    std::string groupOpen_;
    bool inGroup_ = false;
    std::string strokeGroup_, stroke_;
    /// The letters' attributes, and where Qt puts a text's lines.
    std::string fontAttributes_, textGroup_;
    QColor textColour_;
    TextRows rows_;
};

} // namespace kestro
