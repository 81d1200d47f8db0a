// A member under axial force: its stability-function stiffness against the
// closed forms of a beam-column, with the flagpole benchmark of the AISC 360
// Commentary to Chapter C (W14x48, E = 29,000 ksi, I = 484 in^4, L = 28 ft,
// H = 1 kip at the top), and the buckling loads of single columns.
#include "analysis/exact/BeamColumn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kestro::exact;

namespace {

constexpr double Pi = 3.14159265358979323846;

/// The smallest rho in (0, top) at which f changes sign, by bisection.
double firstRoot(const std::function<double(double)>& f, double top)
{
    double low = 1e-6, high = low;
    const double start = f(low);
    for (double step = 0.01; high < top; high += step)
        if ((f(high) > 0) != (start > 0)) break;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        ((f(mid) > 0) == (start > 0) ? low : high) = mid;
    }
    return (low + high) / 2;
}

} // namespace

TEST(BeamColumn, StabilityFunctionsMeetTheirSeriesAndTheirLimits)
{
    const StabilityFunctions none = stabilityFunctions(0);
    EXPECT_DOUBLE_EQ(none.s, 4);
    EXPECT_DOUBLE_EQ(none.c, 2);
    // kL = 1 in compression: phi(sin phi - phi cos phi) and phi(phi - sin phi) over 2 - 2 cos phi - phi sin phi.
    const StabilityFunctions one = stabilityFunctions(1);
    EXPECT_NEAR(one.s, 3.8648827, 1e-7);
    EXPECT_NEAR(one.c, 2.0343950, 1e-7);
    // Either side of where the series take over, in compression and in tension.
    for (const double sign : {1.0, -1.0}) {
        const double edge = sign * 0.05 * 0.05;
        const StabilityFunctions below = stabilityFunctions(edge * (1 - 1e-9)), above = stabilityFunctions(edge * (1 + 1e-9));
        EXPECT_NEAR(below.s, above.s, 1e-8);
        EXPECT_NEAR(below.c, above.c, 1e-8);
        EXPECT_NEAR(uniformLoadEndMomentFactor(1, 1, 4 * edge * (1 - 1e-9)),
                    uniformLoadEndMomentFactor(1, 1, 4 * edge * (1 + 1e-9)), 1e-9);
    }
    // A strong tension stiffens the member and stays finite.
    const StabilityFunctions pulled = stabilityFunctions(-1e6);
    EXPECT_TRUE(std::isfinite(pulled.s) && std::isfinite(pulled.c));
    EXPECT_GT(pulled.s, 100);
    // A uniform load's end moment grows under compression: 3(tan u - u)/(u² tan u), u = kL/2.
    const double u = 1.2;
    EXPECT_NEAR(uniformLoadEndMomentFactor(1, 2, u * u), 3 * (std::tan(u) - u) / (u * u * std::tan(u)), 1e-12);
    EXPECT_NEAR(uniformLoadEndMomentFactor(1, 2, -u * u), 3 * (u - std::tanh(u)) / (u * u * std::tanh(u)), 1e-12);
}

TEST(BeamColumn, TheAiscFlagpoleBenchmarkWithOneMember)
{
    // Kips and inches; the member stands on its fixed base, H across its free top.
    const double e = 29000, i = 484, l = 28 * 12, h = 1;
    const struct {
        double p, baseMoment, tipDeflection; // kips; kip-in and in as the Commentary tabulates them
    } cases[] = {{0, 336, 0.901}, {100, 469, 1.33}, {150, 598, 1.75}, {200, 848, 2.56}};
    for (const auto& c : cases) {
        const Matrix6 k = beamColumnStiffness(1e9, e * i, l, c.p);
        // The top's sway and turn under H: rows and columns 4 and 5.
        const double det = k[4][4] * k[5][5] - k[4][5] * k[5][4];
        const double sway = h * k[5][5] / det, turn = -h * k[5][4] / det;
        const double base = std::fabs(k[2][4] * sway + k[2][5] * turn);
        const double alpha = l * std::sqrt(c.p / (e * i));
        const double closedMoment = c.p == 0 ? h * l : h * l * std::tan(alpha) / alpha;
        const double closedSway = c.p == 0 ? h * l * l * l / (3 * e * i)
                                           : h * l * l * l / (3 * e * i) * 3 * (std::tan(alpha) - alpha) /
                                                 (alpha * alpha * alpha);
        EXPECT_NEAR(base, closedMoment, 1e-9 * closedMoment) << "P = " << c.p;
        EXPECT_NEAR(sway, closedSway, 1e-9 * closedSway) << "P = " << c.p;
        // The top's moment balance in the bent shape: H·L + P·sway.
        EXPECT_NEAR(base, h * l + c.p * sway, 1e-9 * base) << "P = " << c.p;
        EXPECT_NEAR(base, c.baseMoment, 0.005 * c.baseMoment) << "P = " << c.p;
        EXPECT_NEAR(sway, c.tipDeflection, 0.005 * c.tipDeflection) << "P = " << c.p;
    }
}

TEST(BeamColumn, SingleColumnsBuckleAtTheirClosedForms)
{
    // rho = P·L²/EI at which the free ends' stiffness becomes singular.
    const struct {
        const char* ends;
        std::function<double(double)> determinant;
        double closed;
    } cases[] = {
        {"pinned at both ends",
         [](double rho) {
             const Matrix6 k = beamColumnStiffness(1e9, 1, 1, rho);
             return k[2][2] * k[5][5] - k[2][5] * k[5][2];
         },
         Pi * Pi},
        {"a cantilever",
         [](double rho) {
             const Matrix6 k = beamColumnStiffness(1e9, 1, 1, rho);
             return k[4][4] * k[5][5] - k[4][5] * k[5][4];
         },
         Pi * Pi / 4},
        {"fixed and pinned", [](double rho) { return beamColumnStiffness(1e9, 1, 1, rho)[5][5]; }, 20.1907},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(firstRoot(c.determinant, 4 * Pi * Pi * 0.999), c.closed, 1e-4 * c.closed) << c.ends;
    // Held at both ends nothing is free: the member's own first buckling load bounds the frame's.
    EXPECT_NEAR(clampedBucklingLoad(1, 1), 4 * Pi * Pi, 1e-12);
}
