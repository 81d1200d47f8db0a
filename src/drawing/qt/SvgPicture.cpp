/*
 * Streams an SVG document into ChunkedText as the picture is drawn. The constructor writes the
 * header, a viewBox in pixels and a white background. finish must come last: it closes the open
 * style group, one group for each translate, and the svg element. Strokes and texts share their
 * attributes through a single open <g>, which group reopens only when the attribute string
 * changes, and translate closes that group before nesting its transform so the tags stay properly
 * nested. pen only records attributes, and nothing is written until a polyline or line arrives.
 */
#include "drawing/qt/SvgPicture.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstdio>

namespace kestro {
namespace {

std::string hexColour(const QColor& colour)
{
    // Eight bytes hold '#', six hex digits and the terminator, since each 0–255 channel fits in
    // two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red(), colour.green(), colour.blue());
    return text;
}

/// A text as XML character data: the markup characters as entities.
std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Only these four characters are replaced, which covers the double-quoted attributes and
        // the element text written here.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

SvgCanvas::SvgCanvas(ChunkedText& out, QSize pixels, const std::string& title) : out_(out)
{
    // Its size on paper at 72 pixels an inch, as Qt's own generator gives it.
    constexpr double MmPerPixel = 25.4 / 72;
    out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"";
    out_.decimal(pixels.width() * MmPerPixel, 2);
    out_ << "mm\" height=\"";
    out_.decimal(pixels.height() * MmPerPixel, 2);
    out_ << "mm\" viewBox=\"0 0 " << pixels.width() << ' ' << pixels.height()
         << "\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n<title>" << escaped(title)
         << "</title>\n<rect x=\"0\" y=\"0\" width=\"" << pixels.width() << "\" height=\"" << pixels.height()
         << "\" fill=\"#ffffff\" stroke=\"none\"/>\n";
}

void SvgCanvas::finish()
{
    closeGroup();
    // One </g> is written for each translate, after the style group is closed, so the tags nest.
    for (; translations_ > 0; --translations_) out_ << "</g>\n";
    out_ << "</svg>\n";
}

void SvgCanvas::group(const std::string& attributes)
{
    // When the attributes equal the open group's, the element stays in it, which avoids a close
    // and reopen for each element.
    if (inGroup_ && attributes == groupOpen_) return;
    closeGroup();
    out_ << "<g " << attributes << ">\n";
    groupOpen_ = attributes;
    inGroup_ = true;
}

void SvgCanvas::closeGroup()
{
    if (inGroup_) out_ << "</g>\n";
    inGroup_ = false;
}

void SvgCanvas::translate(QPointF by)
{
    closeGroup();
    out_ << "<g transform=\"translate(";
    number(by.x());
    out_ << ',';
    number(by.y());
    out_ << ")\">\n";
    ++translations_;
}

void SvgCanvas::pen(const QColor& colour, double width, Qt::PenJoinStyle join)
{
    std::string attributes = "fill=\"none\" stroke-width=\"";
    char text[32];
    // %.4g keeps four significant digits: 0.6 stays 0.6, and 1.23456 becomes 1.235.
    std::snprintf(text, sizeof text, "%.4g", width);
    attributes += text;
    attributes += "\" stroke-linecap=\"round\" stroke-linejoin=\"";
    // Any join other than round or miter is written as bevel.
    attributes += join == Qt::RoundJoin ? "round\"" : join == Qt::MiterJoin ? "miter\"" : "bevel\"";
    strokeGroup_ = std::move(attributes);
    // The colour goes on each element rather than on the group, so a change of colour alone does
    // not reopen the group.
    stroke_ = hexColour(colour);
}

void SvgCanvas::polyline(const std::vector<LinePoint>& points, double scale)
{
    group(strokeGroup_);
    out_ << "<polyline stroke=\"" << stroke_ << "\" points=\"";
    bool first = true;
    for (const auto& p : points) {
        if (!first) out_ << ' ';
        first = false;
        number(p.x * scale);
        out_ << ',';
        number(p.y * scale);
    }
    out_ << "\"/>\n";
}

void SvgCanvas::line(QPointF from, QPointF to)
{
    group(strokeGroup_);
    out_ << "<line stroke=\"" << stroke_ << "\" x1=\"";
    number(from.x());
    out_ << "\" y1=\"";
    number(from.y());
    out_ << "\" x2=\"";
    number(to.x());
    out_ << "\" y2=\"";
    number(to.y());
    out_ << "\"/>\n";
}

void SvgCanvas::font(const QFont& font)
{
    // The family the font asked for, as the letters are laid out by the viewer.
    fontAttributes_ = "font-family=\"" + escaped(font.family().toStdString()) + "\" font-size=\"" +
                      std::to_string(font.pixelSize() > 0 ? font.pixelSize() : std::lround(font.pointSizeF())) +
                      "\" font-weight=\"" + std::to_string(font.weight()) + "\" font-style=\"" +
                      (font.italic() ? "italic" : "normal") + "\"";
    // The font's metrics, taken without a paint device, are what TextRows uses to place the
    // baselines.
    rows_ = TextRows(QFontMetricsF(font));
    // Clearing this makes the next text rebuild its attributes with the new font.
    textGroup_.clear();
}

void SvgCanvas::text(const QColor& colour, QPointF topLeft, const std::string& text)
{
    if (textGroup_.empty() || colour != textColour_) {
        textGroup_ = fontAttributes_ + " fill=\"" + hexColour(colour) + "\" stroke=\"none\" xml:space=\"preserve\"";
        textColour_ = colour;
    }
    group(textGroup_);
    // To the 64th of a pixel, as Qt's own generator writes a text's place.
    rows_.each(topLeft, text, [&](QPointF baseline, std::string_view row) {
        out_ << "<text x=\"";
        // Four decimals are enough to carry the 64ths that TextRows snaps to.
        out_.decimal(baseline.x(), 4);
        out_ << "\" y=\"";
        out_.decimal(baseline.y(), 4);
        out_ << "\">" << escaped(row) << "</text>\n";
    });
}

} // namespace kestro
