#include "analysis/exact/BeamColumn.h"

#include <cmath>

namespace kestro::exact {
namespace {

constexpr double Pi = 3.14159265358979323846;
// Below this |kL| the closed forms lose digits to cancellation; their series take over.
constexpr double Small = 0.05;

} // namespace

StabilityFunctions stabilityFunctions(double rho)
{
    const double phi = std::sqrt(std::fabs(rho));
    if (phi < Small) {
        // The series in rho = ±phi², to the fourth power of phi.
        return {4 - 2 * rho / 15 - 11 * rho * rho / 6300, 2 + rho / 30 + 13 * rho * rho / 12600};
    }
    if (rho > 0) {
        const double sn = std::sin(phi), cs = std::cos(phi);
        const double denominator = 2 - 2 * cs - phi * sn;
        return {phi * (sn - phi * cs) / denominator, phi * (phi - sn) / denominator};
    }
    // In tension, divided through by cosh so that a long member in strong tension stays finite.
    const double th = std::tanh(phi), sech = 1 / std::cosh(phi);
    const double denominator = 2 * sech - 2 + phi * th;
    return {phi * (phi - th) / denominator, phi * (th - phi * sech) / denominator};
}

Matrix6 beamColumnStiffness(double ea, double ei, double length, double compression)
{
    const double l = length;
    const StabilityFunctions f = stabilityFunctions(compression * l * l / ei);
    const double a = ea / l, s = f.s * ei / l, c = f.c * ei / l;
    const double vt = (s + c) / l;
    // The sway of one end across the member: its bending stiffness less what the axial force does through it.
    const double vv = 2 * (s + c) / (l * l) - compression / l;
    return {{{a, 0, 0, -a, 0, 0},
             {0, vv, vt, 0, -vv, vt},
             {0, vt, s, 0, -vt, c},
             {-a, 0, 0, a, 0, 0},
             {0, -vv, -vt, 0, vv, -vt},
             {0, vt, c, 0, -vt, s}}};
}

double uniformLoadEndMomentFactor(double ei, double length, double compression)
{
    const double rho = compression * length * length / ei;
    const double u = std::sqrt(std::fabs(rho)) / 2;
    if (u < Small) return 1 + rho / 60 + rho * rho / 2520;
    if (rho > 0) return 3 * (std::tan(u) - u) / (u * u * std::tan(u));
    return 3 * (u - std::tanh(u)) / (u * u * std::tanh(u));
}

double clampedBucklingLoad(double ei, double length) { return 4 * Pi * Pi * ei / (length * length); }

} // namespace kestro::exact
