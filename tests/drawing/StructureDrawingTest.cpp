// Structure and loads drawings, the window's title and mapping, the label
// buttons, the unit samples and the drawing's failure rule.
#include "DrawingTestSupport.h"

#include "drawing/LabelButtons.h"
#include "drawing/UnitSamples.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;
using namespace kestro::test;

namespace {

// True when tail is no longer than text and matches its last characters.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(StructureDrawing, TitleStatesTheScaleAndTheMemberRange)
{
    // The length scale is 40 over the magnification: 0.5 gives 1:80, 1 gives 1:40, 2 gives 1:20
    // and 3 gives 1:13.33333. Only plot 1's title carries the line about discrepancies, and each
    // title ends with the member range.
    const struct {
        int plot;
        float scale;
        const char* title;
    } cases[] = {
        {1, 0.5f,
         "Test frame\nin case of approx. discrepancy between graphics and numerical results,use the latter\n"
         "Structure Diagram;length scale =1:80; moment distribution\nStart member=1 ; End Member=1"},
        {2, 3.0f, "Test frame\nStructure and Loads Diagram ;length scale =1:13.33333; moment distribution\nStart member=1 ; End Member=1"},
        {3, 1.0f, "Test frame\nBending Moment Diagram length scale=1:40 (drawn on the tension side; values are magnitudes); moment distribution\nStart member=1 ; End Member=1"},
        {4, 2.0f, "Test frame\nShear Force Diagram length scale= 1: 20; moment distribution\nStart member=1 ; End Member=1"},
    };
    for (const auto& c : cases) {
        Drawing d(singleMember(5, 0));
        d.draw(c.plot, 1, 1, c.scale);
        EXPECT_EQ(d.title(), c.title) << c.plot;
        // Only the moment and shear plots (3 and 4) widen the surface.
        EXPECT_EQ(d.surface.widened(), c.plot >= 3) << c.plot;
        EXPECT_TRUE(d.surface.visible());
        EXPECT_TRUE(d.dialogs.messages.empty());
    }
}

TEST(StructureDrawing, InclinedMemberIsDrawnInFullWithItsRightSupport)
{
    // 3 m across and 4.5 m up: 5408.3 mm, not a whole number of millimetres.
    Drawing d(buildFrame({fixedSupportAt(0, 0), fixedSupportAt(3, 4.5f)}, {{1, 2}}));
    d.draw(2, 1, 1);
    // The member line is first, then the two support lines at each end.
    ASSERT_EQ(d.surface.lines().size(), 5u); // member, two support lines at each end
    const DrawnLine& member = d.surface.lines()[0];
    EXPECT_EQ(member.color, colors::Black);
    // Joint 1 maps to (2000, 5000), and y grows downward at about 1000 twips per metre: 3 m across
    // gives x near 5000, and 4.5 m up gives y near 5000 - 4500 = 500.
    EXPECT_DOUBLE_EQ(member.x1, 2000);
    EXPECT_DOUBLE_EQ(member.y1, 5000);
    EXPECT_NEAR(member.x2, 5000, 3); // the slope goes through 22/7 both ways
    EXPECT_NEAR(member.y2, 500, 3);
    const DrawnLine& rightVertical = d.surface.lines()[4];
    EXPECT_EQ(rightVertical.color, colors::Magenta);
    EXPECT_DOUBLE_EQ(rightVertical.x2, member.x2);
    EXPECT_DOUBLE_EQ(rightVertical.y2, member.y2);
    // The right support's vertical runs from 300 below the member's end up to that end.
    EXPECT_DOUBLE_EQ(rightVertical.y1, member.y2 + 300);
}

TEST(StructureDrawing, UniformLoadAboveBeamsAndLeftOfColumns)
{
    // With w = 10, a beam's load line runs at y 4900, 100 above the member at 5000. A column's
    // load line runs 100 to the left of the member.
    for (const bool column : {false, true}) {
        Drawing d(column ? singleMember(0, 4, 10) : singleMember(5, 0, 10));
        d.draw(2, 1, 1);
        ASSERT_EQ(d.count(colors::LightBlue), 1) << column;
        const DrawnLine& load = d.surface.lines()[1];
        const DrawnLine& member = d.surface.lines()[0];
        if (column) {
            EXPECT_DOUBLE_EQ(load.x1, member.x1 - 100);
            EXPECT_DOUBLE_EQ(load.y2, member.y2);
        } else {
            EXPECT_DOUBLE_EQ(load.y1, 4900);
            EXPECT_DOUBLE_EQ(load.x2, member.x2);
        }
    }
    // Type 1 draws the members only.
    Drawing structure(singleMember(5, 0, 10));
    // Plot 1 ignores the load, so only the member's line is drawn.
    structure.draw(1, 1, 1);
    EXPECT_EQ(structure.surface.lines().size(), 1u);
}

TEST(StructureDrawing, PointLoadsWithinTheMemberOnly)
{
    Drawing d(singleMember(5, 0));
    FrameJob& job = *d.job;
    const struct {
        int direction;
        float at;
    } loads[] = {{1, 2000}, {2, 5000}, {1, 5001}, {3, 1000}, {1, -1}};
    for (int p = 0; p < 5; ++p) {
        job.DLP.set(1, p + 1, static_cast<std::int16_t>(loads[p].direction));
        job.C50.set(1, p + 1, loads[p].at);
    }
    // NP is set to 5, so all five loads are read.
    job.NP.set(1, 5);
    d.draw(2, 1, 1, 2);
    ASSERT_EQ(d.surface.lines().size(), 3u);
    const DrawnLine& vertical = d.surface.lines()[1];
    // The vertical stands at 2000 + 2000 mm · 2 = 6000 for the horizontal member and rises 600 at
    // magnification 2.
    EXPECT_DOUBLE_EQ(vertical.x1, 2000 + 2000 * 2 * std::cos(0.0));
    EXPECT_DOUBLE_EQ(vertical.x2, vertical.x1);
    EXPECT_DOUBLE_EQ(vertical.y2, 5000 - 600);
    const DrawnLine& horizontal = d.surface.lines()[2];
    // The horizontal load starts at 2000 + 5000 · 2 = 12000 and reaches 600 to the left, along the
    // member's line.
    EXPECT_NEAR(horizontal.x1, 12000, 1e-6);
    EXPECT_NEAR(horizontal.x2, 12000 - 600, 1e-6);
    EXPECT_DOUBLE_EQ(horizontal.y2, 5000);
}

TEST(StructureDrawing, SupportRestraintsPinnedAndRoller)
{
    const struct {
        float rh, rv;
        long grey, magenta;
    } cases[] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}};
    for (const auto& c : cases) {
        Drawing d(buildFrame({{0, 0, 1, c.rh, c.rv}, jointAt(5, 0)}, {{1, 2}}));
        d.draw(2, 1, 1);
        EXPECT_EQ(d.count(colors::LightGrey), c.grey) << c.rh << c.rv;
        EXPECT_EQ(d.count(colors::Magenta), c.magenta) << c.rh << c.rv;
        for (const auto& l : d.surface.lines())
            if (l.color == colors::LightGrey) {
                // Each grey line stands at x 1700, 300 left of the joint at 2000.
                EXPECT_EQ(l.x1, 1700);
            }
    }
}

TEST(StructureDrawing, JointsAreMappedFromTheFirstMembersLeftJoint)
{
    // Member 2 starts at joint 2: it is the origin when the range starts there.
    Drawing d(buildFrame({jointAt(1, 1), jointAt(4, 1), jointAt(4, 5)}, {{1, 2}, {2, 3}}));
    // The range starts at member 2, so its left joint, joint 2, becomes the reference joint drawn
    // at (2000, 5000). Joint 3, 4 m up, lands near y 1000, and joint 1, 3 m to the left, maps to x
    // 2000 - 3000 = -1000.
    d.draw(1, 2, 2, 1);
    ASSERT_EQ(d.state.ReferenceJoint, 2);
    const DrawnLine& column = d.surface.lines()[0];
    EXPECT_DOUBLE_EQ(column.x1, 2000);
    EXPECT_DOUBLE_EQ(column.y1, 5000);
    EXPECT_NEAR(column.y2, 1000, 2);
    EXPECT_EQ(toScreen(*d.job, d.state, 1, 1)->x, -1000);
}

TEST(StructureDrawing, DrawingsOverlayUntilTheWindowIsClosed)
{
    Drawing d(buildFrame({jointAt(0, 0), jointAt(5, 0), jointAt(5, 3)}, {{1, 2}, {2, 3}}));
    d.draw(1, 1, 2);
    // Drawing twice adds two more lines at the same places, making four.
    d.draw(1, 1, 2);
    EXPECT_EQ(d.surface.lines().size(), 4u);
    EXPECT_EQ(d.surface.lines()[0].x2, d.surface.lines()[2].x2);
    // Closing clears the lines and labels and hides the window, so the next drawing starts from
    // nothing.
    d.surface.close();
    EXPECT_TRUE(d.surface.lines().empty());
    EXPECT_TRUE(d.surface.labels().empty());
    EXPECT_FALSE(d.surface.visible());
    d.draw(1, 2, 2);
    EXPECT_EQ(d.surface.lines().size(), 1u);
}

TEST(StructureDrawing, MissingFirstMemberAsksOnceForTheOriginAndOncePerMember)
{
    const std::string question =
        "ERROR ENCOUNTERED.Do you want to try again?\n\nClick Yes to retry, No to continue or Cancel to stop this "
        "command.";
    {
        Drawing d(singleMember(5, 0));
        // In a one-member job, member 5 fails the origin step. Yes retries it, it fails again and
        // No goes on; then members 5 and 6 ask once each, three questions in all. Nothing is
        // drawn, yet the title still states the range.
        d.dialogs.buttons = {Answer::Yes, Answer::No};
        d.draw(2, 5, 6);
        // The origin step, tried twice after Yes, then members 5 and 6.
        ASSERT_EQ(d.dialogs.messages.size(), 3u);
        for (const auto& m : d.dialogs.messages) EXPECT_EQ(m, question);
        EXPECT_NE(d.dialogs.report().text().find("ENCOUNTERED ERROR  9  Subscript out of range"), std::string::npos);
        EXPECT_TRUE(d.surface.lines().empty());
        EXPECT_TRUE(endsWith(d.title(), "\nStart member=5 ; End Member=6"));
    }
    {
        Drawing d(singleMember(5, 0));
        // Cancel at the first failure ends the program by throwing EndProgram.
        d.dialogs.buttons = {Answer::Cancel};
        EXPECT_THROW(d.draw(1, 9, 9), EndProgram);
    }
    {
        // A member of the range beyond the job: its own box, the members before it drawn.
        Drawing d(buildFrame({jointAt(0, 0), jointAt(5, 0), jointAt(5, 3)}, {{1, 2}, {2, 3}}));
        // Member 3 lies beyond the two-member job, so it asks once, after members 1 and 2 are
        // drawn.
        d.draw(1, 1, 3);
        EXPECT_EQ(d.dialogs.messages.size(), 1u);
        EXPECT_EQ(d.surface.lines().size(), 2u);
    }
}

TEST(StructureDrawing, RetriedMemberIsDrawnOnceAndASecondFailureGoesOn)
{
    // Station 30100 lies beyond the station arrays: the member fails part way.
    Drawing d(singleMember(30.05f, 0));
    // Stations run every 100 mm, so a 30.05 m member reaches station 30100 and fails there. Yes
    // redraws the member from the start, and the second failure goes on without another question.
    d.dialogs.buttons = {Answer::Yes};
    d.draw(4, 1, 1);
    EXPECT_EQ(d.dialogs.messages.size(), 1u);
    // The second try starts afresh: each segment once, up to the failing station.
    EXPECT_EQ(d.count(colors::Black), 301); // t = 0 .. 30000
    EXPECT_EQ(d.count(colors::LightBlue), 300);
}

TEST(StructureDrawing, ZeroMagnificationFailsTheTitleOnly)
{
    // Magnification 0 fails only the title: one message, the member still drawn, and a title of
    // just the member-range line.
    Drawing d(singleMember(5, 0));
    d.draw(1, 1, 1, 0);
    EXPECT_EQ(d.dialogs.messages.size(), 1u);
    EXPECT_EQ(d.surface.lines().size(), 1u);
    EXPECT_EQ(d.title(), "\nStart member=1 ; End Member=1");
}

TEST(DrawingQuestions, FourQuestionsAndALetterAskedAgain)
{
    auto job = singleMember(5, 0);
    ScriptedDialogs dialogs;
    // Six questions in order: plot type (answered "x", then "2"), start member, end member
    // (answered "1 1", then "1") and magnification. The two rejected answers bring the two
    // messages.
    dialogs.answers = {"x", "2", "1", "1 1", "1", "0.5"};
    const DrawingRequest request = askDrawingRequest(*job, dialogs);
    EXPECT_EQ(request.plotType, 2);
    EXPECT_EQ(request.firstMember, 1);
    EXPECT_EQ(request.lastMember, 1);
    EXPECT_FLOAT_EQ(request.scale, 0.5f);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], "You have input a letter or a space where a number is required.");
    ASSERT_EQ(dialogs.asked.size(), 6u);
    EXPECT_EQ(dialogs.asked[0].prompt,
              "input plottype,l if structure only,2 if structure and loads,3 if moments,4 if shear forces\n"
              "5 for design detail drawing  ,6 for bar schedules,r.c, 7 for the deflected shape, 8 for the buckled shape "
              "(1 to 8)");
    EXPECT_EQ(dialogs.asked[2].prompt, "INPUT START MEMBER");
    EXPECT_EQ(dialogs.asked[5].prompt, " INPUT MAGNIFICATION,2,OR3,OR5,OR 0.5,OR0.3 OR0.1 ");

    // Without the plot-type question the given type stays.
    ScriptedDialogs form;
    // Without the plot-type question, only the start member, end member and magnification are
    // asked.
    form.answers = {"2", "3", "2"};
    const DrawingRequest fromForm = askDrawingRequest(*job, form, /*askPlotType=*/false, 2);
    EXPECT_EQ(fromForm.plotType, 2);
    EXPECT_EQ(fromForm.firstMember, 2);
    EXPECT_EQ(form.asked.size(), 3u);
}

TEST(DrawingQuestions, TypesAndMagnificationsThatDrawNothingAreAskedAgainAndDefaultsDrawAll)
{
    auto job = buildFrame({fixedSupportAt(0, 0), jointAt(4, 0), fixedSupportAt(8, 0)}, {{1, 2}, {2, 3}});
    ScriptedDialogs dialogs;
    // Plot type 9 lies outside 1 to 8 and is asked again. Magnifications 0 and -1 are each
    // rejected. Once the answers run out, the magnification takes its default of 1.
    dialogs.answers = {"9", "3", "1", "2", "0", "-1"}; // then the defaults
    const DrawingRequest request = askDrawingRequest(*job, dialogs);
    EXPECT_EQ(request.plotType, 3);
    EXPECT_FLOAT_EQ(request.scale, 1) << "the default magnification";
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0].rfind("The plot type is 1 to 8:", 0), 0u);
    EXPECT_EQ(dialogs.messages[1].rfind("The magnification must be a number above 0", 0), 0u);

    ScriptedDialogs defaults;
    // With no answers at all, the request is plot 1 over members 1 to NM at magnification 1, with
    // no message.
    const DrawingRequest all = askDrawingRequest(*job, defaults);
    EXPECT_EQ(all.plotType, 1);
    EXPECT_EQ(all.firstMember, 1);
    EXPECT_EQ(all.lastMember, 2) << "every member";
    EXPECT_FLOAT_EQ(all.scale, 1);
    EXPECT_TRUE(defaults.messages.empty());
}

TEST(JointSurvey, CountsMembersInMemberOrder)
{
    auto job = buildFrame({jointAt(0, 0), jointAt(0, 4), jointAt(6, 4), jointAt(6, 0)}, {{1, 2}, {2, 3}, {4, 3}});
    DrawingState state;
    surveyJointMembers(*job, state);
    // Slot 0 is unused. Joint 1 lies on member 1 only, joints 2 and 3 on two members each, and
    // joint 4 on member 3; first and second members follow member order.
    EXPECT_EQ(state.JointMemberCount, (std::vector<int>{0, 1, 2, 2, 1}));
    EXPECT_EQ(state.FirstMemberAtJoint, (std::vector<int>{0, 1, 1, 2, 3}));
    EXPECT_EQ(state.SecondMemberAtJoint, (std::vector<int>{0, 0, 2, 3, 0}));
}

TEST(LabelButtons, CountersRunForTheWholeProgram)
{
    Drawing d(buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0)},
                         {{1, 2}, {2, 3}, {4, 3}}));
    FrameJob& job = *d.job;
    job.NSUPP = 2;
    job.SUPX.set(1, 0);
    job.SUPY.set(1, 0);
    job.SUPX.set(2, 6);
    job.SUPY.set(2, 0);
    d.draw(1, 1, 3);

    // The joint counter starts at 1, so the first press labels joint 2. Joint 2 is at (0, 4) and
    // is placed at left 2000, top about 5000 - 4000 = 1000.
    labelNextJoint(job, d.surface, d.state); // first press: joint 2
    EXPECT_EQ(d.surface.labelText("Label41"), "J=2");
    EXPECT_EQ(*d.surface.label("Label41")->left, 2000);
    EXPECT_NEAR(*d.surface.label("Label41")->top, 1000, 2);
    labelNextJoint(job, d.surface, d.state);
    labelNextJoint(job, d.surface, d.state);
    EXPECT_EQ(d.surface.labelText("Label41"), "J=4");
    // After NJ, joint 4, the next press wraps to 1; the previous press at 1 stays at 1.
    labelNextJoint(job, d.surface, d.state); // NJ: back to 1
    EXPECT_EQ(d.surface.labelText("Label41"), "J=1");
    labelPreviousJoint(job, d.surface, d.state); // 1 stays 1
    EXPECT_EQ(d.surface.labelText("Label41"), "J=1");

    labelPreviousMember(job, d.surface, d.state); // 0 becomes 1
    EXPECT_EQ(d.surface.labelText("Label40"), "M=1");
    // Member 1 runs from (0, 0) to (0, 4); its label's top is near its middle height, 5000 - 2000
    // = 3000.
    EXPECT_NEAR(*d.surface.label("Label40")->top, 3000, 2);
    labelNextMember(job, d.surface, d.state);
    EXPECT_EQ(d.surface.labelText("Label40"), "M=2");

    labelNextSupport(job, d.surface, d.state); // two supports: the second
    EXPECT_EQ(d.surface.labelText("Label16"), "F=2");
    // Support 2, at x 6 m, is labelled 400 to the right of its mapped x, 2000 + 6000.
    EXPECT_NEAR(*d.surface.label("Label16")->left, 2000 + 6000 + 400, 1e-3);
    labelNextSupport(job, d.surface, d.state);
    EXPECT_EQ(d.surface.labelText("Label16"), "F=1");

    // A later drawing keeps the counters.
    d.draw(2, 1, 1);
    labelNextJoint(job, d.surface, d.state);
    EXPECT_EQ(d.surface.labelText("Label41"), "J=2");
    EXPECT_EQ(d.state.MemberLabelIndex, 2);
}

TEST(UnitSamples, ThreeUnitsInMagentaWithTheirCaptions)
{
    auto job = singleMember(5, 0);
    job->Description = "Last job";
    DrawingSurface surface;
    DrawingState state;
    state.drawn.scale = 3;
    drawUnitSamples(*job, surface, state);
    // The samples draw at magnification 1 whatever was set before, hence the 1:40 in the title.
    EXPECT_EQ(state.drawn.scale, 1);
    EXPECT_EQ(surface.labelText("Label1"),
              "Last job\nin case of approx. discrepancy between graphics and numerical results,use the latter\n"
              "Repeated  unit Diagram;length scale =1:40");
    ASSERT_EQ(surface.lines().size(), 13u);
    for (const auto& l : surface.lines()) EXPECT_EQ(l.color, colors::Magenta);
    // The two-bay unit: lines 5..9, its right column at u = 5.
    const DrawnLine& right = surface.lines()[8];
    EXPECT_EQ(right.x1, 7000);
    EXPECT_EQ(right.y1, 5000);
    EXPECT_EQ(right.x2, 7000);
    EXPECT_EQ(right.y2, 4000);
    const struct {
        const char* name;
        double left, top;
        const char* text;
    } captions[] = {{"Label2", 2000, 5050, " vertical\nunit(braced)"},
                    {"Label3", 5000, 5050, " vertical unit\n 2bay portal"},
                    {"Label4", 2000, 2050, "horizontal\nunit(braced)"}};
    for (const auto& c : captions) {
        const PlacedLabel* label = surface.label(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(*label->left, c.left);
        EXPECT_EQ(*label->top, c.top);
        EXPECT_EQ(*label->text, c.text);
    }
    drawUnitSamples(*job, surface, state);
    EXPECT_EQ(surface.lines().size(), 26u);
    EXPECT_EQ(surface.lines()[21].x1, surface.lines()[8].x1);
}

TEST(StructureDrawing, AbsurdFramesAndRequestsEndWithoutHarm)
{
    // Lengths and joints no drawing can use, and magnifications far out.
    const auto frame = [](int kind) {
        // Kind 1 is a huge length, kind 2 a negative length, kind 3 joints 0 and 7 in a two-joint
        // frame, and kind 4 a NaN length and NaN AMS.
        auto job = singleMember(5, 0, 10);
        if (kind == 1) job->LENMM.set(1, 1e30f);
        if (kind == 2) job->LENMM.set(1, -4000);
        if (kind == 3) {
            job->LJ.set(1, 0);
            job->RJ.set(1, 7);
        }
        if (kind == 4) {
            job->LENMM.set(1, std::nanf(""));
            job->AMS.set(1, std::nanf(""));
        }
        return job;
    };
    const struct {
        int first, last;
        float scale;
    } requests[] = {{1, 1, 1}, {1, 1, 3e38f}, {1, 1, -2}, {1, 1, 1e-30f}, {-3, 2, 1}, {0, 0, 1}, {1, 300, 1}};
    for (int kind = 0; kind <= 4; ++kind)
        for (const auto& r : requests)
            for (int plot = 0; plot <= 7; ++plot) {
                Drawing d(frame(kind));
                d.draw(plot, r.first, r.last, r.scale);
                // Every plot but 6 ends its title with the last member the state records. Every
                // line drawn, whatever the frame, plot, range or magnification, must have finite
                // ends.
                if (plot != 6) {
                    EXPECT_TRUE(endsWith(d.title(), " ; End Member=" + std::to_string(d.state.drawn.lastMember)))
                        << "frame " << kind << " plot " << plot;
                }
                for (const auto& l : d.surface.lines())
                    EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2));
            }
}
