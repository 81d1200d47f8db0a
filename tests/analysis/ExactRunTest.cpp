// Jobs calculated with the exact analysis: the frame solved by direct stiffness
// wherever the calculation forms forces and displacements, set against textbook
// portals and against a direct-stiffness solver of the test's own.
#include "design/concrete/ConcreteDesign.h"
#include "dialogs/ScriptedDialogs.h"
#include "LoadedFrame.h"
#include "model/FrameJob.h"
#include "session/CalculationDriver.h"
#include "session/JobLoader.h"
#include "report/CalcSheet.h"
#include "report/ResultText.h"
#include "model/ReportText.h"
#include "session/RunMode.h"
#include "store/JobWriter.h"
#include "support/CalculatedJob.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace kestro;
using namespace kestro::test;

namespace {

/// A stored job loaded and calculated as Calculate does, with the analysis given.
using Calculation = test::CalculatedJob;

double endMoment(const FrameJob& job, int m, int j) { return job.results().EndMomentKNm(m, j); }

/// The axial force as tension, read by the member's sign note.
double tensionOf(const FrameJob& job, int m)
{
    const double n = job.results().AxialForceKN[m];
    return job.results().AxialSignNote[m] == "COMPRESSION IF POSITIVE" ? -n : n;
}

// ---- A direct-stiffness solver of the test's own, in the calculation's conventions ----

struct Solution {
    std::vector<std::array<double, 2>> moment, shear, tension; // per member (index m - 1), at LJ and RJ
    std::vector<std::array<double, 3>> reaction;               // per joint: ReactionH, ReactionV, ReactionM
    std::vector<std::array<double, 3>> move;                   // per joint: dispX mm, dispY mm, rotation clockwise
};

/// The frame as the job holds it after its calculation: its final sections,
/// concrete at `concreteE`, the factored loads.
Solution solveIndependently(const FrameJob& job, double concreteE)
{
    const int nm = job.NM, nj = job.NJ, n = 3 * nj;
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(n, n);
    Eigen::VectorXd f = Eigen::VectorXd::Zero(n);
    struct Bar {
        double c, s, l, ea, ei;
        Eigen::Matrix<double, 6, 1> fixed; // local end forces of the loads on a held member
    };
    std::vector<Bar> bars;
    for (int m = 1; m <= nm; ++m) {
        const int a = job.LJ[m], b = job.RJ[m];
        const double dx = (job.X[b] - job.X[a]) * 1000.0, dy = (job.Y[b] - job.Y[a]) * 1000.0;
        Bar bar{dx / std::hypot(dx, dy), dy / std::hypot(dx, dy), std::hypot(dx, dy), 0, 0, {}};
        bar.fixed.setZero();
        double e = 200000, area = job.AREM[m], inertia = job.SectionInertia[m];
        if (job.CONCD == 1) {
            const double h = job.HCDA[m], w = job.BRDA[m], bt = job.TFWDA[m], ht = job.TFDDA[m], bb = job.BFWDA[m],
                         hb = job.BFDDA[m];
            const double yt = h / 2 - ht / 2, yb = h / 2 - hb / 2;
            inertia = w * h * h * h / 12 + (bt - w) * ht * ht * ht / 12 + (bt - w) * ht * yt * yt +
                      (bb - w) * hb * hb * hb / 12 + (bb - w) * hb * yb * yb;
            area = h * w + (bt - w) * ht + (bb - w) * hb;
            e = concreteE;
        }
        bar.ea = e * area;
        bar.ei = e * inertia;
        // Loads as local forces (x along, y across) at a distance along the member.
        const auto pointLoad = [&](double gx, double gy, double at) {
            const double px = bar.c * gx + bar.s * gy, py = -bar.s * gx + bar.c * gy, l = bar.l, r = l - at;
            bar.fixed(0) += px * r / l;
            bar.fixed(3) += px * at / l;
            bar.fixed(1) += py * r * r * (3 * at + r) / (l * l * l);
            bar.fixed(4) += py * at * at * (at + 3 * r) / (l * l * l);
            bar.fixed(2) += py * at * r * r / (l * l);
            bar.fixed(5) -= py * at * at * r / (l * l);
        };
        const double lf = job.LoadFactor, w = lf * job.W[m];
        // A uniform load by 200 point loads would be approximate: integrate it exactly instead.
        if (job.DLW[m] == 1 || job.DLW[m] == 2) {
            const double gx = job.DLW[m] == 2 ? w * std::fabs(dy) / bar.l : 0;
            const double gy = job.DLW[m] == 1 ? -w * std::fabs(dx) / bar.l : 0;
            const double px = bar.c * gx + bar.s * gy, py = -bar.s * gx + bar.c * gy, l = bar.l;
            bar.fixed(0) += px * l / 2;
            bar.fixed(3) += px * l / 2;
            bar.fixed(1) += py * l / 2;
            bar.fixed(4) += py * l / 2;
            bar.fixed(2) += py * l * l / 12;
            bar.fixed(5) -= py * l * l / 12;
        }
        for (int p = 1; p <= static_cast<int>(job.NP[m]); ++p) {
            const double force = lf * job.LX(m, p) * 1000;
            if (job.DLP(m, p) == 1) pointLoad(0, -force, job.C50(m, p));
            if (job.DLP(m, p) == 2) pointLoad(force, 0, job.C50(m, p));
        }
        bars.push_back(bar);
    }
    const auto transform = [](const Bar& bar) {
        Eigen::Matrix<double, 6, 6> t = Eigen::Matrix<double, 6, 6>::Zero();
        for (int end = 0; end < 2; ++end) {
            t(3 * end, 3 * end) = bar.c;
            t(3 * end, 3 * end + 1) = bar.s;
            t(3 * end + 1, 3 * end) = -bar.s;
            t(3 * end + 1, 3 * end + 1) = bar.c;
            t(3 * end + 2, 3 * end + 2) = 1;
        }
        return t;
    };
    const auto local = [](const Bar& bar) {
        const double l = bar.l, a = bar.ea / l, b = 12 * bar.ei / (l * l * l), c = 6 * bar.ei / (l * l),
                     d = 4 * bar.ei / l, e = 2 * bar.ei / l;
        Eigen::Matrix<double, 6, 6> kl;
        kl << a, 0, 0, -a, 0, 0, 0, b, c, 0, -b, c, 0, c, d, 0, -c, e, -a, 0, 0, a, 0, 0, 0, -b, -c, 0, b, -c, 0, c,
            e, 0, -c, d;
        return kl;
    };
    for (int m = 1; m <= nm; ++m) {
        const Bar& bar = bars[static_cast<std::size_t>(m - 1)];
        const auto t = transform(bar);
        const Eigen::Matrix<double, 6, 6> kg = t.transpose() * local(bar) * t;
        const Eigen::Matrix<double, 6, 1> fg = t.transpose() * bar.fixed;
        const int at[6] = {3 * (job.LJ[m] - 1), 3 * (job.LJ[m] - 1) + 1, 3 * (job.LJ[m] - 1) + 2,
                           3 * (job.RJ[m] - 1), 3 * (job.RJ[m] - 1) + 1, 3 * (job.RJ[m] - 1) + 2};
        for (int r = 0; r < 6; ++r) {
            f(at[r]) += fg(r);
            for (int c = 0; c < 6; ++c) k(at[r], at[c]) += kg(r, c);
        }
    }
    std::vector<bool> held(static_cast<std::size_t>(n), false);
    for (int j = 1; j <= nj; ++j)
        if (job.SC[j] == 1) {
            held[static_cast<std::size_t>(3 * (j - 1))] = job.RH[j] == 0;
            held[static_cast<std::size_t>(3 * (j - 1) + 1)] = job.RV[j] == 0;
            held[static_cast<std::size_t>(3 * (j - 1) + 2)] = job.RR[j] == 0;
        }
    Eigen::MatrixXd kk = k;
    Eigen::VectorXd ff = f;
    for (int i = 0; i < n; ++i)
        if (held[static_cast<std::size_t>(i)]) {
            kk.row(i).setZero();
            kk.col(i).setZero();
            kk(i, i) = 1;
            ff(i) = 0;
        }
    const Eigen::VectorXd u = kk.fullPivLu().solve(ff);

    Solution out;
    out.reaction.assign(static_cast<std::size_t>(nj + 1), {0, 0, 0});
    out.move.assign(static_cast<std::size_t>(nj + 1), {0, 0, 0});
    for (int j = 1; j <= nj; ++j)
        out.move[static_cast<std::size_t>(j)] = {u(3 * (j - 1)), u(3 * (j - 1) + 1), -u(3 * (j - 1) + 2)};
    for (int m = 1; m <= nm; ++m) {
        const Bar& bar = bars[static_cast<std::size_t>(m - 1)];
        const auto t = transform(bar);
        Eigen::Matrix<double, 6, 1> d;
        for (int end = 0; end < 2; ++end)
            for (int q = 0; q < 3; ++q) d(3 * end + q) = u(3 * ((end == 0 ? job.LJ[m] : job.RJ[m]) - 1) + q);
        // Forces of the joints on the member's ends, local then global.
        const Eigen::Matrix<double, 6, 1> fl = local(bar) * (t * d) - bar.fixed;
        const Eigen::Matrix<double, 6, 1> fgl = t.transpose() * fl;
        const double slope = std::fabs(bar.c) > 0 ? std::atan(bar.s / bar.c) : std::acos(-1.0) / 2;
        const double nx = -std::sin(slope), ny = std::cos(slope);
        out.moment.push_back({-fl(2) / 1e6, -fl(5) / 1e6});
        out.shear.push_back({(nx * fgl(0) + ny * fgl(1)) / 1000, (nx * fgl(3) + ny * fgl(4)) / 1000});
        out.tension.push_back({-fl(0) / 1000, fl(3) / 1000});
        for (int end = 0; end < 2; ++end) {
            auto& r = out.reaction[static_cast<std::size_t>(end == 0 ? job.LJ[m] : job.RJ[m])];
            // The support holds what the joint gives its members; H positive towards
            // the left, V negative upwards, M clockwise positive.
            r[0] -= fgl(3 * end) / 1000;
            r[1] -= fgl(3 * end + 1) / 1000;
            r[2] -= fgl(3 * end + 2) / 1e6;
        }
    }
    return out;
}

/// Forces of the final sections; displacements with the deflection modulus of concrete.
Solution independentAnalysis(const FrameJob& job)
{
    Solution out = solveIndependently(job, 40000);
    const Solution forces = solveIndependently(job, 13300);
    out.moment = forces.moment;
    out.shear = forces.shear;
    out.tension = forces.tension;
    out.reaction = forces.reaction;
    return out;
}

/// Largest |a| of a list, at least a small floor so that a kind without values compares absolutely.
double largestOf(const std::vector<double>& values)
{
    double largest = 1e-6;
    for (double v : values) largest = std::max(largest, std::fabs(v));
    return largest;
}

/// Every kind of the run's results within `percent` of the job's largest value of the kind.
void expectEqualsSolution(const FrameJob& job, const Solution& s, double percent, const std::string& name)
{
    std::vector<double> moments, shears, tensions, reactions, moves, rotations;
    for (int m = 1; m <= job.NM; ++m)
        for (int end = 0; end < 2; ++end) {
            moments.push_back(s.moment[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(end)]);
            shears.push_back(s.shear[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(end)]);
            tensions.push_back(s.tension[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(end)]);
        }
    for (int j = 1; j <= job.NJ; ++j) {
        const auto& r = s.reaction[static_cast<std::size_t>(j)];
        if (job.SC[j] == 1) reactions.insert(reactions.end(), {r[0], r[1], r[2]});
        moves.push_back(s.move[static_cast<std::size_t>(j)][0]);
        moves.push_back(s.move[static_cast<std::size_t>(j)][1]);
        rotations.push_back(s.move[static_cast<std::size_t>(j)][2]);
    }
    const double tol = percent / 100;
    const double mScale = largestOf(moments) * tol, vScale = largestOf(shears) * tol, nScale = largestOf(tensions) * tol,
                 rScale = largestOf(reactions) * tol, dScale = largestOf(moves) * tol,
                 θScale = largestOf(rotations) * tol;
    for (int m = 1; m <= job.NM; ++m) {
        const int ends[2] = {job.LJ[m], job.RJ[m]};
        const auto i = static_cast<std::size_t>(m - 1);
        for (int end = 0; end < 2; ++end) {
            EXPECT_NEAR(job.results().EndMomentKNm(m, ends[end]), s.moment[i][static_cast<std::size_t>(end)], mScale)
                << name << ": moment of member " << m << " at joint " << ends[end];
            EXPECT_NEAR(job.results().EndShear(m, ends[end]), s.shear[i][static_cast<std::size_t>(end)], vScale)
                << name << ": shear of member " << m << " at joint " << ends[end];
        }
        const int at = job.results().AxialEnd[m] == job.RJ[m] ? 1 : 0;
        EXPECT_NEAR(tensionOf(job, m), s.tension[i][static_cast<std::size_t>(at)], nScale)
            << name << ": axial force of member " << m;
        // The end the calculation takes is the one with the larger force.
        EXPECT_GE(std::fabs(s.tension[i][static_cast<std::size_t>(at)]) + nScale,
                  std::fabs(s.tension[i][static_cast<std::size_t>(1 - at)]))
            << name << ": AxialEnd of member " << m;
    }
    for (int j = 1; j <= job.NJ; ++j) {
        const auto& r = s.reaction[static_cast<std::size_t>(j)];
        if (job.SC[j] == 1) {
            EXPECT_NEAR(job.results().ReactionH[j], job.RH[j] == 0 ? r[0] : 0.0, rScale)
                << name << ": H at joint " << j;
            EXPECT_NEAR(job.results().ReactionV[j], job.RV[j] == 0 ? r[1] : 0.0, rScale)
                << name << ": V at joint " << j;
            EXPECT_NEAR(job.results().ReactionM[j], job.RR[j] == 0 ? r[2] : 0.0, rScale)
                << name << ": M at joint " << j;
        }
        const auto& d = s.move[static_cast<std::size_t>(j)];
        EXPECT_NEAR(job.results().TotalDispX[j], d[0], dScale) << name << ": dispX at joint " << j;
        EXPECT_NEAR(job.results().TotalDispY[j], d[1], dScale) << name << ": dispY at joint " << j;
        EXPECT_NEAR(job.results().TotalRotation[j], d[2], θScale) << name << ": rotation at joint " << j;
    }
}

/// The reactions against the factored loads: horizontally, vertically and in moment about the origin.
void expectReactionsBalanceTheLoads(const FrameJob& job, const std::string& name)
{
    double fx = 0, fy = 0, moment = 0, scale = 0; // kN, kNm anticlockwise
    const auto force = [&](double x, double y, double gx, double gy) {
        fx += gx;
        fy += gy;
        moment += x * gy - y * gx;
        scale += std::fabs(gx) + std::fabs(gy);
    };
    for (int m = 1; m <= job.NM; ++m) {
        const int a = job.LJ[m], b = job.RJ[m];
        const double dx = job.X[b] - job.X[a], dy = job.Y[b] - job.Y[a], l = std::hypot(dx, dy);
        const double w = job.LoadFactor * job.W[m];
        const double mx = (job.X[a] + job.X[b]) / 2.0, my = (job.Y[a] + job.Y[b]) / 2.0;
        if (job.DLW[m] == 1) force(mx, my, 0, -w * std::fabs(dx));
        if (job.DLW[m] == 2) force(mx, my, w * std::fabs(dy), 0);
        for (int p = 1; p <= static_cast<int>(job.NP[m]); ++p) {
            const double at = job.C50(m, p) / 1000.0, px = job.X[a] + at * dx / l, py = job.Y[a] + at * dy / l;
            const double value = job.LoadFactor * job.LX(m, p);
            if (job.DLP(m, p) == 1) force(px, py, 0, -value);
            if (job.DLP(m, p) == 2) force(px, py, value, 0);
        }
    }
    for (int j = 1; j <= job.NJ; ++j)
        if (job.SC[j] == 1) {
            force(job.X[j], job.Y[j], -job.results().ReactionH[j], -job.results().ReactionV[j]);
            moment -= job.results().ReactionM[j];
        }
    EXPECT_NEAR(fx, 0, 1e-4 * scale) << name;
    EXPECT_NEAR(fy, 0, 1e-4 * scale) << name;
    EXPECT_NEAR(moment, 0, 1e-4 * scale * 10) << name;
}

std::int32_t store(JobDatabase& db, FrameJob& job, const std::string& name)
{
    job.Description = name;
    std::int32_t code = 0;
    EXPECT_FALSE(insertJob(db, job, code)) << name;
    return code;
}

/// The exact check of the finished run solves the frame with the sections the
/// run reports: its end moments, shears and reactions are the reported ones to 0.01 %.
void expectForcesOfTheReportedSections(const Calculation& c, const std::string& name)
{
    const FrameJob& job = c.job;
    ASSERT_TRUE(c.check.exact.solved) << name;
    EXPECT_GE(job.DesignRounds, 1) << name;
    EXPECT_TRUE(job.DesignSettled) << name;
    double largest = 0, worst = 0;
    for (const ExactMember& e : c.check.exact.members)
        for (int end = 0; end < 2; ++end) largest = std::max(largest, std::fabs(e.endMomentKNm[end]));
    for (const ExactMember& e : c.check.exact.members) {
        const int joints[2] = {job.LJ[e.m], job.RJ[e.m]};
        for (int end = 0; end < 2; ++end)
            worst = std::max(worst, std::fabs(job.results().EndMomentKNm(e.m, joints[end]) - e.endMomentKNm[end]));
    }
    EXPECT_LE(worst, 1e-4 * largest) << name << ": " << job.DesignRounds << " rounds";
    for (const ExactSupport& support : c.check.exact.supports)
        EXPECT_NEAR(job.results().ReactionV[support.j], support.reactionV,
                    1e-4 * std::max(1.0, std::fabs(support.reactionV)))
            << name << " joint " << support.j;
}

} // namespace

// A steel portal whose columns the selection moves after the last solve of the
// pass loop: the exact run solves again until its sections stay, so the corner
// moment it prints is the one its printed sections carry.
TEST(ExactRun, SteelPortalSettlesOnItsSections)
{
    TestStore t;
    auto frame = buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(8, 4), fixedSupportAt(8, 0)},
                            {{1, 2, 0, 2}, {2, 3, 10, 1}, {4, 3, 0, 2}}, 2);
    addPointLoad(*frame, 2, 2, 0, 25);
    const auto code = store(t.store, *frame, "steel portal");
    Calculation c(t.store, code, AnalysisKind::Exact);
    ASSERT_TRUE(c.done) << c.report();
    expectForcesOfTheReportedSections(c, "steel portal");
    EXPECT_GT(c.job.DesignRounds, 1) << "the sections the first solve had were changed";
    EXPECT_NEAR(c.job.results().EndMomentKNm(1, 2), c.check.exact.members[0].endMomentKNm[1],
                1e-4 * std::fabs(c.check.exact.members[0].endMomentKNm[1]));
    ResultRequest request;
    ReportText result;
    writeResults(c.job, request, result);
    EXPECT_NE(result.text().find("number of design rounds" + std::to_string(c.job.DesignRounds) +
                                 " (exact analysis and design until no section changes)"),
              std::string::npos)
        << result.text();
}

// Columns far too small for their forces are widened in every round and never
// settle: after 10 rounds the design is not reported as designed.
TEST(ExactRun, ADesignThatDoesNotSettleNamesTheMembersStillChanging)
{
    TestStore t;
    auto frame = buildFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0)},
                            {{1, 2, 0, 2, 200, 200}, {2, 3, 2000, 1, 900, 600}, {4, 3, 0, 2, 200, 200}}, 1);
    const auto code = store(t.store, *frame, "overloaded columns");
    Calculation c(t.store, code, AnalysisKind::Exact);
    ASSERT_TRUE(c.done) << c.report();
    EXPECT_EQ(c.job.DesignRounds, 10);
    EXPECT_FALSE(c.job.DesignSettled);
    const auto changing = stillChangingMembers(c.job);
    EXPECT_NE(std::find(changing.begin(), changing.end(), 1), changing.end());
    ReportText result;
    writeResults(c.job, {}, result);
    EXPECT_NE(result.text().find("THE DESIGN DID NOT SETTLE: the section of member(s) 1"), std::string::npos)
        << result.text();
    const auto attention = needingAttention(c.job, nullptr);
    EXPECT_NE(std::find(attention.begin(), attention.end(),
                        "member 1: the design did not settle; its section still changed in the last of 10 rounds"),
              attention.end());
}

// Sample 217, a concrete portal on fixed bases under gravity and wind: the
// distribution holds its joints still; the exact analysis lets it sway.
TEST(ExactRun, ConcretePortalSwaysAndItsColumnsAreDesignedForIt)
{
    TestStore t;
    Calculation method(t.store, 217, AnalysisKind::Method), exact(t.store, 217, AnalysisKind::Exact);
    ASSERT_TRUE(method.done && exact.done) << exact.report();
    const FrameJob& job = exact.job;
    std::vector<float> horizontal;
    for (int j = 1; j <= job.NJ; ++j)
        if (job.SC[j] == 1) horizontal.push_back(std::fabs(job.results().ReactionH[j]));
    std::sort(horizontal.begin(), horizontal.end());
    ASSERT_EQ(horizontal.size(), 2u);
    EXPECT_NEAR(horizontal[0], 1.70, 0.05);
    EXPECT_NEAR(horizontal[1], 30.30, 0.05);
    double columnTop = 0;
    for (int m = 1; m <= job.NM; ++m)
        if (std::fabs(job.AMS[m]) > 1) columnTop = std::max(columnTop, std::fabs(endMoment(job, m, job.RJ[m])));
    EXPECT_NEAR(columnTop, 69.4, 0.1);
    // The column takes more steel than the method's 38 kNm gave it.
    bool barsChanged = false;
    for (int m = 1; m <= job.NM; ++m)
        if (std::fabs(job.AMS[m]) > 1)
            for (int j : {job.LJ[m], job.RJ[m]})
                barsChanged |= job.results().TopBarsText(m, j) != method.job.results().TopBarsText(m, j) ||
                               job.results().BottomBarsText(m, j) != method.job.results().BottomBarsText(m, j);
    EXPECT_TRUE(barsChanged);
    // The beam carries the 30.3 kN thrust, below 0.1 fcu b h: designed as a beam, not resized.
    EXPECT_NEAR(std::fabs(job.results().AxialForceKN[2]), 30.30, 0.05);
    EXPECT_FALSE(designedAsAxiallyLoaded(job, 2));
    EXPECT_EQ(job.results().Undersize[2], 0);
    EXPECT_TRUE(designedAsAxiallyLoaded(method.job, 1)) << "the method keeps any axial force";
    EXPECT_LT(exact.report().find("ANALYSIS: EXACT (DIRECT STIFFNESS)"), exact.report().find("if there is some"));
    EXPECT_EQ(exact.report().find("EXACT CHECK"), std::string::npos);
    EXPECT_EQ(exact.report().find("WARNING"), std::string::npos);
    EXPECT_NE(method.report().find("; choose the exact analysis for this job to design from exact forces"),
              std::string::npos) << method.report();
    expectReactionsBalanceTheLoads(job, "217");
    expectEqualsSolution(job, independentAnalysis(job), 0.5, "217");
    // One modulus in one output: the exact object's displacements are the report's.
    for (const ExactJoint& joint : exact.check.exact.joints) {
        EXPECT_NEAR(joint.dispX, job.results().TotalDispX[joint.j], 1e-6 + 1e-5 * std::fabs(joint.dispX)) << joint.j;
        EXPECT_NEAR(joint.dispY, job.results().TotalDispY[joint.j], 1e-6 + 1e-5 * std::fabs(joint.dispY)) << joint.j;
        EXPECT_NEAR(joint.rotation, job.results().TotalRotation[joint.j], 1e-9 + 1e-5 * std::fabs(joint.rotation))
            << joint.j;
    }
}

// A continuous beam cannot sway: both analyses give it the same results and bars.
TEST(ExactRun, ContinuousBeamIsTheSameInBothAnalyses)
{
    TestStore t;
    Calculation method(t.store, 218, AnalysisKind::Method), exact(t.store, 218, AnalysisKind::Exact);
    ASSERT_TRUE(method.done && exact.done);
    const FrameJob &a = method.job, &b = exact.job;
    const auto near = [](double x, double y, double scale) { return std::fabs(x - y) <= 1e-4 * scale; };
    double mScale = 0, vScale = 0, dScale = 0;
    for (int m = 1; m <= a.NM; ++m)
        for (int j : {a.LJ[m], a.RJ[m]}) {
            mScale = std::max(mScale, std::fabs(static_cast<double>(a.results().EndMomentKNm(m, j))));
            vScale = std::max(vScale, std::fabs(static_cast<double>(a.results().EndShear(m, j))));
            dScale = std::max(dScale, std::fabs(static_cast<double>(a.results().TotalDispY[j])));
        }
    for (int m = 1; m <= a.NM; ++m) {
        for (int j : {a.LJ[m], a.RJ[m]}) {
            EXPECT_TRUE(near(a.results().EndMomentKNm(m, j), b.results().EndMomentKNm(m, j), mScale)) << m << "/" << j;
            EXPECT_TRUE(near(a.results().EndShear(m, j), b.results().EndShear(m, j), vScale)) << m << "/" << j;
            EXPECT_EQ(a.results().TopBarsText(m, j), b.results().TopBarsText(m, j));
            EXPECT_EQ(a.results().BottomBarsText(m, j), b.results().BottomBarsText(m, j));
        }
        EXPECT_TRUE(near(a.results().SpanMoment[m], b.results().SpanMoment[m], mScale)) << m;
        EXPECT_EQ(a.results().SpanBottomBarsText[m], b.results().SpanBottomBarsText[m]);
        EXPECT_EQ(a.results().LinksText[m], b.results().LinksText[m]);
        EXPECT_EQ(b.results().AxialForceKN[m], 0) << "a beam on rollers carries no thrust";
    }
    for (int j = 1; j <= a.NJ; ++j) {
        EXPECT_TRUE(near(a.results().ReactionV[j], b.results().ReactionV[j], vScale)) << j;
        EXPECT_TRUE(near(a.results().TotalDispY[j], b.results().TotalDispY[j], dScale)) << j;
    }
}

// Fixed-base portal, columns h, beam L, one section, a horizontal load H at
// beam level (Kleinlogel, "Rahmenformeln", frame 1; also Roark, table of
// rigid frames): with k = (Ib/L)/(Ic/h), the base moments are
// H·h/2·(3k + 1)/(6k + 1) and the knee moments H·h/2·3k/(6k + 1).
// A two-hinged portal under a uniform load w on its beam: the thrust
// H = w·L²/(4·h·(2k + 3)) (same sources). Axial shortening, which the
// formulas leave out, makes the small difference allowed.
TEST(ExactRun, PortalsAgainstTheirClosedForms)
{
    TestStore t;
    const float h = 4, l = 6;
    const double k = h / l;
    {
        auto frame = buildFrame({fixedSupportAt(0, 0), jointAt(0, h), jointAt(l, h), fixedSupportAt(l, 0)},
                                {{1, 2, 0, 2}, {2, 3, 0, 1}, {4, 3, 0, 2}}, 3);
        addPointLoad(*frame, 2, 2, 0, 20);
        const auto code = store(t.store, *frame, "sway portal");
        Calculation c(t.store, code, AnalysisKind::Exact);
        ASSERT_TRUE(c.done) << c.report();
        const double base = 20 * h / 2 * (3 * k + 1) / (6 * k + 1), knee = 20 * h / 2 * 3 * k / (6 * k + 1);
        EXPECT_NEAR(std::fabs(endMoment(c.job, 1, 1)), base, 0.01 * base);
        EXPECT_NEAR(std::fabs(endMoment(c.job, 1, 2)), knee, 0.01 * knee);
        EXPECT_NEAR(std::fabs(endMoment(c.job, 3, 4)), base, 0.01 * base);
        EXPECT_NEAR(std::fabs(c.job.results().ReactionM[1]), base, 0.01 * base);
        EXPECT_NEAR(c.job.results().ReactionH[1] + c.job.results().ReactionH[4], 20, 1e-3)
            << "towards the left, against the load";
        expectReactionsBalanceTheLoads(c.job, "sway portal");
    }
    {
        auto frame = buildFrame({pinnedSupportAt(0, 0), jointAt(0, h), jointAt(l, h), pinnedSupportAt(l, 0)},
                                {{1, 2, 0, 2}, {2, 3, 12, 1}, {4, 3, 0, 2}}, 3);
        const auto code = store(t.store, *frame, "two-hinged portal");
        Calculation c(t.store, code, AnalysisKind::Exact);
        ASSERT_TRUE(c.done) << c.report();
        const double thrust = 12 * l * l / (4 * h * (2 * k + 3));
        EXPECT_NEAR(std::fabs(c.job.results().ReactionH[1]), thrust, 0.01 * thrust);
        EXPECT_NEAR(c.job.results().ReactionH[1], -c.job.results().ReactionH[4], 1e-4);
        EXPECT_NEAR(tensionOf(c.job, 2), -thrust, 0.01 * thrust) << "the beam is in compression by the thrust";
        EXPECT_EQ(c.job.results().ReactionM[1], 0) << "a pinned base takes no moment";
        EXPECT_EQ(endMoment(c.job, 1, 1), 0);
        EXPECT_EQ(c.report().find("MOMENT REACTION"), std::string::npos);
    }
}

// Frames of every design option, some swaying, against the test's own solver.
TEST(ExactRun, SeededFramesEqualAnIndependentAnalysis)
{
    TestStore t;
    std::mt19937 random(19);
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    int frames = 0;
    for (int option : {1, 2, 3})
        for (int seed = 0; seed < 6; ++seed) {
            // Option 2 takes portals on a pin and a roller as well as the frames
            // whose forces follow the sections the design chooses.
            const bool determinate = option == 2 && seed % 3 == 0;
            const int bays = determinate ? 1 : 1 + seed % 3, storeys = determinate ? 1 : 1 + (seed / 2) % 3;
            const bool pinned = seed % 2 == 1;
            std::vector<JointData> joints;
            std::vector<MemberData> members;
            const float width = static_cast<float>(std::round(uniform(4, 8))), height = 3.5f;
            for (int s = 0; s <= storeys; ++s)
                for (int b = 0; b <= bays; ++b)
                    joints.push_back(s == 0 ? (pinned ? pinnedSupportAt(b * width, 0) : fixedSupportAt(b * width, 0))
                                            : jointAt(b * width, s * height));
            const auto at = [&](int b, int s) { return s * (bays + 1) + b + 1; };
            for (int s = 1; s <= storeys; ++s) {
                for (int b = 0; b <= bays; ++b)
                    members.push_back({at(b, s - 1), at(b, s), static_cast<float>(uniform(0, 4)), 2, 400, 300});
                for (int b = 0; b < bays; ++b)
                    members.push_back({at(b, s), at(b + 1, s), static_cast<float>(uniform(8, 25)), 1, 500, 300});
            }
            if (determinate) {
                joints[0] = pinnedSupportAt(0, 0);
                joints[1] = {width, 0, 1, 1, 0, 1};
            }
            auto frame = buildFrame(joints, members, option);
            addPointLoad(*frame, 2 + bays, 1, 1500, static_cast<float>(uniform(10, 40)));
            addPointLoad(*frame, 1, 2, 3500, static_cast<float>(uniform(5, 20)));
            const std::string name = "option " + std::to_string(option) + " frame " + std::to_string(seed);
            const auto code = store(t.store, *frame, name);
            Calculation c(t.store, code, AnalysisKind::Exact);
            ASSERT_TRUE(c.done) << name << ": " << c.report();
            expectReactionsBalanceTheLoads(c.job, name);
            expectEqualsSolution(c.job, independentAnalysis(c.job), 0.5, name);
            expectForcesOfTheReportedSections(c, name);
            ++frames;
        }
    EXPECT_EQ(frames, 18);
}

// Brackets: a cantilever's axial force as its sign note reads it, against the
// exact analysis, in both analyses (16 kN factored; 45° brackets carry 11.31 kN along).
TEST(ExactRun, BracketAxialForcesFollowTheirSignNotes)
{
    struct Case {
        const char* name;
        std::vector<JointData> joints;
        int direction; // of the point load at the free end: 1 down, 2 to the right
        float kN;
        double tension; // the member's force, tension positive
    };
    const float r = 3;
    const std::vector<Case> cases{
        {"level, held left, pushed", {fixedSupportAt(0, 0), cantileverTipAt(r, 0)}, 2, -16, -16},
        {"level, held right, pushed", {cantileverTipAt(0, 0), fixedSupportAt(r, 0)}, 2, 16, -16},
        {"level, held left, pulled", {fixedSupportAt(0, 0), cantileverTipAt(r, 0)}, 2, 16, 16},
        {"level, held right, pulled", {cantileverTipAt(0, 0), fixedSupportAt(r, 0)}, 2, -16, 16},
        {"rising, held at its upper end", {cantileverTipAt(0, 0), fixedSupportAt(r, r)}, 1, 16, 11.31},
        {"falling, held at its upper-left end", {fixedSupportAt(0, r), cantileverTipAt(r, 0)}, 1, 16, 11.31},
        {"falling, held at its lower-right end", {cantileverTipAt(0, r), fixedSupportAt(r, 0)}, 1, 16, -11.31},
        {"post from its base", {fixedSupportAt(0, 0), cantileverTipAt(0, r)}, 1, 16, -16},
        {"post from its top", {cantileverTipAt(0, r), fixedSupportAt(0, 0)}, 1, 16, -16},
    };
    TestStore t;
    for (const Case& c : cases) {
        auto frame = buildFrame(c.joints, {{1, 2, 0, 1}}, 3);
        // The load sits at the free end.
        const bool freeFirst = c.joints[0].cantileverFree == 1;
        addPointLoad(*frame, 1, c.direction, freeFirst ? 0.0f : frame->LENMM[1], c.kN);
        const auto code = store(t.store, *frame, c.name);
        for (AnalysisKind analysis : {AnalysisKind::Method, AnalysisKind::Exact}) {
            Calculation run(t.store, code, analysis);
            ASSERT_TRUE(run.done) << c.name << ": " << run.report();
            const std::string name = std::string(c.name) + (analysis == AnalysisKind::Exact ? " (exact)" : "");
            EXPECT_NEAR(tensionOf(run.job, 1), c.tension, 0.01)
                << name << ": " << run.job.results().AxialForceKN[1] << " " << run.job.results().AxialSignNote[1];
            if (analysis == AnalysisKind::Method) {
                EXPECT_LT(run.check.of(ResultKind::Axial).percent, 0.1) << name << ": the check agrees";
            }
        }
    }
}

// A cantilever's shear falls to nil at its free end: there is its span moment,
// in both analyses, though the solved shear is never exactly nil.
TEST(ExactRun, CantileverSpanMomentIsAtItsFreeEndInBothAnalyses)
{
    TestStore t;
    auto frame = buildFrame({fixedSupportAt(0, 0), cantileverTipAt(4, 0)}, {{1, 2, 10, 1}}, 3);
    const auto code = store(t.store, *frame, "cantilever");
    for (AnalysisKind analysis : {AnalysisKind::Method, AnalysisKind::Exact}) {
        Calculation c(t.store, code, analysis);
        ASSERT_TRUE(c.done) << c.report();
        EXPECT_EQ(c.job.results().SpanMomentPos[1], 4000) << static_cast<int>(analysis);
        EXPECT_NEAR(c.job.results().SpanMoment[1], 0, 0.01) << static_cast<int>(analysis);
    }
}

// A frame free to move is not calculated, by either analysis: the message names where.
TEST(ExactRun, AMechanismIsNotCalculated)
{
    {
        // A post pinned at its base and free at its top, pushed sideways.
        TestStore t;
        auto post = buildFrame({pinnedSupportAt(0, 0), cantileverTipAt(0, 4)}, {{1, 2, 0, 1}}, 3);
        addPointLoad(*post, 1, 2, 4000, 5);
        const auto code = store(t.store, *post, "post on a pin");
        for (AnalysisKind analysis : {AnalysisKind::Method, AnalysisKind::Exact}) {
            Calculation c(t.store, code, analysis);
            EXPECT_FALSE(c.done) << c.report();
            ASSERT_FALSE(c.dialogs.messages.empty());
            EXPECT_EQ(c.dialogs.messages.back().rfind("The job is not calculated: the frame is a mechanism: joint ", 0),
                      0u)
                << c.dialogs.messages.back();
            EXPECT_EQ(c.report().find("MEMBER NO."), std::string::npos);
        }
    }
    TestStore t;
    auto beam = buildFrame({rollerSupportAt(0, 0), rollerSupportAt(6, 0)}, {{1, 2, 10, 1}}, 3);
    const auto beamCode = store(t.store, *beam, "beam on two rollers");
    Calculation c(t.store, beamCode, AnalysisKind::Exact);
    EXPECT_FALSE(c.done);
    ASSERT_FALSE(c.dialogs.messages.empty());
    EXPECT_EQ(c.dialogs.messages.back(), "The job is not calculated: the frame is a mechanism: joint 1 is free to move "
                                         "horizontally");
    Calculation method(t.store, beamCode, AnalysisKind::Method);
    EXPECT_FALSE(method.done);
    EXPECT_EQ(method.dialogs.messages.back(), c.dialogs.messages.back());
}

// A 1.001 mm member between members 10 km long is stable, only ill-conditioned
// (pivots down to 1e-12 of their diagonal): it is calculated and, its solution
// refined with its own residual, balances.
TEST(ExactRun, AVeryShortMemberBetweenVeryLongOnesIsNoMechanism)
{
    TestStore t;
    const float tiny = 0.001001f, far = 10000;
    const std::vector<std::vector<JointData>> shapes = {
        // A long beam, a short post, a long column: the post's top is held through both.
        {fixedSupportAt(0, 0), jointAt(far, 0), jointAt(far, tiny), fixedSupportAt(far, far)},
        {fixedSupportAt(0, 0), jointAt(tiny, 0), jointAt(tiny, far), jointAt(far, far), fixedSupportAt(far, 0)},
    };
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (int option : {1, 3}) {
            std::vector<MemberData> members;
            for (int m = 1; m < static_cast<int>(shapes[i].size()); ++m) members.push_back({m, m + 1, 1, 1});
            auto frame = buildFrame(shapes[i], members, option);
            const std::string name = "short link " + std::to_string(i) + ", option " + std::to_string(option);
            Calculation c(t.store, store(t.store, *frame, name), AnalysisKind::Exact);
            ASSERT_TRUE(c.done) << name << ": " << c.report();
            expectReactionsBalanceTheLoads(c.job, name);
        }
}

// A steel frame whose selection goes round a cycle of sections from round to
// round: each cycling member keeps the stronger of its sections, is checked in
// a last solve, and the forces reported are those of the sections reported.
TEST(ExactRun, ASelectionThatCyclesKeepsTheStrongerSectionsAndSettles)
{
    TestStore t;
    auto frame = buildFrame({pinnedSupportAt(0, 0), pinnedSupportAt(7, 0), pinnedSupportAt(14, 0), pinnedSupportAt(21, 0),
                             jointAt(0, 4), jointAt(7, 4), jointAt(14, 4), jointAt(21, 4)},
                            {{1, 5, 0.765657544f, 2},
                             {2, 6, 4.17202711f, 2},
                             {3, 7, 5.78166342f, 2},
                             {4, 8, 1.81289077f, 2},
                             {5, 6, 23.2729416f, 1},
                             {6, 7, 56.9115601f, 1},
                             {7, 8, 4.15331507f, 1}},
                            2);
    addPointLoad(*frame, 1, 2, 1000, 10.5755692f);
    const auto code = store(t.store, *frame, "cycling selection");
    Calculation c(t.store, code, AnalysisKind::Exact);
    ASSERT_TRUE(c.done) << c.report();
    EXPECT_EQ(c.job.DesignRounds, 6) << "five rounds to meet the sections again, then the held solve";
    expectForcesOfTheReportedSections(c, "cycling selection");
}
