#include "session/qt/ReportView.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace kestro {

/// The report's lines as rows, read from the report text itself.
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
            const auto line = report_->line(static_cast<std::size_t>(index.row()));
            return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        }
        if (role == Qt::SizeHintRole) return rowSize_;
        return {};
    }

    void follow(ReportText& report, const QSize& rowSize)
    {
        const auto change = report.takeChange();
        rowSize_ = rowSize;
        const int rows = static_cast<int>(std::min<std::size_t>(report.lineCount(), INT_MAX));
        if (change.replaced || report_ != &report) {
            beginResetModel();
            report_ = &report;
            rows_ = rows;
            endResetModel();
        } else if (change.any && rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
    }
    const ReportText* report() const { return report_; }

private:
    ReportText* report_ = nullptr;
    int rows_ = 0;
    QSize rowSize_;
};

ReportView::ReportView(QWidget* parent) : QListView(parent), lines_(new ReportLines(this))
{
    setModel(lines_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSpacing(0);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    setFont(fixed);
}

ReportView::~ReportView() = default;

void ReportView::showChanges(ReportText& report)
{
    // Every row is as wide as the widest line, so the horizontal scroll bar reaches it.
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(QLatin1Char('M')) * static_cast<int>(report.widestLine() + 2);
    lines_->follow(report, QSize(width, metrics.height()));
    scrollToBottom();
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
        // The chosen lines in report order, or the whole report when none is chosen.
        QModelIndexList chosen = selectionModel()->selectedRows();
        std::sort(chosen.begin(), chosen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList text;
        for (const auto& index : chosen) text << index.data().toString();
        QApplication::clipboard()->setText(chosen.isEmpty() ? toPlainText() : text.join('\n'));
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace kestro
