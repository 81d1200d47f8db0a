#pragma once
// A picture written straight into a PDF page's content: lines as paths,
// values in the standard Helvetica fonts (the page's /F1 and /F2), the
// device unit a point, y down from the page's top as the picture has it.
#include "drawing/qt/PictureCanvas.h"

#include <string>

namespace kestro {

class PdfCanvas : public PictureCanvas {
public:
    PdfCanvas(std::string& content, double pageHeight) : out_(content), pageHeight_(pageHeight) {}

    void translate(QPointF by) override { origin_ += by; }
    void pen(const QColor& colour, double width, Qt::PenJoinStyle join) override;
    void polyline(const std::vector<LinePoint>& points, double scale) override;
    void line(QPointF from, QPointF to) override;
    void font(const QFont& font) override;
    void text(const QColor& colour, QPointF topLeft, const std::string& text) override;

private:
    void point(double x, double y, const char* op);
    void colour(const QColor& colour, const char* op);

    std::string& out_;
    double pageHeight_;
    QPointF origin_;
    double size_ = 8;
    bool bold_ = false;
};

} // namespace kestro
