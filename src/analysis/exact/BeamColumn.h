#pragma once
// A member that carries an axial force while it bends: its stiffness from the
// stability functions, exact for a straight prismatic member under a constant
// axial force (a compression softens it, a tension stiffens it), and the end
// moments of a uniform load on it held at both ends. With one member per
// column these give a beam-column's own bow (P-delta) as well as the sway of
// its ends (P-Delta).
#include "analysis/exact/ExactStiffness.h"

#include <array>
#include <vector>

namespace kestro {
class FrameJob;
}

namespace kestro::exact {

/// A member's rotational stiffness at the end turned (s) and the carry-over
/// to the other end (c), in units of EI/L: 4 and 2 without axial force.
struct StabilityFunctions {
    double s, c;
};
/// rho = P·L²/EI, the axial compression P positive (a tension negative).
/// Below the first buckling load of the member held at both ends (rho < 4π²).
StabilityFunctions stabilityFunctions(double rho);

/// The member's local stiffness (x along it from J1, y across it, moments
/// anticlockwise) under the axial compression P (N; a tension negative).
Matrix6 beamColumnStiffness(double ea, double ei, double length, double compression);

/// The end moment of a uniform load on the member held at both ends under the
/// axial compression, as a multiple of its value without it (qL²/12).
double uniformLoadEndMomentFactor(double ei, double length, double compression);

/// The smallest axial compression at which the member held at both ends buckles: 4π²EI/L².
double clampedBucklingLoad(double ei, double length);

} // namespace kestro::exact

namespace kestro::exact {

/// A load across a member, local: a force (N, along +y) at a (mm from J1).
struct LoadAcross {
    double a, force;
};

/// The bent shape of a member under an axial compression (a tension
/// negative), a uniform load across it (N/mm along +y) and point loads across
/// it, its ends moved (v, mm across; rotation, rad anticlockwise): the exact
/// solution of EI·v'''' + P·v'' = q, carried from J1 to J2 piece by piece.
class BeamColumnShape {
public:
    BeamColumnShape(double ei, double length, double compression, double uniform, std::vector<LoadAcross> points,
                    double v1, double rotation1, double v2, double rotation2);

    /// Deflection across the member at x (mm from J1), mm.
    double deflection(double x) const { return at(x)[0]; }
    /// EI·v'' at x, N·mm: the bending moment, positive where the member bends towards +y.
    double curvatureMoment(double x) const { return ei_ * at(x)[2]; }
    /// The end forces of the joints on the member that hold this shape, local
    /// (x, y, anticlockwise moment at J1, then at J2), without the axial part.
    Vector6 endForces() const;

private:
    std::array<double, 4> at(double x) const;

    double ei_, length_, lambda_, uniform_;
    std::vector<LoadAcross> points_;
    std::array<double, 4> start_{}; ///< v, v', v'', v''' at J1
};

/// A member's factored loads across it, in its own axes: uniform (N/mm along +y) and point loads.
struct LoadsAcross {
    double uniform = 0;
    std::vector<LoadAcross> points;
};
/// Those of member m of the job running (dx, dy) mm from its left joint to its right, as the
/// exact analysis takes them: a uniform load on the member's projection across its direction.
LoadsAcross loadsAcross(const FrameJob& job, int m, double dx, double dy);

/// The end forces (local, as endForces) of the loads on the member held at both ends under the compression.
Vector6 fixedEndForces(double ei, double length, double compression, double uniform,
                       const std::vector<LoadAcross>& points);

} // namespace kestro::exact
