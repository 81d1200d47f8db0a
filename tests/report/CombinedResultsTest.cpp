// The results of a job of several combinations: RESULT lists one combination
// or the envelope, naming the combination that governs each designed value;
// the JSON holds every combination, the envelope and the governing design.
#include "analysis/Envelope.h"
#include "design/GoverningDesign.h"
#include "model/NumberText.h"
#include "model/ReportText.h"
#include "report/ResultRequest.h"
#include "report/ResultText.h"
#include "report/ResultsJson.h"
#include "support/CombinedPortal.h"
#include "support/ResultsDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace kestro;
using test::resultsJson;

namespace {

// True when part occurs anywhere in text.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(CombinedResults, ResultAsksForACombinationAndListsItOrTheEnvelope)
{
    test::CombinedPortalRun p(AnalysisKind::Exact);
    ASSERT_TRUE(p.run.done) << p.run.report();
    FrameJob& job = p.run.job;
    // The portal has four load sets, numbered 0 .. 3 in selectLoadSet, resultsOf and loadSetName.
    ASSERT_EQ(job.loadSetCount(), 4u);

    // The question follows the ranges; a name is found whatever its case.
    struct {
        const char* answer;
        std::optional<std::size_t> set;
        bool refused;
    } answers[] = {{"uls 2", 1, false}, {" ENVELOPE ", std::nullopt, false}, {"ULS 9", std::nullopt, true}};
    // "uls 2" finds the second set, index 1, whatever its case; " ENVELOPE " with spaces gives the
    // envelope; "ULS 9" names no set, so a message is shown and the envelope is listed.
    for (const auto& a : answers) {
        ScriptedDialogs dialogs;
        // Four range answers come before the combination name, which is the fifth question.
        dialogs.answers = {"1", "3", "1", "3", a.answer};
        // A name that is refused raises a message, which takes an extra Ok before the Yes.
        dialogs.buttons = a.refused ? std::deque<Answer>{Answer::Ok, Answer::Yes} : std::deque<Answer>{Answer::Yes};
        MemberSpan kept;
        const ResultRequest request = askResultRequest(job, dialogs, kept);
        ASSERT_EQ(dialogs.asked.size(), 5u) << a.answer;
        EXPECT_EQ(dialogs.asked[4].prompt, "INPUT COMBINATION NAME OR ENVELOPE");
        EXPECT_EQ(request.loadSet, a.set) << a.answer;
        EXPECT_EQ(has(dialogs.messages.front(), "no combination is named ULS 9: the envelope is listed"), a.refused);
        EXPECT_TRUE(request.reactions);
    }

    // One combination: today's text of that set, headed by its factors.
    job.selectLoadSet(1);
    ReportText one;
    // Members 1 to 3 for both ranges, with reactions, for set 1 alone.
    writeResults(job, {{1, 3}, {1, 3}, true, 1}, one);
    job.selectLoadSet(0);
    EXPECT_TRUE(has(one.text(), "COMBINATION ULS 2 (ultimate): 1.2 G + 1.2 Q + 1.2 W"));
    EXPECT_TRUE(has(one.text(), "AXIAL FORCE = " + formatNumber(job.resultsOf(1).AxialForceKN[1])));
    EXPECT_TRUE(has(one.text(), "load factors of the job's combinations applied by software"));

    // The envelope: each member's extremes and each bar text with the set that governs it.
    ReportText envelope;
    writeResults(job, {{1, 3}, {1, 3}, true, std::nullopt}, envelope);
    const std::string text = envelope.text();
    EXPECT_TRUE(has(text, "ENVELOPE OF THE ULTIMATE COMBINATIONS"));
    const MemberEnvelope beam = memberEnvelope(job, 2);
    // Values are cast to float before formatting, so the expected text has the single-precision
    // form.
    EXPECT_TRUE(has(text, "MAXIMUM MOMENT " + formatNumber(static_cast<float>(beam.maxMoment.value)) + " (KNm) at " +
                              formatNumber(static_cast<float>(beam.maxMoment.at)) + "mm from left joint  (" +
                              job.loadSetName(beam.maxMoment.set) + ")"));
    const auto governing = governingDesign(job);
    for (int m = 1; m <= 3; ++m) {
        const Governed& g = governing[static_cast<std::size_t>(m)].spanBottom;
        // Each member's span bottom bar text comes from its governing set, followed by that set's
        // name in parentheses and a line break.
        EXPECT_TRUE(has(text, job.resultsOf(g.set).SpanBottomBarsText[m] + "  (" + job.loadSetName(g.set) + ")\n"))
            << "member " << m;
        EXPECT_NE(job.loadSetName(g.set), "SLS 1") << "a serviceability set designs nothing";
    }
    const SupportEnvelope base = supportEnvelope(job, 1);
    EXPECT_TRUE(has(text, "MAXIMUM " + formatNumber(static_cast<float>(base.maxH.value)) + "  (" +
                              job.loadSetName(base.maxH.set) + ")"));
}

TEST(CombinedResults, JsonHoldsEveryCombinationTheEnvelopeAndTheGoverningDesign)
{
    // The Method analysis here, against the exact one in the test above.
    test::CombinedPortalRun p(AnalysisKind::Method);
    ASSERT_TRUE(p.run.done) << p.run.report();
    const FrameJob& job = p.run.job;
    EXPECT_NE(p.run.report().find("EXACT CHECK (combination ULS 1): end moments within"), std::string::npos)
        << "the exact check names the combination it checks";
    const nlohmann::json all = resultsJson(job);
    // The whole-job document reports the envelope as its combination.
    EXPECT_EQ(all["job"]["combination"], "envelope");
    ASSERT_EQ(all["loadCases"].size(), 3u);
    EXPECT_EQ(all["loadCases"][2], (nlohmann::json{{"name", "W"}, {"kind", "wind"}, {"patterned", false}}));
    ASSERT_EQ(all["combinations"].size(), 4u);
    // The third combination's factors are keyed by case name: G at 1.0 and W at 1.4.
    EXPECT_EQ(all["combinations"][2]["factors"], (nlohmann::json{{"G", 1.0}, {"W", 1.4}}));
    EXPECT_EQ(all["combinations"][3]["limitState"], "serviceability");

    // Each combination's members and joints are what that combination alone writes.
    for (std::size_t i = 0; i < 4; ++i) {
        // Asking for one set gives a document whose members and joints equal that set's entry in
        // the whole document.
        const nlohmann::json one = resultsJson(job, i);
        EXPECT_EQ(one["job"]["combination"], job.loadSetName(i));
        EXPECT_EQ(one["members"], all["combinations"][i]["members"]) << i;
        EXPECT_EQ(one["joints"], all["combinations"][i]["joints"]) << i;
    }

    const auto governing = governingDesign(job);
    for (int m = 1; m <= 3; ++m) {
        const nlohmann::json& member = all["members"][static_cast<std::size_t>(m - 1)];
        const MemberGoverning& g = governing[static_cast<std::size_t>(m)];
        const std::string design = job.loadSetName(g.design.set);
        EXPECT_EQ(member["GoverningCombination"]["Design"], design);
        // The forces the member is designed for are those of that one combination.
        const nlohmann::json& own = all["combinations"][g.design.set]["members"][static_cast<std::size_t>(m - 1)];
        EXPECT_EQ(member["AxialForceKN"], own["AxialForceKN"]) << m;
        EXPECT_EQ(member["DesignMoment"], own["DesignMoment"]) << m;
        EXPECT_EQ(member["GoverningCombination"]["TopSteelArea"][0], job.loadSetName(g.topLeft.set));
        // Both sides are cast to float, and FLOAT_EQ allows a few units in the last place between
        // them.
        EXPECT_FLOAT_EQ(member["TopSteelArea"][0].get<float>(), static_cast<float>(g.topLeft.value));

        const MemberEnvelope e = memberEnvelope(job, m);
        const nlohmann::json& env = all["envelope"]["members"][static_cast<std::size_t>(m - 1)];
        EXPECT_FLOAT_EQ(env["MaxMomentKNm"].get<float>(), static_cast<float>(e.maxMoment.value));
        EXPECT_EQ(env["MinShearCombination"], job.loadSetName(e.minShear.set));
    }
    // Deflections come from the serviceability combination only.
    EXPECT_EQ(all["joints"][1]["TotalDispYCombination"], "SLS 1");
    // The envelope holds one entry per support, two for this portal.
    EXPECT_EQ(all["envelope"]["supports"].size(), 2u);
}
