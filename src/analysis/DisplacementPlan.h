#pragma once
// What every way of running the displacement sweeps shares: a member's
// coefficient table, its two solve blocks and their inverses, the rule that
// picks which end a member solves, and the solve itself.
#include <array>
#include <cstdint>
#include <vector>

namespace kestro {

class FrameJob;

namespace sweeps {

using Coefficients = std::array<std::array<float, 7>, 7>;
using Block = std::array<std::array<float, 4>, 4>;
using Matrix3 = std::array<std::array<double, 3>, 3>; ///< 0-based; holds single-precision values
using Loads = std::array<double, 3>;

constexpr double DisplacementConcreteModulus = 40000; ///< N/mm^2

/// Scalars of the coefficient fill. They outlive the member: a statement that
/// fails (zero length) leaves the value the member before gave them.
struct FillTerms {
    double sinA = 0, cosA = 0;
    double shear = 0;  ///< 12 KR / L^2
    double moment = 0; ///< 6 KR / L
};

/// EndCoefficients of member m as tabulated; tells whether every statement took
/// effect, in which case the table depends on the member alone.
bool fillCoefficients(const FrameJob& job, int m, FillTerms& t, Coefficients& e);
/// SolveBlock := rows and columns 1..3 of the table (end J1) or 4..6 (end J2).
void takeBlock(Block& b, const Coefficients& e, bool endJ2);
/// The terms that take the known end's displacements into the residuals.
Matrix3 equationsOf(const Coefficients& e, bool towardJ2);
/// Inverse by cofactors; a singular block (det exactly 0) leaves `inv` as it was.
/// Tells whether every statement took effect.
bool invertBlock(const Block& bl, Block& cof, Block& inv, bool& singular);
Matrix3 inverseOf(const Block& inv);
double loadSum(const FrameJob& job, int m, long j1, long j2);
double momentLoad(const FrameJob& job, int m, long j);

/// inverse x (loads - equations x the known end's displacements d1, d2, d3).
inline std::array<double, 3> solution(const Matrix3& e, const Loads& f, const Matrix3& inv, double d1, double d2,
                                      double d3)
{
    double res[3];
    for (int i = 0; i < 3; ++i) res[i] = f[i] - (e[i][0] * d1 + e[i][1] * d2 + e[i][2] * d3);
    return {inv[0][0] * res[0] + inv[0][1] * res[1] + inv[0][2] * res[2],
            inv[1][0] * res[0] + inv[1][1] * res[1] + inv[1][2] * res[2],
            inv[2][0] * res[0] + inv[2][1] * res[1] + inv[2][2] * res[2]};
}

struct Step {
    bool solve = false;
    bool blockJ2 = false;  ///< SolveBlock and loads of the J2 side (block Y), else of J1 (block A)
    bool towardJ2 = false; ///< the end solved
};

/// Which end a member solves, from the known marks of its ends in the two parts.
inline Step decide(int k1, int k2, int q1, int q2)
{
    if ((k1 == 1 && k2 == 1) || (q1 == 1 && q2 == 1)) return {};
    if (k1 == 1 && k2 == 0) return {true, true, true};
    if (k1 == 0 && k2 == 1) return {true, false, false};
    // Neither end known: J2 is solved from J1's current values unless the share part knows only J2.
    if (k1 == 0 && k2 == 0) return {true, false, !(q1 == 0 && q2 == 1)};
    return {};
}

/// Everything of a member's solve that the sweeps do not change.
struct MemberPlan {
    Matrix3 towardJ2{}, towardJ1{};
    Matrix3 inverseJ1{}, inverseJ2{};
    bool singularJ1 = false, singularJ2 = false;
    double loadSin = 0, loadCos = 0;   ///< sum of the moments x s / L and x c / L
    double momentJ1 = 0, momentJ2 = 0; ///< end moment less fixed-end moment
    float shareH1 = 0, shareV1 = 0, shareH2 = 0, shareV2 = 0;

    /// The loads of both parts for a step with this block side.
    Loads loads(bool blockJ2) const
    {
        return blockJ2 ? Loads{-loadSin, -loadCos, momentJ1} : Loads{loadSin, -loadCos, momentJ2};
    }
    Loads shares(bool blockJ2) const
    {
        return blockJ2 ? Loads{shareH1, shareV1, 0} : Loads{shareH2, shareV2, 0};
    }
    const Matrix3& equations(bool towardJ2End) const { return towardJ2End ? towardJ2 : towardJ1; }
    bool singular(bool blockJ2) const { return blockJ2 ? singularJ2 : singularJ1; }
    const Matrix3& inverse(bool blockJ2) const { return blockJ2 ? inverseJ2 : inverseJ1; }
};

struct MemberEnds {
    std::int32_t j1 = 0, j2 = 0;
};

/// The arrays the sweeps read and write, for indices checked once when planning.
struct SweepArrays {
    /// x, y, r: the moment part; x2, y2, r2: the share part (known, marked likewise)
    float *x, *y, *r, *x2, *y2, *r2;
    std::int16_t *known, *known2, *marked, *marked2;
    long jointCells = 0;
};

/// Plans of members 1..NM; false when some member has a statement that fails,
/// whose outcome would then depend on the members visited before it, or an end
/// outside the joint arrays.
bool planMembers(FrameJob& job, std::vector<MemberEnds>& ends, std::vector<MemberPlan>& plans, SweepArrays& a);
/// The same for every member, telling in `whole` which took effect in full; false
/// only for an end outside the joint arrays (or at the first failure, if asked).
bool planEachMember(FrameJob& job, std::vector<MemberEnds>& ends, std::vector<MemberPlan>& plans, SweepArrays& a,
                    std::vector<char>& whole, bool stopAtFirstFailure = false);

/// Both parts of planned member p solved at one end with the inverse in use;
/// the solved end becomes known in the parts where the member is marked.
void solvePlannedEnds(const MemberPlan& p, const Step& step, const Matrix3& inverse, const SweepArrays& a, int m,
                      long j1, long j2);

} // namespace sweeps
} // namespace kestro
