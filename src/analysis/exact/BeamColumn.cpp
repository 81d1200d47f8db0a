#include "analysis/exact/BeamColumn.h"

#include "model/FrameJob.h"
#include "model/MemberLoadWalk.h"

#include <algorithm>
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

namespace {

/// The n-th of the functions that carry a beam-column's state along it:
/// the sum over j of (-t)^j / (2j + n)!, t = lambda·x² (lambda = P/EI, a
/// tension negative). f0 is cos(kx), f1 sin(kx)/(kx), and each further one
/// (1/n! - f(n-2))/t: the integral of the one before.
double carried(int n, double t)
{
    if (std::fabs(t) < 1) {
        // The series: twelve terms leave less than a rounding's error.
        double term = 1, sum = 0;
        for (int k = 2; k <= n; ++k) term /= k;
        for (int j = 0; j < 12; ++j) {
            sum += term;
            term *= -t / ((2 * j + n + 1) * (2 * j + n + 2));
        }
        return sum;
    }
    const double r = std::sqrt(std::fabs(t));
    const double even = t > 0 ? std::cos(r) : std::cosh(r), odd = (t > 0 ? std::sin(r) : std::sinh(r)) / r;
    switch (n) {
    case 0: return even;
    case 1: return odd;
    case 2: return (1 - even) / t;
    case 3: return (1 - odd) / t;
    default: return (0.5 - (1 - even) / t) / t;
    }
}

/// The state (deflection and its first three derivatives) a length h further
/// on, under lambda and the uniform load over EI.
std::array<double, 4> carry(const std::array<double, 4>& s, double h, double lambda, double load)
{
    const double t = lambda * h * h;
    const double f0 = carried(0, t), f1 = h * carried(1, t), f2 = h * h * carried(2, t),
                 f3 = h * h * h * carried(3, t), f4 = h * h * h * h * carried(4, t);
    return {s[0] + s[1] * h + s[2] * f2 + s[3] * f3 + load * f4, s[1] + s[2] * f1 + s[3] * f2 + load * f3,
            s[2] * f0 + s[3] * f1 + load * f2, -lambda * s[2] * f1 + s[3] * f0 + load * f1};
}

} // namespace

BeamColumnShape::BeamColumnShape(double ei, double length, double compression, double uniform,
                                 std::vector<LoadAcross> points, double v1, double rotation1, double v2,
                                 double rotation2)
    : ei_(ei), length_(length), lambda_(compression / ei), uniform_(uniform), points_(std::move(points))
{
    for (auto& p : points_) p.a = std::clamp(p.a, 0.0, length_);
    std::sort(points_.begin(), points_.end(), [](const LoadAcross& a, const LoadAcross& b) { return a.a < b.a; });
    // The far end's state is linear in the curvature and its slope at J1: they are found from its deflection and rotation.
    start_ = {v1, rotation1, 0, 0};
    const std::array<double, 4> base = at(length_);
    start_ = {v1, rotation1, 1, 0};
    const std::array<double, 4> second = at(length_);
    start_ = {v1, rotation1, 0, 1};
    const std::array<double, 4> third = at(length_);
    const double a11 = second[0] - base[0], a12 = third[0] - base[0];
    const double a21 = second[1] - base[1], a22 = third[1] - base[1];
    const double r1 = v2 - base[0], r2 = rotation2 - base[1];
    const double det = a11 * a22 - a12 * a21;
    start_ = {v1, rotation1, (r1 * a22 - r2 * a12) / det, (a11 * r2 - a21 * r1) / det};
}

std::array<double, 4> BeamColumnShape::at(double x) const
{
    x = std::clamp(x, 0.0, length_);
    std::array<double, 4> state = start_;
    double from = 0;
    const double load = uniform_ / ei_;
    for (const LoadAcross& p : points_) {
        if (p.a > x) break;
        state = carry(state, p.a - from, lambda_, load);
        // A point load turns the shear: EI times the third derivative steps by its force.
        state[3] += p.force / ei_;
        from = p.a;
    }
    return carry(state, x - from, lambda_, load);
}

Vector6 BeamColumnShape::endForces() const
{
    // Just before J1's end and just beyond J2's: a load at an end is the joint's to hold.
    const std::array<double, 4>& first = start_;
    const std::array<double, 4> last = at(length_);
    const double compression = lambda_ * ei_;
    return {0,
            ei_ * first[3] + compression * first[1],
            -ei_ * first[2],
            0,
            -(ei_ * last[3] + compression * last[1]),
            ei_ * last[2]};
}

Vector6 fixedEndForces(double ei, double length, double compression, double uniform,
                       const std::vector<LoadAcross>& points)
{
    return BeamColumnShape(ei, length, compression, uniform, points, 0, 0, 0, 0).endForces();
}

LoadsAcross loadsAcross(const FrameJob& job, int m, double dx, double dy)
{
    LoadsAcross out;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return out;
    const double c = dx / length, s = dy / length;
    const auto across = [&](double fx, double fy) { return -s * fx + c * fy; };
    forEachLoad(job, m, [&](const MemberLoad& l) {
        if (l.direction != 1 && l.direction != 2) return;
        if (l.uniform) {
            const double w = l.factor * l.value;
            out.uniform += l.direction == 1 ? across(0, -w * std::fabs(dx) / length) : across(w * std::fabs(dy) / length, 0);
            return;
        }
        const double force = l.factor * l.value * 1000;
        out.points.push_back({l.distance, l.direction == 1 ? across(0, -force) : across(force, 0)});
    });
    return out;
}

} // namespace kestro::exact
