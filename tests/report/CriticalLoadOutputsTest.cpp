// The elastic critical load factor in the outputs of a run by stiffness: the
// Calculate report, RESULT, the JSON with its buckled shape, the sheet's design
// basis and "Needs attention"; each combination its own; none of a distribution.
#include "analysis/exact/ExactAnalysis.h"
#include "analysis/exact/ExactStiffness.h"
#include "model/ReportText.h"
#include "report/CalcSheet.h"
#include "report/CriticalLoadReport.h"
#include "report/DesignBasis.h"
#include "report/ResultRequest.h"
#include "report/ResultText.h"
#include "report/ResultsJson.h"
#include "support/CombinedPortal.h"
#include "support/ResultsDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace kestro;
using test::resultsJson;
using test::TestStore;

namespace {

// True when part occurs anywhere in text; an empty part always counts as found.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }


// Asks RESULT for every member in both the analysis and the design range, with reactions on. No
// loadSet gives the envelope over all combinations, which names each combination's factor; an
// index gives that combination's text alone.
std::string resultText(const FrameJob& job, std::optional<std::size_t> loadSet = std::nullopt)
{
    ReportText report;
    writeResults(job, {{1, job.NM}, {1, job.NM}, true, loadSet}, report);
    return report.text();
}

// Joins the design-basis lines into one string, so a phrase can be searched across every line at
// once.
std::string basisText(const FrameJob& job)
{
    std::string text;
    for (const auto& line : designBasisSection(job).lines) text += line + "\n";
    return text;
}

// The check is passed by address, as needingAttention takes a pointer to it.
std::string attentionText(const FrameJob& job, const ExactCheck& check)
{
    std::string text;
    for (const auto& line : needingAttention(job, &check)) text += line + "\n";
    return text;
}

/// A concrete portal on pins, 6 m columns of 300 x 300 under a 6 m beam carrying 25 kN/m:
/// its sway buckling load is a few times its loads.
std::unique_ptr<FrameJob> slenderPortal()
{
    // Joints 1 and 4 are the pinned bases and joints 2 and 3 the knees 6 m up. Members run 1-2,
    // 2-3 and 3-4, so of the three only the beam 2-3 is given a load (25).
    auto frame = test::buildFrame({test::pinnedSupportAt(0, 0), test::jointAt(0, 6), test::jointAt(6, 6),
                                   test::pinnedSupportAt(6, 0)},
                                  {{1, 2, 0, 1, 300, 300}, {2, 3, 25, 1, 500, 300}, {3, 4, 0, 1, 300, 300}});
    frame->Description = "Slender portal";
    return frame;
}

} // namespace

TEST(CriticalLoadOutputs, EveryOutputOfARunByStiffnessGivesTheFactorAndItsShape)
{
    // Both kinds solve by stiffness and both must seek the factor. Each pass gets a fresh
    // TestStore, so the second run starts from the same stored sample as the first.
    for (AnalysisKind analysis : {AnalysisKind::Exact, AnalysisKind::SecondOrder}) {
        TestStore t;
        test::CalculatedJob run(t.store, 217, analysis);
        ASSERT_TRUE(run.done) << run.report();
        const FrameJob& job = run.job;
        const FrameResults& r = job.results();
        // Asserted, not expected, so that a factor never found is not read by the checks below.
        ASSERT_EQ(r.CriticalLoad, FrameResults::CriticalLoadState::Found);
        EXPECT_NEAR(r.CriticalLoadFactor, 33.0, 0.1) << "sample 217's sway buckling";
        // The line is built with criticalLoadValue, so the test holds whatever the number's
        // formatting. A factor near 33 takes the remark that first-order analysis suffices; the
        // slender portal's 3 to 10 takes the second-order one.
        const std::string line = "ELASTIC CRITICAL LOAD FACTOR " + criticalLoadValue(r.CriticalLoadFactor) +
                                 ": first-order analysis suffices";
        EXPECT_TRUE(has(run.report(), line)) << run.report();
        EXPECT_TRUE(has(resultText(job), line));
        EXPECT_TRUE(has(basisText(job), "Elastic critical load factor " + criticalLoadValue(r.CriticalLoadFactor) +
                                            ": first-order analysis suffices"));

        // The JSON's buckled shape: every joint, the supports still, the largest translation +1.
        const nlohmann::json doc = resultsJson(job);
        EXPECT_DOUBLE_EQ(doc["alphaCr"].get<double>(), r.CriticalLoadFactor);
        EXPECT_EQ(doc["alphaCrRemark"], "first-order analysis suffices");
        const auto& shape = doc["bucklingShape"];
        // One shape entry for each joint of the job.
        ASSERT_EQ(shape.size(), static_cast<std::size_t>(job.NJ));
        double largest = 0, signedLargest = 0;
        for (const auto& joint : shape) {
            const int j = joint["J"];
            for (const char* key : {"X", "Y"}) {
                const double move = joint[key];
                // The test treats SC[j] == 1 as a support, whose X and Y must be exactly zero.
                if (job.SC[j] == 1) {
                    EXPECT_EQ(move, 0) << "support " << j;
                }
                // Keeps the sign of the largest move, so the shape must be scaled to +1 rather
                // than -1. For moves {0.4, -1.0}, signedLargest would end as -1 and the check
                // would fail.
                if (std::fabs(move) > largest) {
                    largest = std::fabs(move);
                    signedLargest = move;
                }
            }
        }
        EXPECT_DOUBLE_EQ(signedLargest, 1.0);
        // The portal buckles sideways: both knees move alike.
        EXPECT_NEAR(shape[1]["X"].get<double>(), shape[2]["X"].get<double>(), 1e-3);
    }
    // Moment distribution seeks none.
    TestStore t;
    test::CalculatedJob method(t.store, 217, AnalysisKind::Method);
    ASSERT_TRUE(method.done);
    // A moment distribution run records the factor as not sought, rather than as missing.
    EXPECT_EQ(method.job.results().CriticalLoad, FrameResults::CriticalLoadState::NotSought);
    // The upper-case phrase matches the report and RESULT line, and the lower-case one the design
    // basis line.
    for (const std::string& text : {method.report(), resultText(method.job), basisText(method.job)})
        EXPECT_FALSE(has(text, "LOAD FACTOR ") || has(text, "critical load")) << text;
    // The key is left out altogether, not written as null.
    EXPECT_FALSE(resultsJson(method.job).contains("alphaCr"));
}

TEST(CriticalLoadOutputs, AFirstOrderRunOfASlenderFrameNeedsAttentionAndASecondOrderOneDoesNot)
{
    for (AnalysisKind analysis : {AnalysisKind::Exact, AnalysisKind::SecondOrder}) {
        TestStore t;
        auto made = slenderPortal();
        test::CalculatedJob run(t.store, *made, analysis);
        ASSERT_TRUE(run.done) << run.report();
        const double alpha = run.job.results().CriticalLoadFactor;
        // Bounds the factor to the range in which the report must call for second-order effects.
        ASSERT_GE(alpha, 3);
        ASSERT_LT(alpha, 10);
        EXPECT_TRUE(has(run.report(), "ELASTIC CRITICAL LOAD FACTOR " + criticalLoadValue(alpha) +
                                          ": second-order effects must be taken into account"));
        const bool attention = has(attentionText(run.job, run.check), "Elastic critical load factor " +
                                                                          criticalLoadValue(alpha));
        // Only the first-order (Exact) run is flagged; a second-order run's results already take
        // the effects into account.
        EXPECT_EQ(attention, analysis == AnalysisKind::Exact) << attentionText(run.job, run.check);
    }
}

TEST(CriticalLoadOutputs, EachCombinationHasItsOwnFactorAndTheEnvelopeItsSmallest)
{
    test::CombinedPortalRun p(AnalysisKind::SecondOrder);
    ASSERT_TRUE(p.run.done) << p.run.report();
    FrameJob& job = p.run.job;
    // The combined portal carries four combinations, indexed 0 to 3.
    ASSERT_EQ(job.loadSetCount(), 4u);
    std::vector<double> alpha;
    for (std::size_t i = 0; i < job.loadSetCount(); ++i) {
        ASSERT_EQ(job.resultsOf(i).CriticalLoad, FrameResults::CriticalLoadState::Found) << job.loadSetName(i);
        alpha.push_back(job.resultsOf(i).CriticalLoadFactor);
    }
    // Each from its own axial forces, whatever set the search started from: as a search of that set alone.
    for (std::size_t i = 0; i < job.loadSetCount(); ++i) {
        // Selecting set i makes it current, so the search below reads that set's axial forces.
        job.selectLoadSet(i);
        std::shared_ptr<const ExactStiffness> factor;
        const CriticalLoad alone = criticalLoadFactor(job, analyseExactly(job, factor));
        // Relative tolerance: 1e-6 of the factor itself.
        EXPECT_NEAR(alpha[i], alone.alpha, 1e-6 * alone.alpha) << job.loadSetName(i);
    }
    // Puts set 0 back, so the outputs below are not written with the loop's last set still
    // selected.
    job.selectLoadSet(0);
    // ULS 1 (1.4G + 1.6Q) is the heaviest on the columns.
    const std::size_t smallest = static_cast<std::size_t>(std::min_element(alpha.begin(), alpha.end()) - alpha.begin());
    EXPECT_EQ(job.loadSetName(smallest), "ULS 1");
    // Index 2 is ULS 3; without the imposed load, its columns carry less and its factor must be
    // over half as large again as ULS 1's.
    EXPECT_GT(alpha[2], alpha[0] * 1.5) << "ULS 3 carries no imposed load";

    const std::string envelope = resultText(job);
    for (std::size_t i = 0; i < job.loadSetCount(); ++i) {
        const std::string line = "ELASTIC CRITICAL LOAD FACTOR " + criticalLoadValue(alpha[i]) + " (combination " +
                                 job.loadSetName(i) + "): ";
        EXPECT_TRUE(has(p.run.report(), line)) << line;
        EXPECT_TRUE(has(envelope, line)) << line;
        // A combination's RESULT and JSON give its own alone.
        const std::string own = resultText(job, i);
        EXPECT_TRUE(has(own, line));
        EXPECT_EQ(own.find("ELASTIC CRITICAL"), own.rfind("ELASTIC CRITICAL"));
        EXPECT_DOUBLE_EQ(resultsJson(job, i)["alphaCr"].get<double>(), alpha[i]);
    }
    const nlohmann::json doc = resultsJson(job);
    // The envelope document reports the smallest factor and names its combination. Each entry of
    // "combinations" keeps its own factor, in set order.
    EXPECT_DOUBLE_EQ(doc["alphaCr"].get<double>(), alpha[smallest]);
    EXPECT_EQ(doc["alphaCrCombination"], "ULS 1");
    for (std::size_t i = 0; i < job.loadSetCount(); ++i)
        EXPECT_DOUBLE_EQ(doc["combinations"][i]["alphaCr"].get<double>(), alpha[i]);
    // The design basis quotes the smallest factor of all.
    EXPECT_TRUE(has(basisText(job), "the smallest, " + criticalLoadValue(alpha[smallest])));
}
