#include "drawing/qt/DrawingSheet.h"

#include "dialogs/qt/CheckedFile.h"
#include "drawing/FrameDrawings.h"
#include "drawing/qt/PdfCanvas.h"
#include "drawing/qt/PictureExport.h"
#include "model/OutputFile.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

/// The title block's height on the paper.
constexpr double TitleMm = 13;
/// Room between the frame and the picture.
constexpr double PaddingMm = 5;

void paintTitleBlock(QPainter& painter, const QRectF& block, const std::vector<TitleCell>& cells, double dotsPerMm)
{
    QFont caption("DejaVu Sans");
    caption.setPointSizeF(5.5);
    QFont text("DejaVu Sans");
    text.setPointSizeF(8.5);
    text.setBold(true);
    const double pad = 1.5 * dotsPerMm;
    painter.drawLine(block.topLeft(), block.topRight());
    double x = block.left();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double width = block.width() * cells[i].share;
        const QRectF cell(x, block.top(), width, block.height());
        if (i > 0) painter.drawLine(cell.topLeft(), cell.bottomLeft());
        const QRectF inner = cell.adjusted(pad, pad, -pad, -pad);
        painter.setFont(caption);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(cells[i].caption));
        painter.setFont(text);
        painter.setPen(Qt::black);
        // A long job name is cut with an ellipsis, never run into the next cell.
        const QString value = QFontMetricsF(text, painter.device())
                                  .elidedText(QString::fromStdString(cells[i].text), Qt::ElideRight, inner.width());
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, value);
        x += width;
    }
}

} // namespace

FittedPicture fitPicture(const DrawingSurface& surface, const QRectF& box, bool withValues, double twipsPerMm,
                         double dotsPerMm)
{
    return fitExtent(drawingExtent(surface, withValues, /*labelTexts=*/true), box, twipsPerMm, dotsPerMm);
}

FittedPicture fitExtent(const DrawingExtent& extent, const QRectF& box, double twipsPerMm, double dotsPerMm)
{
    if (extent.empty() || box.isEmpty()) return {1.0 / TwipsPerPixel, box.topLeft(), std::nullopt};
    FittedPicture fitted;
    fitted.scale = std::min(box.width() / std::max(extent.width(), 1.0), box.height() / std::max(extent.height(), 1.0));
    if (twipsPerMm > 0 && dotsPerMm > 0) {
        // Paper millimetres per millimetre of structure, as 1:n.
        fitted.ratio = usualScale(dotsPerMm / (twipsPerMm * fitted.scale));
        if (fitted.ratio) fitted.scale = dotsPerMm / (twipsPerMm * static_cast<double>(*fitted.ratio));
    }
    const QPointF middle((extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2);
    fitted.origin = box.center() - middle * fitted.scale;
    return fitted;
}

double fittedLetters(const FittedPicture& fitted, double dotsPerMm)
{
    // The values are placed for letters of 160 twips (8 points on the drawing's own scale).
    const double point = dotsPerMm * 25.4 / 72;
    // At least 6 points on the paper, however small the frame is drawn: values that would then overlap are left out.
    return std::clamp(160 * fitted.scale, 6 * point, 7 * point) / 160;
}

PaintLimits fittedLimits(const FittedPicture& fitted)
{
    // The points of a run that lie within a tenth of a dot of the run without
    // them cannot be told apart on paper: a large frame fitted on a sheet
    // would otherwise send millions of them to the device.
    PaintLimits limits;
    if (fitted.scale > 0) limits.simplify = 0.1 / fitted.scale;
    limits.thinValues = true;
    return limits;
}

void paintFitted(QPainter& painter, const DrawingSurface& surface, const FittedPicture& fitted, bool withValues,
                 double dotsPerMm)
{
    painter.save();
    painter.translate(fitted.origin);
    paintPicture(painter, surface, fitted.scale, PictureLabels::Placed, withValues, fittedLetters(fitted, dotsPerMm),
                 true, fittedLimits(fitted));
    painter.restore();
}

FittedPicture paintInBox(QPainter& painter, const DrawingSurface& surface, const QRectF& box, double twipsPerMm,
                         bool withValues)
{
    const double dotsPerMm = painter.device()->logicalDpiX() / 25.4;
    const FittedPicture fitted = fitPicture(surface, box, withValues, twipsPerMm, dotsPerMm);
    painter.save();
    // Values pushed out beyond the box may use the room around it, not the page.
    const double spill = 2 * dotsPerMm;
    painter.setClipRect(box.adjusted(-spill, -spill, spill, spill), Qt::IntersectClip);
    paintFitted(painter, surface, fitted, withValues, dotsPerMm);
    painter.restore();
    return fitted;
}

FramePictures::FramePictures(FrameJob& job) : drawings_(frameDrawings(job))
{
    // A large frame's extent is found once, not at each fit.
    for (const auto& [plot, surface] : drawings_)
        extents_.emplace(plot, drawingExtent(surface, /*withValues=*/true, /*labelTexts=*/true));
}

std::optional<double> FramePictures::height(int plot, const QSizeF& most, double dotsPerMm) const
{
    const auto found = drawings_.find(plot);
    if (found == drawings_.end()) return std::nullopt;
    const DrawingExtent& extent = extents_.at(plot);
    if (extent.empty()) return std::nullopt;
    // As paint fits it: a twip a millimetre of the frame.
    const FittedPicture fitted = fitExtent(extent, QRectF(QPointF(0, 0), most), 1.0, dotsPerMm);
    // A hair more, so that the same fit is found again in the box made of it.
    return std::min(most.height(), extent.height() * fitted.scale * 1.001);
}

std::string FramePictures::paint(QPainter& painter, int plot, const QRectF& box) const
{
    const auto found = drawings_.find(plot);
    if (found == drawings_.end()) return {};
    // The sheet's drawings are made at magnification 1: a twip a millimetre.
    return scaleWords(paintInBox(painter, found->second, box, 1.0).ratio);
}

std::string FramePictures::drawPdf(std::string& content, int plot, double left, double top, double width,
                                  double height, double pageHeight) const
{
    const auto found = drawings_.find(plot);
    if (found == drawings_.end()) return {};
    // A point a device unit; the sheet's drawings at magnification 1, a twip a millimetre.
    constexpr double PointsPerMm = 72 / 25.4;
    const FittedPicture fitted = fitExtent(extents_.at(plot), QRectF(left, top, width, height), 1.0, PointsPerMm);
    PdfCanvas canvas(content, pageHeight);
    canvas.translate(fitted.origin);
    drawPicture(canvas, found->second, fitted.scale, PictureLabels::Placed, true, fittedLetters(fitted, PointsPerMm),
                true, fittedLimits(fitted));
    return scaleWords(fitted.ratio);
}

bool paintDrawingSheet(QPagedPaintDevice& device, const DrawingSurface& surface, const DrawingSheetTitle& title,
                       bool withValues)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const double pen = 0.35 * dotsPerMm;
    const QRectF frame = QRectF(0, 0, device.width(), device.height()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    const QRectF block(frame.left(), frame.bottom() - TitleMm * dotsPerMm, frame.width(), TitleMm * dotsPerMm);
    const double pad = PaddingMm * dotsPerMm;
    const QRectF box = QRectF(frame.topLeft(), block.topRight()).adjusted(pad, pad, -pad, -pad);

    const FittedPicture fitted = paintInBox(painter, surface, box, title.twipsPerMm, withValues);

    painter.setPen(QPen(Qt::black, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, pen / 2));
    paintTitleBlock(painter, block, titleBlockCells(title, scaleWords(fitted.ratio), 1, 1), dotsPerMm);
    return painter.end();
}

QString writeDrawingSheetPdf(const DrawingSurface& surface, const DrawingSheetTitle& title, const QString& path,
                             bool withValues, QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    const std::string error = writeOutputFile(path.toStdString(), [&](const std::string& temporary) -> std::string {
        CheckedFile file(temporary);
        const std::string cannot = "the file " + path.toStdString() + " could not be written";
        if (!file.openForWriting()) return cannot + ": " + file.failure().toStdString();
        {
            QPdfWriter pdf(&file);
            pdf.setTitle(QString::fromStdString(title.drawing + " - " + title.jobName));
            pdf.setCreator(QString::fromStdString(title.program));
            pdf.setResolution(600);
            pdf.setPageLayout(QPageLayout(QPageSize(paper), orientation, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
            if (!paintDrawingSheet(pdf, surface, title, withValues)) return cannot;
        }
        return file.finish() ? std::string() : cannot + ": " + file.failure().toStdString();
    });
    return QString::fromStdString(error);
}

} // namespace kestro
