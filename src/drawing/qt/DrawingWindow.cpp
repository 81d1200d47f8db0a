#include "drawing/qt/DrawingWindow.h"

#include "model/OutputFile.h"

#include "dialogs/UserDialogs.h"
#include "dialogs/qt/WrappingButton.h"
#include "drawing/LabelButtons.h"
#include "drawing/LabelLayout.h"
#include "drawing/qt/PictureExport.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

int px(double twips)
{
    // Far beyond any screen, a place is kept at the edge of the pixel range.
    constexpr double Far = 1e8;
    if (!(std::fabs(twips) < Far)) twips = twips < 0 ? -Far : Far;
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}


/// The picture below the buttons: the surface's lines, with the labels as its
/// children, so that a label placed above the picture is cut off by it as it
/// would be by the window's edge.
class PictureArea : public QWidget {
public:
    PictureArea(const DrawingSurface& surface, const bool& withValues, QWidget* parent)
        : QWidget(parent), surface_(surface), withValues_(withValues)
    {
        setObjectName("picture");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintPicture(painter, surface_, 1.0 / TwipsPerPixel, /*withLabels=*/false, withValues_);
    }

private:
    const DrawingSurface& surface_;
    const bool& withValues_;
};

} // namespace

DrawingWindow::DrawingWindow(FrameJob& job, DrawingSurface& surface, DrawingState& state, UserDialogs& dialogs,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool), job_(job), surface_(surface), state_(state), dialogs_(dialogs)
{
    setObjectName("Form2");
    setWindowTitle("Drawing");
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    picture_ = new PictureArea(surface_, showValues_, this);

    for (const auto& layout : windowLabels()) {
        auto* label = new QLabel(QString::fromStdString(layout.caption), picture_);
        label->setObjectName(QString::fromStdString(layout.name));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setTextFormat(Qt::PlainText);
        if (layout.name == "Label1") {
            QFont title("Times New Roman");
            title.setPointSizeF(8.25);
            title.setBold(true);
            label->setFont(title);
            QPalette pink = label->palette();
            pink.setColor(QPalette::WindowText, QColor(255, 192, 255));
            label->setPalette(pink);
        }
        labels_[layout.name] = label;
    }

    print_ = addButton("cmdPrint", "&Print");
    close_ = addButton("cmdClose", "&Close");
    auto* nextJoint = addButton("Command1", "LABEL NEXT JOINT");
    auto* nextMember = addButton("Command2", "LABEL NEXT MEMBER");
    auto* nextSupport = addButton("Command3", "LABEL NEXT FOUNDATION OR ENVIRONMENTAL SUPPORT");
    auto* previousMember = addButton("Command4", "LABEL PREVIOUS MEMBER");
    auto* previousJoint = addButton("Command5", "LABEL PREVIOUS JOINT");
    // The drawing's values (numbers, loads, moments, shears) beside its lines; shown until pressed.
    auto* values = addButton("cmdValues", "Values");
    values->setCheckable(true);
    values->setChecked(true);
    values->setToolTip("Show or hide the values: numbers, loads, end and span moments, shears");
    placeButtons();

    menu_ = new QMenu(this);
    menu_->setObjectName("mnuPrint");
    QAction* printGraph = menu_->addAction("&Print");
    printGraph->setObjectName("mnuPrintGraph");
    QAction* save = menu_->addAction("Save picture as…");
    save->setObjectName("mnuSavePicture");

    connect(print_, &QPushButton::clicked, this, [this] { printPicture(/*askPrinter=*/true); });
    connect(printGraph, &QAction::triggered, this, [this] { printPicture(/*askPrinter=*/false); });
    connect(save, &QAction::triggered, this, [this] { savePictureAs(); });
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    connect(values, &QPushButton::toggled, this, [this](bool shown) {
        showValues_ = shown;
        picture_->update();
    });
    connect(nextJoint, &QPushButton::clicked, this, [this] { afterLabelButton(&labelNextJoint); });
    connect(nextMember, &QPushButton::clicked, this, [this] { afterLabelButton(&labelNextMember); });
    connect(nextSupport, &QPushButton::clicked, this, [this] { afterLabelButton(&labelNextSupport); });
    connect(previousMember, &QPushButton::clicked, this, [this] { afterLabelButton(&labelPreviousMember); });
    connect(previousJoint, &QPushButton::clicked, this, [this] { afterLabelButton(&labelPreviousJoint); });

    askFileName = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, QString(), filter);
    };
    resetLabels();
    placeAtStart();
}

QPushButton* DrawingWindow::addButton(const QString& name, const QString& caption)
{
    auto* b = new WrappingButton(caption, this);
    b->setObjectName(name);
    return b;
}

void DrawingWindow::placeButtons()
{
    // The buttons stand in a row of their own above the picture, each as wide as
    // its caption needs, so that neither hides the other.
    constexpr int Gap = 4;
    int x = Gap, height = 0;
    for (auto* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) height = std::max(height, b->sizeHint().height());
    for (auto* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        b->setGeometry(x, Gap / 2, b->sizeHint().width(), height);
        x += b->width() + Gap;
    }
    pictureTop_ = height + Gap;
}

QPushButton* DrawingWindow::button(const QString& caption) const
{
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == caption || b->objectName() == caption) return b;
    return nullptr;
}

QLabel* DrawingWindow::label(const std::string& name) const
{
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

void DrawingWindow::placeAtStart()
{
    resize(px(DrawingSurface::Width), px(DrawingSurface::Height) + pictureTop_);
    picture_->setGeometry(0, pictureTop_, width(), height() - pictureTop_);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    widened_ = false;
}

void DrawingWindow::resetLabels()
{
    for (const auto& layout : windowLabels()) {
        QLabel* l = labels_.at(layout.name);
        l->setText(QString::fromStdString(layout.caption));
        l->move(px(layout.left), px(layout.top));
        // At least the size laid out, and never smaller than the text.
        if (layout.width > 0)
            l->resize(QSize(px(layout.width), px(layout.height)).expandedTo(l->sizeHint()));
        else
            l->adjustSize();
    }
}

void DrawingWindow::sync()
{
    if (surface_.revision() == shownRevision_) return;
    shownRevision_ = surface_.revision();
    if (!surface_.visible()) return;
    if (!isVisible()) show();
    if (QGuiApplication::platformName() != "offscreen") raise();
    if (surface_.widened() && !widened_) {
        // The wide drawings take the whole width of the screen, from its left edge.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            setGeometry(area.left(), y(), area.width(), height());
        }
        widened_ = true;
    }
    for (const auto& shown : shownLabels(surface_)) {
        QLabel* l = labels_.at(shown.name);
        l->setText(QString::fromStdString(shown.text));
        l->move(px(shown.left), px(shown.top));
        // Labels grow to their texts, which are longer than the window's first layout.
        l->adjustSize();
    }
    picture_->update();
}

void DrawingWindow::afterLabelButton(void (*press)(const FrameJob&, DrawingSurface&, DrawingState&))
{
    press(job_, surface_, state_);
    sync();
}

void DrawingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    picture_->setGeometry(0, pictureTop_, width(), std::max(0, height() - pictureTop_));
}

void DrawingWindow::closeEvent(QCloseEvent* event)
{
    surface_.close();
    shownRevision_ = surface_.revision();
    resetLabels();
    placeAtStart();
    event->accept();
    emit closed();
}

void DrawingWindow::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

void DrawingWindow::printPicture(bool askPrinter)
{
    print_->hide();
    close_->hide();
    // The status line says "printing in progress" only while it is, then where the picture went.
    const std::string before = dialogs_.status();
    QString error, printedTo;
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        bool go = true;
        if (askPrinter) {
            QPrintDialog dialog(&printer, this);
            go = dialog.exec() == QDialog::Accepted;
        }
        if (go) dialogs_.setStatus("printing in progress");
        QPainter painter;
        if (go && painter.begin(&printer)) {
            const QSize twips = pictureTwips(surface_);
            const QRect page = painter.viewport();
            const double scale = std::min(page.width() / double(twips.width()), page.height() / double(twips.height()));
            paintPicture(painter, surface_, scale, /*withLabels=*/true, showValues_);
            if (painter.end()) printedTo = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        }
    } else {
        // No printer installed: the picture goes into a PDF file.
        QString path = askFileName("Print to a PDF file", "PDF file (*.pdf)");
        if (!path.isEmpty()) {
            if (QFileInfo(path).suffix().toLower() != "pdf") path += ".pdf";
            dialogs_.setStatus("printing in progress");
            error = savePictureOutsideStore(path);
            if (error.isEmpty()) printedTo = path;
        }
    }
    print_->show();
    close_->show();
    dialogs_.setStatus(printedTo.isEmpty() ? before : "Printed to " + printedTo.toStdString());
    if (!error.isEmpty()) dialogs_.messageBox(error.toStdString(), Buttons::OkOnly, {});
}

QString DrawingWindow::savePictureOutsideStore(const QString& path)
{
    const std::string ontoStore = outputOntoStore(path.toStdString(), storePath);
    if (!ontoStore.empty()) return QString::fromStdString(ontoStore + ": the picture was not saved");
    return savePicture(surface_, path, {}, showValues_);
}

void DrawingWindow::savePictureAs()
{
    QString path =
        askFileName("Save picture as", "PNG picture (*.png);;SVG picture (*.svg);;PDF file (*.pdf);;DXF drawing (*.dxf)");
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".png";
    const QString error = savePictureOutsideStore(path);
    if (!error.isEmpty()) dialogs_.messageBox(error.toStdString(), Buttons::OkOnly, {});
}

} // namespace kestro
