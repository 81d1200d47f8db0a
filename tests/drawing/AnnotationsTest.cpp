// The values beside the drawings of the concrete portal: numbers, loads and
// supports with their arrows and symbols, end and span moments, end shears
// and where the shear is nil.
#include "DrawingTestSupport.h"

#include "dialogs/ScriptedDialogs.h"
#include "drawing/Annotations.h"
#include "drawing/DrawingJson.h"
#include "session/ProgramSession.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace kestro;
using test::fixedSupportAt;
using test::pinnedSupportAt;
using test::rollerSupportAt;

namespace {

struct AnnotationsTest : test::CalculatedPortal {
    std::vector<std::string> texts(int plot, const char* kind = nullptr)
    {
        session.draw({plot, 1, 3, 1});
        std::vector<std::string> out;
        for (const auto& a : session.drawing().annotations())
            if (!kind || a.kind == kind) out.push_back(a.text);
        return out;
    }
};

} // namespace

TEST_F(AnnotationsTest, EachDrawingCarriesTheValuesAnEngineerReadsOffIt)
{
    const struct {
        int plot;
        const char* kind;
        std::vector<std::string> expected;
    } cases[] = {
        {1, "joint", {"J1", "J2", "J3", "J4"}},
        {1, "member", {"M1", "M2", "M3"}},
        {1, "support", {"fixed", "fixed"}},
        {2, "load", {"20.0 kN", "25.0 kN/m", "50.0 kN"}},
        {2, "support", {"fixed", "fixed"}},
        // Base, knee; knee, knee and span; knee, base: magnitudes, one value
        // where the ends of two members at a knee carry the same moment.
        {3, "moment", {"19.0 kNm", "19.1 kNm", "261.2 kNm", "38.1 kNm", "39.6 kNm"}},
        {4, "shearZero", {"V=0 at 3.05 m"}},
        {5, nullptr, {}},
    };
    for (const auto& c : cases) {
        auto got = texts(c.plot, c.kind);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected) << "plot " << c.plot << " " << (c.kind ? c.kind : "");
    }
}

TEST_F(AnnotationsTest, ValuesStandClearOfOneAnother)
{
    for (const int plot : {1, 2, 3, 4}) {
        session.draw({plot, 1, 3, 1});
        const auto& all = session.drawing().annotations();
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t k = i + 1; k < all.size(); ++k) {
                const TextBox a = annotationBox(all[i].text), b = annotationBox(all[k].text);
                const bool apart = all[i].x + a.width <= all[k].x || all[k].x + b.width <= all[i].x ||
                                   all[i].y + a.height <= all[k].y || all[k].y + b.height <= all[i].y;
                EXPECT_TRUE(apart) << "plot " << plot << ": " << all[i].text << " and " << all[k].text;
            }
    }
}

TEST_F(AnnotationsTest, AFarOffLineChangesNoPlaceThoughTheGridGivesWayToAMap)
{
    // The lines' cells are numbered from their place while they make a modest
    // grid; one line half a million metres off makes a map of them instead.
    for (const int plot : {1, 2, 3, 4}) {
        session.draw({plot, 1, 3, 1});
        std::vector<DrawnLine> lines = session.drawing().lines();
        const auto near = annotateDrawing(session.job(), session.drawingState(), lines);
        lines.push_back({5e8, 5e8, 5e8 + 100, 5e8, colors::Black});
        const auto withFar = annotateDrawing(session.job(), session.drawingState(), lines);
        ASSERT_EQ(near.size(), withFar.size()) << "plot " << plot;
        ASSERT_FALSE(near.empty());
        for (std::size_t i = 0; i < near.size(); ++i) {
            EXPECT_EQ(near[i].text, withFar[i].text) << "plot " << plot;
            EXPECT_EQ(near[i].x, withFar[i].x) << "plot " << plot << " " << near[i].text;
            EXPECT_EQ(near[i].y, withFar[i].y) << "plot " << plot << " " << near[i].text;
        }
        session.drawing().close();
    }
}

TEST_F(AnnotationsTest, EachLoadHasItsArrowheadsAndOnlyLoadsAndSupportsCarryMarks)
{
    session.draw({2, 1, 3, 1});
    const auto& lines = session.drawing().lines();
    int pointLoads = 0, uniform = 0;
    for (const auto& a : session.drawing().annotations()) {
        if (a.kind != "load") continue;
        ASSERT_FALSE(a.marks.empty()) << a.text;
        if (a.text.find("kN/m") != std::string::npos) {
            ++uniform;
            // An arrow of shaft and head about every metre of the 6 m beam.
            EXPECT_EQ(a.marks.size() % 3, 0u);
            EXPECT_GE(a.marks.size(), 3u * 6);
            // Its value clear of every load line, the point load's at midspan too.
            const TextBox box = annotationBox(a.text);
            for (const auto& l : lines)
                if (l.color == colors::LightBlue) {
                    const bool apart = std::max(l.x1, l.x2) < a.x || std::min(l.x1, l.x2) > a.x + box.width ||
                                       std::max(l.y1, l.y2) < a.y || std::min(l.y1, l.y2) > a.y + box.height;
                    EXPECT_TRUE(apart) << a.text << " over the line at x " << l.x1;
                }
            continue;
        }
        ++pointLoads;
        ASSERT_EQ(a.marks.size(), 2u) << "the head only: the line is the drawing's";
        const MarkLine& h1 = a.marks[0];
        const MarkLine& h2 = a.marks[1];
        EXPECT_EQ(h1.x1, h2.x1);
        EXPECT_EQ(h1.y1, h2.y1);
        // The tip where the load's blue line meets the member, the barbs back along that line.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const DrawnLine& l) {
            return l.color == colors::LightBlue && l.x1 == h1.x1 && l.y1 == h1.y1;
        });
        ASSERT_NE(line, lines.end()) << a.text;
        for (const MarkLine& barb : {h1, h2})
            EXPECT_GT((barb.x2 - barb.x1) * (line->x2 - line->x1) + (barb.y2 - barb.y1) * (line->y2 - line->y1), 0)
                << a.text;
    }
    EXPECT_EQ(pointLoads, 2);
    EXPECT_EQ(uniform, 1);
    // Only the values carry marks.
    session.draw({3, 1, 3, 1});
    const auto json = test::drawingJsonOf(session.drawing(), {3, 1, 3, 1, {}});
    for (const auto& a : json["annotations"]) EXPECT_FALSE(a.contains("marks")) << a.dump();
}

TEST(SupportSymbols, DrawnAsTheirReleasesMakeThem)
{
    // Fixed, pinned, roller on the beam; a roller held only sideways on the wall.
    test::Drawing d(
        test::buildFrame({fixedSupportAt(0, 0), pinnedSupportAt(5, 0), rollerSupportAt(10, 0), {10, 4, 1, 0, 1, 1}},
                         {{1, 2, 10}, {2, 3}, {3, 4}}));
    d.draw(2, 1, 3);
    std::map<int, const Annotation*> supports;
    for (const auto& a : d.surface.annotations())
        if (a.kind == "support") supports[a.joint] = &a;
    ASSERT_EQ(supports.size(), 4u);
    const struct {
        int joint;
        const char* kind;
        std::size_t marks;
        bool sideways;
    } cases[] = {
        {1, "fixed", 7, false},   // the ground and its hatching
        {2, "pinned", 10, false}, // and a triangle
        {3, "roller", 26, false}, // and two wheels
        {4, "roller", 26, true},
    };
    for (const auto& c : cases) {
        const Annotation& a = *supports.at(c.joint);
        EXPECT_EQ(a.text, c.kind) << c.joint;
        EXPECT_EQ(a.marks.size(), c.marks) << c.joint;
        const auto p = jointOnScreen(*d.job, d.state, c.joint);
        ASSERT_TRUE(p);
        double reach = 0, left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const auto& m : a.marks)
            for (const auto& [x, y] : {std::pair{m.x1, m.y1}, std::pair{m.x2, m.y2}}) {
                // Away from the frame: below the joint, or left of it on the wall.
                EXPECT_GE(c.sideways ? p->x - x : y - p->y, -1e-9) << c.joint;
                reach = std::max(reach, c.sideways ? p->x - x : y - p->y);
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        EXPECT_GT(reach, 50);
        EXPECT_LT(reach, 400);
        // Its word stands clear of the symbol.
        const TextBox box = annotationBox(a.text);
        EXPECT_TRUE(a.x >= right || a.x + box.width <= left || a.y >= bottom || a.y + box.height <= top) << c.joint;
    }
}
