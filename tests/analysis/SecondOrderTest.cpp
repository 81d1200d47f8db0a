// The second-order analysis of whole frames: the AISC 360 Commentary's
// flagpole benchmark (Chapter C, case 2: W14x48, L = 28 ft, H = 1 kip) with
// one member, its reactions balancing the loads in the bent shape, a column
// loaded past its critical load refused, and the sample portal's moments
// grown by about 1/(1 - 1/α_cr).
#include "analysis/exact/SecondOrder.h"

#include "analysis/ForceDiagrams.h"
#include "analysis/exact/CriticalLoad.h"
#include "analysis/exact/ExactRun.h"
#include "model/FrameJob.h"
#include "support/CalculatedJob.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <cstdio>

using namespace kestro;
using namespace kestro::test;

namespace {

constexpr double Kip = 4.4482216; // kN
constexpr double Inch = 25.4;     // mm
constexpr double E = 200000;      // N/mm², the program's steel

/// The Commentary's column: 28 ft of W14x48 (I = 484 in⁴, A = 14.1 in²), its foot and top held as given.
constexpr float Height = static_cast<float>(28 * 12 * Inch / 1000); // m

std::unique_ptr<FrameJob> w14x48Column(const JointData& foot, const JointData& top)
{
    auto job = buildFrame({foot, top}, {{1, 2}}, 3);
    job->LoadFactor = 1;
    job->SectionInertia.set(1, static_cast<float>(484 * std::pow(Inch, 4)));
    job->AREM.set(1, static_cast<float>(14.1 * Inch * Inch));
    return job;
}

/// A point load at the column's top (kips): direction 1 down it, 2 across it.
void loadAtTop(FrameJob& job, double kips, int direction)
{
    const int p = static_cast<int>(job.NP[1]) + 1;
    job.NP.set(1, static_cast<float>(p));
    job.LX.set(1, p, static_cast<float>(kips * Kip));
    job.DLP.set(1, p, static_cast<std::int16_t>(direction));
    job.C50.set(1, p, Height * 1000);
}

/// The flagpole (case 2): on a fixed base, H = 1 kip across its top and P down it.
std::unique_ptr<FrameJob> flagpole(double p)
{
    auto job = w14x48Column(fixedSupportAt(0, 0), jointAt(0, Height));
    loadAtTop(*job, 1, 2);
    loadAtTop(*job, p, 1);
    return job;
}

} // namespace

TEST(SecondOrder, TheAiscFlagpoleBenchmarkWithOneMember)
{
    const struct {
        double p, baseMoment, tipDeflection; // kips; kip-in and in as the Commentary tabulates them
    } cases[] = {{0, 336, 0.901}, {100, 469, 1.33}, {150, 598, 1.75}, {200, 848, 2.56}};
    for (const auto& c : cases) {
        const auto job = flagpole(c.p);
        std::shared_ptr<const ExactStiffness> factor;
        const SecondOrderAnalysis run = analyseSecondOrder(*job, factor);
        ASSERT_TRUE(run.result.solved) << run.result.failure;
        EXPECT_TRUE(run.settled);
        EXPECT_LE(run.solves, 10) << "P = " << c.p;
        const double ei = E * job->SectionInertia[1], l = job->Y[2] * 1000.0, h = Kip * 1000, p = c.p * Kip * 1000;
        const double alpha = l * std::sqrt(p / ei);
        const double closedMoment = c.p == 0 ? h * l : h * l * std::tan(alpha) / alpha;
        const double closedSway = c.p == 0 ? h * l * l * l / (3 * ei)
                                           : h * l * l * l / (3 * ei) * 3 * (std::tan(alpha) - alpha) /
                                                 (alpha * alpha * alpha);
        const double base = std::fabs(run.result.supports.at(0).reactionM) * 1e6;
        const double sway = std::fabs(run.result.joints.at(1).dispX);
        // The closed form takes the column as never shortening; P/EA is 5e-4 at most here.
        EXPECT_NEAR(base, closedMoment, 1e-3 * closedMoment) << "P = " << c.p;
        EXPECT_NEAR(sway, closedSway, 1e-3 * closedSway) << "P = " << c.p;
        // The Commentary's figures (E = 29,000 ksi against the program's 200,000 N/mm², 0.03 % apart).
        EXPECT_NEAR(base / (Kip * 1000 * Inch), c.baseMoment, 0.006 * c.baseMoment) << "P = " << c.p;
        EXPECT_NEAR(sway / Inch, c.tipDeflection, 0.006 * c.tipDeflection) << "P = " << c.p;
        // The loads balance: horizontally and vertically, and in moment about the base in the bent
        // and shortened shape.
        EXPECT_NEAR(run.result.sumH, 0, 1e-9 * (h + p) / 1000);
        EXPECT_NEAR(run.result.sumV, 0, 1e-9 * (h + p) / 1000);
        const double shortened = l + run.result.joints.at(1).dispY;
        EXPECT_LE(shortened, l);
        EXPECT_NEAR(base, h * shortened + p * sway, 1e-6 * base) << "P = " << c.p;
        EXPECT_NEAR(std::fabs(run.firstOrder.supports.at(0).reactionM) * 1e6, h * l, 1e-6 * h * l);
    }
}

TEST(SecondOrder, AColumnPastItsCriticalLoadIsNotSolved)
{
    // A flagpole's critical load is π²EI/(4L²): about 307 kips for this one.
    const auto job = flagpole(400);
    std::shared_ptr<const ExactStiffness> factor;
    const SecondOrderAnalysis run = analyseSecondOrder(*job, factor);
    EXPECT_FALSE(run.result.solved);
    EXPECT_FALSE(run.settled);
    EXPECT_NE(run.result.failure.find("unstable"), std::string::npos) << run.result.failure;
    EXPECT_TRUE(run.firstOrder.solved);
}

TEST(SecondOrder, TheSamplePortalsMomentsGrowAsItsCriticalLoadFactorSays)
{
    // Sample 217 calculated with the exact analysis, then solved again under its axial forces.
    TestStore t;
    test::CalculatedJob calculated(t.store, 217, AnalysisKind::Exact);
    ASSERT_TRUE(calculated.done);
    const FrameJob& job = calculated.job;
    std::shared_ptr<const ExactStiffness> factor;
    const SecondOrderAnalysis run = analyseSecondOrder(job, factor);
    ASSERT_TRUE(run.result.solved) << run.result.failure;
    const CriticalLoad critical = criticalLoadFactor(job, run.firstOrder);
    ASSERT_TRUE(critical.found) << critical.failure;
    EXPECT_GT(critical.alpha, 10) << "a stocky portal: first order suffices";
    // The sway grows by 1/(1 - 1/α_cr), as the buckled shape is the sway; the largest
    // end moment, mostly the gravity loads', grows by less.
    const double expected = 1 / (1 - 1 / critical.alpha);
    double swayFirst = 0, sway = 0, momentFirst = 0, moment = 0;
    for (std::size_t k = 0; k < run.result.joints.size(); ++k) {
        swayFirst = std::max(swayFirst, std::fabs(run.firstOrder.joints[k].dispX));
        sway = std::max(sway, std::fabs(run.result.joints[k].dispX));
    }
    for (std::size_t i = 0; i < run.result.members.size(); ++i)
        for (int end = 0; end < 2; ++end) {
            momentFirst = std::max(momentFirst, std::fabs(run.firstOrder.members[i].endMomentKNm[end]));
            moment = std::max(moment, std::fabs(run.result.members[i].endMomentKNm[end]));
        }
    EXPECT_NEAR(sway / swayFirst - 1, expected - 1, 0.1 * (expected - 1)) << "alpha_cr " << critical.alpha;
    EXPECT_GT(moment, momentFirst);
    EXPECT_LT(moment / momentFirst, expected);
    EXPECT_NEAR(run.result.sumH, 0, 1e-6 * run.result.totalLoad);
    EXPECT_NEAR(run.result.sumV, 0, 1e-6 * run.result.totalLoad);
}

TEST(SecondOrder, AJobCalculatedSecondOrderIsNamedSoAndSwaysMoreThanExactly)
{
    TestStore t;
    test::CalculatedJob exact(t.store, 217, AnalysisKind::Exact);
    test::CalculatedJob second(t.store, 217, AnalysisKind::SecondOrder);
    ASSERT_TRUE(exact.done && second.done);
    EXPECT_NE(second.report().find("ANALYSIS: SECOND ORDER (P-DELTA)"), std::string::npos);
    EXPECT_TRUE(second.check.calculatedExactly && second.check.secondOrder);
    // The knee drifts further under the columns' axial forces; the reactions still balance the loads.
    const double exactSway = std::fabs(exact.job.results().TotalDispX[2]), sway = std::fabs(second.job.results().TotalDispX[2]);
    EXPECT_GT(sway, exactSway * 1.01);
    EXPECT_LT(sway, exactSway * 1.1);
    double h = 0;
    for (int j = 1; j <= second.job.NJ; ++j) h += second.job.results().ReactionH[j];
    EXPECT_NEAR(std::fabs(h), std::fabs(second.job.LoadFactor * 20.0), 1e-3);

    // Its exact check is the amplification over first order: the largest ratio of an end moment
    // to the exact run's, among the end moments of at least 5 % of the largest.
    double largest = 0, ratio = 0;
    for (int m = 1; m <= exact.job.NM; ++m)
        for (int j : {exact.job.LJ[m], exact.job.RJ[m]}) largest = std::max(largest, std::fabs(static_cast<double>(exact.job.results().EndMomentKNm(m, j))));
    for (int m = 1; m <= exact.job.NM; ++m)
        for (int j : {exact.job.LJ[m], exact.job.RJ[m]}) {
            const double first = std::fabs(static_cast<double>(exact.job.results().EndMomentKNm(m, j)));
            if (first >= 0.05 * largest) ratio = std::max(ratio, std::fabs(second.job.results().EndMomentKNm(m, j)) / first);
        }
    EXPECT_GT(ratio, 1.01);
    EXPECT_NEAR(second.check.amplification.ratio, ratio, 1e-5 * ratio);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ratio);
    const std::string report = second.report();
    EXPECT_NE(report.find(std::string("EXACT CHECK: second-order end moments up to ") + text +
                          " times the first-order exact ones (member "),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("WARNING"), std::string::npos);
}

TEST(SecondOrder, AFramePastItsCriticalLoadIsNotCalculatedAndSaysWhy)
{
    // The flagpole's critical load, π²EI/4L², is about 307 kips: at 450 the run stops and says how far.
    auto job = flagpole(450);
    job->Analysis = AnalysisKind::SecondOrder;
    const double ei = E * job->SectionInertia[1], l = job->Y[2] * 1000.0;
    const double critical = 3.14159265358979 * 3.14159265358979 * ei / (4 * l * l) / (450 * Kip * 1000);
    char expected[128];
    std::snprintf(expected, sizeof expected, "the frame is unstable under its factored loads (\u03b1_cr = %.2f)", critical);
    ExactRun run;
    EXPECT_FALSE(run.formForces(*job));
    EXPECT_EQ(run.failure(), expected);
}

namespace {

/// The AISC pinned beam-column (case 1) standing: pinned at its foot, held across at its
/// top, w = 0.200 kip/ft across it and P kips down it, in the second-order analysis.
std::unique_ptr<FrameJob> pinnedBeamColumn(double p)
{
    auto job = w14x48Column(pinnedSupportAt(0, 0), JointData{0, Height, 1, 0, 1, 1});
    job->Analysis = AnalysisKind::SecondOrder;
    job->W.set(1, static_cast<float>(0.2 * Kip / (12 * Inch / 1000)));
    job->DLW.set(1, 2);
    loadAtTop(*job, p, 1);
    return job;
}

} // namespace

TEST(SecondOrder, StationMomentsCarryTheMembersOwnBow)
{
    // The Commentary's mid-span moments, kip-in, with one member: its stations are its bent shape's.
    const struct {
        double p, moment;
    } cases[] = {{0, 235}, {150, 269}, {300, 313}, {450, 375}};
    for (const auto& c : cases) {
        auto job = pinnedBeamColumn(c.p);
        ExactRun run;
        ASSERT_TRUE(run.formForces(*job)) << run.failure();
        buildForceDiagrams(*job);
        double largest = 0;
        for (long x = 0; x <= lastStation(*job, 1); x += StationArray::Spacing)
            largest = std::max(largest, std::fabs(static_cast<double>(job->results().StationMoment(1, x))));
        EXPECT_NEAR(largest / (Kip * Inch / 1000), c.moment, 0.006 * c.moment) << "P = " << c.p;
        // Its ends, pinned, carry nothing.
        EXPECT_NEAR(job->results().StationMoment(1, 0), 0, 1e-6) << "P = " << c.p;
    }
    // Calculated exactly (first order), the same member's stations are the statics of its end forces.
    auto exact = pinnedBeamColumn(300);
    exact->Analysis = AnalysisKind::Exact;
    ExactRun run;
    ASSERT_TRUE(run.formForces(*exact));
    buildForceDiagrams(*exact);
    EXPECT_NEAR(std::fabs(exact->results().StationMoment(1, 4300)) / (Kip * Inch / 1000), 235, 0.006 * 235);
}

TEST(SecondOrder, AFramesLoadsAndReactionsBalanceInItsBentShape)
{
    // A steel portal on pins: W14x48 columns 28 ft high, a 9 m beam of the same under 30 kN/m,
    // 400 kN down each column's top and 20 kN across the left knee.
    const float span = 9;
    auto job = buildFrame({pinnedSupportAt(0, 0), jointAt(0, Height), jointAt(span, Height), pinnedSupportAt(span, 0)},
                          {{1, 2}, {2, 3, 30, 1}, {3, 4}}, 3);
    job->LoadFactor = 1;
    for (int m = 1; m <= 3; ++m) {
        job->SectionInertia.set(m, static_cast<float>(484 * std::pow(Inch, 4)));
        job->AREM.set(m, static_cast<float>(14.1 * Inch * Inch));
    }
    const auto pointAt = [&](int m, double kN, int direction, float at) {
        const int p = static_cast<int>(job->NP[m]) + 1;
        job->NP.set(m, static_cast<float>(p));
        job->LX.set(m, p, static_cast<float>(kN));
        job->DLP.set(m, p, static_cast<std::int16_t>(direction));
        job->C50.set(m, p, at);
    };
    pointAt(1, 150, 1, Height * 1000);
    pointAt(3, 150, 1, 0);
    pointAt(1, 5, 2, Height * 1000);
    std::shared_ptr<const ExactStiffness> factor;
    const SecondOrderAnalysis run = analyseSecondOrder(*job, factor);
    ASSERT_TRUE(run.result.solved) << run.result.failure;
    const CriticalLoad critical = criticalLoadFactor(*job, run.firstOrder);
    ASSERT_TRUE(critical.found);
    EXPECT_LT(critical.alpha, 10) << "a frame whose second order matters";

    // Moments about the origin, kNm anticlockwise, each force where the bent frame puts it.
    std::map<int, ExactJoint> moved;
    for (const ExactJoint& j : run.result.joints) moved[j.j] = j;
    const auto x = [&](int j) { return job->X[j] + moved[j].dispX / 1000; };
    const auto y = [&](int j) { return job->Y[j] + moved[j].dispY / 1000; };
    double moment = 0, load = 0;
    for (const ExactSupport& s : run.result.supports) moment += x(s.j) * -s.reactionV - y(s.j) * -s.reactionH - s.reactionM;
    // The column loads at the knees, the wind across the left knee, the beam's load along the beam between them.
    moment += x(2) * -150 + x(3) * -150 - y(2) * 5;
    moment += (x(2) + x(3)) / 2 * -30 * span;
    load = 300 + 5 + 30 * span;
    EXPECT_NEAR(moment, 0, 1e-6 * load * span);
    EXPECT_NEAR(run.result.sumH, 0, 1e-6 * load);
    EXPECT_NEAR(run.result.sumV, 0, 1e-6 * load);
}
