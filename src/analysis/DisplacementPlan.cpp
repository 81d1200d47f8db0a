/*
 * Builds the fixed parts of each frame member's end-displacement solve, and carries out one solve
 * step for a member. planEachMember walks members 1..NM and checks each member's end joints
 * against the joint arrays once. planMember then fills the member's 6x6 coefficient table, takes
 * its two 3x3 end blocks, inverts them by cofactors and derives load terms from the end and
 * fixed-end moments. solvePlannedEnds uses the resulting MemberPlan and SweepArrays: it reads the
 * known end's displacements and writes the solved end's in both the moment and share parts.
 */
#include "analysis/DisplacementPlan.h"

#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <cmath>

namespace kestro::sweeps {

constexpr double AngleOffset = 0.01; ///< rad, added to every member's slope

// Table entries sit at 1..6 in both indices, and row and column 0 of e are never written. A failed
// angle or division keeps t's earlier values, so the table then carries the previous member's
// terms; that is why the result is returned.
bool fillCoefficients(const FrameJob& job, int m, FillTerms& t, Coefficients& e)
{
    bool whole = true;
    // Example: a slope of 0 gives an angle of 0.01, sin about 0.0099998 and cos about 0.99995, so
    // no member is evaluated at its exact slope.
    const double angle = static_cast<double>(job.AMS[m]) + AngleOffset;
    if (std::isfinite(angle)) {
        t.sinA = std::sin(angle);
        t.cosA = std::cos(angle);
    } else {
        whole = false;
    }
    const double length = job.LENMM[m];
    const double k = job.KR[m], n = job.KS[m];
    // With k = 1000 and L = 10, shear is 12000/100 = 120 and moment 6000/10 = 600; a zero length
    // gives ratio no value.
    if (const auto v = ratio(12 * k, length * length)) t.shear = *v;
    else whole = false;
    if (const auto v = ratio(6 * k, length)) t.moment = *v;
    else whole = false;
    const double s = t.sinA, c = t.cosA, a = t.shear, b = t.moment;
    // First-power trigonometric terms and the asymmetric entries, as tabulated.
    const double rows[6][6] = {
        {a * s - n * c, -n * s - a * c, b * s, n * c - a * c, a * s + n * s, -b * s},
        {-n * s - a * s, a * c - n * s, -b * c, a * c + n * s, n * s - a * c, b * c},
        {b * s, -b * c, 2 * k, -b * s, b * c, 4 * k},
        {a * s - n * c, -n * s - a * c, b * s, n * c - a * s, a * c + n * s, -b * s},
        {-n * c - a * s, a * c - n * s, -b * c, a * s + n * c, n * s - a * c, b * c},
        {b * s, -b * c, 4 * k, -b * s, b * c, 2 * k},
    };
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if (!put(e[i + 1][j + 1], rows[i][j])) whole = false;
    return whole;
}

// Example: endJ2 gives base 3, so b[1][1] = e[4][4] and b[3][3] = e[6][6]; index 0 of b is not
// written.
void takeBlock(Block& b, const Coefficients& e, bool endJ2)
{
    const int base = endJ2 ? 3 : 0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) b[i][j] = e[base + i][base + j];
}

/// Rows 4..6 by columns 1..3 for J2; for J1 the block that is inverted, rows and columns 1..3.
Matrix3 equationsOf(const Coefficients& e, bool towardJ2)
{
    Matrix3 r{};
    // Both sides read columns 1..3 only and shift to 0-based indices in r.
    const int row = towardJ2 ? 4 : 1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = e[row + i][1 + j];
    return r;
}

/// Cofactors are computed always; the inverse only when det is not exactly 0.
bool invertBlock(const Block& bl, Block& cof, Block& inv, bool& singular)
{
    const double b11 = bl[1][1], b12 = bl[1][2], b13 = bl[1][3];
    const double b21 = bl[2][1], b22 = bl[2][2], b23 = bl[2][3];
    const double b31 = bl[3][1], b32 = bl[3][2], b33 = bl[3][3];
    // Expansion along the first row; the last term is b13 times its cofactor.
    const double det =
        b11 * (b22 * b33 - b32 * b23) - b12 * (b21 * b33 - b31 * b23) + (b21 * b32 - b31 * b22) * b13;
    bool whole = true;
    const auto store = [&whole](float& target, double v) {
        if (!put(target, v)) whole = false;
    };
    store(cof[1][1], b22 * b33 - b32 * b23);
    store(cof[1][2], -(b21 * b33 - b31 * b23));
    store(cof[1][3], b21 * b32 - b31 * b22);
    store(cof[2][1], -(b12 * b33 - b32 * b13));
    store(cof[2][2], b11 * b33 - b31 * b13);
    store(cof[2][3], -(b11 * b32 - b31 * b12));
    store(cof[3][1], b12 * b23 - b22 * b13);
    store(cof[3][2], -(b11 * b23 - b21 * b13));
    store(cof[3][3], b11 * b22 - b21 * b12);
    // Exact comparison, so a tiny nonzero det still goes on to a very large inverse.
    singular = det == 0;
    if (singular) return whole;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Adjugate over det, dividing the stored float cofactors: inv[i][j] = cof[j][i]/det.
            // Example: diag(2,3,4) has det 24 and cof[1][1] 12, so inv[1][1] = 0.5.
            const auto q = ratio(cof[j][i], det);
            if (!q || !put(inv[i][j], *q)) whole = false;
        }
    return whole;
}

Matrix3 inverseOf(const Block& inv)
{
    Matrix3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = inv[i + 1][j + 1];
    return r;
}

// End moment less fixed-end moment, summed over both ends; planMember scales it by sin/L and
// cos/L.
double loadSum(const FrameJob& job, int m, long j1, long j2)
{
    return static_cast<double>(job.results().EndMomentCopy(m, j1)) + job.results().EndMomentCopy(m, j2) -
           (static_cast<double>(job.results().FixedEndMomentCopy(m, j1)) + job.results().FixedEndMomentCopy(m, j2));
}

double momentLoad(const FrameJob& job, int m, long j)
{
    return static_cast<double>(job.results().EndMomentCopy(m, j)) - job.results().FixedEndMomentCopy(m, j);
}

namespace {

/// The plan of member m; false when one of its statements fails.
bool planMember(FrameJob& job, int m, long j1, long j2, MemberPlan& p, Block& cofactors)
{
    FillTerms t;
    Coefficients e{};
    // Each stage returns at its first failure, leaving p only partly filled.
    if (!fillCoefficients(job, m, t, e)) return false;
    p.towardJ2 = equationsOf(e, /*towardJ2=*/true);
    p.towardJ1 = equationsOf(e, /*towardJ2=*/false);
    Block block{}, inverse{};
    takeBlock(block, e, /*endJ2=*/false);
    if (!invertBlock(block, cofactors, inverse, p.singularJ1)) return false;
    p.inverseJ1 = inverseOf(inverse);
    // The same scratch block is refilled for end J2; cofactors belongs to the caller and keeps the
    // values of earlier calls where a store failed.
    takeBlock(block, e, /*endJ2=*/true);
    if (!invertBlock(block, cofactors, inverse, p.singularJ2)) return false;
    p.inverseJ2 = inverseOf(inverse);
    const double length = job.LENMM[m];
    const double sum = loadSum(job, m, j1, j2);
    const auto loadSin = ratio(sum * t.sinA, length);
    const auto loadCos = ratio(sum * t.cosA, length);
    if (!loadSin || !loadCos) return false;
    p.loadSin = *loadSin;
    p.loadCos = *loadCos;
    p.momentJ1 = momentLoad(job, m, j1);
    p.momentJ2 = momentLoad(job, m, j2);
    p.shareH1 = job.results().StiffShareH(m, j1);
    p.shareV1 = job.results().StiffShareV(m, j1);
    p.shareH2 = job.results().StiffShareH(m, j2);
    p.shareV2 = job.results().StiffShareV(m, j2);
    return true;
}

} // namespace

bool planEachMember(FrameJob& job, std::vector<MemberEnds>& ends, std::vector<MemberPlan>& plans, SweepArrays& a,
                    std::vector<char>& whole, bool stopAtFirstFailure)
{
    // Slot 0 is unused so members index 1..NM directly; a negative NM yields a single slot.
    const std::size_t count = static_cast<std::size_t>(job.NM > 0 ? job.NM : 0) + 1;
    ends.assign(count, {});
    plans.assign(count, {});
    whole.assign(count, 0);
    FrameResults& r = job.results();
    // jointCells becomes the shortest joint array, so an index below it is valid in every one of
    // them.
    long jointCells = r.MomentKnown.size();
    for (const auto* v : {&r.MomentDispX, &r.MomentDispY, &r.MomentRotation, &r.ShareDispX, &r.ShareDispY,
                          &r.ShareRotation})
        jointCells = std::min(jointCells, v->size());
    jointCells = std::min(jointCells, r.ShareKnown.size());
    const long memberCells = std::min(r.MomentMarked.size(), r.ShareMarked.size());
    // Member marks are read at indices up to NM, so they need more than NM cells; an empty joint
    // array also ends planning.
    if (jointCells <= 0 || memberCells <= job.NM) return false;
    // The sweeps index these raw pointers directly, relying on the joint range check done per
    // member below.
    a = {&r.MomentDispX.at(0),  &r.MomentDispY.at(0),   &r.MomentRotation.at(0), &r.ShareDispX.at(0),
         &r.ShareDispY.at(0), &r.ShareRotation.at(0), &r.MomentKnown.at(0),  &r.ShareKnown.at(0),
         &r.MomentMarked.at(0), &r.ShareMarked.at(0), jointCells};

    Block cofactors{};
    for (int m = 1; m <= job.NM; ++m) {
        const long j1 = job.LJ[m], j2 = job.RJ[m];
        // This ends planning even without stopAtFirstFailure, since the sweeps would otherwise
        // index the raw arrays out of range.
        if (j1 < 0 || j1 >= jointCells || j2 < 0 || j2 >= jointCells) return false;
        ends[static_cast<std::size_t>(m)] = {static_cast<std::int32_t>(j1), static_cast<std::int32_t>(j2)};
        whole[static_cast<std::size_t>(m)] = planMember(job, m, j1, j2, plans[static_cast<std::size_t>(m)], cofactors);
        // Without stopAtFirstFailure a failed member keeps its partial plan and has whole[m] = 0.
        if (!whole[static_cast<std::size_t>(m)] && stopAtFirstFailure) return false;
    }
    return true;
}

bool planMembers(FrameJob& job, std::vector<MemberEnds>& ends, std::vector<MemberPlan>& plans, SweepArrays& a)
{
    std::vector<char> whole;
    return planEachMember(job, ends, plans, a, whole, /*stopAtFirstFailure=*/true);
}

namespace {

/// Stores when the value fits a float, like any guarded statement.
inline void store(float& target, double v)
{
    if (const auto f = asFloat(v)) target = *f;
}

inline void solveSet(const Matrix3& e, const Loads& f, const Matrix3& inv, float* x, float* y, float* r, long known,
                     long solved)
{
    const auto d = solution(e, f, inv, x[known], y[known], r[known]);
    store(x[solved], d[0]);
    store(y[solved], d[1]);
    store(r[solved], d[2]);
}

} // namespace

void solvePlannedEnds(const MemberPlan& p, const Step& step, const Matrix3& inverse, const SweepArrays& a, int m,
                      long j1, long j2)
{
    const Matrix3& e = p.equations(step.towardJ2);
    // Example: decide(1, 0, ...) yields towardJ2 and blockJ2, so known = j1, solved = j2 and the
    // loads are {-loadSin, -loadCos, momentJ1}.
    const long known = step.towardJ2 ? j1 : j2, solved = step.towardJ2 ? j2 : j1;
    solveSet(e, p.loads(step.blockJ2), inverse, a.x, a.y, a.r, known, solved);
    solveSet(e, p.shares(step.blockJ2), inverse, a.x2, a.y2, a.r2, known, solved);
    // The solved end becomes known only in the parts where the member is marked; known marks are
    // never cleared here.
    if (a.marked[m] == 1) a.known[solved] = 1;
    if (a.marked2[m] == 1) a.known2[solved] = 1;
}

} // namespace kestro::sweeps
