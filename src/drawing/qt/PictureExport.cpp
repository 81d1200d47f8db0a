#include "drawing/qt/PictureExport.h"

#include "dialogs/qt/CheckedFile.h"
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

void paintPicture(QPainter& painter, const DrawingSurface& surface, double scale, bool withLabels, bool withValues,
                  double textScale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A line that reaches this far comes from an absurd magnification; it is not painted.
    const auto near = [](const DrawnLine& l) {
        constexpr double Far = 1e9;
        return std::fabs(l.x1) < Far && std::fabs(l.y1) < Far && std::fabs(l.x2) < Far && std::fabs(l.y2) < Far;
    };
    QPen pen;
    pen.setWidthF(DrawingSurface::LineWidth * TwipsPerPixel * scale);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    QPolygonF polyline;
    for (const auto& run : lineRuns(surface.lines(), near)) {
        pen.setColor(QColor(run.color.r, run.color.g, run.color.b));
        painter.setPen(pen);
        polyline.clear();
        for (const auto& point : run.points) polyline << QPointF(point.x * scale, point.y * scale);
        painter.drawPolyline(polyline);
    }
    if (withLabels) {
        for (const auto& label : shownLabels(surface)) {
            if (label.text.empty() || !(std::fabs(label.left) < 1e9 && std::fabs(label.top) < 1e9)) continue;
            painter.setFont(labelFont(label.name, scale));
            painter.setPen(label.name == "Label1" ? QColor(255, 192, 255) : QColor(0, 0, 0));
            const QRectF box(label.left * scale, label.top * scale, 1e6, 1e6);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(label.text));
        }
    }
    if (withValues) {
        // Dark and small, so the diagrams stay the first thing seen.
        painter.setFont(labelFont("values", textScale > 0 ? textScale : scale));
        painter.setPen(QColor(64, 0, 0));
        for (const auto& a : surface.annotations()) {
            if (!(std::fabs(a.x) < 1e9 && std::fabs(a.y) < 1e9)) continue;
            painter.drawText(QRectF(a.x * scale, a.y * scale, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromStdString(a.text));
        }
    }
    painter.restore();
}

namespace {

QString paintInto(const DrawingSurface& surface, CheckedFile& file, const QString& path, const QString& kind,
                  bool withValues)
{
    const QSize twips = pictureTwips(surface);
    const QSize pixels(twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel);
    const double screen = 1.0 / TwipsPerPixel;
    const QString cannot = "the file " + path + " could not be written";
    if (kind == "png") {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPicture(painter, surface, screen, /*withLabels=*/true, withValues);
        painter.end();
        if (!image.save(&file, "PNG")) return cannot;
    } else if (kind == "svg") {
        // The generator writes its last lines as it goes: it ends before the file is judged.
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(pixels);
        svg.setViewBox(QRect(QPoint(0, 0), pixels));
        svg.setTitle("KESTRO-7QX drawing");
        QPainter painter;
        if (!painter.begin(&svg)) return cannot;
        painter.fillRect(QRect(QPoint(0, 0), pixels), Qt::white);
        paintPicture(painter, surface, screen, /*withLabels=*/true, withValues);
        if (!painter.end()) return cannot;
    } else {
        QPdfWriter pdf(&file);
        // The page takes the picture's size: a twip is 1/20 point.
        pdf.setPageSize(QPageSize(QSizeF(twips.width() / 20.0, twips.height() / 20.0), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1440);
        QPainter painter;
        if (!painter.begin(&pdf)) return cannot;
        paintPicture(painter, surface, 1.0, /*withLabels=*/true, withValues);
        if (!painter.end()) return cannot;
    }
    if (!file.finish()) return "the file " + path + " could not be written: " + file.failure();
    return {};
}

} // namespace

QString savePicture(const DrawingSurface& surface, const QString& path, const QString& format, bool withValues)
{
    const QString kind = format.isEmpty() ? QFileInfo(path).suffix().toLower() : format;
    if (kind == "dxf") return QString::fromStdString(writeDxf(surface, path.toStdString(), withValues));
    if (kind != "png" && kind != "svg" && kind != "pdf")
        return "unknown picture format '" + kind + "': use .png, .svg, .pdf or .dxf";
    const std::string error = writeOutputFile(path.toStdString(), [&](const std::string& temporary) {
        CheckedFile file(temporary);
        if (!file.openForWriting())
            return ("the file " + path + " could not be written: " + file.failure()).toStdString();
        return paintInto(surface, file, path, kind, withValues).toStdString();
    });
    return QString::fromStdString(error);
}

} // namespace kestro
