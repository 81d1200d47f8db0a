#include "drawing/qt/PictureExport.h"

#include "dialogs/qt/CheckedFile.h"
#include "drawing/Annotations.h"
#include "drawing/DrawingSheet.h"
#include "drawing/DxfExport.h"
#include "drawing/LabelLayout.h"
#include "drawing/LineRuns.h"
#include "drawing/qt/PictureCanvas.h"
#include "drawing/qt/SvgPicture.h"

#include "model/OutputFile.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPolygonF>
#include <QTextLayout>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace kestro {

QSize pictureTwips(const DrawingSurface& surface, bool withValues)
{
    const PicturePlacement placed = placeBelowTitle(surface, withValues);
    return {static_cast<int>(placed.width), static_cast<int>(placed.height)};
}

namespace {

QFont labelFont(const std::string& name, double scale)
{
    QFont font = name == "Label1" ? QFont("Times New Roman") : QFont("DejaVu Sans");
    if (name == "Label1") font.setBold(true);
    // Points are 20 twips.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround((name == "Label1" ? 8.25 : 8.0) * 20 * scale))));
    return font;
}

} // namespace

bool paintable(const DrawnLine& l)
{
    constexpr double Far = 1e9;
    return std::fabs(l.x1) < Far && std::fabs(l.y1) < Far && std::fabs(l.x2) < Far && std::fabs(l.y2) < Far;
}

void drawPicture(PictureCanvas& canvas, const DrawingSurface& surface, double scale, PictureLabels labels,
                 bool withValues, double textScale, bool withNumbers, const PaintLimits& limits)
{
    const double width = DrawingSurface::LineWidth * TwipsPerPixel * scale;
    // A paint of a window's view or an image draws only what is in it; a line's width reaches past its points.
    const bool everything = limits.visible.isEmpty();
    // The drawing is moved on the picture, its title strip is not.
    const QPointF shift = limits.shift * scale;
    const bool shifted = !limits.shift.isNull();
    if (shifted) canvas.translate(shift);
    const double reach = DrawingSurface::LineWidth * TwipsPerPixel;
    const QRectF inView = limits.visible.adjusted(-reach, -reach, reach, reach);
    std::optional<QColor> penColour;
    std::vector<LinePoint> piece;
    const auto drawPoints = [&](const Rgb& rgb, const std::vector<LinePoint>& points) {
        const QColor colour(rgb.r, rgb.g, rgb.b);
        if (colour != penColour) {
            canvas.pen(colour, width, Qt::RoundJoin);
            penColour = colour;
        }
        if (limits.simplify > 0 && points.size() > 2) {
            if (&points != &piece) piece = points;
            simplifyPolyline(piece, limits.simplify);
            canvas.polyline(piece, scale);
        } else {
            canvas.polyline(points, scale);
        }
    };
    // Whether the box of the points from a to b reaches into the view.
    const auto seen = [&](const LinePoint* a, const LinePoint* b) {
        double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
        for (const LinePoint* p = a; p != b; ++p) {
            left = std::min(left, p->x);
            right = std::max(right, p->x);
            top = std::min(top, p->y);
            bottom = std::max(bottom, p->y);
        }
        const QRectF box = QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(0, 0, 1, 1);
        return inView.contains(box) ? 2 : inView.intersects(box) ? 1 : 0;
    };
    const auto drawRun = [&](const LineRun& run) {
        const auto& points = run.points;
        const int inside = everything ? 2 : seen(points.data(), points.data() + points.size());
        if (inside == 2) drawPoints(run.color, points);
        if (inside != 1) return;
        // A run along a whole row of members, of which the view shows a few: only
        // the stretches of its segments that reach into the view are stroked. A
        // stroke with round joins and ends is its segments' strokes together, so
        // the view shows the same.
        piece.clear();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (seen(&points[i], &points[i] + 2)) {
                if (piece.empty()) piece.push_back(points[i]);
                piece.push_back(points[i + 1]);
            } else if (!piece.empty()) {
                drawPoints(run.color, piece);
                piece.clear();
            }
        }
        if (!piece.empty()) drawPoints(run.color, piece);
    };
    if (limits.runs)
        for (const auto& run : *limits.runs) drawRun(run);
    else
        eachLineRun(surface.lines(), drawRun, paintable);
    const double letters = textScale > 0 ? textScale : scale;
    // The texts kept so far, by cells of the largest box, where letters grown past the drawing's may overlap.
    const bool thin = limits.thinValues && letters > scale;
    std::unordered_map<long long, std::vector<QRectF>> kept;
    const double cell = 2000 * letters;
    const auto eachCellOf = [&](const QRectF& box, auto visit) {
        const auto x0 = static_cast<long long>(std::floor(box.left() / cell)), x1 = static_cast<long long>(std::floor(box.right() / cell));
        const auto y0 = static_cast<long long>(std::floor(box.top() / cell)), y1 = static_cast<long long>(std::floor(box.bottom() / cell));
        for (long long cx = x0; cx <= x1; ++cx)
            for (long long cy = y0; cy <= y1; ++cy)
                if (visit(cx * 1000003 + cy)) return true;
        return false;
    };
    const auto keepBox = [&](const QRectF& box) {
        eachCellOf(box, [&](long long key) {
            kept[key].push_back(box);
            return false;
        });
    };
    /// Whether the box overlaps one kept; kept when it does not.
    const auto overlapsKept = [&](const QRectF& box) {
        const bool hit = eachCellOf(box, [&](long long key) {
            const auto found = kept.find(key);
            if (found == kept.end()) return false;
            for (const QRectF& other : found->second)
                if (other.intersects(box)) return true;
            return false;
        });
        if (!hit) keepBox(box);
        return hit;
    };
    if (labels != PictureLabels::None) {
        for (const auto& label : shownLabels(surface)) {
            if (label.text.empty() || !(std::fabs(label.left) < 1e9 && std::fabs(label.top) < 1e9)) continue;
            if (labels == PictureLabels::Placed && (label.name == "Label1" || !surface.label(label.name))) continue;
            canvas.font(labelFont(label.name, letters));
            const QPointF at(label.left * scale, label.top * scale);
            // The title dark on the light ground, as the window shows it.
            canvas.text(label.name == "Label1" ? QColor(48, 0, 64) : QColor(0, 0, 0),
                        shifted && inTitleStrip(label.name) ? at - shift : at, label.text);
            // A label stays; the values keep clear of it.
            if (thin) {
                std::size_t widest = 0, rows = 1, run = 0;
                for (const char c : label.text) {
                    run = c == '\n' ? 0 : run + 1;
                    rows += c == '\n';
                    widest = std::max(widest, run);
                }
                keepBox(QRectF(at, QSizeF((100.0 * static_cast<double>(widest) + 40) * letters, 200.0 * static_cast<double>(rows) * letters)));
            }
        }
    }
    if (withValues) {
        // Dark and small, so the diagrams stay the first thing seen; a load's
        // arrowheads take the load's blue.
        const QColor valueColour(64, 0, 0);
        const Rgb blue = colors::LightBlue;
        for (const auto& a : surface.annotations()) {
            if (a.marks.empty()) continue;
            canvas.pen(a.kind == "load" ? QColor(blue.r, blue.g, blue.b) : valueColour, width * 0.6, Qt::BevelJoin);
            for (const auto& m : a.marks)
                if (std::fabs(m.x1) < 1e9 && std::fabs(m.y1) < 1e9 && std::fabs(m.x2) < 1e9 && std::fabs(m.y2) < 1e9)
                    canvas.line(QPointF(m.x1 * scale, m.y1 * scale), QPointF(m.x2 * scale, m.y2 * scale));
        }
        canvas.font(labelFont("values", letters));
        for (const auto& a : surface.annotations()) {
            if (!(std::fabs(a.x) < 1e9 && std::fabs(a.y) < 1e9)) continue;
            if (!withNumbers && (a.kind == "joint" || a.kind == "member")) continue;
            if (thin) {
                const TextBox box = annotationBox(a.text);
                if (overlapsKept(QRectF(a.x * scale, a.y * scale, box.width * letters, box.height * letters))) continue;
            }
            if (!everything) {
                // The letters keep their size on the screen: their box grows as the view zooms out.
                const TextBox box = annotationBox(a.text);
                const double grown = std::max(1.0, letters / scale) * 2;
                if (!inView.intersects(QRectF(a.x, a.y, box.width * grown, box.height * grown))) continue;
            }
            canvas.text(valueColour, QPointF(a.x * scale, a.y * scale), a.text);
        }
    }
    if (shifted) canvas.translate(-shift);
}

namespace {

/// A canvas on a painter: the picture as Qt paints it.
class PainterCanvas : public PictureCanvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}

    void translate(QPointF by) override { painter_.translate(by); }
    void pen(const QColor& colour, double width, Qt::PenJoinStyle join) override
    {
        painter_.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, join));
        textColour_.reset();
    }
    void polyline(const std::vector<LinePoint>& points, double scale) override
    {
        polyline_.clear();
        for (const auto& point : points) polyline_ << QPointF(point.x * scale, point.y * scale);
        painter_.drawPolyline(polyline_);
    }
    void line(QPointF from, QPointF to) override { painter_.drawLine(from, to); }
    void font(const QFont& font) override
    {
        painter_.setFont(font);
        rows_ = TextRows(QFontMetricsF(painter_.font(), painter_.device()));
        shaped_.clear();
    }
    void text(const QColor& colour, QPointF topLeft, const std::string& text) override
    {
        if (colour != textColour_) {
            painter_.setPen(colour);
            textColour_ = colour;
        }
        // Each line at the baseline Qt's own layout gives it, without laying out a
        // page-wide box for it; a line met before is not shaped again (a frame's
        // values repeat from bay to bay).
        rows_.each(topLeft, text, [&](QPointF baseline, std::string_view line) {
            const Shaped& shaped = shapedLine(line);
            for (const QGlyphRun& run : shaped.runs)
                painter_.drawGlyphRun(QPointF(baseline.x(), baseline.y() - shaped.ascent), run);
        });
    }

private:
    /// A line of text laid out once in the painter's font: its glyphs from its top left.
    struct Shaped {
        QList<QGlyphRun> runs;
        double ascent = 0;
    };
    const Shaped& shapedLine(std::string_view line)
    {
        const auto found = shaped_.find(line);
        if (found != shaped_.end()) return found->second;
        QTextLayout layout(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())), painter_.font(),
                           painter_.device());
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine row = layout.createLine();
        row.setLineWidth(1e6);
        layout.endLayout();
        return shaped_.emplace(std::string(line), Shaped{layout.glyphRuns(), row.ascent()}).first->second;
    }

    QPainter& painter_;
    QPolygonF polyline_;
    /// The pen's colour where the texts set it.
    std::optional<QColor> textColour_;
    TextRows rows_;
    std::map<std::string, Shaped, std::less<>> shaped_;
};

} // namespace

void paintPicture(QPainter& painter, const DrawingSurface& surface, double scale, PictureLabels labels,
                  bool withValues, double textScale, bool withNumbers, const PaintLimits& limits)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    PainterCanvas canvas(painter);
    drawPicture(canvas, surface, scale, labels, withValues, textScale, withNumbers, limits);
    painter.restore();
}

namespace {

/// How a picture file shows the drawing: its size and what is drawn on it.
struct PictureFrame {
    QSize pixels;
    std::function<void(PictureCanvas&)> draw;
};

QString paintRaster(CheckedFile& file, const QString& path, const QString& kind, const PictureFrame& frame)
{
    const QString cannot = "the file " + path + " could not be written";
    if (kind == "png") {
        QImage image(frame.pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        PainterCanvas canvas(painter);
        frame.draw(canvas);
        painter.restore();
        painter.end();
        if (!image.save(&file, "PNG")) return cannot;
    } else {
        // Written as it is drawn: a large drawing is never held whole as text.
        ChunkedText out([&file](std::string_view piece) {
            return file.write(piece.data(), static_cast<qint64>(piece.size())) == static_cast<qint64>(piece.size());
        });
        SvgCanvas svg(out, frame.pixels, "KESTRO-7QX drawing");
        frame.draw(svg);
        svg.finish();
        if (!out.finish()) return cannot;
    }
    return {};
}

QString paintInto(const DrawingSurface& surface, CheckedFile& file, const QString& path, const QString& kind,
                  bool withValues, bool withNumbers)
{
    const PicturePlacement placed = placeBelowTitle(surface, withValues);
    const QSize twips(static_cast<int>(placed.width), static_cast<int>(placed.height));
    const QPointF shift(placed.shiftX, placed.shiftY);
    const QSize pixels(twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel);
    const double screen = 1.0 / TwipsPerPixel;
    const QString cannot = "the file " + path + " could not be written";
    if (kind == "png" || kind == "svg") {
        // An image shows only what lies on it; a vector picture keeps all the drawing holds.
        PaintLimits limits;
        limits.shift = shift;
        if (kind == "png") limits.visible = QRectF(QPointF(0, 0) - shift, QSizeF(twips));
        const QString error = paintRaster(file, path, kind, {pixels, [&](PictureCanvas& canvas) {
                                                                 drawPicture(canvas, surface, screen,
                                                                             PictureLabels::All, withValues, 0,
                                                                             withNumbers, limits);
                                                             }});
        if (!error.isEmpty()) return error;
    } else {
        QPdfWriter pdf(&file);
        // The page takes the picture's size: a twip is 1/20 point.
        pdf.setPageSize(QPageSize(QSizeF(twips.width() / 20.0, twips.height() / 20.0), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1440);
        QPainter painter;
        if (!painter.begin(&pdf)) return cannot;
        // A twip is a dot of the page: points closer than a tenth of one to the line are left out.
        PaintLimits limits;
        limits.simplify = 0.1;
        limits.shift = shift;
        paintPicture(painter, surface, 1.0, PictureLabels::All, withValues, 0, withNumbers, limits);
        if (!painter.end()) return cannot;
    }
    if (!file.finish()) return "the file " + path + " could not be written: " + file.failure();
    return {};
}

/// Writes through a temporary file, as every output of the program.
template <class Paint>
QString writePicture(const QString& path, Paint paint)
{
    const std::string error = writeOutputFile(path.toStdString(), [&](const std::string& temporary) {
        CheckedFile file(temporary);
        if (!file.openForWriting())
            return ("the file " + path + " could not be written: " + file.failure()).toStdString();
        return paint(file).toStdString();
    });
    return QString::fromStdString(error);
}

} // namespace

QString savePicture(const DrawingSurface& surface, const QString& path, const QString& format, bool withValues,
                    bool withNumbers)
{
    const QString kind = format.isEmpty() ? QFileInfo(path).suffix().toLower() : format;
    if (kind == "dxf") return QString::fromStdString(writeDxf(surface, path.toStdString(), withValues));
    if (kind != "png" && kind != "svg" && kind != "pdf")
        return "unknown picture format '" + kind + "': use .png, .svg, .pdf or .dxf";
    return writePicture(path,
                        [&](CheckedFile& file) { return paintInto(surface, file, path, kind, withValues, withNumbers); });
}

QString saveView(const DrawingSurface& surface, const PictureView& view, const QString& path, const QString& format,
                 bool withValues, bool withNumbers)
{
    const QString kind = format.isEmpty() ? QFileInfo(path).suffix().toLower() : format;
    if (kind != "png" && kind != "svg") return "a view is saved as .png or .svg, not '" + kind + "'";
    if (view.pixels.isEmpty()) return "the view is empty: nothing to save";
    const PictureFrame frame{view.pixels, [&](PictureCanvas& canvas) {
                                 canvas.translate(view.origin);
                                 drawPicture(canvas, surface, view.zoom, PictureLabels::Placed, withValues,
                                             1.0 / TwipsPerPixel, withNumbers, {});
                             }};
    return writePicture(path, [&](CheckedFile& file) {
        const QString error = paintRaster(file, path, kind, frame);
        if (!error.isEmpty()) return error;
        return file.finish() ? QString() : "the file " + path + " could not be written: " + file.failure();
    });
}

} // namespace kestro
