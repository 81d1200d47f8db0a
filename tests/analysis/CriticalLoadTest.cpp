// The elastic critical load factor of whole frames against the closed forms:
// single columns (π²EI/L² pinned at both ends, π²EI/4L² a cantilever,
// 20.19 EI/L² fixed and pinned, 4π²EI/L² fixed at both ends; Timoshenko and
// Gere, Theory of Elastic Stability, ch. 2) and pinned-base portals with
// equal loads at their knees (kh·tan kh = 6 I_b h/(I_c L): P_cr h²/EI_c =
// 1.422, 1.821, 2.104 for I_b h/(I_c L) = 0.5, 1, 2; the same, ch. 2.8).
#include "analysis/exact/CriticalLoad.h"

#include "model/FrameJob.h"
#include "support/FrameBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;
using namespace kestro::test;

namespace {

constexpr double TruePi = 3.14159265358979323846;
constexpr double E = 200000;         // N/mm², the program's steel
constexpr double Ic = 2e8, A = 1e4;  // mm⁴, mm²

/// A steel frame, load factor 1, every member of section Ic, A.
std::unique_ptr<FrameJob> steelFrame(const std::vector<JointData>& joints, const std::vector<MemberData>& members)
{
    auto job = buildFrame(joints, members, 3);
    job->LoadFactor = 1;
    for (int m = 1; m <= job->NM; ++m) {
        job->SectionInertia.set(m, static_cast<float>(Ic));
        job->AREM.set(m, static_cast<float>(A));
    }
    return job;
}

/// A point load down member m at its far end (kN).
void loadAtEnd(FrameJob& job, int m, double kN, float lengthMm)
{
    const int p = static_cast<int>(job.NP[m]) + 1;
    job.NP.set(m, static_cast<float>(p));
    job.LX.set(m, p, static_cast<float>(kN));
    job.DLP.set(m, p, 1);
    job.C50.set(m, p, lengthMm);
}

double alphaOf(const FrameJob& job)
{
    const ExactAnalysis first = analyseExactly(job);
    EXPECT_TRUE(first.solved) << first.failure;
    const CriticalLoad critical = criticalLoadFactor(job, first);
    EXPECT_TRUE(critical.found) << critical.failure;
    EXPECT_LE(critical.factorisations, 16) << "Newton's steps, not halvings alone";
    return critical.alpha;
}

} // namespace

TEST(CriticalLoad, SingleColumnsAtTheirClosedForms)
{
    const float h = 4;
    const double ei = E * Ic, l = h * 1000, p = 100; // kN down the top
    // Held across at the top but free to turn and to shorten; or free there altogether.
    const JointData slidingTop{0, h, 1, 0, 1, 1}, fixedSlidingTop{0, h, 1, 0, 1, 0};
    const struct {
        const char* name;
        JointData base, top;
        double closed; // P_cr·L²/EI
    } cases[] = {
        {"pinned at both ends", pinnedSupportAt(0, 0), slidingTop, TruePi * TruePi},
        {"a cantilever", fixedSupportAt(0, 0), jointAt(0, h), TruePi * TruePi / 4},
        {"fixed and pinned", fixedSupportAt(0, 0), slidingTop, 20.1907},
        {"fixed at both ends", fixedSupportAt(0, 0), fixedSlidingTop, 4 * TruePi * TruePi},
    };
    for (const auto& c : cases) {
        auto job = steelFrame({c.base, c.top}, {{1, 2}});
        loadAtEnd(*job, 1, p, h * 1000);
        const double closed = c.closed * ei / (l * l) / (p * 1000);
        EXPECT_NEAR(alphaOf(*job), closed, 1e-3 * closed) << c.name;
    }
}

TEST(CriticalLoad, PinnedBasePortalsSwayAtTheirClosedForms)
{
    const float h = 4, span = 6;
    const double p = 100; // kN at each knee
    const struct {
        double ratio, closed; // I_b·h/(I_c·L); P_cr·h²/EI_c
    } cases[] = {{0.5, 1.422}, {1, 1.821}, {2, 2.104}};
    for (const auto& c : cases) {
        auto job = steelFrame({pinnedSupportAt(0, 0), jointAt(0, h), jointAt(span, h), pinnedSupportAt(span, 0)},
                              {{1, 2}, {2, 3}, {4, 3}});
        job->SectionInertia.set(2, static_cast<float>(c.ratio * Ic * span / h));
        loadAtEnd(*job, 1, p, h * 1000);
        loadAtEnd(*job, 3, p, h * 1000);
        const double closed = c.closed * E * Ic / (h * 1000.0 * h * 1000) / (p * 1000);
        EXPECT_NEAR(alphaOf(*job), closed, 5e-3 * closed) << "I_b h / I_c L = " << c.ratio;
    }
}

TEST(CriticalLoad, TheBuckledShapeAndTheRemarks)
{
    const float h = 4;
    auto job = steelFrame({fixedSupportAt(0, 0), jointAt(0, h)}, {{1, 2}});
    loadAtEnd(*job, 1, 100, h * 1000);
    const ExactAnalysis first = analyseExactly(*job);
    const CriticalLoad critical = criticalLoadFactor(*job, first);
    ASSERT_TRUE(critical.found);
    ASSERT_EQ(critical.shape.size(), 2U);
    // The cantilever's top sways, normalised to 1; the base is held.
    EXPECT_NEAR(std::fabs(critical.shape[1].dispX), 1, 1e-9);
    EXPECT_EQ(critical.shape[0].dispX, 0);
    EXPECT_STREQ(criticalLoadRemark(12), "first-order analysis suffices");
    EXPECT_STREQ(criticalLoadRemark(10), "first-order analysis suffices");
    EXPECT_STREQ(criticalLoadRemark(5), "second-order effects must be taken into account");
    EXPECT_STREQ(criticalLoadRemark(2.9), "a second-order analysis is required");
    // Nothing in compression: no critical load.
    auto hanging = steelFrame({fixedSupportAt(0, h), jointAt(0, 0)}, {{1, 2}});
    loadAtEnd(*hanging, 1, 100, h * 1000);
    const CriticalLoad none = criticalLoadFactor(*hanging, analyseExactly(*hanging));
    EXPECT_FALSE(none.found);
}
