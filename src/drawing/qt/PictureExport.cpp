#include "drawing/qt/PictureExport.h"

#include "dialogs/qt/CheckedFile.h"
#include "drawing/Annotations.h"
#include "drawing/DxfExport.h"
#include "drawing/LabelLayout.h"
#include "drawing/LineRuns.h"

#include "model/OutputFile.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPolygonF>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace kestro {

QSize pictureTwips(const DrawingSurface& surface)
{
    double right = DrawingSurface::Width, bottom = DrawingSurface::Height;
    for (const auto& l : surface.lines()) {
        for (const double x : {l.x1, l.x2})
            if (std::isfinite(x)) right = std::max(right, x + 300);
        for (const double y : {l.y1, l.y2})
            if (std::isfinite(y)) bottom = std::max(bottom, y + 300);
    }
    for (const auto& label : shownLabels(surface)) {
        if (label.text.empty()) continue;
        // About 100 twips a character and 200 a line of the labels' small font.
        std::size_t widest = 0, rows = 1, run = 0;
        for (const char c : label.text) {
            run = c == '\n' ? 0 : run + 1;
            rows += c == '\n';
            widest = std::max(widest, run);
        }
        if (std::isfinite(label.left)) right = std::max(right, label.left + 100.0 * widest + 200);
        if (std::isfinite(label.top)) bottom = std::max(bottom, label.top + 200.0 * rows + 200);
    }
    // A picture is kept to a sane size whatever a drawing reaches.
    constexpr double Largest = 200000;
    return {static_cast<int>(std::min(right, Largest)), static_cast<int>(std::min(bottom, Largest))};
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

void paintPicture(QPainter& painter, const DrawingSurface& surface, double scale, PictureLabels labels,
                  bool withValues, double textScale, bool withNumbers, const PaintLimits& limits)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen;
    pen.setWidthF(DrawingSurface::LineWidth * TwipsPerPixel * scale);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // A window paints only what is in view; a line's width reaches past its points.
    const bool everything = limits.visible.isEmpty();
    const double reach = DrawingSurface::LineWidth * TwipsPerPixel;
    const QRectF inView = limits.visible.adjusted(-reach, -reach, reach, reach);
    std::vector<LineRun> joined;
    if (!limits.runs) joined = lineRuns(surface.lines(), paintable);
    QPolygonF polyline;
    std::optional<QColor> penColour;
    for (const auto& run : limits.runs ? *limits.runs : joined) {
        polyline.clear();
        double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
        for (const auto& point : run.points) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
        if (!everything && !inView.intersects(QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(0, 0, 1, 1)))
            continue;
        const QColor colour(run.color.r, run.color.g, run.color.b);
        if (colour != penColour) {
            pen.setColor(colour);
            painter.setPen(pen);
            penColour = colour;
        }
        for (const auto& point : run.points) polyline << QPointF(point.x * scale, point.y * scale);
        painter.drawPolyline(polyline);
    }
    const double letters = textScale > 0 ? textScale : scale;
    if (labels != PictureLabels::None) {
        for (const auto& label : shownLabels(surface)) {
            if (label.text.empty() || !(std::fabs(label.left) < 1e9 && std::fabs(label.top) < 1e9)) continue;
            if (labels == PictureLabels::Placed && (label.name == "Label1" || !surface.label(label.name))) continue;
            painter.setFont(labelFont(label.name, letters));
            painter.setPen(label.name == "Label1" ? QColor(255, 192, 255) : QColor(0, 0, 0));
            const QRectF box(label.left * scale, label.top * scale, 1e6, 1e6);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(label.text));
        }
    }
    if (withValues) {
        // Dark and small, so the diagrams stay the first thing seen; a load's
        // arrowheads take the load's blue.
        const QColor valueColour(64, 0, 0);
        QPen marks(valueColour, DrawingSurface::LineWidth * TwipsPerPixel * scale * 0.6, Qt::SolidLine, Qt::RoundCap);
        for (const auto& a : surface.annotations()) {
            if (a.marks.empty()) continue;
            const Rgb blue = colors::LightBlue;
            marks.setColor(a.kind == "load" ? QColor(blue.r, blue.g, blue.b) : valueColour);
            painter.setPen(marks);
            for (const auto& m : a.marks)
                if (std::fabs(m.x1) < 1e9 && std::fabs(m.y1) < 1e9 && std::fabs(m.x2) < 1e9 && std::fabs(m.y2) < 1e9)
                    painter.drawLine(QPointF(m.x1 * scale, m.y1 * scale), QPointF(m.x2 * scale, m.y2 * scale));
        }
        painter.setFont(labelFont("values", letters));
        painter.setPen(valueColour);
        for (const auto& a : surface.annotations()) {
            if (!(std::fabs(a.x) < 1e9 && std::fabs(a.y) < 1e9)) continue;
            if (!withNumbers && (a.kind == "joint" || a.kind == "member")) continue;
            if (!everything) {
                // The letters keep their size on the screen: their box grows as the view zooms out.
                const TextBox box = annotationBox(a.text);
                const double grown = std::max(1.0, letters / scale) * 2;
                if (!inView.intersects(QRectF(a.x, a.y, box.width * grown, box.height * grown))) continue;
            }
            painter.drawText(QRectF(a.x * scale, a.y * scale, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromStdString(a.text));
        }
    }
    painter.restore();
}

namespace {

/// How a picture file shows the drawing: its size and the painting on it.
struct PictureFrame {
    QSize pixels;
    std::function<void(QPainter&)> paint;
};

QString paintRaster(CheckedFile& file, const QString& path, const QString& kind, const PictureFrame& frame)
{
    const QString cannot = "the file " + path + " could not be written";
    if (kind == "png") {
        QImage image(frame.pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        frame.paint(painter);
        painter.end();
        if (!image.save(&file, "PNG")) return cannot;
    } else {
        // The generator writes its last lines as it goes: it ends before the file is judged.
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(frame.pixels);
        svg.setViewBox(QRect(QPoint(0, 0), frame.pixels));
        svg.setTitle("KESTRO-7QX drawing");
        QPainter painter;
        if (!painter.begin(&svg)) return cannot;
        painter.fillRect(QRect(QPoint(0, 0), frame.pixels), Qt::white);
        frame.paint(painter);
        if (!painter.end()) return cannot;
    }
    return {};
}

QString paintInto(const DrawingSurface& surface, CheckedFile& file, const QString& path, const QString& kind,
                  bool withValues, bool withNumbers)
{
    const QSize twips = pictureTwips(surface);
    const QSize pixels(twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel);
    const double screen = 1.0 / TwipsPerPixel;
    const QString cannot = "the file " + path + " could not be written";
    if (kind == "png" || kind == "svg") {
        const QString error = paintRaster(file, path, kind, {pixels, [&](QPainter& painter) {
                                                                 paintPicture(painter, surface, screen,
                                                                              PictureLabels::All, withValues, 0,
                                                                              withNumbers);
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
        paintPicture(painter, surface, 1.0, PictureLabels::All, withValues, 0, withNumbers);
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
    const PictureFrame frame{view.pixels, [&](QPainter& painter) {
                                 painter.translate(view.origin);
                                 paintPicture(painter, surface, view.zoom, PictureLabels::Placed, withValues,
                                              1.0 / TwipsPerPixel, withNumbers);
                             }};
    return writePicture(path, [&](CheckedFile& file) {
        const QString error = paintRaster(file, path, kind, frame);
        if (!error.isEmpty()) return error;
        return file.finish() ? QString() : "the file " + path + " could not be written: " + file.failure();
    });
}

} // namespace kestro
