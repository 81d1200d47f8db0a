// Bending-moment and shear-force diagrams: 100 mm segments along the member,
// ordinates at 6 twips per kNm or kN times the magnification.
#include "DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;
using namespace kestro::test;

TEST(ForceDiagramDrawing, SegmentsOfWholeAndPartStations)
{
    const struct {
        float metres;
        int plot;
        long members, ordinates;
        double lastMemberEnd;   // x of the last member segment's end
        double lastOrdinateEnd; // x of the last ordinate segment's end
    } cases[] = {
        {5.0f, 3, 51, 50, 2000 + 5100, 2000 + 5000}, // up to 100 mm past the right joint
        {5.0f, 4, 50, 50, 2000 + 5000, 2000 + 5000},
        {5.05f, 3, 51, 51, 2000 + 5100, 2000 + 5100}, // the last ordinate runs to station 5100
        {5.05f, 4, 51, 51, 2000 + 5100, 2000 + 5100},
    };
    for (const auto& c : cases) {
        Drawing d(singleMember(c.metres, 0));
        d.draw(c.plot, 1, 1);
        EXPECT_EQ(d.count(colors::Black), c.members) << c.metres << " plot " << c.plot;
        EXPECT_EQ(d.count(colors::LightBlue), c.ordinates) << c.metres << " plot " << c.plot;
        double memberEnd = 0, ordinateEnd = 0;
        for (const auto& l : d.surface.lines()) (l.color == colors::Black ? memberEnd : ordinateEnd) = l.x2;
        EXPECT_NEAR(memberEnd, c.lastMemberEnd, 1e-3) << c.metres << " plot " << c.plot;
        EXPECT_NEAR(ordinateEnd, c.lastOrdinateEnd, 1e-3) << c.metres << " plot " << c.plot;
    }
}

TEST(ForceDiagramDrawing, ColumnShearPlotsToTheRightAndBeamShearBelow)
{
    for (const bool column : {true, false}) {
        Drawing d(column ? singleMember(0, 3) : singleMember(3, 0));
        for (long x = 0; x <= 3100; x += 100) d.job->results().StationShear.set(1, x, 10);
        d.draw(4, 1, 1);
        const DrawnLine& member = d.surface.lines()[0];
        const DrawnLine& shear = d.surface.lines()[1];
        ASSERT_EQ(shear.color, colors::LightBlue);
        if (column) {
            EXPECT_NEAR(shear.x1 - member.x1, 60, 1e-9);
            EXPECT_NEAR(shear.y1, member.y1, 1e-9);
        } else {
            EXPECT_NEAR(shear.y1 - member.y1, 60, 1e-9);
        }
    }
}

TEST(ForceDiagramDrawing, StationsDrawnAsStoredAtTheMagnification)
{
    // The drawing reads the model and leaves it as it was.
    Drawing d(singleMember(2, 0));
    d.job->results().StationMoment.set(1, 1000, 50);
    d.draw(3, 1, 1, 2);
    EXPECT_EQ(d.job->results().StationMoment(1, 1000), 50);
    int offTheMember = 0;
    for (const auto& l : d.surface.lines())
        if (l.color == colors::LightBlue && l.y1 != 5000) ++offTheMember;
    EXPECT_GT(offTheMember, 0);

    // The shear diagram draws the stored values as they are: 6 twips per kN at 1, times 2.
    Drawing shear(singleMember(2, 0));
    shear.job->results().StationShear.set(1, 1000, -50);
    shear.draw(4, 1, 1, 2);
    const DrawnLine& at1000 = shear.surface.lines()[2 * 10 + 1];
    EXPECT_DOUBLE_EQ(at1000.x1, 2000 + 1000 * 2);
    EXPECT_DOUBLE_EQ(at1000.y1, 5000 - 600);
}

TEST(ForceDiagramDrawing, JointLabelsOfTheFirstTwoMembers)
{
    for (const int plot : {3, 4}) {
        Drawing d(buildFrame({jointAt(0, 0), jointAt(4, 0), jointAt(9, 0)}, {{1, 2}, {2, 3}}));
        d.surface.setLabelText("Label2", "kept");
        d.draw(plot, 1, 2);
        EXPECT_EQ(*d.surface.label("Label2")->top, 5200);
        EXPECT_EQ(d.surface.labelText("Label2"), "kept"); // moved, not written
        EXPECT_EQ(*d.surface.label("Label3")->left, 6000);
        EXPECT_EQ(d.surface.labelText("Label4"), "j3");
        EXPECT_EQ(*d.surface.label("Label4")->left, 11000);
        EXPECT_EQ(*d.surface.label("Label4")->top, plot == 3 ? 5200 : 5000);

        Drawing one(buildFrame({jointAt(0, 0), jointAt(4, 0), jointAt(9, 0)}, {{1, 2}, {2, 3}}));
        one.draw(plot, 2, 2);
        EXPECT_EQ(one.surface.label("Label4"), nullptr);
    }
}
