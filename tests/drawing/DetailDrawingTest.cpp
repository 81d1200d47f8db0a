// Detail drawing and bar schedule: section bands with bars and links, the
// bar shapes with their anchorage legs, and the messages of the two kinds.
#include "DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;
using namespace kestro::test;

namespace {

/// A beam 400 deep over three bays, with its design texts.
std::unique_ptr<FrameJob> concreteBeams(int designOption = 1)
{
    // Five joints 5 m apart joined by four members, each given 400 as its last field.
    auto job = buildFrame({jointAt(0, 0), jointAt(5, 0), jointAt(10, 0), jointAt(15, 0), jointAt(20, 0)},
                          {{1, 2, 0, 1, 400}, {2, 3, 0, 1, 400}, {3, 4, 0, 1, 400}, {4, 5, 0, 1, 400}},
                          designOption);
    // Each member gets different bar texts at its left joint (LJ) and right joint (RJ), so a label
    // shows which end it was taken from.
    for (int m = 1; m <= 4; ++m) {
        job->results().BottomBarsText.set(m, job->LJ[m], "2Y16");
        job->results().TopBarsText.set(m, job->LJ[m], "3Y20");
        job->results().BottomBarsText.set(m, job->RJ[m], "2Y12");
        job->results().TopBarsText.set(m, job->RJ[m], "3Y25");
        job->results().SpanTopBarsText.set(m, "2Y10");
        job->results().SpanBottomBarsText.set(m, "4Y16");
        job->results().LinksText.set(m, "R8-150");
        job->SectionName.set(m, "UB " + std::to_string(m));
        job->SectionDepth.set(m, 400);
    }
    return job;
}

// at() throws when a line is missing, so a short display list fails the test instead of reading
// past the end.
const DrawnLine& line(const Drawing& d, std::size_t i) { return d.surface.lines().at(i); }

} // namespace

TEST(DetailDrawing, FacesBarsAndLinkOfA400mmBeam)
{
    Drawing d(concreteBeams());
    // Asking for member 1 alone still draws members 1 and 2, with the space-limitation message, as
    // the title's End Member=2 shows.
    d.draw(5, 1, 1);
    ASSERT_EQ(d.dialogs.messages,
              std::vector<std::string>{"only the first two requested members are drawn due to space limitation "});
    EXPECT_EQ(d.title(), "Test frame\nDetail DrawingMEMBER LENGTH SCALE=1:40DEPTH SCALE=1:20; moment distribution\n"
                         "Start member=1 ; End Member=2");
    EXPECT_TRUE(d.surface.widened());
    // Per member: two faces, two bar lines, the link.
    ASSERT_EQ(d.surface.lines().size(), 10u);
    EXPECT_NEAR(line(d, 0).y1, 5200, 1e-9); // bottom face
    EXPECT_NEAR(line(d, 1).y1, 4400, 1e-9); // top face
    // The bar lines sit 50 inside each face: 5200 − 50 and 4400 + 50.
    EXPECT_NEAR(line(d, 2).y1, 5150, 1e-9);
    EXPECT_NEAR(line(d, 3).y1, 4450, 1e-9);
    EXPECT_EQ(line(d, 2).color, colors::LightBlue);
    EXPECT_NEAR(line(d, 4).x1, 4500, 1e-9); // the link at mid-span
    EXPECT_NEAR(line(d, 4).y2, 4400, 1e-9);
    EXPECT_EQ(d.surface.labelText("Label2"), "j1(2Y16)");
    EXPECT_EQ(*d.surface.label("Label2")->top, 5400);
    EXPECT_EQ(d.surface.labelText("Label3"), "j1(3Y20)");
    EXPECT_EQ(*d.surface.label("Label3")->top, 4400 - 620);
    // At joint 2, Label4 holds member 1's right-end bottom text (2Y12). Label5 holds member 2's
    // left-end top text (3Y20) rather than member 1's 3Y25.
    EXPECT_EQ(d.surface.labelText("Label4"), "j2(2Y12)");
    EXPECT_EQ(d.surface.labelText("Label6"), "2Y10");
    EXPECT_EQ(d.surface.labelText("Label7"), "4Y16");
    EXPECT_EQ(d.surface.labelText("Label8"), "R8-150");
    EXPECT_EQ(*d.surface.label("Label8")->left, 4600);
    EXPECT_EQ(d.surface.labelText("Label5"), "j2(3Y20)");
    EXPECT_EQ(d.surface.labelText("Label11"), "R8-150");
}

TEST(DetailDrawing, MembersThreeToSevenDrawThreeAndFour)
{
    Drawing d(concreteBeams());
    d.draw(5, 3, 7);
    // A request for members 3 to 7 on a four-member job stops at member 4, and the reference joint
    // is member 3's first joint.
    EXPECT_EQ(d.state.drawn.lastMember, 4);
    EXPECT_EQ(d.surface.lines().size(), 10u);
    EXPECT_EQ(d.state.ReferenceJoint, 3);
    EXPECT_NE(d.title().find("\nStart member=3 ; End Member=4"), std::string::npos);
    // The job's last member has no second: one band, no box.
    Drawing last(concreteBeams());
    last.draw(5, 4, 4);
    // Member 4 alone gives five lines, one member's worth, and the same single message.
    EXPECT_EQ(last.surface.lines().size(), 5u);
    EXPECT_EQ(last.dialogs.messages.size(), 1u);
}

TEST(DetailDrawing, SteelSectionsBeyondScopeAndCheckedSections)
{
    // With design option 2, only faces are drawn, and the section names replace the bar texts in
    // the labels.
    Drawing steel(concreteBeams(2));
    steel.draw(5, 1, 2);
    EXPECT_EQ(steel.surface.lines().size(), 4u); // faces only
    EXPECT_EQ(steel.surface.labelText("Label2"), "UB 1");
    EXPECT_EQ(steel.surface.labelText("Label3"), "UB 2");
    EXPECT_EQ(steel.surface.labelText("Label6"), "j3");

    Drawing beyond(concreteBeams(2));
    // A job flagged beyond scope draws no lines; the title keeps only the member line.
    beyond.job->LoadsBeyondScope = 1;
    beyond.draw(5, 1, 2);
    EXPECT_EQ(beyond.dialogs.messages, std::vector<std::string>{"THE JOB IS BEYOND THE SCOPEOF THIS SOFTWARE\nREDUCE "
                                                                "FRAME SPACING TO REDUCE LOADING ON FRAME"});
    EXPECT_TRUE(beyond.surface.lines().empty());
    EXPECT_EQ(beyond.title(), "\nStart member=1 ; End Member=2");

    // Design option 3 shows the space message but draws nothing and leaves Label1 untouched.
    Drawing checked(concreteBeams(3));
    checked.draw(5, 1, 2);
    EXPECT_EQ(checked.dialogs.messages,
              std::vector<std::string>{"only the first two requested members are drawn due to space limitation "});
    EXPECT_TRUE(checked.surface.lines().empty());
    EXPECT_EQ(checked.surface.label("Label1"), nullptr);
}

TEST(BarSchedule, BeamIntoAColumnTopAnchorsDownTheColumn)
{
    // Column 1-2 (4 m), beam 2-3 (6 m), column 4-3.
    auto job = buildFrame({jointAt(0, 0), jointAt(0, 4), jointAt(6, 4), jointAt(6, 0)}, {{1, 2}, {2, 3}, {4, 3}});
    job->results().BottomBarsText.set(2, 2, "2Y16");
    job->results().TopBarsText.set(2, 2, "3Y20");
    job->results().LinksText.set(2, "R8-150");
    Drawing d(std::move(job));
    // Members 2 to 3 are asked for, but only member 2 is scheduled.
    d.draw(6, 2, 3);
    ASSERT_EQ(d.dialogs.messages,
              std::vector<std::string>{"only the first one member requested is scheduled due to space limitation"});
    EXPECT_EQ(d.title(), "Test frame\nbar schedule drg; moment distribution\nStart member=2 ; End Member=3");
    // Scale bar, row 1 and its leg, row 2 and its leg, row 3, four link sides.
    ASSERT_EQ(d.surface.lines().size(), 10u);
    const DrawnLine& leg1 = line(d, 2);
    EXPECT_NEAR(leg1.x1, 2000, 2);
    // The leg at joint 2 hangs 1000 below the row at y 5000, a quarter of the 4 m column.
    EXPECT_NEAR(leg1.y1, 5000 + 1000, 1e-3); // a quarter of the 4 m column, downwards
    EXPECT_EQ(leg1.x2, 2000);
    EXPECT_EQ(leg1.y2, 5000);
    const DrawnLine& row1 = line(d, 1);
    EXPECT_NEAR(row1.x2 - row1.x1, 1500 * std::cos(-0.11), 1e-3);
    const DrawnLine& leg2 = line(d, 4); // at joint 3, based 3000 above: down the right column
    // Joint 3's leg is likewise 1000 long, measured down from 2000.
    EXPECT_NEAR(leg2.y1, 2000 + 1000, 1e-3);
    const DrawnLine& span = line(d, 5);
    EXPECT_EQ(span.x1, 7000);
    EXPECT_NEAR(span.x2, 13000, 1e-3);
    EXPECT_EQ(line(d, 6).x2, 4000 + 250); // links of the 300 rib, 450 deep
    EXPECT_EQ(line(d, 7).y2, 4000 + 400);
    EXPECT_EQ(d.surface.labelText("Label6"), "M(2)(R8-150) ");
    EXPECT_EQ(*d.surface.label("Label6")->top, 4500);
    EXPECT_EQ(d.surface.labelText("Label5"), "1000(mm)....bars may need adjustment \n for depth change and anchorage");
    EXPECT_EQ(d.surface.labelText("Label4"), "M(2)2Y16Left.support.bot\n3Y20Left.support.top");
    EXPECT_EQ(d.surface.labelText("Label2"), "M(2)SPAN-Bottom\nSPAN-Top");
    for (const auto& l : d.surface.lines()) EXPECT_EQ(l.color, colors::Black);
}

TEST(BarSchedule, LonelyJointsSteepMembersAndOtherJobs)
{
    // A member alone at both joints: horizontal legs a quarter of its length.
    Drawing beam(singleMember(8, 0));
    // The 8 m member alone: its legs lie 2000 (a quarter of 8 m) either side of x 2000.
    beam.draw(6, 1, 1);
    EXPECT_NEAR(line(beam, 2).x1, 2000 - 2000, 1e-9);
    EXPECT_NEAR(line(beam, 4).x1, 2000 + 2000, 1e-9);

    // Exactly 45 degrees: the bars, no texts.
    Drawing sloped(singleMember(3, 3));
    sloped.job->AMSDEG.set(1, 45);
    // Both the degree and radian slope fields are set; the radian value is held as a float.
    sloped.job->AMS.set(1, static_cast<float>(45.0 / 180.0 * Pi));
    sloped.draw(6, 1, 1);
    EXPECT_EQ(sloped.surface.lines().size(), 10u);
    for (const char* name : {"Label2", "Label3", "Label4"}) {
        ASSERT_NE(sloped.surface.label(name), nullptr);
        // The labels exist because they were moved, but no text was set.
        EXPECT_FALSE(sloped.surface.label(name)->text.has_value()) << name;
    }
    // Steeper than 45: the face words.
    Drawing column(singleMember(0, 3));
    column.draw(6, 1, 1);
    EXPECT_EQ(column.surface.labelText("Label3"), "M(1)top-support-right face\ntop-support-leftface");

    // Members 4 to 9 schedule member 4 only; a steel job nothing.
    Drawing four(buildFrame({jointAt(0, 0), jointAt(5, 0), jointAt(10, 0), jointAt(15, 0), jointAt(20, 0)},
                            {{1, 2}, {2, 3}, {3, 4}, {4, 5}}));
    four.draw(6, 4, 9);
    EXPECT_EQ(four.surface.lines().size(), 10u);
    // Member 4 has no links text in this frame, so its brackets are empty.
    EXPECT_EQ(four.surface.labelText("Label6"), "M(4)() ");
    Drawing steel(singleMember(5, 0));
    // With CONCD set to 2, the schedule draws no lines, leaves Label1 unset and shows one message.
    steel.job->CONCD = 2;
    steel.draw(6, 1, 1);
    EXPECT_TRUE(steel.surface.lines().empty());
    EXPECT_EQ(steel.surface.label("Label1"), nullptr);
    EXPECT_EQ(steel.dialogs.messages.size(), 1u);
}
