/*
 * Checks the concrete design report's text against a hand-written copy for a small built job, and
 * how the member range asked through dialogs picks the members that appear. fillJob gives five
 * members sections, angles and set results through the support builders, setBarTexts places seven
 * reinforcement texts on each member, and entries turns expected lines into report text. A range
 * holding no member gives the Notes alone, and a steel job gives no text.
 */
#include "dialogs/ScriptedDialogs.h"
#include "report/ConcreteDesignReport.h"
#include "support/ConcreteJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kestro;

namespace {

// The fixed notes that close the report; three of them carry line breaks of their own, and their
// spacing is matched exactly.
const std::vector<std::string> Notes = {
    "y12=12mm diameter bar of yield strength 425 N/mm^2",
    "expected lap length=52* bar diameter",
    "concrete cube  strength=25N/mm^2 at 28 days",
    "load factor=1.6 applied by software",
    "torsional design to be done by user",
    "USER TO ADJUST DIMENSIONS AND RERUN \nTO CONFORM TO STEEL PERCENTAGE REQUIREMENT FOR THEIR CODE",
    "EXPECTED MAXIMUM NO. OF LAYERS OF BARS AT TOP OR BOTTOM=2(FOR EACH FACE)",
    "MINIMUM SPACING OF BARS TO BE 25  mm",
    "maximum  percentage of steel in concrete should be not be\n"
    "more than 5% except in laps(adjust section if this is not met)",
    "TOP MEANS LEFT SIDE IF MEMBER IS VERTICAL ",
    "BOTTOM MEANS RIGHT SIDE IF MEMBER IS VERTICAL",
    "missing member results ,if requested, are for undersize members\nresize & redesign",
};

/// The report as the entries would build it: each entry after a line break.
std::string entries(const std::vector<std::string>& lines)
{
    // An empty list gives an empty string, and any other list gives a text that opens with a line
    // break.
    std::string text;
    for (const auto& line : lines) text += "\n" + line;
    return text;
}

// Takes the texts in this order: support top and bottom at the left joint LJ[m], the same at the
// right joint RJ[m], then span top, span bottom and links.
void setBarTexts(FrameJob& job, int m, const char* const (&texts)[7])
{
    job.results().TopBarsText.set(m, job.LJ[m], texts[0]);
    job.results().BottomBarsText.set(m, job.LJ[m], texts[1]);
    job.results().TopBarsText.set(m, job.RJ[m], texts[2]);
    job.results().BottomBarsText.set(m, job.RJ[m], texts[3]);
    job.results().SpanTopBarsText.set(m, texts[4]);
    job.results().SpanBottomBarsText.set(m, texts[5]);
    job.results().LinksText.set(m, texts[6]);
}

/// Five members: a T-beam, an axially loaded column, an undersize beam, a
/// member at exactly 45 degrees and one sloping down at 60 degrees.
void fillJob(FrameJob& job)
{
    test::buildConcreteChain(job, 5);
    // Depth, rib width, top flange width and top flange depth; the bottom flange, left out, prints
    // as the rib width with depth 0.
    test::setSection(job, 1, {450, 300, 900, 120});
    setBarTexts(job, 1, {"3Y16+1Y12", "1Y16 + 1Y12", "4Y16 + 1Y12", "2Y16 + 1Y12", "0Y16 + 1Y12", "2Y16+1Y12",
                         "2legs y10 at 150"});

    test::setSection(job, 2, {300, 300});
    job.AMSDEG.set(2, 90);
    job.results().AxialForceKN.set(2, -600);
    job.results().DesignMoment.set(2, 20);
    // Member 2 stands at 90 degrees, with M/bh² = 20e6 / (300 × 300²) ≈ 0.7407407 and N/bh = 600e3
    // / (300 × 300) ≈ 6.666667, as the golden text prints them.
    job.results().MomentStressRatio.set(2, static_cast<float>(20e6 / (300.0 * 300 * 300)));
    job.results().AxialStressRatio.set(2, static_cast<float>(600e3 / (300.0 * 300)));
    setBarTexts(job, 2, {"1Y16+1Y12", "2Y16+1Y12", "3Y16+1Y12", "4Y16+1Y12", "5Y16+1Y12", "6Y16+1Y12",
                         "2legs y8 at 150"});

    test::setSection(job, 3, {400, 200});
    // Marked undersize, member 3 gets only the resize line in the golden text, whatever its force.
    job.results().Undersize.set(3, 1);
    job.results().AxialForceKN.set(3, 50);

    // A width of 250.5 shows the fraction printed as it is, and both flanges, left out, print as
    // that width.
    test::setSection(job, 4, {500, 250.5f});
    job.AMSDEG.set(4, 45);
    job.results().DesignMoment.set(4, -80);
    setBarTexts(job, 4, {"a", "b", "c", "d", "e", "f", "4legs y16 at 150"});

    // The left face's zero flange prints as the rib width 200 with depth 0; the right face gets
    // 600 by 100.
    test::setSection(job, 5, {400, 200, 0, 0, 600, 100});
    job.AMSDEG.set(5, -60);
    setBarTexts(job, 5, {"g", "h", "i", "j", "k", "l", "5legs y16 at 150"});
}

} // namespace

TEST(ConcreteDesignReport, GoldenTextOfSmallJob)
{
    // Written by hand from the report's rows; a deliberate change of a literal
    // is made here too, line for line.
    FrameJob job;
    fillJob(job);
    ReportText report;
    writeConcreteDesignReport(job, {1, 5}, report);

    std::vector<std::string> expected = {
        "MEMBER NUMBER:1\n----------------",
        "MEMBER DEPTH(mm)450",
        "RIB WIDTH(mm)300",
        "TOP FLANGE WIDTH(MM)900",
        "TOP FLANGE DEPTH(mm)120",
        "BOTTOM FLANGE WIDTH(mm)300",
        "BOTTOM FLANGE DEPTH(mm)0",
        "LEFT SUPPORT TOP REINFORCEMENT3Y16+1Y12",
        "LEFT SUPPORT BOTTOM REINFORCEMENT1Y16 + 1Y12",
        "RIGHT SUPPORT TOP REINFORCEMENT4Y16 + 1Y12",
        "RIGHT SUPPORT BOTTOM REINFORCEMENT2Y16 + 1Y12",
        " SPAN TOP REINFORCEMENT0Y16 + 1Y12",
        " SPAN BOTTOM  REINFORCEMENT2Y16+1Y12",
        "SHEAR LINKS2legs y10 at 150",

        "MEMBER NUMBER:2\n----------------",
        "MEMBER DEPTH(mm)300",
        "RIB WIDTH(mm)300",
        "LEFT FACE FLANGE WIDTH(MM)300",
        "LEFT FACE FLANGE DEPTH(mm)0",
        "RIGHT FACE FLANGE WIDTH(mm)300",
        "RIGHT FACE FLANGE DEPTH(mm)0",
        "axially loaded design moment=20",
        "M/bh2=0.7407407",
        "N/bh=6.666667",
        "BOTTOM SUPPORT LEFT FACE REINFORCEMENT1Y16+1Y12",
        "BOTTOM SUPPORT RIGHT FACE REINFORCEMENT2Y16+1Y12",
        "TOP SUPPORT LEFT FACE REINFORCEMENT3Y16+1Y12",
        "TOP SUPPORT RIGHT FACE  REINFORCEMENT4Y16+1Y12",
        " SPAN LEFT FACE REINFORCEMENT5Y16+1Y12",
        " SPAN RIGHT FACE  REINFORCEMENT6Y16+1Y12",
        "SHEAR LINKS2legs y8 at 150",

        "member no.3resize and recalculate",

        // Exactly 45 degrees reads as a beam.
        "MEMBER NUMBER:4\n----------------",
        "MEMBER DEPTH(mm)500",
        "RIB WIDTH(mm)250.5",
        "TOP FLANGE WIDTH(MM)250.5",
        "TOP FLANGE DEPTH(mm)0",
        "BOTTOM FLANGE WIDTH(mm)250.5",
        "BOTTOM FLANGE DEPTH(mm)0",
        "LEFT SUPPORT TOP REINFORCEMENTa",
        "LEFT SUPPORT BOTTOM REINFORCEMENTb",
        "RIGHT SUPPORT TOP REINFORCEMENTc",
        "RIGHT SUPPORT BOTTOM REINFORCEMENTd",
        " SPAN TOP REINFORCEMENTe",
        " SPAN BOTTOM  REINFORCEMENTf",
        "SHEAR LINKS4legs y16 at 150",

        // Sloping down more steeply than 45 degrees reads as a column.
        "MEMBER NUMBER:5\n----------------",
        "MEMBER DEPTH(mm)400",
        "RIB WIDTH(mm)200",
        "LEFT FACE FLANGE WIDTH(MM)200",
        "LEFT FACE FLANGE DEPTH(mm)0",
        "RIGHT FACE FLANGE WIDTH(mm)600",
        "RIGHT FACE FLANGE DEPTH(mm)100",
        "BOTTOM SUPPORT LEFT FACE REINFORCEMENTg",
        "BOTTOM SUPPORT RIGHT FACE REINFORCEMENTh",
        "TOP SUPPORT LEFT FACE REINFORCEMENTi",
        "TOP SUPPORT RIGHT FACE  REINFORCEMENTj",
        " SPAN LEFT FACE REINFORCEMENTk",
        " SPAN RIGHT FACE  REINFORCEMENTl",
        "SHEAR LINKS5legs y16 at 150",
    };
    // The notes follow the last member's entry.
    expected.insert(expected.end(), Notes.begin(), Notes.end());
    EXPECT_EQ(report.text(), entries(expected));
}

TEST(ConcreteDesignReport, FirstMemberAfterTheLastGivesTheNotesOnly)
{
    FrameJob job;
    fillJob(job);
    ReportText report;
    // A first member after the last selects no member, leaving only the notes.
    writeConcreteDesignReport(job, {2, 1}, report);
    EXPECT_EQ(report.text(), entries(Notes));
}

TEST(ConcreteDesignReport, MemberRanges)
{
    // Offered as the whole job; a member the job lacks is asked again (the
    // next answer, or what is offered); an answer that is not a whole number
    // takes what is offered; halves round to even.
    const struct {
        std::vector<std::string> answers;
        int firstAfter, lastAfter;
        std::vector<std::string> headers;
    } cases[] = {
        {{"", ""}, 1, 5, {"1", "2", "3", "4", "5"}},
        {{"0", "2"}, 2, 5, {"2", "3", "4", "5"}},
        {{"-5", "1"}, 1, 5, {"1", "2", "3", "4", "5"}},
        {{"5", "40000"}, 5, 5, {"5"}}, // 40000 is no 16-bit number: the last member is offered
        {{"abc", "2"}, 1, 2, {"1", "2"}},
        {{"2.5", "3.5"}, 2, 4, {"2", "3", "4"}},
        {{"3", "3"}, 3, 3, {"3"}},
    };
    // In {"0", "2"}, 0 is no member, so the next answer 2 becomes the first and the last takes the
    // offered 5; in {"2.5", "3.5"}, the halves round to 2 and 4.
    for (const auto& c : cases) {
        FrameJob job;
        fillJob(job);
        // kept starts at 2 .. 4, and the answers overwrite it; the case gives what it must hold
        // afterwards.
        MemberSpan kept{2, 4};
        ScriptedDialogs dialogs;
        // The first two answers set the other range to member 1 alone; the next two are the design
        // range's first and last member.
        dialogs.answers = {"1", "1", c.answers[0], c.answers[1]};
        dialogs.buttons = {Answer::No};
        const ResultRequest request = askResultRequest(job, dialogs, kept);
        writeConcreteDesignReport(job, request.design, dialogs.report());

        EXPECT_EQ(kept.first, c.firstAfter) << c.answers[0];
        EXPECT_EQ(kept.last, c.lastAfter) << c.answers[1];
        std::vector<std::string> headers;
        const std::string& text = dialogs.report().text();
        // The one character after each header is the member number, which suffices for five
        // members. The undersize member has its own header, so both marks are searched.
        for (const std::string mark : {"\nMEMBER NUMBER:", "\nmember no."})
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
                headers.push_back(text.substr(at + mark.size(), 1));
        // Sorted because the two marks are found in separate passes.
        std::sort(headers.begin(), headers.end());
        EXPECT_EQ(headers, c.headers) << c.answers[0] << ".." << c.answers[1];
        EXPECT_NE(text.find(entries(Notes)), std::string::npos);
    }
}

TEST(ConcreteDesignReport, SteelJobsHaveNoConcreteReport)
{
    FrameJob job;
    fillJob(job);
    // With CONCD at 2 the job counts as steel, and the writer adds nothing to the report.
    job.CONCD = 2;
    ReportText report;
    writeConcreteDesignReport(job, {1, 5}, report);
    EXPECT_EQ(report.text(), "");
}
