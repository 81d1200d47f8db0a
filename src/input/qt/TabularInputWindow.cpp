#include "input/qt/TabularInputWindow.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace kestro {

/// The grid's cells for the table view; the fixed rows and column are shaded.
class InputGridModel : public QAbstractTableModel {
public:
    explicit InputGridModel(const InputGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_.rows(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : InputGrid::Columns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return QString::fromStdString(grid_.cell(index.row(), index.column()));
        if (role == Qt::BackgroundRole && (index.row() < InputGrid::FixedRows || index.column() < InputGrid::FixedColumns))
            return QApplication::palette().brush(QPalette::Button);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    /// A table rewrites any cell and the number of rows: everything is shown afresh.
    void rewrite(const std::function<void()>& write)
    {
        beginResetModel();
        write();
        endResetModel();
    }

private:
    const InputGrid& grid_;
};

namespace {
int px(int twips) { return twips / 15; }
} // namespace

TabularInputWindow::TabularInputWindow(const FrameJob& job, QWidget* parent)
    : QWidget(parent, Qt::Window), view_(job)
{
    setWindowTitle(TabularInput::Caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(px(TabularInput::WidthTwips), px(TabularInput::HeightTwips));

    model_ = new InputGridModel(view_.grid(), this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setDefaultSectionSize(110);

    auto* buttons = new QHBoxLayout;
    const auto add = [this, buttons](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(caption);
        buttons->addWidget(b);
        return b;
    };
    connect(add("MAIN DETAILS"), &QPushButton::clicked, this, [this] { press(&TabularInput::showMainDetails); });
    connect(add("MEMBERS"), &QPushButton::clicked, this, [this] { press(&TabularInput::showMembers); });
    connect(add("POINT LDS"), &QPushButton::clicked, this, [this] { press(&TabularInput::showPointLoads); });
    connect(add("JOINTS"), &QPushButton::clicked, this, [this] { press(&TabularInput::showJoints); });
    connect(add("CASES"), &QPushButton::clicked, this, [this] { press(&TabularInput::showCases); });
    connect(add("CLOSE"), &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(table_);
}

TabularInputWindow::~TabularInputWindow() = default;

QPushButton* TabularInputWindow::button(const QString& caption) const { return findChild<QPushButton*>(caption); }

void TabularInputWindow::press(void (TabularInput::*table)())
{
    model_->rewrite([this, table] { (view_.*table)(); });
    // The first column holds the job's name and the rows' captions: it is as wide as they are.
    table_->resizeColumnToContents(0);
    table_->scrollToTop();
}

} // namespace kestro
