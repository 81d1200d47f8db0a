#include "report/qt/SheetPrinter.h"

#include "dialogs/qt/CheckedFile.h"
#include "dialogs/qt/ReportPrinter.h"
#include "model/OutputFile.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>
#include <vector>

namespace kestro {
namespace {

/// What is painted, placed on its page before the pages are counted.
struct Item {
    enum Kind { Text, Line, Box, Figure } kind;
    QRectF rect;
    QString text;
    int flags = Qt::AlignLeft | Qt::AlignTop;
    int font = 0; ///< 0 body, 1 bold, 2 section title; a figure's plot
};
using Page = std::vector<Item>;

class Layout {
public:
    Layout(QPagedPaintDevice& device, const std::vector<QFont>& fonts, const SheetProgress& onPage)
        : device_(device), fonts_(fonts), onPage_(onPage)
    {
        width_ = device.width();
        height_ = device.height();
        line_ = QFontMetricsF(fonts[0], &device).lineSpacing();
        // The title block: four lines of text and a rule.
        top_ = line_ * 5;
        pages_.emplace_back();
        y_ = top_;
    }

    std::vector<Page> pages() { return pages_; }
    /// Whether the progress gave the sheet up while it was laid out.
    bool givenUp() const { return givenUp_; }

    double textHeight(const QString& text, int font, double width) const
    {
        return QFontMetricsF(fonts_[font], &device_)
            .boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text)
            .height();
    }
    void room(double height)
    {
        if (y_ + height <= height_ || y_ == top_) return;
        newPage();
    }
    void paragraph(const QString& text, int font = 0)
    {
        const double h = textHeight(text, font, width_);
        room(h);
        pages_.back().push_back({Item::Text, QRectF(0, y_, width_, h), text, Qt::AlignLeft | Qt::TextWordWrap, font});
        y_ += h + line_ * 0.3;
    }
    void gap(double lines) { y_ += line_ * lines; }

    void attention(const std::vector<std::string>& lines)
    {
        QString text = "Needs attention";
        for (const auto& l : lines) text += "\n- " + QString::fromStdString(l);
        const double h = textHeight(text, 1, width_ - line_) + line_;
        room(h);
        pages_.back().push_back({Item::Box, QRectF(0, y_, width_, h), {}, 0, 0});
        pages_.back().push_back({Item::Text, QRectF(line_ / 2, y_ + line_ / 2, width_ - line_, h - line_), text,
                                 Qt::AlignLeft | Qt::TextWordWrap, 1});
        y_ += h + line_ * 0.5;
    }

    /// A picture as wide as the page and as high as it needs, at most about
    /// half the page, in a frame a line inside it; its caption below.
    void figure(const SheetFigure& f, const SheetFigures& figures)
    {
        const double most = (height_ - top_) * 0.45;
        const double dotsPerMm = device_.logicalDpiX() / 25.4;
        const auto needed = figures.height(f.plot, QSizeF(width_ - 2 * line_, most - 2 * line_), dotsPerMm);
        if (!needed || !(*needed > 0)) return;
        const double pictureHeight = std::min(*needed + 2 * line_, most);
        const QString caption = "Figure: " + QString::fromStdString(f.caption);
        const double captionHeight = textHeight(caption, 1, width_);
        room(pictureHeight + captionHeight + line_);
        pages_.back().push_back({Item::Box, QRectF(0, y_, width_, pictureHeight), {}, 0, -1});
        pages_.back().push_back({Item::Figure, QRectF(0, y_, width_, pictureHeight), {}, 0, f.plot});
        y_ += pictureHeight + line_ * 0.3;
        pages_.back().push_back({Item::Text, QRectF(0, y_, width_, captionHeight), caption,
                                 Qt::AlignLeft | Qt::TextWordWrap, 1});
        y_ += captionHeight + line_ * 0.8;
    }

    void table(const SheetTable& t)
    {
        const QFontMetricsF metrics(fonts_[0], &device_), bold(fonts_[1], &device_);
        std::vector<double> widths(t.columns.size(), 0);
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            widths[c] = bold.horizontalAdvance(QString::fromStdString(t.columns[c].header));
            for (const auto& row : t.rows)
                if (c < row.size()) widths[c] = std::max(widths[c], metrics.horizontalAdvance(QString::fromStdString(row[c])));
            widths[c] += line_;
        }
        double total = 0;
        for (double w : widths) total += w;
        // A table wider than the page shares the page out; its longest texts wrap.
        if (total > width_)
            for (double& w : widths) w *= width_ / total;

        const auto rowHeight = [&](const std::vector<std::string>& cells, int font) {
            double h = line_;
            for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c)
                h = std::max(h, textHeight(QString::fromStdString(cells[c]), font, widths[c] - line_ / 2));
            return h;
        };
        std::vector<std::string> header;
        for (const auto& column : t.columns) header.push_back(column.header);
        const double headerHeight = rowHeight(header, 1);
        // The caption and its convention stay with the header and the first row.
        const QString caption = QString::fromStdString(t.caption), convention = QString::fromStdString(t.convention);
        room(textHeight(caption, 1, width_) + (convention.isEmpty() ? 0 : textHeight(convention, 0, width_)) +
             line_ * 0.6 + headerHeight + (t.rows.empty() ? 0 : rowHeight(t.rows.front(), 0)));
        paragraph(caption, 1);
        if (!convention.isEmpty()) paragraph(convention);
        const auto putRow = [&](const std::vector<std::string>& cells, int font, double h) {
            double x = 0;
            for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
                const bool number = t.columns[c].number && font == 0;
                pages_.back().push_back({Item::Text, QRectF(x + line_ / 4, y_, widths[c] - line_ / 2, h),
                                         QString::fromStdString(cells[c]),
                                         static_cast<int>((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop) |
                                             Qt::TextWordWrap,
                                         font});
                x += widths[c];
            }
            y_ += h;
            pages_.back().push_back({Item::Line, QRectF(0, y_, std::min(total, width_), 0), {}, 0, 0});
        };
        room(headerHeight + line_);
        putRow(header, 1, headerHeight);
        for (const auto& row : t.rows) {
            const double h = rowHeight(row, 0);
            if (y_ + h > height_) {
                // A row is never cut: the table goes on on the next page, under its header again.
                newPage();
                putRow(header, 1, headerHeight);
            }
            putRow(row, 0, h);
        }
        gap(0.8);
    }

private:
    void newPage()
    {
        pages_.emplace_back();
        y_ = top_;
        // Page 0 of those so far: the pages are still being laid out.
        if (onPage_ && !givenUp_ && !onPage_(0, static_cast<int>(pages_.size()))) givenUp_ = true;
    }

    QPagedPaintDevice& device_;
    const std::vector<QFont>& fonts_;
    const SheetProgress& onPage_;
    bool givenUp_ = false;
    std::vector<Page> pages_;
    double width_ = 0, height_ = 0, line_ = 0, top_ = 0, y_ = 0;
};

void paintTitleBlock(QPainter& painter, const SheetHeading& h, const std::string& analysis,
                     const std::vector<QFont>& fonts, double width, double line, int page, int pages)
{
    const auto blank = [](const std::string& s) { return s.empty() ? QString("________________") : QString::fromStdString(s); };
    painter.setFont(fonts[1]);
    painter.drawText(QRectF(0, 0, width, line), Qt::AlignLeft, QString::fromStdString(h.program) + "   Calculation sheet");
    painter.drawText(QRectF(0, 0, width, line), Qt::AlignRight,
                     QString("Page %1 of %2").arg(page).arg(pages));
    painter.setFont(fonts[0]);
    painter.drawText(QRectF(0, line, width, line), Qt::AlignLeft,
                     "Job " + QString::fromStdString(h.jobCode) + ": " + QString::fromStdString(h.jobName) +
                         (analysis.empty() ? QString() : "  (" + QString::fromStdString(analysis) + ")"));
    painter.drawText(QRectF(0, line, width, line), Qt::AlignRight, "Date " + QString::fromStdString(h.date));
    painter.drawText(QRectF(0, line * 2, width, line), Qt::AlignLeft,
                     "Project: " + blank(h.project) + "    Engineer: " + blank(h.engineer) + "    Checker: " +
                         blank(h.checker));
    painter.drawLine(QPointF(0, line * 3.4), QPointF(width, line * 3.4));
}

} // namespace

bool paintCalcSheet(QPagedPaintDevice& device, const CalcSheet& sheet, const SheetFigures& figures,
                    const SheetProgress& onPage)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QFont body("DejaVu Sans");
    body.setPointSizeF(8);
    QFont bold = body;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(11);
    const std::vector<QFont> fonts{body, bold, title};

    Layout layout(device, fonts, onPage);
    const auto putFigures = [&](const SheetSection& section) {
        if (!figures.height || !figures.paint) return;
        for (const auto& figure : section.figures) layout.figure(figure, figures);
    };
    for (const auto& section : sheet.sections) {
        if (layout.givenUp()) break;
        layout.room(layout.textHeight("X", 2, 1e6) * 4);
        layout.paragraph(QString::fromStdString(section.title), 2);
        if (!section.attention.empty()) layout.attention(section.attention);
        for (const auto& line : section.lines) layout.paragraph(QString::fromStdString(line));
        if (!section.figuresLast) putFigures(section);
        for (const auto& table : section.tables) layout.table(table);
        if (section.figuresLast) putFigures(section);
        layout.gap(0.5);
    }
    if (layout.givenUp()) {
        painter.end();
        return false;
    }
    const auto pages = layout.pages();
    const double width = device.width(), line = QFontMetricsF(body, &device).lineSpacing();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (onPage && !onPage(static_cast<int>(p + 1), static_cast<int>(pages.size()))) {
            painter.end();
            return false;
        }
        if (p > 0) device.newPage();
        paintTitleBlock(painter, sheet.heading, sheet.analysis, fonts, width, line, static_cast<int>(p + 1),
                        static_cast<int>(pages.size()));
        for (const auto& item : pages[p]) {
            if (item.kind == Item::Line) {
                painter.setPen(QPen(Qt::gray, 0));
                painter.drawLine(item.rect.topLeft(), item.rect.topRight());
                painter.setPen(Qt::black);
            } else if (item.kind == Item::Box) {
                // A figure's frame is grey; the attention box red.
                painter.setPen(item.font < 0 ? QPen(Qt::gray, line / 12) : QPen(QColor(160, 0, 0), line / 8));
                painter.drawRect(item.rect);
                painter.setPen(Qt::black);
            } else if (item.kind == Item::Figure) {
                painter.save();
                painter.setClipRect(item.rect);
                const std::string scale = figures.paint(painter, item.font, item.rect.adjusted(line, line, -line, -line));
                painter.restore();
                painter.setFont(fonts[0]);
                painter.setPen(Qt::black);
                painter.drawText(item.rect.adjusted(line / 3, line / 6, -line / 3, 0), Qt::AlignRight | Qt::AlignTop,
                                 QString::fromStdString(scale));
            } else {
                painter.setFont(fonts[static_cast<std::size_t>(item.font)]);
                painter.drawText(item.rect, item.flags, item.text);
            }
        }
    }
    return painter.end();
}

std::string writeCalcSheetPdf(const std::string& path, const CalcSheet& sheet, QPageSize::PageSizeId paper,
                              const SheetFigures& figures)
{
    return writeOutputFile(path, [&](const std::string& temporary) -> std::string {
        CheckedFile file(temporary);
        if (!file.openForWriting()) return "the file " + path + " could not be written";
        {
            QPdfWriter pdf(&file);
            pdf.setTitle(QString::fromStdString("Calculation sheet: " + sheet.heading.jobName));
            pdf.setCreator(QString::fromStdString(sheet.heading.program));
            QPageLayout layout = reportPageLayout();
            layout.setPageSize(QPageSize(paper));
            pdf.setPageLayout(layout);
            if (!paintCalcSheet(pdf, sheet, figures)) return "the file " + path + " could not be written";
        }
        return file.finish() ? std::string() : "the file " + path + " could not be written whole";
    });
}

} // namespace kestro
