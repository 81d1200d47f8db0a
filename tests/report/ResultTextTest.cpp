/*
 * Tests the RESULT report's question step, askResultRequest, and the text writeResults makes from
 * the request it returns. The job is a hand-filled two-member job whose results are set directly,
 * not calculated. ScriptedDialogs feeds the typed answers and button replies in order and records
 * each prompt, default and message, so a test can check both the request and the dialogue that led
 * to it. A MemberSpan passed in carries the design range from one RESULT to the next, and a
 * non-numeric design answer keeps that earlier range.
 */
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "report/ResultText.h"
#include "support/FrameBuilder.h"

#include <gtest/gtest.h>

using namespace kestro;
using test::jointAt;

namespace {

/// A calculated-looking concrete job: member 1 level (joints 1-2), member 2 a column (3-1).
std::unique_ptr<FrameJob> twoMembers()
{
    // All three joints sit at the origin. The wordings depend only on the member angles set in
    // AMSDEG below and on the results set by hand.
    auto job = test::buildFrame({jointAt(0, 0), jointAt(0, 0), jointAt(0, 0)}, {{1, 2, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 0}},
                                1, test::Geometry::Unset);
    // An angle of 0 gives member 1 the level wording: LEFT/RIGHT moments and a vertical
    // deflection. An angle of 90 gives member 2 the column wording: BOTTOM/TOP moments and a
    // horizontal deflection.
    job->AMSDEG.set(1, 0);
    job->AMSDEG.set(2, 90);
    // Only member 1 gets values; member 2 prints 0 with an empty note, as "AXIAL FORCE = 0
    // (KN)".
    job->results().AxialForceKN.set(1, -12.5f);
    job->results().AxialSignNote.set(1, "COMPRESSION IF NEGATIVE");
    job->results().EndMomentKNm.set(1, 1, -40);
    job->results().EndMomentKNm.set(1, 2, 40);
    job->results().SpanMoment.set(1, 55);
    job->results().SpanMomentPos.set(1, 3000);
    job->results().TotalDispY.set(2, -1.5f);
    for (int m = 1; m <= 2; ++m) {
        // The notes keep their trailing spaces, because the expected text carries them verbatim
        // before " (KNm)".
        job->results().LeftMomentSignNote.set(m, "HOGGING   if negative                  ");
        job->results().RightMomentSignNote.set(m, "HOGGING  if positive                ");
    }
    for (int j = 1; j <= 3; ++j) {
        job->results().DeflectionSignNote.set(j, "NEGATIVE MEANS DOWNWARDS");
        job->results().RotationSignNote.set(j, "+VE MEANS CLOCKWISE");
    }
    return job;
}

/// RESULT as the program runs it: the questions, then the text.
ResultRequest showResults(const FrameJob& job, ScriptedDialogs& dialogs)
{
    // A fresh span: no design range is carried over from an earlier RESULT.
    MemberSpan kept;
    const ResultRequest request = askResultRequest(job, dialogs, kept);
    writeResults(job, request, dialogs.report());
    return request;
}

} // namespace

TEST(ResultText, MemberBlocksInBothWordings)
{
    auto job = twoMembers();
    ScriptedDialogs dialogs;
    // 1 and 2 answer the analysis range and 1 and 1 the design range; No declines the reactions.
    dialogs.answers = {"1", "2", "1", "1"};
    dialogs.buttons = {Answer::No};
    const ResultRequest request = showResults(*job, dialogs);
    const std::string text = dialogs.report().text();
    const char* expected[] = {
        "\nKESTRO STRUCTURAL ENGINEERING SOFTWARE\nANALYSIS: MOMENT DISTRIBUTION\nnumber of members2\nnumber of joints3\nMEMBER NO.1\n\n----------------\n"
        "AXIAL FORCE = -12.5  COMPRESSION IF NEGATIVE (KN) \n"
        "LEFT SUPPORT MOMENT -40HOGGING   if negative                   (KNm)\n"
        "RIGHT SUPPORT MOMENT 40HOGGING  if positive                 (KNm)\n"
        "SPAN MOMENT 55HOGGING   if negative                  (KNm)\n"
        "span moment measured at 3000mm from left bottom along member\n",
        "VERTICAL DEFLECTION   -1.5NEGATIVE MEANS DOWNWARDS mm (RIGHTJOINT)  \n",
        "MEMBER NO.2\n\n----------------\nAXIAL FORCE = 0   (KN) \nBOTTOM SUPPORT MOMENT 0",
        "span moment measured at 0mm from bottom joint along member\n",
        "HORIZONTAL DEFLECTION   0mm POSITIVE MEANS TOWARDS RIGHT  (BOTTOM JOINT)   \n",
        "VERTICAL DEFLECTION   0NEGATIVE MEANS DOWNWARDS mm (TOP JOINT)  \n",
        "ROTATION IN RADIANS 0+VE MEANS CLOCKWISE  (TOP JOINT) \nrotations greater than 0.5 radians are not allowed",
    };
    // Each fragment is looked for on its own, so the text between fragments is not pinned.
    for (const char* part : expected) EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_FALSE(request.reactions);
    // With the reactions declined, no support lines are written.
    EXPECT_EQ(text.find("support at"), std::string::npos);
}

TEST(ResultText, RangesAreOfferedAsTheJobAndAskedAgainOutsideIt)
{
    // The two members are offered; a member the job lacks is asked again,
    // naming the job's members, and the third time brought to the nearest.
    const struct {
        std::vector<std::string> answers;
        int first, last;
        std::vector<std::string> messages;
    } cases[] = {
        {{}, 1, 2, {}},
        {{"2", "1"}, 2, 1, {}},
        {{"x", "y"}, 1, 2, {}},
        {{"-5", "1", "2"}, 1, 2, {"The job's members are 1 to 2: member -5 is not one of them."}},
        {{"1", "40", "9", "7"},
         1,
         2,
         {"The job's members are 1 to 2: member 40 is not one of them.",
          "The job's members are 1 to 2: member 9 is not one of them.",
          "The job's members are 1 to 2: member 7 is not one of them; member 2 is taken."}},
    };
    for (const auto& c : cases) {
        auto job = twoMembers();
        // With no design (CONCD 0), only the two analysis questions come before the reactions
        // question.
        job->CONCD = 0; // no design ranges
        ScriptedDialogs dialogs;
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        const ResultRequest request = showResults(*job, dialogs);
        // The first question offers the first member, 1, and the last question the last member, 2,
        // as defaults.
        ASSERT_GE(dialogs.asked.size(), 2u);
        EXPECT_EQ(dialogs.asked[0].defaultAnswer, "1");
        EXPECT_EQ(dialogs.asked.back().defaultAnswer, "2");
        EXPECT_EQ(request.results.first, c.first);
        EXPECT_EQ(request.results.last, c.last);
        std::vector<std::string> messages = c.messages;
        // The reactions question is asked as a message, and always comes last.
        messages.push_back("DO YOU NEED ENVIRONMENT SUPPORT REACTIONS");
        EXPECT_EQ(dialogs.messages, messages);
    }
}

TEST(ResultText, QuestionsInTheirOrderForEveryDesign)
{
    // The analysis range, the design range of a steel or concrete job, the reactions;
    // a design answer that is no number keeps the range of the last RESULT.
    for (const std::int16_t design : {1, 2, 3}) {
        auto job = twoMembers();
        job->CONCD = design;
        job->CurrentMember = 2;
        ScriptedDialogs dialogs;
        dialogs.answers = {"1", "2", "x", "2"};
        dialogs.buttons = {Answer::Yes};
        MemberSpan kept{1, 1};
        const ResultRequest request = askResultRequest(*job, dialogs, kept);
        ASSERT_EQ(dialogs.asked.size(), 4u);
        EXPECT_EQ(dialogs.asked[0].prompt, " input start member for  analysis results");
        EXPECT_EQ(dialogs.asked[1].prompt, " input end member for  analysis results");
        EXPECT_EQ(dialogs.asked[2].prompt, "INPUT START MEMBER NUMBER for DESIGN RESULTS");
        EXPECT_EQ(dialogs.asked[3].prompt, "INPUT END MEMBER NUMBER FOR DESIGN RESULTS");
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{"DO YOU NEED ENVIRONMENT SUPPORT REACTIONS"});
        EXPECT_EQ(request.results.first, 1);
        EXPECT_EQ(request.results.last, 2);
        EXPECT_EQ(request.design.first, 1);
        EXPECT_EQ(request.design.last, 2);
        EXPECT_EQ(kept.last, 2);
        EXPECT_TRUE(request.reactions);
    }
}
