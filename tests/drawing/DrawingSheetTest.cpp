// A drawing on a sheet without the paper: the usual scales, the title block,
// and the drawings of the whole frame a calculation sheet shows.
#include "DrawingTestSupport.h"

#include "drawing/DrawingSheet.h"
#include "drawing/FrameDrawings.h"
#include "session/ProgramSession.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace kestro;
using namespace kestro::test;

// An exact ratio rounds up to the next usual one, so 1.5 gives 2, 2.2 gives 5, 10.5 gives 20 and
// 201 gives 250, while an exact match such as 10 or 1000 stays as it is. Below 1, zero, negative,
// NaN, infinite or as large as 2e7, there is no usual scale.
TEST(DrawingSheet, TheScaleIsTheNextUsualRatioOrNone)
{
    const struct {
        double exact;
        std::optional<long> ratio;
    } cases[] = {
        {1, 1},       {1.5, 2},      {2.2, 5},       {10, 10},         {10.5, 20},
        {21, 25},     {26, 50},      {51, 100},      {120, 200},       {201, 250},
        {999, 1000},  {0.5, {}},     {0, {}},        {-3, {}},         {2e7, {}},
        {std::numeric_limits<double>::quiet_NaN(), {}}, {std::numeric_limits<double>::infinity(), {}},
    };
    // The exact value is streamed after each check so that a failing row names its input.
    for (const auto& c : cases) EXPECT_EQ(usualScale(c.exact), c.ratio) << c.exact;
    EXPECT_EQ(scaleWords(50), "1:50");
    // With no ratio, the words replace the 1:N form.
    EXPECT_EQ(scaleWords(std::nullopt), "not to scale");
}

namespace {

using PortalSheet = CalculatedPortal;

// Returns the text of the first cell with this caption, or "(none)" when no cell has it.
std::string cellText(const std::vector<TitleCell>& cells, const std::string& caption)
{
    for (const auto& c : cells)
        if (c.caption == caption) return c.text;
    return "(none)";
}

} // namespace

// Plots 3 and 2 drawn at magnification 0.5 give 0.5 twips per mm. The bar schedule (plot 6) is
// drawn at the same magnification yet has no drawn scale, so it gives 0.
TEST_F(PortalSheet, TheTitleBlockNamesJobDrawingScaleDateAndPage)
{
    const struct {
        int plot;
        std::string drawing;
        double twipsPerMm;
    } cases[] = {
        {3, "Bending moments, members 1 to 3; moment distribution", 0.5},
        {2, "Structure and loads, members 1 to 3; moment distribution", 0.5},
        {6, "Bar schedule; moment distribution", 0},
    };
    for (const auto& c : cases) {
        // Every row draws members 1 to 3 at 0.5 on the same session window.
        session.draw({c.plot, 1, 3, 0.5f});
        // The date is taken as given, so the Date cell repeats it unchanged.
        const DrawingSheetTitle title = drawingSheetTitle(session.job(), session.drawingState(), session.drawing(), "2026-12-13");
        EXPECT_EQ(title.drawing, c.drawing);
        EXPECT_EQ(title.twipsPerMm, c.twipsPerMm) << c.drawing;
        // The scale words and the page numbers come from the caller, which here gives page 1 of 1.
        const auto cells = titleBlockCells(title, "1:50", 1, 1);
        EXPECT_EQ(title.jobName, session.job().Description);
        // The Job cell is the job code 217, two spaces, then the description.
        EXPECT_EQ(cellText(cells, "Job"), "217  " + session.job().Description);
        EXPECT_EQ(cellText(cells, "Program").rfind("KESTRO-7QX ", 0), 0u);
        EXPECT_EQ(cellText(cells, "Scale"), "1:50");
        EXPECT_EQ(cellText(cells, "Date"), "2026-12-13");
        EXPECT_EQ(cellText(cells, "Page"), "1 of 1");
        // The cells' shares split the block among them, so together they must come to 1.
        double shares = 0;
        for (const auto& cell : cells) shares += cell.share;
        EXPECT_NEAR(shares, 1, 1e-9);
    }
    // The samples over the same window belong to no job and have no one scale.
    session.showUnitSamples();
    const DrawingSheetTitle samples = drawingSheetTitle(session.job(), session.drawingState(), session.drawing(), "2026-12-13");
    EXPECT_EQ(samples.drawing, "Repeated-unit samples");
    EXPECT_EQ(samples.jobCode, "");
    EXPECT_EQ(samples.twipsPerMm, 0);
    // Drawing a job's plot again at magnification 1 brings the scale back to 1, so the samples
    // leave nothing behind; an empty date is accepted.
    session.draw({3, 1, 3, 1});
    EXPECT_EQ(drawingSheetTitle(session.job(), session.drawingState(), session.drawing(), "").twipsPerMm, 1) << "a job's drawing again";
}

TEST_F(PortalSheet, TheFramesDrawingsAreTheDrawingsOwnOfEveryMember)
{
    // The window holds plot 5 of member 2 first, so the check below shows that frameDrawings does
    // not change the session's drawing state.
    session.draw({5, 2, 2, 0.25f});
    const auto drawings = frameDrawings(session.job());
    EXPECT_EQ(session.drawingState().drawn.plotType, 5) << "the window's drawing is left as it was";
    // One drawing each for plots 2, 3 and 4, keyed by plot.
    ASSERT_EQ(drawings.size(), 3u);
    for (const int plot : {2, 3, 4}) {
        // The window is cleared before each redraw, so the redrawn lines match the built ones
        // index for index.
        session.drawing().close();
        session.draw({plot, 1, 3, 1});
        const DrawingSurface& drawn = drawings.at(plot);
        ASSERT_EQ(drawn.lines().size(), session.drawing().lines().size()) << plot;
        for (std::size_t i = 0; i < drawn.lines().size(); ++i) {
            EXPECT_EQ(drawn.lines()[i].x1, session.drawing().lines()[i].x1);
            EXPECT_EQ(drawn.lines()[i].y2, session.drawing().lines()[i].y2);
        }
        std::set<int> members;
        for (const auto& a : drawn.annotations()) members.insert(a.member);
        // Plot 2 is left out of this check; the moment and shear values name all three members.
        if (plot != 2) {
            EXPECT_EQ(members, (std::set<int>{1, 2, 3})) << plot;
        }
        EXPECT_EQ(drawn.annotations().size(), session.drawing().annotations().size()) << plot;
    }
}

TEST(DrawingSheet, TheExtentTakesWhatIsShown)
{
    // Label2 is placed but has no text, Label3 has two lines of text, and Label1 has text but no
    // place.
    DrawingSurface surface;
    surface.line(0, 0, 1000, 1000);
    surface.moveLabel("Label2", 50000, 0); // placed, never given a text
    surface.moveLabel("Label3", 2000, -500);
    surface.setLabelText("Label3", "ab\ncd");
    surface.setLabelText("Label1", "the title, shown above the picture");
    surface.setAnnotations({{"moment", "1.0 kNm", -3000, 200, 1, 0, {}}, {"support", "fixed", 0, 0, 0, 1, {{0, 0, 0, 4000}}}});
    // Without values or label texts, the extent runs from the line and the label corners: left 0,
    // top -500 from Label3, right 50000 from Label2, bottom 1000 from the line. With both, the
    // untexted Label2 drops out. Right is then 2200, the text's room past Label3's left at 2000;
    // left is -3000 from the moment value; bottom is 4000 from the support's mark.
    const struct {
        bool values, labelTexts;
        double left, top, right, bottom;
    } cases[] = {
        // The window's fit: the labels' corners, shown or not.
        {false, false, 0, -500, 50000, 1000},
        // A sheet: the texts' room, the values and their marks.
        {true, true, -3000, -500, 2200, 4000},
    };
    for (const auto& c : cases) {
        const DrawingExtent e = drawingExtent(surface, c.values, c.labelTexts);
        EXPECT_EQ(e.left, c.left);
        EXPECT_EQ(e.top, c.top);
        EXPECT_EQ(e.right, c.right) << c.labelTexts;
        EXPECT_EQ(e.bottom, c.bottom) << c.labelTexts;
    }
    // A surface with nothing on it gives an empty extent.
    EXPECT_TRUE(drawingExtent(DrawingSurface{}, true, true).empty());
}
