#include "session/qt/ReportView.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace kestro {
namespace {

constexpr int FewestColumns = 20;

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// The rows of a line wrapped at columns characters: at the last space that
/// lets a row hold the most, or in the middle of a word longer than a row.
/// Each row is handed to row (as a part of the line); the count is returned.
template <class Row>
int wrapLine(std::string_view line, int columns, Row&& row)
{
    int rows = 0;
    std::size_t from = 0;
    for (;;) {
        ++rows;
        std::size_t end = from, space = std::string_view::npos;
        for (int n = 0; end < line.size() && n < columns; ++n) {
            if (line[end] == ' ') space = end;
            ++end;
            while (end < line.size() && continuesCharacter(line[end])) ++end;
        }
        if (end >= line.size()) {
            row(line.substr(from));
            return rows;
        }
        if (line[end] == ' ') space = end;
        if (space != std::string_view::npos && space > from) {
            row(line.substr(from, space - from));
            from = space + 1;
        } else {
            row(line.substr(from, end - from));
            from = end;
        }
    }
}

} // namespace

/// The report's rows: its lines, each wrapped at the view's width, read from
/// the report text itself. firstRow_ holds each line's first row, so a row
/// finds its line by a binary search and appending lines extends it.
class ReportLines : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !report_ ? 0 : rows_;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!report_ || !index.isValid()) return {};
        if (role == Qt::DisplayRole) {
            const auto [line, part] = lineOf(index.row());
            std::string_view text;
            int at = 0;
            wrapLine(report_->line(line), columns_, [&](std::string_view row) {
                if (at++ == part) text = row;
            });
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        if (role == Qt::SizeHintRole) return rowSize_;
        return {};
    }

    void follow(ReportText& report, const QSize& rowSize, int columns)
    {
        const auto change = report.takeChange();
        rowSize_ = rowSize;
        if (change.replaced || report_ != &report || columns != columns_) {
            beginResetModel();
            report_ = &report;
            columns_ = columns;
            firstRow_.clear();
            rows_ = 0;
            addLines();
            endResetModel();
        } else if (change.any && report.lineCount() > firstRow_.size()) {
            const int before = rows_;
            addLines();
            if (rows_ > before) {
                // The rows are counted already; the view learns of them here.
                const int after = rows_;
                rows_ = before;
                beginInsertRows({}, before, after - 1);
                rows_ = after;
                endInsertRows();
            }
        }
    }
    ReportText* report() const { return report_; }
    int columns() const { return columns_; }
    /// The line a row shows, and which of its rows it is.
    std::pair<std::size_t, int> lineOf(int row) const
    {
        const auto after = std::upper_bound(firstRow_.begin(), firstRow_.end(), row);
        const auto line = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - firstRow_.begin() - 1));
        return {line, row - (line < firstRow_.size() ? firstRow_[line] : 0)};
    }
    int firstRowOf(std::size_t line) const { return line < firstRow_.size() ? firstRow_[line] : rows_; }

private:
    void addLines()
    {
        for (std::size_t i = firstRow_.size(); i < report_->lineCount() && rows_ < INT_MAX / 2; ++i) {
            firstRow_.push_back(rows_);
            rows_ += wrapLine(report_->line(i), columns_, [](std::string_view) {});
        }
    }

    ReportText* report_ = nullptr;
    std::vector<int> firstRow_;
    int rows_ = 0;
    int columns_ = FewestColumns;
    QSize rowSize_;
};

ReportView::ReportView(QWidget* parent) : QListView(parent), lines_(new ReportLines(this))
{
    setModel(lines_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Always there, so that the rows' width, and with it their wrapping, does not follow the bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSpacing(0);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    setFont(fixed);
}

ReportView::~ReportView() = default;

namespace {
/// Room a row leaves beside its text: the item's margins on both sides.
int rowPadding(const QWidget& view) { return 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1); }
} // namespace

namespace {
/// A character's width in the fixed font, with its fraction: a hundred of them
/// are wider than a hundred times the rounded width.
double advance(const QFont& font) { return std::max(1.0, QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'))); }
} // namespace

int ReportView::columns() const
{
    return std::max(FewestColumns,
                    static_cast<int>(std::floor((viewport()->width() - rowPadding(*this)) / advance(font()))));
}

int ReportView::widthFor(int characters) const
{
    return static_cast<int>(std::ceil(characters * advance(font()))) + rowPadding(*this) +
           verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QSize ReportView::rowSize() const { return {viewport()->width(), QFontMetrics(font()).height()}; }

void ReportView::showChanges(ReportText& report)
{
    lines_->follow(report, rowSize(), columns());
    scrollToBottom();
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    ReportText* report = lines_->report();
    if (!report || columns() == lines_->columns()) return;
    // Wrapped afresh for the new width, the line at the top stays at the top.
    const auto top = lines_->lineOf(indexAt(QPoint(0, 0)).row()).first;
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    lines_->follow(*report, rowSize(), columns());
    if (atEnd) scrollToBottom();
    else scrollTo(lines_->index(lines_->firstRowOf(top)), QAbstractItemView::PositionAtTop);
}

QString ReportView::toPlainText() const
{
    const ReportText* report = lines_->report();
    if (!report) return {};
    const std::string& text = report->text();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ReportView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        // The lines of the chosen rows in report order, each whole however it wraps,
        // or the whole report when none is chosen.
        const ReportText* report = lines_->report();
        std::vector<std::size_t> chosen;
        for (const auto& index : selectionModel()->selectedRows()) chosen.push_back(lines_->lineOf(index.row()).first);
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        QStringList text;
        for (const std::size_t line : chosen) {
            const auto l = report ? report->line(line) : std::string_view{};
            text << QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
        }
        QApplication::clipboard()->setText(chosen.empty() ? toPlainText() : text.join('\n'));
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace kestro
