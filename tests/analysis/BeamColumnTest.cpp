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

TEST(BeamColumn, TheBentShapeHoldsItsEndsAsTheStiffnessDoes)
{
    // Ends moved and turned, no load: the shape's end forces are the stiffness times the movements.
    const double ei = 2e13, l = 4000;
    const double moves[4] = {1.5, -0.002, -0.7, 0.003};
    for (const double p : {0.0, 2e5, 3e6, -4e6}) {
        const Matrix6 k = beamColumnStiffness(1e9, ei, l, p);
        const Vector6 f = BeamColumnShape(ei, l, p, 0, {}, moves[0], moves[1], moves[2], moves[3]).endForces();
        const int rows[4] = {1, 2, 4, 5};
        for (int r = 0; r < 4; ++r) {
            double expected = 0;
            for (int c = 0; c < 4; ++c) expected += k[rows[r]][rows[c]] * moves[c];
            EXPECT_NEAR(f[rows[r]], expected, 1e-9 * std::fabs(expected) + 1e-6) << "P = " << p << " row " << rows[r];
        }
    }
    // Held at both ends: a uniform load's end moments as the closed form gives them, its end shears half the load.
    for (const double p : {0.0, 3e6, -3e6}) {
        const Vector6 f = fixedEndForces(ei, l, p, -10, {});
        const double m = 10 * l * l / 12 * uniformLoadEndMomentFactor(ei, l, p);
        EXPECT_NEAR(f[2], m, 1e-9 * m) << p;
        EXPECT_NEAR(f[5], -m, 1e-9 * m) << p;
        EXPECT_NEAR(f[1], 10 * l / 2, 1e-6) << p;
        EXPECT_NEAR(f[4], 10 * l / 2, 1e-6) << p;
    }
    // A point load without axial force: Pab²/L² and Pa²b/L², the shears Pb²(3a + b)/L³ and Pa²(a + 3b)/L³.
    const double a = 1000, b = l - a, force = -5000;
    const Vector6 f = fixedEndForces(ei, l, 0, 0, {{a, force}});
    EXPECT_NEAR(f[2], -force * a * b * b / (l * l), 1e-6);
    EXPECT_NEAR(f[5], force * a * a * b / (l * l), 1e-6);
    EXPECT_NEAR(f[1], -force * b * b * (3 * a + b) / (l * l * l), 1e-9);
    EXPECT_NEAR(f[4], -force * a * a * (a + 3 * b) / (l * l * l), 1e-9);
}

TEST(BeamColumn, TheAiscPinnedBeamColumnBenchmarkWithOneMember)
{
    // Kips and inches: W14x48 pinned at both ends, w = 0.200 kip/ft down, P along it.
    const double ei = 29000.0 * 484, l = 28 * 12, w = 0.2 / 12;
    const struct {
        double p, moment, deflection; // kips; mid-span kip-in and in as the Commentary tabulates them
    } cases[] = {{0, 235, 0.197}, {150, 269, 0.224}, {300, 313, 0.261}, {450, 375, 0.311}};
    for (const auto& c : cases) {
        // The ends turn until their moments are nil: the held ends' moments undone by the stiffness.
        const Vector6 held = fixedEndForces(ei, l, c.p, -w, {});
        const Matrix6 k = beamColumnStiffness(1e9, ei, l, c.p);
        const double det = k[2][2] * k[5][5] - k[2][5] * k[5][2];
        const double t1 = (-held[2] * k[5][5] + held[5] * k[2][5]) / det;
        const double t2 = (-held[5] * k[2][2] + held[2] * k[5][2]) / det;
        const BeamColumnShape shape(ei, l, c.p, -w, {}, 0, t1, 0, t2);
        const Vector6 ends = shape.endForces();
        EXPECT_NEAR(ends[2], 0, 1e-6) << c.p;
        EXPECT_NEAR(ends[5], 0, 1e-6) << c.p;
        const double moment = std::fabs(shape.curvatureMoment(l / 2)), deflection = std::fabs(shape.deflection(l / 2));
        const double u = l / 2 * std::sqrt(c.p / ei);
        const double first = w * l * l / 8, firstDeflection = 5 * w * l * l * l * l / (384 * ei);
        const double closedMoment = c.p == 0 ? first : first * 2 * (1 / std::cos(u) - 1) / (u * u);
        const double closedDeflection =
            c.p == 0 ? firstDeflection
                     : firstDeflection * 12 * (2 / std::cos(u) - 2 - u * u) / (5 * u * u * u * u);
        EXPECT_NEAR(moment, closedMoment, 1e-7 * closedMoment) << "P = " << c.p;
        EXPECT_NEAR(deflection, closedDeflection, 1e-7 * closedDeflection) << "P = " << c.p;
        EXPECT_NEAR(moment, c.moment, 0.005 * c.moment) << "P = " << c.p;
        EXPECT_NEAR(deflection, c.deflection, 0.005 * c.deflection) << "P = " << c.p;
    }
}
