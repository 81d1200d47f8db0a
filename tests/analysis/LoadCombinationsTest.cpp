// Load cases and combinations: a combination is analysed as the loads of its
// cases times their factors, and a patterned one in the arrangements of the
// imposed load on the spans of the beam lines.
#include "analysis/Envelope.h"
#include "analysis/LoadArrangements.h"
#include "design/GoverningDesign.h"
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "session/CalculationDriver.h"
#include "session/JobLoader.h"
#include "store/JobWriter.h"
#include "support/CalculatedJob.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include "LoadedFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace kestro;
using test::fixedSupportAt;
using test::jointAt;
using test::pinnedSupportAt;

namespace {

using Calculated = test::CalculatedJob;

/// A fixed-base concrete portal, 4 m high and 6 m wide.
std::unique_ptr<FrameJob> portal()
{
    return test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0)},
                            {{1, 2}, {2, 3}, {3, 4}});
}

/// Every value of a kind within 1e-6 of the kind's largest.
void expectSameValues(const FrameJob& a, const FrameJob& b, const std::string& what)
{
    const FrameResults &x = a.results(), &y = b.results();
    std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> kinds = {
        {"station moments", {}}, {"station shears", {}}, {"end moments", {}}, {"axial forces", {}}, {"reactions", {}},
        {"displacements", {}}};
    for (int m = 1; m <= a.NM; ++m) {
        for (long s = 0; s <= static_cast<long>(a.LENMM[m]); s += StationArray::Spacing) {
            kinds[0].second.emplace_back(x.StationMoment(m, s), y.StationMoment(m, s));
            kinds[1].second.emplace_back(x.StationShear(m, s), y.StationShear(m, s));
        }
        for (const int j : {a.LJ[m], a.RJ[m]}) kinds[2].second.emplace_back(x.EndMomentKNm(m, j), y.EndMomentKNm(m, j));
        kinds[3].second.emplace_back(x.AxialForceKN[m], y.AxialForceKN[m]);
    }
    for (int j = 1; j <= a.NJ; ++j) {
        for (Array1<float> FrameResults::*r : {&FrameResults::ReactionH, &FrameResults::ReactionV, &FrameResults::ReactionM})
            kinds[4].second.emplace_back((x.*r)[j], (y.*r)[j]);
        kinds[5].second.emplace_back(x.TotalDispX[j], y.TotalDispX[j]);
        kinds[5].second.emplace_back(x.TotalDispY[j], y.TotalDispY[j]);
    }
    for (const auto& [kind, pairs] : kinds) {
        double largest = 0;
        for (const auto& [p, q] : pairs) largest = std::max({largest, std::fabs(p), std::fabs(q)});
        for (std::size_t i = 0; i < pairs.size(); ++i)
            EXPECT_NEAR(pairs[i].first, pairs[i].second, 1e-6 * largest + 1e-9) << what << ": " << kind << " " << i;
    }
}

} // namespace

TEST(LoadCombinations, OneCombinationIsTheJobOfItsFactoredLoads)
{
    // G: 10 kN/m on the beam and 8 kN across the left column at 2 m; Q: 5 kN/m
    // and 20 kN at 2 m on the beam; W: 6 kN at the left knee, left out of the
    // combination 1.4G + 1.6Q. The same frame with one set of loads,
    // (1.4G + 1.6Q)/1.6 under the concrete load factor 1.6, must give the same values.
    for (const AnalysisKind analysis : {AnalysisKind::Method, AnalysisKind::Exact}) {
        test::TestStore t;
        auto cases = portal();
        cases->W.set(2, 10);
        test::addPointLoad(*cases, 1, 2, 2000, 8);
        cases->Loading.cases = {{"G", CaseKind::Permanent, false}, {"Q", CaseKind::Imposed, false},
                                {"W", CaseKind::Wind, false}};
        cases->Loading.loads = {{2, 2, true, 5, 1, 0}, {2, 2, false, 20, 1, 2000}, {3, 1, false, 6, 2, 4000}};
        cases->Loading.combinations = {
            {"1.4G + 1.6Q", LimitState::Ultimate, LoadPattern::None, {{1, 1.4, std::nullopt}, {2, 1.6, std::nullopt}}}};

        auto one = portal();
        one->W.set(2, static_cast<float>((1.4 * 10 + 1.6 * 5) / 1.6));
        test::addPointLoad(*one, 1, 2, 2000, static_cast<float>(1.4 * 8 / 1.6));
        test::addPointLoad(*one, 2, 1, 2000, 20);

        const Calculated a(t.store, *cases, analysis), b(t.store, *one, analysis);
        ASSERT_TRUE(a.done && b.done);
        ASSERT_EQ(a.job.loadSetCount(), 1u);
        EXPECT_EQ(a.job.loadSets()[0].name, "1.4G + 1.6Q");
        expectSameValues(a.job, b.job, analysis == AnalysisKind::Exact ? "exact" : "method");
    }
}

TEST(LoadCombinations, APatternedCombinationIsAnalysedInItsArrangements)
{
    // Three equal spans on four pinned supports, and a column standing on the
    // second support up to a beam of its own: two beam lines.
    auto job = test::buildFrame({pinnedSupportAt(0, 0), pinnedSupportAt(6, 0), pinnedSupportAt(12, 0),
                                 pinnedSupportAt(18, 0), jointAt(6, 3), jointAt(12, 3), pinnedSupportAt(12, -3)},
                                {{1, 2}, {2, 3}, {3, 4}, {2, 5}, {5, 6}, {7, 3}});
    EXPECT_EQ(spanNumbers(*job), (std::vector<int>{0, 1, 2, 3, 0, 1, 0}));

    job->Loading.cases = {{"G", CaseKind::Permanent, false}, {"Q", CaseKind::Imposed, true}};
    const std::vector<CaseFactor> factors = {{1, 1.4, 1.0}, {2, 1.6, std::nullopt}};
    job->Loading.combinations = {{"ULS A", LimitState::Ultimate, LoadPattern::Alternate, factors},
                                 {"ULS B", LimitState::Ultimate, LoadPattern::Adjacent, factors},
                                 {"SLS", LimitState::Serviceability, LoadPattern::None, {{1, 1.0, std::nullopt}}}};
    const auto sets = loadSetsOf(*job);
    std::vector<std::string> names;
    for (const auto& s : sets) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ULS A [spans 1, 3]", "ULS A [span 2]", "ULS B [spans 1, 2]",
                                               "ULS B [spans 2, 3]", "SLS"}));
    // "ULS A [span 2]": spans 1 and 3 unloaded (G at its unloaded factor, Q none); the columns loaded.
    const LoadSet& even = sets[1];
    EXPECT_EQ(even.factorOf(1, 1), 1.0);
    EXPECT_EQ(even.factorOf(2, 1), 0.0);
    EXPECT_EQ(even.factorOf(2, 2), 1.6);
    EXPECT_EQ(even.factorOf(1, 2), 1.4);
    EXPECT_EQ(even.factorOf(2, 4), 1.6);
    EXPECT_EQ(even.factorOf(1, 5), 1.0) << "the upper line's only span is unloaded too";
    EXPECT_EQ(sets[4].factorOf(2, 2), std::nullopt) << "a case without a factor takes no part";
    EXPECT_EQ(sets[4].limitState, LimitState::Serviceability);
}

TEST(LoadCombinations, PatternedImposedLoadGivesTheClassicCoefficientsOfThreeEqualSpans)
{
    // Three 6 m spans, q = 10 kN/m imposed and patterned, G none: the largest
    // end-span moment 0.101 qL^2 with spans 1 and 3 loaded, the largest moment
    // over the first interior support 0.117 qL^2 with spans 1 and 2 loaded
    // (the coefficients of continuous beams of equal spans in every handbook).
    // Each arrangement is also the frame solved with only its spans loaded.
    const double q = 10, L = 6, qL2 = q * L * L;
    auto beam = [] {
        return test::buildFrame({pinnedSupportAt(0, 0), test::rollerSupportAt(6, 0), test::rollerSupportAt(12, 0),
                                 test::rollerSupportAt(18, 0)},
                                {{1, 2}, {2, 3}, {3, 4}});
    };
    for (const AnalysisKind analysis : {AnalysisKind::Exact, AnalysisKind::Method}) {
        const char* what = analysis == AnalysisKind::Exact ? "exact" : "method";
        test::TestStore t;
        auto patterned = beam();
        patterned->Loading.cases = {{"G", CaseKind::Permanent, false}, {"Q", CaseKind::Imposed, true}};
        for (int m = 1; m <= 3; ++m) patterned->Loading.loads.push_back({2, m, true, static_cast<float>(q), 1, 0});
        const std::vector<CaseFactor> factors = {{1, 1.0, std::nullopt}, {2, 1.0, std::nullopt}};
        patterned->Loading.combinations = {{"ALT", LimitState::Ultimate, LoadPattern::Alternate, factors},
                                           {"ADJ", LimitState::Ultimate, LoadPattern::Adjacent, factors}};
        Calculated c(t.store, *patterned, analysis);
        ASSERT_TRUE(c.done) << what;
        ASSERT_EQ(c.job.loadSetCount(), 4u);
        FrameJob& job = c.job;

        EXPECT_EQ(job.loadSets()[0].name, "ALT [spans 1, 3]");
        EXPECT_EQ(job.loadSets()[2].name, "ADJ [spans 1, 2]");
        // The classic values are the elastic solution's; moment distribution's 16 cycles come near them.
        if (analysis == AnalysisKind::Exact) {
            job.selectLoadSet(0);
            EXPECT_NEAR(job.results().SpanMoment[1] / qL2, 0.101, 0.101 * 0.005);
            job.selectLoadSet(2);
            EXPECT_NEAR(std::fabs(job.results().EndMomentKNm(1, 2)) / qL2, 0.117, 0.117 * 0.005);
        }

        // Each arrangement against the beam carrying only its spans' load, calculated alone.
        const std::vector<std::vector<int>> loadedSpans = {{1, 3}, {2}, {1, 2}, {2, 3}};
        for (std::size_t i = 0; i < loadedSpans.size(); ++i) {
            auto alone = beam();
            for (const int m : loadedSpans[i]) alone->W.set(m, static_cast<float>(q / 1.6));
            Calculated a(t.store, *alone, analysis);
            ASSERT_TRUE(a.done);
            job.selectLoadSet(i);
            expectSameValues(job, a.job, std::string(what) + " " + job.loadSets()[i].name);
        }
    }
}

TEST(LoadCombinations, EachMemberIsDesignedForTheCombinationThatGovernsIt)
{
    // A steel portal, sections checked: G 10 kN/m and Q 20 kN/m on the beam, W
    // 150 kN at the left knee. The columns are governed by 1.0G + 1.4W; each
    // kept value is the governing set's own, formed from that set's moment and
    // axial force, and a serviceability set (here ten times the wind) designs nothing.
    test::TestStore t;
    auto frame = test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0)},
                                  {{1, 2}, {2, 3, 10}, {3, 4}}, 3);
    for (int m = 1; m <= 3; ++m) {
        frame->OPT.set(m, 1);
        frame->ITE.set(m, 12);
    }
    frame->Loading.cases = {{"G", CaseKind::Permanent, false}, {"Q", CaseKind::Imposed, false},
                            {"W", CaseKind::Wind, false}};
    frame->Loading.loads = {{2, 2, true, 20, 1, 0}, {3, 1, false, 150, 2, 4000}};
    frame->Loading.combinations = {
        {"1.4G + 1.6Q", LimitState::Ultimate, LoadPattern::None, {{1, 1.4, std::nullopt}, {2, 1.6, std::nullopt}}},
        {"1.0G + 1.4W", LimitState::Ultimate, LoadPattern::None, {{1, 1.0, std::nullopt}, {3, 1.4, std::nullopt}}},
        {"SLS", LimitState::Serviceability, LoadPattern::None, {{1, 1.0, std::nullopt}, {3, 10.0, std::nullopt}}}};
    Calculated c(t.store, *frame, AnalysisKind::Exact);
    ASSERT_TRUE(c.done);
    const FrameJob& job = c.job;
    ASSERT_EQ(job.loadSetCount(), 3u);

    const auto governing = governingDesign(job);
    const std::size_t wind = 1;
    EXPECT_EQ(governing[1].stressRatio.set, wind);
    EXPECT_EQ(governing[3].stressRatio.set, wind);
    for (int m = 1; m <= 3; ++m) {
        const Governed& g = governing[static_cast<std::size_t>(m)].stressRatio;
        ASSERT_LT(g.set, 2u) << "member " << m << ": only ultimate sets govern";
        const FrameResults& own = job.resultsOf(g.set);
        EXPECT_EQ(g.value, own.StressRatio[m]) << m;
        // The ratio is that set's N/(pa A) + M/(Z pb): its own moment and axial force.
        const double expected = std::fabs(own.AxialForceKN[m]) * 1000 / (own.AllowableAxialStress[m] * job.AREM[m]) +
                                std::fabs(own.DesignMoment[m]) * 1e6 / (job.SectionModulus[m] * own.AllowableBendingStress[m]);
        EXPECT_NEAR(g.value, expected, 1e-4 * expected) << m;
        for (std::size_t i = 0; i < 2; ++i) EXPECT_LE(job.resultsOf(i).StressRatio[m], g.value) << m;
        EXPECT_LT(g.value, job.resultsOf(2).StressRatio[m]) << m << ": the serviceability set is larger and ignored";
    }

    // The envelope's extremes are those of the ultimate sets, at the station and in the set it names.
    for (int m = 1; m <= 3; ++m) {
        const MemberEnvelope e = memberEnvelope(job, m);
        double high = -1e300, low = 1e300;
        for (std::size_t i = 0; i < 2; ++i)
            for (long x = 0; x <= static_cast<long>(job.LENMM[m]); x += StationArray::Spacing) {
                high = std::max<double>(high, job.resultsOf(i).StationMoment(m, x));
                low = std::min<double>(low, job.resultsOf(i).StationMoment(m, x));
            }
        EXPECT_EQ(e.maxMoment.value, high) << m;
        EXPECT_EQ(e.minMoment.value, low) << m;
        EXPECT_EQ(job.resultsOf(e.maxMoment.set).StationMoment(m, static_cast<long>(e.maxMoment.at)), high) << m;
        EXPECT_LT(e.maxMoment.set, 2u);
    }
    const SupportEnvelope base = supportEnvelope(job, 1);
    EXPECT_EQ(std::fabs(base.minH.value) > std::fabs(base.maxH.value) ? base.minH.set : base.maxH.set, wind);
    EXPECT_NEAR(std::fabs(job.resultsOf(wind).ReactionH[1] + job.resultsOf(wind).ReactionH[4]), 1.4 * 150, 1e-3)
        << "the wind set's reactions balance its load";
}
