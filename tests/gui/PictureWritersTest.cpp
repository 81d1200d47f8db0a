// The picture writers of the drawing: texts where Qt's own layout puts them,
// a PNG that paints only what lies on it, and an SVG written as it is drawn.
#include "dialogs/ScriptedDialogs.h"
#include "drawing/LabelLayout.h"
#include "drawing/LineRuns.h"
#include "drawing/qt/PictureCanvas.h"
#include "drawing/qt/DrawingSheet.h"
#include "drawing/qt/PictureExport.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "support/GeneratedFrame.h"
#include "support/TestStore.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;

namespace {

// A case for comparing TextRows with Qt's own text layout: the font, the top-left corner of the
// text's box, and text whose '\n' separates its lines.
struct TextCase {
    QFont font;
    QPointF topLeft;
    std::string text;
};

// The cases cover a bold serif title of three lines at a fractional x, a value at fractional
// coordinates, text at a negative x that starts with a space and has an empty line, and a 5-pixel
// font.
std::vector<TextCase> textCases()
{
    QFont title("Times New Roman");
    title.setBold(true);
    title.setPixelSize(11);
    QFont values("DejaVu Sans");
    values.setPixelSize(11);
    QFont sheet("DejaVu Sans");
    sheet.setPixelSize(5);
    return {
        {title, {296.3333333, 3}, "Concrete portal frame\nBending Moment Diagram\nStart member=1 ; End Member=3"},
        {values, {144.92156, 323.3333}, "-127.2 kNm"},
        {values, {-56.66654, 70.20317}, " for depth change\n\nand anchorage"},
        {sheet, {0.1, 0.9}, "V=0 at 2.35 m"},
    };
}

// A white RGB32 image, 600 by 400 by default, so that two pictures painted the same way compare
// equal pixel for pixel.
QImage blank(QSize size = {600, 400})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Each case is checked twice: TextRows' points against the x and y that QSvgGenerator writes for
// its text elements, and then the painted pixels of both.
TEST(PictureTexts, LinesStandAtTheBaselinesOfQtsOwnLayout)
{
    for (const auto& c : textCases()) {
        // Qt's own generator, as the texts were written before, and the rows set directly.
        QBuffer svg;
        svg.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        QPainter onSvg(&generator);
        onSvg.setFont(c.font);
        // The 1e6 box is large enough that no line wraps or is clipped, so only the top-left
        // alignment places the text.
        onSvg.drawText(QRectF(c.topLeft, QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(c.text));
        onSvg.end();
        std::vector<QPointF> qts;
        // Matches are taken in document order, and the i-th match is paired with the i-th row.
        static const QRegularExpression place(R"re(<text [^>]*x="([-\d.e]+)" y="([-\d.e]+)")re");
        for (auto it = place.globalMatch(QString::fromUtf8(svg.data())); it.hasNext();) {
            const auto m = it.next();
            qts.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
        std::vector<QPointF> rows;
        TextRows(QFontMetricsF(c.font)).each(c.topLeft, c.text, [&](QPointF at, std::string_view) { rows.push_back(at); });
        // The counts must agree before the loop below indexes both vectors by the same i.
        ASSERT_EQ(rows.size(), qts.size()) << c.text;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(rows[i].x(), qts[i].x(), 2e-3) << c.text;
            EXPECT_NEAR(rows[i].y(), qts[i].y(), 2e-3) << c.text;
        }

        // Painted, the rows are the same pixels as the text laid out in its box.
        QImage laidOut = blank(), set = blank();
        // Both images get the same translation and font, so any difference can come only from
        // where the text is placed.
        for (QImage* image : {&laidOut, &set}) {
            QPainter painter(image);
            painter.translate(100, 50);
            painter.setFont(c.font);
            if (image == &laidOut) {
                painter.drawText(QRectF(c.topLeft, QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop,
                                 QString::fromStdString(c.text));
            } else {
                // The metrics are taken for the painter's device, so TextRows measures at the
                // image's resolution, as drawText does.
                TextRows(QFontMetricsF(painter.font(), painter.device())).each(c.topLeft, c.text, [&](QPointF at, std::string_view line) {
                    painter.drawText(at, QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
                });
            }
        }
        EXPECT_EQ(laidOut, set) << c.text;
    }
}

// Only texts are on the surface, so the two images can be equal only if paintPicture places each
// label and value as a top-left-aligned box would.
TEST(PictureTexts, LabelsAndValuesPaintAsQtLaysThemOutInTheirBoxes)
{
    // Texts only, with values that come again: each as Qt lays it out in a box
    // at its top left corner, in the letters the pictures use.
    DrawingSurface surface;
    surface.setLabelText("Label1", "Test frame\nBending Moment Diagram");
    // Label3 is moved away from its place and given leading spaces and an empty line, both of
    // which the layout must keep.
    surface.moveLabel("Label3", 1234.5, 2345.25);
    surface.setLabelText("Label3", "j3\n  two spaces\n\nafter an empty line");
    std::vector<Annotation> values;
    // Twelve values step 517.3 and 333.7 twips from (300, 1000); every third one, i = 0, 3, 6, 9,
    // is "261.2 kNm", and the others repeat "-12.5 kNm". The last one, i = 11, is at (5990.3,
    // 4670.7).
    for (int i = 0; i < 12; ++i) values.push_back({"moment", i % 3 ? "-12.5 kNm" : "261.2 kNm", 300.0 + 517.3 * i, 1000.0 + 333.7 * i, 1, 0, {}});
    surface.setAnnotations(values);
    const double scale = 1.0 / TwipsPerPixel;
    QImage painted = blank({1000, 500}), laidOut = blank({1000, 500});
    {
        QPainter painter(&painted);
        // The painter is in its own block, so it ends before the reference image is painted.
        paintPicture(painter, surface, scale, PictureLabels::All, true);
    }
    QPainter painter(&laidOut);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Converts a twip position to pixels and lays the text out in a 1e6 box from that top-left
    // corner.
    const auto put = [&](const QFont& font, const QColor& colour, double left, double top, const std::string& text) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRectF(left * scale, top * scale, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(text));
    };
    QFont title("Times New Roman"), small("DejaVu Sans");
    title.setBold(true);
    title.setPixelSize(11);
    small.setPixelSize(11);
    // Labels with empty text are skipped; Label1 takes the bold title font in (48, 0, 64), and the
    // others take the small font in black.
    for (const auto& label : shownLabels(surface))
        if (!label.text.empty())
            put(label.name == "Label1" ? title : small, label.name == "Label1" ? QColor(48, 0, 64) : Qt::black,
                label.left, label.top, label.text);
    for (const auto& a : values) put(small, QColor(64, 0, 0), a.x, a.y, a.text);
    painter.end();
    EXPECT_EQ(painted, laidOut);
}

namespace {

/// A wide drawing of which a picture shows the left end: a run along the
/// whole width, runs wholly off the picture, values on and off it.
DrawingSurface wideDrawing()
{
    DrawingSurface surface;
    surface.setColor(colors::LightBlue);
    // 400 light blue segments, 100 twips each, trace a sine wave from x = 1000 to x = 1100 + 100 ×
    // 399 = 41000.
    for (int s = 0; s < 400; ++s) surface.line(1000 + 100.0 * s, 3000 + 40 * std::sin(s * 0.2), 1100 + 100.0 * s, 3000 + 40 * std::sin((s + 1) * 0.2));
    surface.setColor(colors::Black);
    for (const double x : {1500.0, 6000.0, 30000.0}) surface.line(x, 6000, x, 1000);
    // This line starts left of the origin and ends past the wave's end, so it crosses every
    // picture of the drawing.
    surface.line(-5000, 2000, 45000, 2100);
    surface.setLabelText("Label1", "Test frame\nBending Moment Diagram");
    std::vector<Annotation> values;
    for (const double x : {1200.0, 5800.0, 6100.0, 25000.0, 41000.0})
        values.push_back({"moment", "-12.5 kNm", x, 3200, 1, 0, {}});
    // The load value has two segments of its own: one next to it and one at x = 30000, far off a
    // picture of the left end.
    values.push_back({"load", "20.0 kN", 2000, 1500, 1, 0, {{2000, 1500, 1900, 1400}, {30000, 1500, 30100, 1400}}});
    surface.setAnnotations(values);
    return surface;
}

} // namespace

TEST(PicturePainting, AnImageOfAWideDrawingsEndPaintsTheSameWithoutWhatLiesOffIt)
{
    const DrawingSurface surface = wideDrawing();
    const QSize pixels(600, 480);
    const double scale = 1.0 / TwipsPerPixel;
    // The whole image has default limits; the culled image is limited to a visible rectangle that
    // covers exactly the image.
    QImage whole = blank(pixels), culled = blank(pixels);
    for (QImage* image : {&whole, &culled}) {
        QPainter painter(image);
        PaintLimits limits;
        // Dividing pixels by the scale gives twips, so the rectangle is 600 × TwipsPerPixel by 480
        // × TwipsPerPixel twips.
        if (image == &culled) limits.visible = QRectF(0, 0, pixels.width() / scale, pixels.height() / scale);
        paintPicture(painter, surface, scale, PictureLabels::All, true, 0, true, limits);
    }
    // Equality shows that the limits drop only what would have painted no pixel of the image.
    EXPECT_EQ(whole, culled);
}

TEST(PictureFiles, AnSvgReadsBackAsTheDrawingsRunsAndTexts)
{
    DrawingSurface surface = wideDrawing();
    // Quotes, an ampersand and angle brackets must survive the XML writing and read back
    // unchanged.
    surface.setLabelText("Label2", "a <b> & \"c\"");
    test::TempFolder folder;
    const QString path = QString::fromStdString(folder.file("wide.svg"));
    // savePicture reports success with an empty message.
    ASSERT_EQ(savePicture(surface, path), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();

    QXmlStreamReader xml(text);
    std::vector<std::vector<QPointF>> polylines;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("text")) texts << xml.readElementText();
        if (xml.name() != QLatin1String("polyline")) continue;
        polylines.emplace_back();
        // Each point in the points attribute is an "x,y" pair, and pairs are separated by spaces.
        for (const auto& pair : xml.attributes().value("points").toString().split(' ', Qt::SkipEmptyParts))
            polylines.back().emplace_back(pair.section(',', 0, 0).toDouble(), pair.section(',', 1, 1).toDouble());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(QSvgRenderer(text).isValid());

    // Each polyline in the file must be one of lineRuns' paintable runs, in the same order and
    // with the same number of points.
    const auto runs = lineRuns(surface.lines(), paintable);
    ASSERT_EQ(polylines.size(), runs.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
        ASSERT_EQ(polylines[r].size(), runs[r].points.size());
        for (std::size_t i = 0; i < runs[r].points.size(); ++i) {
            // To a hundredth of a pixel: within a sixth of a twip.
            EXPECT_NEAR(polylines[r][i].x() * TwipsPerPixel, runs[r].points[i].x, 0.08);
            EXPECT_NEAR(polylines[r][i].y() * TwipsPerPixel, runs[r].points[i].y, 0.08);
        }
    }
    EXPECT_TRUE(texts.contains("a <b> & \"c\""));
    EXPECT_TRUE(texts.contains("Bending Moment Diagram"));
    // All five "-12.5 kNm" values are written, including those at 25000 and 41000 twips.
    EXPECT_EQ(texts.count("-12.5 kNm"), 5);
}

namespace {

/// The texts a picture writes, with the letters' size each takes.
struct RecordingCanvas : PictureCanvas {
    struct Written {
        QRectF box;
        std::string text;
        double pixels;
    };
    std::vector<Written> texts;
    QFont current;
    // The sum of every translate call; each text's box is moved by it, so the boxes are in the
    // coordinates of the whole sheet.
    QPointF origin;

    void translate(QPointF by) override { origin += by; }
    void pen(const QColor&, double, Qt::PenJoinStyle) override {}
    void polyline(const std::vector<LinePoint>&, double) override {}
    void line(QPointF, QPointF) override {}
    void font(const QFont& font) override { current = font; }
    // For example, ten characters at 50 pixels give a box 50 × 940 / 160 = 293.75 wide and 50 ×
    // 200 / 160 = 62.5 high.
    void text(const QColor&, QPointF topLeft, const std::string& text) override
    {
        const double pixels = current.pixelSize();
        // About 0.56 of the letters' size a character, as annotationBox takes it.
        texts.push_back({QRectF(topLeft + origin, QSizeF(pixels * (90.0 * text.size() + 40) / 160, pixels * 200 / 160)),
                         text, pixels});
    }
};

} // namespace

// A sheet's figure of a frame drawn small keeps its values readable: letters
// of at least 6 points on the paper, and no two values over one another
// (some are left out).
TEST(SheetFigures, ValuesAreSixPointsAtLeastAndNeverOverlap)
{
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session(t.store, dialogs);
    session.startRun(0);
    // The frame is calculated first; draw needs a calculated job.
    session.calculateJob(test::generateThreeStoreysTwoBays(t.store), "");
    ASSERT_TRUE(session.calculated());
    session.draw({3, 1, session.job().NM, 1});
    const DrawingSurface& surface = session.drawing();
    // At 600 dots per inch there are about 23.62 dots to a millimetre and 8.33 dots to a point.
    const double dotsPerMm = 600 / 25.4, point = 600.0 / 72;
    for (const double widthMm : {170.0, 60.0}) {
        // The figure's box is 0.6 as high as it is wide; at 170 mm it is about 4015.7 by 2409.4
        // dots.
        const QRectF box(0, 0, widthMm * dotsPerMm, widthMm * 0.6 * dotsPerMm);
        const FittedPicture fitted = fitPicture(surface, box, true, 1.0, dotsPerMm);
        RecordingCanvas canvas;
        // The fitted origin is applied before drawing, so it is added to every recorded box.
        canvas.translate(fitted.origin);
        drawPicture(canvas, surface, fitted.scale, PictureLabels::Placed, true, fittedLetters(fitted, dotsPerMm), true,
                    fittedLimits(fitted));
        ASSERT_GE(canvas.texts.size(), 5U) << widthMm;
        if (widthMm < 100) {
            // At 60 mm there is not room for every value, so fewer texts than annotations must be
            // written.
            EXPECT_LT(canvas.texts.size(), surface.annotations().size()) << "some are left out";
        }
        for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
            // Six points is 50 dots; the 0.99 allows a letter size rounded down to 49.5.
            EXPECT_GE(canvas.texts[i].pixels, 6 * point * 0.99) << canvas.texts[i].text;
            // Every pair is compared once, using the estimated boxes that RecordingCanvas
            // recorded.
            for (std::size_t k = i + 1; k < canvas.texts.size(); ++k)
                EXPECT_FALSE(canvas.texts[i].box.intersects(canvas.texts[k].box))
                    << widthMm << " mm: " << canvas.texts[i].text << " and " << canvas.texts[k].text;
        }
    }
}
