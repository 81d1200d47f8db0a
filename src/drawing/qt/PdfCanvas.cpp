/*
 * Turns the picture's drawing calls into PDF content-stream operators appended to a string the
 * caller owns. Every coordinate goes through point, which adds the origin that translate
 * accumulates and flips y against the page height, so the picture's y-down values land on PDF's
 * y-up page. pen and text write their colours through colour. font only records a size and a
 * weight, so it has to be called before the text calls that use them.
 */
#include "drawing/qt/PdfCanvas.h"

#include "dialogs/PdfWriting.h"

namespace kestro {

void PdfCanvas::point(double x, double y, const char* op)
{
    pdf::appendNumber(out_, origin_.x() + x);
    out_ += ' ';
    // PDF measures up from the page's bottom: with a page height of 800, origin y 0 and y 100, the
    // point is written at 700.
    pdf::appendNumber(out_, pageHeight_ - (origin_.y() + y));
    out_ += op;
}

void PdfCanvas::colour(const QColor& colour, const char* op)
{
    // QColor's fractional channels run from 0 to 1, which is the range that the RG and rg
    // operators take.
    for (const double channel : {colour.redF(), colour.greenF(), colour.blueF()}) {
        pdf::appendNumber(out_, channel);
        out_ += ' ';
    }
    out_ += op;
}

void PdfCanvas::pen(const QColor& c, double width, Qt::PenJoinStyle join)
{
    colour(c, "RG ");
    pdf::appendNumber(out_, width);
    // Round ends; round or bevelled corners.
    out_ += join == Qt::BevelJoin ? " w 1 J 2 j\n" : " w 1 J 1 j\n";
}

void PdfCanvas::polyline(const std::vector<LinePoint>& points, double scale)
{
    // With fewer than two points there is no segment, so nothing is written.
    if (points.size() < 2) return;
    point(points[0].x * scale, points[0].y * scale, " m\n");
    for (std::size_t i = 1; i < points.size(); ++i) point(points[i].x * scale, points[i].y * scale, " l\n");
    out_ += "S\n";
}

void PdfCanvas::line(QPointF from, QPointF to)
{
    point(from.x(), from.y(), " m ");
    point(to.x(), to.y(), " l S\n");
}

void PdfCanvas::font(const QFont& font)
{
    // pixelSize is not positive when the font was sized in points, so the point size is used
    // instead; either one becomes PDF units one for one.
    size_ = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    bold_ = font.bold();
}

void PdfCanvas::text(const QColor& c, QPointF topLeft, const std::string& text)
{
    // Each line a line's height below the one before, its baseline 0.9 of the size below its top.
    double top = topLeft.y();
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        // Passing npos as the length takes the rest of the string.
        const std::string_view line = std::string_view(text).substr(from, end == std::string::npos ? end : end - from);
        if (!line.empty()) {
            out_ += "BT ";
            out_ += bold_ ? "/F2 " : "/F1 ";
            pdf::appendNumber(out_, size_);
            out_ += " Tf ";
            colour(c, "rg 1 0 0 1 ");
            // For size 8 and a top of 100, the baseline is at 107.2 before the flip.
            point(topLeft.x(), top + 0.9 * size_, " Tm ");
            pdf::appendString(out_, pdf::toStandardFont(line));
            out_ += " Tj ET\n";
        }
        if (end == std::string::npos) break;
        from = end + 1;
        // Empty lines are not written but still move the next one down, by 9.36 for size 8.
        top += 1.17 * size_;
    }
}

} // namespace kestro
