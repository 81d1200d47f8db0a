// The drawing window offscreen: Draw Structure and UNIT SAMPLE from the main
// window, the window's controls, the label buttons, closing, printing and the
// picture files.
#include "MainWindowFixture.h"
#include "PdfInspection.h"

#include "drawing/DxfExport.h"
#include "drawing/LineRuns.h"
#include "drawing/qt/DrawingSheet.h"
#include "drawing/qt/DrawingWindow.h"
#include "drawing/qt/PictureExport.h"
#include "store/JobWriter.h"
#include "support/CombinedPortal.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>

using namespace kestro;

namespace {

// The fixture wraps the main window. Scripted answers feed the questions Draw Structure asks, and
// the resulting drawing lives on the session's drawing surface, which the drawing window paints.
struct DrawingWindowTest : test::MainWindowFixture {
    /// Draw Structure on a sample job: plot type, members, magnification.
    DrawingWindow* draw(int job, std::vector<std::string> answers)
    {
        chooseJob(job);
        dialogs->answers.assign(answers.begin(), answers.end());
        window->button("Draw Structure")->click();
        // Events are processed so the click's work and the window's showing are done before the
        // window is returned.
        QApplication::processEvents();
        return window->drawingWindow();
    }
    const DrawingSurface& surface() { return window->session().drawing(); }
};

// Counts the occurrences of what in text. Each search starts one byte after the last hit, so
// overlapping occurrences count too.
long countOf(const QByteArray& text, const char* what)
{
    long n = 0;
    for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1)) ++n;
    return n;
}

} // namespace

TEST_F(DrawingWindowTest, DrawStructureCalculatesAsksAndShowsTheWindow)
{
    // Plot 2 of members 1 to 3 on job 0. Draw Structure calculates the job first, so the report
    // holds its results.
    DrawingWindow* drawing = draw(0, {"2", "1", "3", "1"});
    ASSERT_TRUE(drawing->isVisible());
    EXPECT_NE(report().find("JOB NAMEConcrete portal frame, fixed bases"), std::string::npos);
    EXPECT_NE(report().find("graphic,numerical results should be used"), std::string::npos) << "calculated first";
    ASSERT_GE(dialogs->asked.size(), 4u);
    // START MEMBER is third from last: the end member and one more question follow it.
    EXPECT_EQ(dialogs->asked[dialogs->asked.size() - 3].prompt, "INPUT START MEMBER");

    EXPECT_EQ(drawing->picture()->width(), drawing->width()) << "the picture, below the buttons and the title";
    EXPECT_GE(drawing->picture()->height(), 400);
    // The picture reaches the window's bottom edge; rows count from 0, so the last row is height −
    // 1.
    EXPECT_EQ(drawing->picture()->geometry().bottom(), drawing->height() - 1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's centre must be within 4 pixels of the available screen's centre, counted along
    // both axes.
    EXPECT_LE((drawing->frameGeometry().center() - screen.center()).manhattanLength(), 4) << "centred";
    EXPECT_FALSE(surface().lines().empty());
    EXPECT_EQ(drawing->label("Label1")->text().toStdString(),
              "Concrete portal frame, fixed bases\nStructure and Loads Diagram ;length scale =1:40; moment distribution\n"
              "Start member=1 ; End Member=3");
    // The title in a strip of its own between the buttons and the picture.
    EXPECT_GT(drawing->label("Label1")->y(), drawing->button("cmdPrint")->geometry().bottom());
    EXPECT_LT(drawing->label("Label1")->geometry().bottom(), drawing->picture()->y());
    EXPECT_TRUE(drawing->label("Label1")->font().bold());
    EXPECT_EQ(drawing->label("Label15")->text(), "Note \"F\"=foundation or environmental support");

    // The buttons in a row above the picture, none covering it or another.
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {
        {"cmdPrint", "&Print"},
        {"cmdClose", "&Close"},
        {"Command1", "LABEL NEXT JOINT"},
        {"Command2", "LABEL NEXT MEMBER"},
        {"Command3", "LABEL NEXT FOUNDATION OR ENVIRONMENTAL SUPPORT"},
        {"Command4", "LABEL PREVIOUS MEMBER"},
        {"Command5", "LABEL PREVIOUS JOINT"},
    };
    QRect before;
    for (const auto& b : buttons) {
        QPushButton* button = drawing->button(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_LT(button->geometry().bottom(), drawing->picture()->y()) << b.name;
        // In reading order: to the right of the one before, or on a row below it.
        EXPECT_TRUE(before.isNull() || button->x() > before.right() || button->y() > before.bottom()) << b.name;
        before = button->geometry();
    }
    // A window narrower than the row keeps every button in sight, on a second row.
    const QSize wide = drawing->size();
    // Only the width changes. Each button must stay inside it, above the title and clear of every
    // other button.
    drawing->resize(560, wide.height());
    const auto all = drawing->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    for (QPushButton* button : all) {
        EXPECT_LE(button->geometry().right(), drawing->width() - 1) << button->text().toStdString();
        EXPECT_LT(button->geometry().bottom(), drawing->label("Label1")->y()) << button->text().toStdString();
        for (QPushButton* other : all) {
            if (other != button) {
                EXPECT_FALSE(button->geometry().intersects(other->geometry()));
            }
        }
    }
    // cmdFit comes later in the row, so it falls on the second row below cmdPrint.
    EXPECT_GT(drawing->button("cmdFit")->y(), drawing->button("cmdPrint")->y());
    EXPECT_EQ(drawing->picture()->geometry().bottom(), drawing->height() - 1);
    // Back to the first size before the label checks read positions.
    drawing->resize(wide);
    const auto actions = drawing->popupMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "&Print");
    EXPECT_EQ(actions[1]->text(), "Save picture as…");

    // The label buttons place their labels on the window.
    drawing->button("Command1")->click();
    EXPECT_EQ(drawing->label("Label41")->text(), "J=2");
    const auto* placed = surface().label("Label41");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(drawing->label("Label41")->pos(), drawing->toView(*placed->left, *placed->top).toPoint());
}

TEST_F(DrawingWindowTest, WideDrawingsTakeTheScreenAndClosingEmptiesTheWindow)
{
    // Plot 3, a moment diagram, is wide: the window takes the whole available width from the
    // screen's left edge.
    DrawingWindow* drawing = draw(0, {"3", "1", "3", "1"});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(drawing->x(), screen.left());
    EXPECT_EQ(drawing->width(), screen.width());
    const std::size_t first = surface().lines().size();
    draw(0, {"3", "1", "3", "1"});
    EXPECT_EQ(surface().lines().size(), 2 * first) << "a second drawing overlays the first";

    // Closing hides the window and clears the surface and the title, so the next drawing starts
    // empty. Plot 1 of member 1 alone is a single line.
    drawing->button("cmdClose")->click();
    EXPECT_FALSE(drawing->isVisible());
    EXPECT_TRUE(surface().lines().empty());
    EXPECT_TRUE(drawing->label("Label1")->text().isEmpty());
    draw(0, {"1", "1", "1", "1"});
    EXPECT_TRUE(drawing->isVisible());
    EXPECT_EQ(surface().lines().size(), 1u);
    EXPECT_NE(drawing->width(), QGuiApplication::primaryScreen()->availableGeometry().width())
        << "back to its first size, no longer across the screen";
}

TEST_F(DrawingWindowTest, UnitSampleDrawsTheThreeUnits)
{
    // The button's name has a trailing space and is matched as written.
    window->button("UNIT SAMPLE ")->click();
    QApplication::processEvents();
    DrawingWindow* drawing = window->drawingWindow();
    ASSERT_TRUE(drawing->isVisible());
    // Thirteen lines for the three sample units.
    EXPECT_EQ(surface().lines().size(), 13u);
    EXPECT_EQ(drawing->label("Label3")->text(), " vertical unit\n 2bay portal");
    const auto* placed = surface().label("Label3");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(drawing->label("Label3")->pos(), drawing->toView(*placed->left, *placed->top).toPoint());
    EXPECT_TRUE(drawing->label("Label1")->text().endsWith("Repeated  unit Diagram;length scale =1:40"));
}

TEST_F(DrawingWindowTest, PrintWithoutAPrinterWritesAPdf)
{
    // Runs only with no printer installed, where printing writes a PDF file instead.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
    DrawingWindow* drawing = draw(0, {"1", "1", "3", "1"});
    const QString path = QString::fromStdString(folder.file("printed"));
    // The file name is given without an extension; the status shows it with .pdf added.
    drawing->askFileName = [&](const QString&, const QString&, QString*) { return path; };
    dialogs->statusHistory.clear();
    drawing->popupMenu()->actions()[0]->trigger();
    EXPECT_EQ(dialogs->statusHistory,
              (std::vector<std::string>{"printing in progress", "Printed to " + path.toStdString() + ".pdf"}));
    EXPECT_TRUE(drawing->button("cmdPrint")->isVisible());
    QFile pdf(path + ".pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // On a sheet: one A4 page, landscape.
    const auto pages = test::pageSizes((path + ".pdf").toStdString());
    ASSERT_EQ(pages.size(), 1u);
    // A landscape A4 page is A4's portrait size with width and height swapped.
    EXPECT_TRUE(test::nearSize(pages[0], test::A4Points.transposed()));
}

TEST_F(DrawingWindowTest, PrintPutsTheDrawingOnASheetWithItsTitleBlock)
{
    DrawingWindow* drawing = draw(0, {"3", "1", "3", "1"});
    std::vector<std::pair<DrawingSheetTitle, bool>> asked;
    const std::string path = folder.file("sheet.pdf");
    // The print dialog chose A3 portrait.
    drawing->printSheetPages = [&](const DrawingSheetTitle& title, bool askPrinter) -> std::optional<QString> {
        asked.emplace_back(title, askPrinter);
        const QString error = writeDrawingSheetPdf(surface(), title, QString::fromStdString(path), true,
                                                   QPageSize::A3, QPageLayout::Portrait);
        if (!error.isEmpty()) return std::nullopt;
        return QString::fromStdString(path);
    };
    drawing->button("cmdPrint")->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].second) << "the Print button asks the print dialog first";
    const DrawingSheetTitle& title = asked[0].first;
    EXPECT_EQ(title.jobCode, "217");
    EXPECT_EQ(title.jobName, "Concrete portal frame, fixed bases");
    EXPECT_EQ(title.drawing, "Bending moments, members 1 to 3; moment distribution");
    EXPECT_EQ(title.twipsPerMm, 1);
    EXPECT_EQ(dialogs->status(), "Printed to " + path);
    const auto pages = test::pageSizes(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(test::nearSize(pages[0], test::A3Points));
    // A printing that started and failed says so; a dialog closed leaves the status as it was.
    const auto printed = [&](std::optional<QString> where) {
        // printed() installs a printSheetPages that returns where, clicks Print and reads the
        // status. An empty path is a printing that failed; nullopt is a closed dialog.
        drawing->printSheetPages = [where](const DrawingSheetTitle&, bool) { return where; };
        drawing->button("cmdPrint")->click();
        return dialogs->status();
    };
    EXPECT_EQ(printed(QString()), "Printing cancelled");
    // nullopt leaves the status untouched, so it still reads the "Printing cancelled" set by the
    // call before.
    EXPECT_EQ(printed(std::nullopt), "Printing cancelled");
    EXPECT_EQ(printed(QString::fromStdString(path)), "Printed to " + path);
    if (const auto text = test::pdfText(path)) {
        // pdftotext joins "fi" into one letter: the job's name is looked for without it.
        for (const char* expected : {"KESTRO-7QX", "217", "Concrete portal frame", "Bending moments, members 1 to 3",
                                     "1:", "Page", "1 of 1", "261.2 kNm"})
            EXPECT_TRUE(text->contains(expected)) << expected << " in\n" << text->toStdString();
    }
    // Given up in the dialog: nothing printed, the status as it was.
    drawing->printSheetPages = [](const DrawingSheetTitle&, bool) { return std::optional<QString>(); };
    dialogs->setStatus("before");
    // The popup's Print action goes through the same printSheetPages.
    drawing->popupMenu()->actions()[0]->trigger();
    EXPECT_EQ(dialogs->status(), "before");
}

TEST_F(DrawingWindowTest, TheSheetFitsTheWholeDrawingToAUsualScale)
{
    draw(0, {"2", "1", "3", "1"});
    const double dotsPerMm = 600 / 25.4;
    const QRectF box(100, 200, 4000, 2500);
    // Fits the drawing with its values into a 4000 × 2500 box at (100, 200), one twip per mm of
    // the frame, at 600 dots per inch.
    const FittedPicture fitted = fitPicture(surface(), box, /*withValues=*/true, 1, dotsPerMm);
    ASSERT_TRUE(fitted.ratio);
    // The ratio found must be a usual one, which usualScale maps to itself.
    EXPECT_EQ(usualScale(static_cast<double>(*fitted.ratio)), fitted.ratio);
    // 1 mm of the frame is a twip, so 1:n puts dotsPerMm / n device units to the twip.
    EXPECT_NEAR(fitted.scale, dotsPerMm / static_cast<double>(*fitted.ratio), 1e-9);
    const DrawingExtent extent = drawingExtent(surface(), true, /*labelTexts=*/true);
    // Mapped by origin + point × scale, both corners of the drawing's extent, labels included,
    // must land inside the box.
    const QPointF topLeft = fitted.origin + QPointF(extent.left, extent.top) * fitted.scale;
    const QPointF bottomRight = fitted.origin + QPointF(extent.right, extent.bottom) * fitted.scale;
    EXPECT_TRUE(box.contains(topLeft) && box.contains(bottomRight));
    // At the usual ratio before it, larger on paper, it would not have fitted.
    const long usual[] = {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000};
    const auto at = std::find(std::begin(usual), std::end(usual), *fitted.ratio);
    ASSERT_TRUE(at != std::begin(usual) && at != std::end(usual)) << *fitted.ratio;
    // The ratio may be neither first nor last in the list, so a ratio before it exists. At that
    // smaller ratio the drawing is larger: 1:25 against 1:50, for example, doubles about 0.47
    // device units per twip to 0.94.
    const double larger = dotsPerMm / static_cast<double>(*(at - 1));
    EXPECT_TRUE(extent.width() * larger > box.width() || extent.height() * larger > box.height());
    // With zero twips per mm there is no scale to fit, so there is no ratio.
    EXPECT_FALSE(fitPicture(surface(), box, true, /*twipsPerMm=*/0, dotsPerMm).ratio) << "not to scale";
}

TEST_F(DrawingWindowTest, SavePictureAsOffersTheWholeDrawingOrTheViewAsShown)
{
    DrawingWindow* drawing = draw(0, {"3", "1", "3", "1"});
    // Zoomed 3 times about (200, 150), so the view differs from the whole drawing.
    drawing->zoomAbout({200, 150}, 3);
    const std::string whole = folder.file("whole.png"), view = folder.file("view.png");
    for (const auto& [path, filter] : {std::pair{whole, QString("PNG picture, whole drawing (*.png)")},
                                       std::pair{view, QString("PNG picture, view as shown (*.png)")}}) {
        drawing->askFileName = [&](const QString&, const QString& filters, QString* chosen) {
            // askFileName writes the filter it picks into chosen, and that filter decides which
            // picture is saved.
            EXPECT_TRUE(filters.contains(filter));
            *chosen = filter;
            return QString::fromStdString(path);
        };
        drawing->savePictureAs();
    }
    // The view is saved at the picture widget's size, and the whole drawing at its size in twips
    // divided by TwipsPerPixel.
    EXPECT_EQ(QImage(QString::fromStdString(view)).size(), drawing->picture()->size());
    const QSize twips = pictureTwips(surface());
    EXPECT_EQ(QImage(QString::fromStdString(whole)).size(),
              QSize(twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel));
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(DrawingWindowTest, TheNumbersButtonShowsEveryJointAndMemberNumberAtOnce)
{
    DrawingWindow* drawing = draw(0, {"1", "1", "3", "1"});
    QPushButton* numbers = drawing->button("Numbers");
    ASSERT_NE(numbers, nullptr);
    // Numbers starts checked. Clicking it twice changes the picture and then restores it exactly.
    EXPECT_TRUE(numbers->isChecked());
    EXPECT_TRUE(drawing->button("LABEL NEXT JOINT")) << "the one-at-a-time buttons stay";
    const QImage shown = drawing->picture()->grab().toImage();
    numbers->click();
    EXPECT_NE(drawing->picture()->grab().toImage(), shown);
    numbers->click();
    EXPECT_EQ(drawing->picture()->grab().toImage(), shown);
    EXPECT_TRUE(numbers->isEnabled());
    drawing->close();
    // The next drawing reuses the same window, so numbers still points at its button, which is
    // disabled for plot 3.
    draw(0, {"3", "1", "3", "1"});
    EXPECT_FALSE(numbers->isEnabled()) << "the moment diagram has no numbers to show";
}

TEST_F(DrawingWindowTest, APictureIsNeverSavedOntoTheJobDatabase)
{
    DrawingWindow* drawing = draw(0, {"3", "1", "3", "1"});
    // resultlever is the job database file in the test folder; its bytes are kept to compare
    // afterwards.
    QFile store(QString::fromStdString(folder.file("resultlever")));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray before = store.readAll();
    store.close();
    // A picture name that is a link to the store.
    const QString link = QString::fromStdString(folder.file("store.png"));
    // store.png is a link to that file, so the chosen picture name leads to the store.
    ASSERT_TRUE(QFile::link(store.fileName(), link));
    drawing->askFileName = [&](const QString&, const QString&, QString*) { return link; };
    drawing->popupMenu()->actions()[1]->trigger();
    // Saving is refused with a message, and the store's bytes stay unchanged.
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_NE(dialogs->messages.back().find("is the job database itself"), std::string::npos);
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_TRUE(store.readAll() == before);
}

TEST_F(DrawingWindowTest, PicturesOfThePortalsMomentDiagram)
{
    DrawingWindow* drawing = draw(0, {"3", "1", "3", "1"});
    const auto& lines = surface().lines();
    ASSERT_GT(lines.size(), 50u);

    const std::string png = folder.file("moments.png");
    drawing->askFileName = [&](const QString&, const QString&, QString*) { return QString::fromStdString(png); };
    drawing->popupMenu()->actions()[1]->trigger();
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // Pure blue pixels are counted as the moment ordinates and pure black as the members.
    long blue = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(0, 0, 255)) ++blue;
            if (c == QColor(0, 0, 0)) ++black;
        }
    EXPECT_GT(blue, 100) << "the moment ordinates";
    EXPECT_GT(black, 100) << "the members";

    const QString svgPath = QString::fromStdString(folder.file("moments.svg"));
    ASSERT_EQ(savePicture(surface(), svgPath), "");
    QFile svg(svgPath);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    // The station lines joined, one polyline per run.
    const long runs = static_cast<long>(lineRuns(lines).size());
    EXPECT_LT(runs, static_cast<long>(lines.size()) / 10);
    EXPECT_EQ(countOf(text, "<polyline"), runs);
    EXPECT_NE(text.indexOf("Bending Moment Diagram"), -1);

    const QString dxfPath = QString::fromStdString(folder.file("moments.dxf"));
    ASSERT_EQ(savePicture(surface(), dxfPath), "");
    QFile dxf(dxfPath);
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    const QByteArray entities = dxf.readAll();
    // Together the DXF's LINE and POLYLINE entities number exactly the runs.
    EXPECT_EQ(countOf(entities, "\nLINE\n") + countOf(entities, "\nPOLYLINE\n"), runs);

    // savePicture returns an error text for a .bmp name.
    EXPECT_NE(savePicture(surface(), QString::fromStdString(folder.file("moments.bmp"))), "");
}

TEST_F(DrawingWindowTest, TheValuesButtonShowsAndHidesTheMomentValues)
{
    DrawingWindow* drawing = draw(0, {"3", "1", "3", "1"});
    // The plot 3 drawing has annotations, so Values has something to show.
    ASSERT_FALSE(surface().annotations().empty());
    QPushButton* values = drawing->button("Values");
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->isChecked());
    const QImage shown = drawing->picture()->grab().toImage();
    values->click();
    const QImage hidden = drawing->picture()->grab().toImage();
    EXPECT_NE(shown, hidden);
    values->click();
    EXPECT_EQ(drawing->picture()->grab().toImage(), shown);

    // A picture saved while they are hidden leaves them out.
    values->click();
    const std::string svg = folder.file("plain.svg");
    drawing->askFileName = [&](const QString&, const QString&, QString*) { return QString::fromStdString(svg); };
    drawing->savePictureAs();
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().indexOf("261.2 kNm"), -1);
}

TEST_F(DrawingWindowTest, TheDrawingIsFittedAndZoomsAboutThePointerAndPans)
{
    DrawingWindow* drawing = draw(0, {"1", "1", "3", "1"});
    QWidget* picture = drawing->picture();
    // Fitted: every line inside the picture, and the frame filling it one way or the other.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    // Both ends of every line, mapped into the view, give the drawing's extent on screen.
    for (const auto& l : surface().lines())
        for (const QPointF p : {drawing->toView(l.x1, l.y1), drawing->toView(l.x2, l.y2)}) {
            left = std::min(left, p.x()), right = std::max(right, p.x());
            top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
        }
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, picture->width());
    EXPECT_LE(bottom, picture->height());
    // In at least one direction the drawing spans more than 80% of the picture.
    EXPECT_TRUE(right - left > 0.8 * picture->width() || bottom - top > 0.8 * picture->height());

    // The point under the pointer stays under it.
    const QPointF at(100, 120);
    // The drawing point under at is measured from the view's origin and divided by the zoom; it
    // must be the same before and after zooming.
    const QPointF before = (at - drawing->toView(0, 0)) / drawing->zoom();
    drawing->zoomAbout(at, 2);
    const QPointF after = (at - drawing->toView(0, 0)) / drawing->zoom();
    EXPECT_NEAR(before.x(), after.x(), 1e-6);
    EXPECT_NEAR(before.y(), after.y(), 1e-6);

    const QPointF origin = drawing->toView(0, 0);
    // Panning moves the origin by exactly the offset.
    drawing->pan({30, -10});
    EXPECT_EQ(drawing->toView(0, 0), origin + QPointF(30, -10));

    const double zoomed = drawing->zoom();
    drawing->button("Fit")->click();
    // The zoom was doubled, so Fit brings it back to half.
    EXPECT_NEAR(drawing->zoom(), zoomed / 2, 1e-9) << "Fit goes back to the fitted view";
}


TEST_F(DrawingWindowTest, APaintOfPartOfTheViewDrawsWhatAWholePaintDraws)
{
    // The window paints only the runs and values in view, from runs joined once;
    // every pixel must be what painting everything gives.
    draw(0, {"3", "1", "3", "1"});
    const std::vector<LineRun> runs = lineRuns(surface().lines());
    // Three times the zoom that shows one pixel per TwipsPerPixel twips.
    const double zoom = 3.0 / TwipsPerPixel;
    const QPointF origin(-300, -200);
    const QSize pixels(400, 300);
    const auto paint = [&](const PaintLimits& limits) {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(origin);
        paintPicture(painter, surface(), zoom, PictureLabels::None, true, 1.0 / TwipsPerPixel, true, limits);
        return image;
    };
    // The painter is translated by origin, so the image's top left shows drawing point (300 /
    // zoom, 200 / zoom). The visible rectangle spans 400 × 300 pixels divided by the zoom.
    const QRectF visible(-origin.x() / zoom, -origin.y() / zoom, pixels.width() / zoom, pixels.height() / zoom);
    const QImage whole = paint({});
    // The limits pass the runs joined once and the visible rectangle; the other fields are 0,
    // empty and false.
    const QImage part = paint({&runs, visible, 0, {}, false});
    EXPECT_TRUE(whole == part);
    // Inked pixels are counted so the equality above cannot be that of two blank images.
    int inked = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) inked += part.pixel(x, y) != QColor(Qt::white).rgb();
    EXPECT_GT(inked, 100) << "the view holds part of the diagram";
}

TEST_F(DrawingWindowTest, TheCombinationChooserDrawsTheEnvelopeOrOneCombination)
{
    auto made = test::portalUnderGQW();
    std::int32_t code = 0;
    // insertJob returns false when the portal under G, Q and W loads was stored.
    ASSERT_FALSE(insertJob(store, *made, code));
    window->startUp();
    chooseJob("Portal G Q W");
    dialogs->answers = {"3", "1", "3", "1"};
    window->button("Draw Structure")->click();
    QApplication::processEvents();
    DrawingWindow* drawing = window->drawingWindow();
    QComboBox* chooser = drawing->combinationChooser();
    ASSERT_TRUE(chooser->isVisible());
    // Five entries, the envelope first, and the title names the envelope.
    ASSERT_EQ(chooser->count(), 5);
    EXPECT_EQ(chooser->currentText(), "Envelope");
    EXPECT_NE(drawing->label("Label1")->text().indexOf("; envelope of the ultimate combinations"), -1);
    const std::size_t envelope = surface().lines().size();

    chooser->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted here.
    emit chooser->activated(2);
    EXPECT_NE(drawing->label("Label1")->text().indexOf("; combination ULS 2"), -1);
    EXPECT_LT(surface().lines().size(), envelope) << "one curve, drawn on an empty picture";
    // Entry 2 is ULS 2, held as load set 1: the sets count from 0 after the envelope entry.
    EXPECT_EQ(window->session().drawingState().loadSet, std::optional<std::size_t>(1));

    // A job of one set of loads has nothing to choose.
    draw(0, {"3", "1", "3", "1"});
    // Job 0 has one set of loads, so the same window now hides the chooser.
    EXPECT_TRUE(chooser->isHidden());
}
