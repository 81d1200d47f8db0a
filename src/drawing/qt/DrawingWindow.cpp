/*
 * Shows the drawing surface under rows of wrapping buttons, in a PictureArea child that paints the
 * surface's lines at the window's zoom_ and offset_, with the drawing's labels as QLabels on that
 * picture, moved with the view. sync() is the entry point after the surface changes: it opens the
 * window, refreshes the label texts, the combination chooser and the title strip, then fits the
 * drawing. Zooming, panning and fitting change only zoom_ and offset_, then move the labels and
 * repaint. Printing and saving go through the replaceable askFileName and printSheetPages members,
 * and never write onto storePath. Closing empties the surface and restores the window's first
 * layout.
 */
#include "drawing/qt/DrawingWindow.h"
#include "model/OutputFile.h"

#include "dialogs/UserDialogs.h"
#include "dialogs/qt/ReportPrinter.h"
#include "dialogs/qt/WrappingButton.h"
#include "drawing/LabelButtons.h"
#include "drawing/LabelLayout.h"
#include "drawing/qt/DrawingSheet.h"
#include "drawing/qt/PictureExport.h"
#include "model/FrameJob.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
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

// Twips to whole pixels at the drawing's own scale; with 15 twips to a pixel, 1500 twips gives
// 100.
int px(double twips)
{
    // Far beyond any screen, a place is kept at the edge of the pixel range.
    constexpr double Far = 1e8;
    // NaN fails the comparison too, and since NaN < 0 is false it lands at +Far, so lround never
    // sees a value outside int's range.
    if (!(std::fabs(twips) < Far)) twips = twips < 0 ? -Far : Far;
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}


/// The picture below the buttons: the surface's lines, with the labels as its
/// children, so that a label placed above the picture is cut off by it as it
/// would be by the window's edge.
class PictureArea : public QWidget {
public:
    // The flags are references to the window's own fields, so a toggled Values or Numbers button
    // reaches the next paint with nothing copied; the window is the parent and outlives this
    // widget.
    PictureArea(const DrawingSurface& surface, const bool& withValues, const bool& withNumbers, DrawingWindow& window)
        : QWidget(&window), surface_(surface), withValues_(withValues), withNumbers_(withNumbers), window_(window)
    {
        setObjectName("picture");
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The runs are joined once per change of the drawing, not at every paint,
        // and only those in the part repainted are drawn.
        if (runsRevision_ != surface_.revision()) {
            // runsRevision_ starts at all ones, so the first paint always builds the runs.
            runs_ = lineRuns(surface_.lines(), paintable);
            runsRevision_ = surface_.revision();
        }
        QPainter painter(this);
        const QPointF origin = window_.toView(0, 0);
        painter.translate(origin);
        const double zoom = window_.zoom();
        // The repainted rectangle in drawing twips: shift by the origin, then divide by zoom; with
        // origin (30, 0), zoom 1/15 and x from 0 to 300, that is x from -450 to 4050 twips.
        const QRectF shown = QRectF(event->rect()).translated(-origin);
        const QRectF visible(shown.left() / zoom, shown.top() / zoom, shown.width() / zoom, shown.height() / zoom);
        paintPicture(painter, surface_, zoom, PictureLabels::None, withValues_, 1.0 / TwipsPerPixel, withNumbers_,
                     {&runs_, visible, 0, {}, false});
    }
    void wheelEvent(QWheelEvent* event) override
    {
        // One wheel notch (120) multiplies the zoom by 1.25, one notch back by 0.8.
        window_.zoomAbout(event->position(), std::pow(1.25, event->angleDelta().y() / 120.0));
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton)) return;
        // Each move pans by the distance since the last event, so the drawing follows the pointer.
        window_.pan(event->position() - dragFrom_);
        dragFrom_ = event->position();
    }

private:
    const DrawingSurface& surface_;
    const bool& withValues_;
    const bool& withNumbers_;
    DrawingWindow& window_;
    QPointF dragFrom_;
    std::vector<LineRun> runs_;
    std::uint64_t runsRevision_ = ~std::uint64_t{0};
};

} // namespace

// The order matters: the picture exists before the labels that live on it, the buttons before
// placeButtons lays them out, and the combination chooser starts hidden so that layout leaves it
// out.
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
    picture_ = new PictureArea(surface_, showValues_, showNumbers_, *this);

    for (const auto& layout : windowLabels()) {
        auto* label = new QLabel(QString::fromStdString(layout.caption), picture_);
        label->setObjectName(QString::fromStdString(layout.name));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setTextFormat(Qt::PlainText);
        // The title label is moved onto the window itself, so it neither moves with the view nor
        // is clipped by the picture; placeLabels skips it.
        if (layout.name == "Label1") {
            // The title and the job's name in a strip of their own above the picture, dark to be read.
            label->setParent(this);
            QFont title("Times New Roman");
            title.setPointSizeF(9);
            title.setBold(true);
            label->setFont(title);
            QPalette dark = label->palette();
            dark.setColor(QPalette::WindowText, QColor(48, 0, 64));
            label->setPalette(dark);
        }
        labels_[layout.name] = label;
    }

    // Each button is a direct child of the window, which is how placeButtons and button() find it
    // again.
    print_ = addButton("cmdPrint", "&Print");
    close_ = addButton("cmdClose", "&Close");
    auto* nextJoint = addButton("Command1", "LABEL NEXT JOINT");
    auto* nextMember = addButton("Command2", "LABEL NEXT MEMBER");
    auto* nextSupport = addButton("Command3", "LABEL NEXT FOUNDATION OR ENVIRONMENTAL SUPPORT");
    auto* previousMember = addButton("Command4", "LABEL PREVIOUS MEMBER");
    auto* previousJoint = addButton("Command5", "LABEL PREVIOUS JOINT");
    auto* fitButton = addButton("cmdFit", "Fit");
    fitButton->setToolTip("Fit the drawing to the window (F); the wheel or Ctrl + and Ctrl - zoom, dragging moves it");
    // The drawing's values (numbers, loads, moments, shears) beside its lines; shown until pressed.
    auto* values = addButton("cmdValues", "Values");
    values->setCheckable(true);
    values->setChecked(true);
    values->setToolTip("Show or hide the values: numbers, loads, end and span moments, shears");
    // Every joint and member number at once, beside the one-at-a-time label buttons.
    numbers_ = addButton("cmdNumbers", "Numbers");
    numbers_->setCheckable(true);
    numbers_->setChecked(true);
    numbers_->setToolTip("Show or hide the numbers of all joints and members (structure drawing, with the values)");
    combination_ = new QComboBox(this);
    combination_->setObjectName("cboCombination");
    combination_->setToolTip("The combination the drawings show, or the envelope of the ultimate combinations");
    combination_->hide();
    placeButtons();

    menu_ = new QMenu(this);
    menu_->setObjectName("mnuPrint");
    QAction* printGraph = menu_->addAction("&Print");
    printGraph->setObjectName("mnuPrintGraph");
    QAction* save = menu_->addAction("Save picture as…");
    save->setObjectName("mnuSavePicture");

    // The Print button opens the print dialog first; the menu's Print goes straight to the
    // printer.
    connect(print_, &QPushButton::clicked, this, [this] { printPicture(/*askPrinter=*/true); });
    connect(printGraph, &QAction::triggered, this, [this] { printPicture(/*askPrinter=*/false); });
    connect(save, &QAction::triggered, this, [this] { savePictureAs(); });
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    connect(fitButton, &QPushButton::clicked, this, [this] { fit(); });
    connect(values, &QPushButton::toggled, this, [this](bool shown) {
        showValues_ = shown;
        picture_->update();
    });
    connect(numbers_, &QPushButton::toggled, this, [this](bool shown) {
        showNumbers_ = shown;
        picture_->update();
    });
    connect(combination_, &QComboBox::activated, this, [this](int index) { chooseLoadSet(index); });
    connect(nextJoint, &QPushButton::clicked, this, [this] { afterLabelButton(&labelNextJoint); });
    connect(nextMember, &QPushButton::clicked, this, [this] { afterLabelButton(&labelNextMember); });
    connect(nextSupport, &QPushButton::clicked, this, [this] { afterLabelButton(&labelNextSupport); });
    connect(previousMember, &QPushButton::clicked, this, [this] { afterLabelButton(&labelPreviousMember); });
    connect(previousJoint, &QPushButton::clicked, this, [this] { afterLabelButton(&labelPreviousJoint); });

    // The defaults; tests put their own answers in these members.
    askFileName = [this](const QString& title, const QString& filter, QString* chosenFilter) {
        return QFileDialog::getSaveFileName(this, title, QString(), filter, chosenFilter);
    };
    printSheetPages = [this](const DrawingSheetTitle& title, bool askPrinter) {
        return printSheetOnPrinter(title, askPrinter);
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

// Lays the buttons out in rows, breaking to a new row once the next one passes the window's width;
// records where the rows end (buttonsBottom_) and the one-row width (buttonsRight_).
void DrawingWindow::placeButtons()
{
    // The buttons stand in rows of their own above the picture, each as wide as
    // its caption needs, so that neither hides the other; a window narrower
    // than the row takes a second row rather than losing the last buttons.
    constexpr int Gap = 4;
    // natural is the width of everything on one row: with buttons 50, 60 and 70 wide it is 4 + 54
    // + 64 + 74 = 196.
    int height = 0, natural = Gap;
    std::vector<QWidget*> buttons;
    for (auto* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) buttons.push_back(b);
    // The combination chooser follows the buttons while the job has several sets of loads.
    if (combination_ && !combination_->isHidden()) buttons.push_back(combination_);
    for (auto* b : buttons) {
        height = std::max(height, b->sizeHint().height());
        natural += b->sizeHint().width() + Gap;
    }
    // Before the window is shown or resized its width means nothing, so the one-row width is used
    // and no row breaks.
    const int room = isVisible() || testAttribute(Qt::WA_Resized) ? width() : natural;
    int x = Gap, y = Gap / 2;
    for (auto* b : buttons) {
        const int w = b->sizeHint().width();
        // x > Gap keeps a button wider than the window at the start of its row instead of leaving
        // an empty row above it; with room 150 the 70-wide button above starts at 122, 192 passes
        // 150, so it opens a second row.
        if (x > Gap && x + w > room) {
            x = Gap;
            y += height + Gap / 2;
        }
        b->setGeometry(x, y, w, height);
        x += w + Gap;
    }
    buttonsBottom_ = y + height + Gap / 2;
    buttonsRight_ = natural;
    // placeTitle moves this lower when the title strip has text.
    pictureTop_ = buttonsBottom_;
}

void DrawingWindow::placeTitle()
{
    QLabel* title = labels_.at("Label1");
    title->adjustSize();
    title->move(4, buttonsBottom_);
    // An empty title takes no strip, and the picture starts right under the buttons.
    pictureTop_ = buttonsBottom_ + (title->text().isEmpty() ? 0 : title->height() + 2);
    // The picture's height is held at zero or more when the window is shorter than the buttons and
    // the title.
    picture_->setGeometry(0, pictureTop_, width(), std::max(0, height() - pictureTop_));
}

QPointF DrawingWindow::toView(double left, double top) const { return offset_ + QPointF(left, top) * zoom_; }

// An empty extent (left > right) leaves the drawing's own scale at the picture's top left.
void DrawingWindow::fit()
{
    // What the drawing holds: its lines, its values and the labels it placed.
    const DrawingExtent extent = drawingExtent(surface_, showValues_);
    const double left = extent.left, top = extent.top, right = extent.right, bottom = extent.bottom;
    zoom_ = 1.0 / TwipsPerPixel;
    offset_ = {};
    if (left <= right) {
        constexpr double Margin = 16;
        // With a 632 by 432 picture, w = 600 and h = 400; a drawing 9000 by 3000 twips gets
        // min(0.067, 0.133, 0.267) = 0.067, offset x = 16 and y = 16 + 200 / 2 = 116.
        const double w = std::max(1.0, picture_->width() - 2 * Margin), h = std::max(1.0, picture_->height() - 2 * Margin);
        // Never closer than four times the drawing's own scale: one short member does not fill the screen.
        zoom_ = std::min({w / std::max(right - left, 1.0), h / std::max(bottom - top, 1.0), 4.0 / TwipsPerPixel});
        offset_ = QPointF(Margin + (w - (right - left) * zoom_) / 2 - left * zoom_,
                          Margin + (h - (bottom - top) * zoom_) / 2 - top * zoom_);
    }
    placeLabels();
    picture_->update();
}

void DrawingWindow::zoomAbout(QPointF at, double factor)
{
    // Zero, negative, NaN and infinite factors change nothing.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    const double zoom = std::clamp(zoom_ * factor, 1e-4, 10.0);
    // Keeps the drawing point under at where it is: at (100, 0), offset 0 and the zoom doubled,
    // the offset becomes -100.
    offset_ = at - (at - offset_) * (zoom / zoom_);
    zoom_ = zoom;
    placeLabels();
    picture_->update();
}

void DrawingWindow::pan(QPointF by)
{
    offset_ += by;
    placeLabels();
    picture_->update();
}

void DrawingWindow::placeLabels()
{
    for (const auto& shown : shownLabels(surface_)) {
        // Names the surface does not hold are left where they stand; labels_.at throws for a name
        // the window never made.
        if (shown.name == "Label1" || !surface_.label(shown.name)) continue;
        labels_.at(shown.name)->move(toView(shown.left, shown.top).toPoint());
    }
}

void DrawingWindow::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle(picture_->width() / 2.0, picture_->height() / 2.0);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Ctrl = counts as Ctrl +, the same key without Shift; keys not handled go to QWidget.
    if (event->key() == Qt::Key_F && !ctrl) fit();
    else if (ctrl && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) zoomAbout(middle, 1.25);
    else if (ctrl && event->key() == Qt::Key_Minus) zoomAbout(middle, 0.8);
    else QWidget::keyPressEvent(event);
}

QPushButton* DrawingWindow::button(const QString& caption) const
{
    // Matches the caption or the object name, searching all descendants; the first match wins and
    // nullptr means none.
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
    // The title first, because the window's height below is counted from pictureTop_.
    placeTitle();
    // As wide as the drawing's own window, or as its row of buttons where that is wider.
    resize(std::max(px(DrawingSurface::Width), buttonsRight_), px(DrawingSurface::Height) + pictureTop_);
    picture_->setGeometry(0, pictureTop_, width(), height() - pictureTop_);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The next widened drawing widens the window again.
    widened_ = false;
}

// Gives every label its caption and place from the window's first layout, the state a closed
// window returns to.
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
    // Each revision of the surface is shown once; the revision is recorded even when the surface
    // is not to be shown, so the same one is not looked at again.
    if (surface_.revision() == shownRevision_) return;
    shownRevision_ = surface_.revision();
    if (!surface_.visible()) return;
    if (!isVisible()) show();
    // Raising is skipped on the offscreen platform.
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
        // at() throws if the surface shows a label the window never made.
        QLabel* l = labels_.at(shown.name);
        l->setText(QString::fromStdString(shown.text));
        l->move(px(shown.left), px(shown.top));
        // Labels grow to their texts, which are longer than the window's first layout.
        l->adjustSize();
    }
    // Only the structure drawing has numbers to show.
    numbers_->setEnabled(std::any_of(surface_.annotations().begin(), surface_.annotations().end(),
                                     [](const Annotation& a) { return a.kind == "joint" || a.kind == "member"; }));
    // The chooser can change the rows of buttons, so the title and then the fit come after it,
    // each needing the layout before.
    showLoadSets();
    placeTitle();
    fit();
}

void DrawingWindow::showLoadSets()
{
    QStringList names;
    if (job_.severalLoadSets()) {
        names << "Envelope";
        for (const LoadSet& set : job_.loadSets()) names << QString::fromStdString(set.name);
    }
    QStringList shown;
    for (int i = 0; i < combination_->count(); ++i) shown << combination_->itemText(i);
    // The list is rebuilt only when the sets differ, so an unchanged job keeps the chooser as it
    // is.
    if (shown != names) {
        combination_->clear();
        combination_->addItems(names);
    }
    // Item 0 is the envelope: state set 2 selects item 3, and no set or one past the job's count
    // selects 0.
    const std::size_t index = state_.loadSet && *state_.loadSet < job_.loadSetCount() ? *state_.loadSet + 1 : 0;
    combination_->setCurrentIndex(names.isEmpty() ? -1 : static_cast<int>(index));
    const bool wanted = !names.isEmpty();
    // Laid out again only when the chooser appears or disappears.
    if (wanted == combination_->isHidden()) {
        combination_->setVisible(wanted);
        placeButtons();
    }
}

void DrawingWindow::chooseLoadSet(int index)
{
    if (index < 0) return;
    // Item 0 clears the set (the envelope); item k chooses set k - 1; -1, the empty chooser's
    // index, is ignored above.
    state_.loadSet = index == 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index - 1));
    if (redraw) redraw();
    // redraw, where set, changes the surface's revision, which sync then shows.
    sync();
}

// Runs one label step on the job and surface, then shows the result without moving the view.
void DrawingWindow::afterLabelButton(void (*press)(const FrameJob&, DrawingSurface&, DrawingState&))
{
    press(job_, surface_, state_);
    // A label moves nothing else: the view stays as the engineer left it.
    const double zoom = zoom_;
    const QPointF offset = offset_;
    // sync ends in fit(), so the view saved before is put back after it.
    sync();
    zoom_ = zoom;
    offset_ = offset;
    placeLabels();
    picture_->update();
}

// Lays out the buttons and title for the new width, then fits the drawing to the new picture.
void DrawingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
    placeTitle();
    fit();
}

void DrawingWindow::closeEvent(QCloseEvent* event)
{
    surface_.close();
    // The closing change is marked as shown, so a later sync does not reopen the window for it.
    shownRevision_ = surface_.revision();
    resetLabels();
    placeAtStart();
    event->accept();
    emit closed();
}

void DrawingWindow::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

DrawingSheetTitle DrawingWindow::sheetTitle() const
{
    return drawingSheetTitle(job_, state_, surface_, QDate::currentDate().toString(Qt::ISODate).toStdString());
}

void DrawingWindow::printPicture(bool askPrinter)
{
    // The two buttons are hidden for as long as the printing runs and shown again after.
    print_->hide();
    close_->hide();
    // The status line says "printing in progress" only while it is, then where the sheet went.
    const std::string before = dialogs_.status();
    const std::optional<QString> printedTo = printSheetPages ? printSheetPages(sheetTitle(), askPrinter) : std::nullopt;
    print_->show();
    close_->show();
    // No destination: the status goes back to what it said before; an empty name shows "Printing
    // cancelled".
    if (!printedTo) dialogs_.setStatus(before);
    else if (printedTo->isEmpty()) dialogs_.setStatus("Printing cancelled");
    else dialogs_.setStatus("Printed to " + printedTo->toStdString());
}

std::optional<QString> DrawingWindow::printSheetOnPrinter(const DrawingSheetTitle& title, bool askPrinter)
{
    // With any printer installed the sheet goes to a QPrinter; otherwise to a PDF file.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(QString::fromStdString(title.drawing + " " + title.jobName));
        if (askPrinter) {
            QPrintDialog dialog(&printer, this);
            // A rejected dialog returns none, and printPicture restores the status line.
            if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        }
        dialogs_.setStatus("printing in progress");
        // Printed to a file, the sheet takes the chosen name only when whole.
        if (!paintThroughTemporary(printer, [&] { return paintDrawingSheet(printer, surface_, title, showValues_); }))
            return QString();
        // The file printed to when the dialog chose one, otherwise the printer's name.
        return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    }
    // No printer installed: the sheet goes into a PDF file, A4 landscape.
    QString path = askFileName("Print to a PDF file", "PDF file (*.pdf)", nullptr);
    if (path.isEmpty()) return std::nullopt;
    // The ending is compared without case, so "Sheet.PDF" keeps its name.
    if (QFileInfo(path).suffix().toLower() != "pdf") path += ".pdf";
    dialogs_.setStatus("printing in progress");
    // A non-empty answer means the path is the job database; it becomes the error and nothing is
    // written.
    const std::string ontoStore = outputOntoStore(path.toStdString(), storePath);
    const QString error = !ontoStore.empty() ? QString::fromStdString(ontoStore + ": the sheet was not printed")
                                             : writeDrawingSheetPdf(surface_, title, path, showValues_);
    if (error.isEmpty()) return path;
    // On an error the engineer sees it in a message box, and none is returned so the status line
    // is restored.
    dialogs_.messageBox(error.toStdString(), Buttons::OkOnly, {});
    return std::nullopt;
}

QString DrawingWindow::savePictureOutsideStore(const QString& path, bool viewOnly)
{
    const std::string ontoStore = outputOntoStore(path.toStdString(), storePath);
    if (!ontoStore.empty()) return QString::fromStdString(ontoStore + ": the picture was not saved");
    // The view's size, zoom and offset let the file show just what the picture shows.
    if (viewOnly) return saveView(surface_, {picture_->size(), zoom_, offset_}, path, {}, showValues_, showNumbers_);
    return savePicture(surface_, path, {}, showValues_, showNumbers_);
}

void DrawingWindow::savePictureAs()
{
    QString chosen;
    QString path = askFileName("Save picture as",
                               "PNG picture, whole drawing (*.png);;PNG picture, view as shown (*.png);;"
                               "SVG picture, whole drawing (*.svg);;SVG picture, view as shown (*.svg);;"
                               "PDF file (*.pdf);;DXF drawing (*.dxf)",
                               &chosen);
    if (path.isEmpty()) return;
    // A name with no ending gets .svg when an SVG filter was chosen, and .png for any other.
    if (QFileInfo(path).suffix().isEmpty()) path += chosen.contains("SVG") ? ".svg" : ".png";
    const QString error = savePictureOutsideStore(path, chosen.contains("view as shown"));
    if (!error.isEmpty()) dialogs_.messageBox(error.toStdString(), Buttons::OkOnly, {});
}

} // namespace kestro
