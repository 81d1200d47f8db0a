#pragma once
// A member that carries an axial force while it bends: its stiffness from the
// stability functions, exact for a straight prismatic member under a constant
// axial force (a compression softens it, a tension stiffens it), and the end
// moments of a uniform load on it held at both ends. With one member per
// column these give a beam-column's own bow (P-delta) as well as the sway of
// its ends (P-Delta).
#include "analysis/exact/ExactStiffness.h"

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
