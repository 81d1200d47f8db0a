#include "analysis/JointDisplacements.h"

#include "analysis/SectionProperties.h"
#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kestro {
namespace {

using Coefficients = std::array<std::array<float, 7>, 7>;
using Block = std::array<std::array<float, 4>, 4>;
using Matrix3 = std::array<std::array<double, 3>, 3>; ///< 0-based; holds single-precision values
using Loads = std::array<double, 3>;

constexpr double DisplacementConcreteModulus = 40000; ///< N/mm^2
constexpr double AngleOffset = 0.01;                  ///< rad, added to every member's slope

/// Scalars of the coefficient fill. They outlive the member: a statement that
/// fails (zero length) leaves the value the member before gave them.
struct FillTerms {
    double sinA = 0, cosA = 0;
    double shear = 0;  ///< 12 KR / L^2
    double moment = 0; ///< 6 KR / L
};

/// EndCoefficients of member m as tabulated (first-power trigonometric terms,
/// asymmetric entries included). Tells whether every statement took effect, in
/// which case the table depends on the member alone.
bool fillCoefficients(const FrameJob& job, int m, FillTerms& t, Coefficients& e)
{
    bool whole = true;
    const double angle = static_cast<double>(job.AMS[m]) + AngleOffset;
    if (std::isfinite(angle)) {
        t.sinA = std::sin(angle);
        t.cosA = std::cos(angle);
    } else {
        whole = false;
    }
    const double length = job.LENMM[m];
    const double k = job.KR[m], n = job.KS[m];
    if (const auto v = ratio(12 * k, length * length)) t.shear = *v;
    else whole = false;
    if (const auto v = ratio(6 * k, length)) t.moment = *v;
    else whole = false;
    const double s = t.sinA, c = t.cosA, a = t.shear, b = t.moment;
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

/// SolveBlock := rows and columns 1..3 of the table (end J1) or 4..6 (end J2).
void takeBlock(Block& b, const Coefficients& e, bool endJ2)
{
    const int base = endJ2 ? 3 : 0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) b[i][j] = e[base + i][base + j];
}

/// The terms that take the other end's displacements into the residuals: rows 4..6
/// by columns 1..3 for J2; for J1 the block that is inverted, rows and columns 1..3.
Matrix3 equationsOf(const Coefficients& e, bool towardJ2)
{
    Matrix3 r{};
    const int row = towardJ2 ? 4 : 1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = e[row + i][1 + j];
    return r;
}

/// Inverse of the block by cofactors. Cofactors are computed always; the inverse
/// only when det is not exactly 0, so a singular block keeps the previous one.
/// Tells whether every statement took effect.
bool invertBlock(const Block& bl, Block& cof, Block& inv, bool& singular)
{
    const double b11 = bl[1][1], b12 = bl[1][2], b13 = bl[1][3];
    const double b21 = bl[2][1], b22 = bl[2][2], b23 = bl[2][3];
    const double b31 = bl[3][1], b32 = bl[3][2], b33 = bl[3][3];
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
    singular = det == 0;
    if (singular) return whole;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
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

/// SolveInverse x (loads - equations x the known end's displacements d1, d2, d3).
inline std::array<double, 3> solution(const Matrix3& e, const Loads& f, const Matrix3& inv, double d1, double d2,
                                      double d3)
{
    double res[3];
    for (int i = 0; i < 3; ++i) res[i] = f[i] - (e[i][0] * d1 + e[i][1] * d2 + e[i][2] * d3);
    return {inv[0][0] * res[0] + inv[0][1] * res[1] + inv[0][2] * res[2],
            inv[1][0] * res[0] + inv[1][1] * res[1] + inv[1][2] * res[2],
            inv[2][0] * res[0] + inv[2][1] * res[1] + inv[2][2] * res[2]};
}

/// Displacements of joint `solved` from those of joint `known` (x from row 1, y from row 2, rotation from row 3).
void solveEnd(const Matrix3& e, const Loads& f, const Matrix3& inv, Array1<float>& x, Array1<float>& y,
              Array1<float>& r, long known, long solved)
{
    const auto d = solution(e, f, inv, x[known], y[known], r[known]);
    put(x, solved, d[0]);
    put(y, solved, d[1]);
    put(r, solved, d[2]);
}

/// Both load sets solved at one end of member m, which becomes known if the member is marked.
void solveEnds(FrameJob& job, int m, long j1, long j2, bool towardJ2, const Matrix3& e, const Loads& f,
               const Loads& g)
{
    const long known = towardJ2 ? j1 : j2, solved = towardJ2 ? j2 : j1;
    const Matrix3 inv = inverseOf(job.SolveInverse);
    solveEnd(e, f, inv, job.JointDispX, job.JointDispY, job.JointRotation, known, solved);
    solveEnd(e, g, inv, job.JointDispX2, job.JointDispY2, job.JointRotation2, known, solved);
    if (job.MemberMarked[m] == 1) job.JointKnown.set(solved, 1);
    if (job.MemberMarked2[m] == 1) job.JointKnown2.set(solved, 1);
}

struct Step {
    bool solve = false;
    bool blockJ2 = false;  ///< SolveBlock and loads of the J2 side (block Y), else of J1 (block A)
    bool towardJ2 = false; ///< the end solved
};

Step decide(int k1, int k2, int q1, int q2)
{
    if ((k1 == 1 && k2 == 1) || (q1 == 1 && q2 == 1)) return {};
    if (k1 == 1 && k2 == 0) return {true, true, true};
    if (k1 == 0 && k2 == 1) return {true, false, false};
    // Neither end known: J2 is solved from J1's current values unless set 2 knows only J2.
    if (k1 == 0 && k2 == 0) return {true, false, !(q1 == 0 && q2 == 1)};
    return {};
}

Step decide(const FrameJob& job, long j1, long j2)
{
    return decide(job.JointKnown[j1], job.JointKnown[j2], job.JointKnown2[j1], job.JointKnown2[j2]);
}

/// Marks are only set, never cleared, during the sweeps.
void markMembers(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        const long j1 = job.LJ[m], j2 = job.RJ[m];
        if ((job.JointKnown[j1] == 1) != (job.JointKnown[j2] == 1)) job.MemberMarked.set(m, 1);
        if ((job.JointKnown2[j1] == 1) != (job.JointKnown2[j2] == 1)) job.MemberMarked2.set(m, 1);
    }
}

double loadSum(const FrameJob& job, int m, long j1, long j2)
{
    return static_cast<double>(job.EndMomentCopy(m, j1)) + job.EndMomentCopy(m, j2) -
           (static_cast<double>(job.FixedEndMomentCopy(m, j1)) + job.FixedEndMomentCopy(m, j2));
}

double momentLoad(const FrameJob& job, int m, long j)
{
    return static_cast<double>(job.EndMomentCopy(m, j)) - job.FixedEndMomentCopy(m, j);
}

// ---- Statement by statement, for frames where some statement fails ----

/// Values that carry over from member to member when a statement fails.
struct CarriedValues {
    FillTerms terms;
    Block cofactors{};
    Loads f{}, g{};
};

bool visitMember(FrameJob& job, int m, CarriedValues& v)
{
    const long j1 = job.LJ[m], j2 = job.RJ[m];
    fillCoefficients(job, m, v.terms, job.EndCoefficients);
    const Step step = decide(job, j1, j2);
    if (!step.solve) return false;
    takeBlock(job.SolveBlock, job.EndCoefficients, step.blockJ2);
    const double length = job.LENMM[m];
    const double sum = loadSum(job, m, j1, j2);
    const long side = step.blockJ2 ? j1 : j2;
    if (const auto q = ratio(sum * v.terms.sinA, length)) v.f[0] = step.blockJ2 ? -*q : *q;
    v.f[2] = momentLoad(job, m, side);
    v.g[0] = job.StiffShareH(m, side);
    v.g[1] = job.StiffShareV(m, side);
    if (const auto q = ratio(sum * v.terms.cosA, length)) v.f[1] = -*q;
    v.g[2] = 0;
    bool singular = false;
    invertBlock(job.SolveBlock, v.cofactors, job.SolveInverse, singular);
    solveEnds(job, m, j1, j2, step.towardJ2, equationsOf(job.EndCoefficients, step.towardJ2), v.f, v.g);
    return true;
}

/// After a sweep that solved nothing the sweeps left only fill the coefficients
/// again; that settles after a pass or two, so stop filling once a pass changes nothing.
int settleCoefficients(FrameJob& job, CarriedValues& v, int counter)
{
    while (counter < job.NM) {
        const FillTerms terms = v.terms;
        const Coefficients table = job.EndCoefficients;
        for (int m = 1; m <= job.NM; ++m) fillCoefficients(job, m, v.terms, job.EndCoefficients);
        ++counter;
        if (std::memcmp(&terms, &v.terms, sizeof terms) == 0 &&
            std::memcmp(&table, &job.EndCoefficients, sizeof table) == 0)
            break;
    }
    return counter;
}

// ---- Prepared once per call, for frames where every statement takes effect ----

/// Everything of a member's solve that the sweeps do not change.
struct MemberPlan {
    Matrix3 towardJ2{}, towardJ1{};
    Matrix3 inverseJ1{}, inverseJ2{};
    bool singularJ1 = false, singularJ2 = false;
    double loadSin = 0, loadCos = 0;   ///< sum of the moments x s / L and x c / L
    double momentJ1 = 0, momentJ2 = 0; ///< end moment less fixed-end moment
    float shareH1 = 0, shareV1 = 0, shareH2 = 0, shareV2 = 0;
};

struct MemberEnds {
    std::int32_t j1 = 0, j2 = 0;
};

/// The arrays the sweeps read and write, for indices checked once when planning.
struct SweepArrays {
    float *x, *y, *r, *x2, *y2, *r2;
    std::int16_t *known, *known2, *marked, *marked2;
};

/// Plans of members 1..NM; false when some member has a statement that fails,
/// whose outcome would then depend on the members visited before it, or an end
/// outside the joint arrays.
bool planMembers(FrameJob& job, std::vector<MemberEnds>& ends, std::vector<MemberPlan>& plans, SweepArrays& a)
{
    const std::size_t count = static_cast<std::size_t>(job.NM > 0 ? job.NM : 0) + 1;
    ends.assign(count, {});
    plans.assign(count, {});
    long jointCells = job.JointKnown.size();
    for (const auto* v : {&job.JointDispX, &job.JointDispY, &job.JointRotation, &job.JointDispX2, &job.JointDispY2,
                          &job.JointRotation2})
        jointCells = std::min(jointCells, v->size());
    jointCells = std::min(jointCells, job.JointKnown2.size());
    const long memberCells = std::min(job.MemberMarked.size(), job.MemberMarked2.size());
    if (jointCells <= 0 || memberCells <= job.NM) return false;
    a = {&job.JointDispX.at(0), &job.JointDispY.at(0), &job.JointRotation.at(0), &job.JointDispX2.at(0),
         &job.JointDispY2.at(0), &job.JointRotation2.at(0), &job.JointKnown.at(0), &job.JointKnown2.at(0),
         &job.MemberMarked.at(0), &job.MemberMarked2.at(0)};

    Block cofactors{};
    for (int m = 1; m <= job.NM; ++m) {
        MemberPlan& p = plans[static_cast<std::size_t>(m)];
        const long j1 = job.LJ[m], j2 = job.RJ[m];
        if (j1 < 0 || j1 >= jointCells || j2 < 0 || j2 >= jointCells) return false;
        ends[static_cast<std::size_t>(m)] = {static_cast<std::int32_t>(j1), static_cast<std::int32_t>(j2)};
        FillTerms t;
        Coefficients e{};
        if (!fillCoefficients(job, m, t, e)) return false;
        p.towardJ2 = equationsOf(e, /*towardJ2=*/true);
        p.towardJ1 = equationsOf(e, /*towardJ2=*/false);
        Block block{}, inverse{};
        takeBlock(block, e, /*endJ2=*/false);
        if (!invertBlock(block, cofactors, inverse, p.singularJ1)) return false;
        p.inverseJ1 = inverseOf(inverse);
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
        p.shareH1 = job.StiffShareH(m, j1);
        p.shareV1 = job.StiffShareV(m, j1);
        p.shareH2 = job.StiffShareH(m, j2);
        p.shareV2 = job.StiffShareV(m, j2);
    }
    return true;
}

/// Stores when the value fits; tells whether the stored bits differ from those before.
bool storeTracked(float& target, double v)
{
    const auto f = asFloat(v);
    if (!f) return false;
    const bool changed = std::bit_cast<std::uint32_t>(*f) != std::bit_cast<std::uint32_t>(target);
    target = *f;
    return changed;
}

/// Like solveEnd on the planned arrays; tells whether a displacement changed.
bool solvePlanned(const Matrix3& e, const Loads& f, const Matrix3& inv, float* x, float* y, float* r, long known,
                  long solved)
{
    const auto d = solution(e, f, inv, x[known], y[known], r[known]);
    bool changed = storeTracked(x[solved], d[0]);
    changed = storeTracked(y[solved], d[1]) || changed;
    changed = storeTracked(r[solved], d[2]) || changed;
    return changed;
}

/// Sets a 0/1 mark; tells whether it was not set before.
bool setMark(std::int16_t& mark)
{
    const bool changed = mark != 1;
    mark = 1;
    return changed;
}

/// Where the planned sweeps stand between members: the inverse in use (a member's
/// own, or the one the call started with) and the last solve, for the work matrices.
struct SweepProgress {
    const Matrix3* inverse = nullptr;
    int lastSolved = 0;
    bool lastBlockJ2 = false;
};

struct SweepOutcome {
    bool solvedAny = false;
    /// Displacements, known marks, member marks or the inverse in use differ from
    /// before the sweep. If not, the next sweep would repeat this one exactly.
    bool changed = false;
};

SweepOutcome plannedSweep(const FrameJob& job, const std::vector<MemberEnds>& ends,
                          const std::vector<MemberPlan>& plans, const SweepArrays& a, SweepProgress& progress)
{
    SweepOutcome out;
    const Matrix3 inverseBefore = *progress.inverse;
    const int nm = job.NM;
    for (int m = 1; m <= nm; ++m) {
        const MemberEnds& j = ends[static_cast<std::size_t>(m)];
        if ((a.known[j.j1] == 1) != (a.known[j.j2] == 1)) out.changed = setMark(a.marked[m]) || out.changed;
        if ((a.known2[j.j1] == 1) != (a.known2[j.j2] == 1)) out.changed = setMark(a.marked2[m]) || out.changed;
    }
    for (int m = 1; m <= nm; ++m) {
        const long j1 = ends[static_cast<std::size_t>(m)].j1, j2 = ends[static_cast<std::size_t>(m)].j2;
        const Step step = decide(a.known[j1], a.known[j2], a.known2[j1], a.known2[j2]);
        if (!step.solve) continue;
        const MemberPlan& p = plans[static_cast<std::size_t>(m)];
        // A singular block keeps the inverse in use.
        if (!(step.blockJ2 ? p.singularJ2 : p.singularJ1))
            progress.inverse = step.blockJ2 ? &p.inverseJ2 : &p.inverseJ1;
        const Loads f = step.blockJ2 ? Loads{-p.loadSin, -p.loadCos, p.momentJ1}
                                     : Loads{p.loadSin, -p.loadCos, p.momentJ2};
        const Loads g = step.blockJ2 ? Loads{p.shareH1, p.shareV1, 0} : Loads{p.shareH2, p.shareV2, 0};
        const Matrix3& e = step.towardJ2 ? p.towardJ2 : p.towardJ1;
        const long known = step.towardJ2 ? j1 : j2, solved = step.towardJ2 ? j2 : j1;
        bool changed = solvePlanned(e, f, *progress.inverse, a.x, a.y, a.r, known, solved);
        changed = solvePlanned(e, g, *progress.inverse, a.x2, a.y2, a.r2, known, solved) || changed;
        if (a.marked[m] == 1) changed = setMark(a.known[solved]) || changed;
        if (a.marked2[m] == 1) changed = setMark(a.known2[solved]) || changed;
        out.changed = out.changed || changed;
        progress.lastSolved = m;
        progress.lastBlockJ2 = step.blockJ2;
        out.solvedAny = true;
    }
    if (std::memcmp(&inverseBefore, progress.inverse, sizeof inverseBefore) != 0) out.changed = true;
    return out;
}

} // namespace

int computeDisplacements(FrameJob& job, bool allowEarlyEnd)
{
    const int nm = job.NM;
    for (int m = 1; m <= nm; ++m) {
        formSectionProperties(job, m, DisplacementConcreteModulus);
        job.MemberMarked.set(m, 0);
        job.MemberMarked2.set(m, 0);
    }
    applySupportConditions(job);

    // A plan is exact only when no statement of any member fails; otherwise
    // every member is visited statement by statement.
    std::vector<MemberEnds> ends;
    std::vector<MemberPlan> plans;
    SweepArrays arrays{};
    const bool planned = planMembers(job, ends, plans, arrays);
    CarriedValues carried;
    const Matrix3 startInverse = inverseOf(job.SolveInverse);
    SweepProgress progress{&startInverse};

    int sweeps = 0;
    int counter = 1;
    // max(1, NM - 1) sweeps: the counter is tested after each sweep.
    do {
        SweepOutcome outcome;
        if (planned) {
            outcome = plannedSweep(job, ends, plans, arrays, progress);
        } else {
            markMembers(job);
            for (int m = 1; m <= nm; ++m)
                if (visitMember(job, m, carried)) outcome.solvedAny = outcome.changed = true;
        }
        ++sweeps;
        ++counter;
        // Nothing solved: the known marks, and so every later sweep, stay as they are.
        // Nothing changed: every later sweep starts where this one did and repeats it.
        if (allowEarlyEnd && (!outcome.solvedAny || !outcome.changed)) {
            if (!planned) settleCoefficients(job, carried, counter);
            break;
        }
    } while (counter < nm);

    if (planned && nm >= 1) {
        // The work matrices as the last member filled them and the last solves set them.
        FillTerms t;
        fillCoefficients(job, nm, t, job.EndCoefficients);
        if (progress.lastSolved != 0) {
            Coefficients e{};
            fillCoefficients(job, progress.lastSolved, t, e);
            takeBlock(job.SolveBlock, e, progress.lastBlockJ2);
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) job.SolveInverse[i + 1][j + 1] = static_cast<float>((*progress.inverse)[i][j]);
    }
    applySupportConditions(job);
    return sweeps;
}

void applySupportConditions(FrameJob& job)
{
    for (int j = 1; j <= job.NJ; ++j) {
        job.JointKnown.set(j, 0);
        job.JointKnown2.set(j, 0);
    }
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        if (job.RH[j] == 0) {
            job.JointDispX.set(j, 0);
            job.JointDispX2.set(j, 0);
        }
        if (job.RV[j] == 0) {
            job.JointDispY.set(j, 0);
            job.JointDispY2.set(j, 0);
        }
        // A fixed support shared by two members is balanced like a free joint and may turn.
        if (job.RR[j] == 0 && job.MembersAtJoint[j] == 1) {
            job.JointRotation.set(j, 0);
            job.JointRotation2.set(j, 0);
        }
        // Only fully held supports start as known.
        if (job.RH[j] == 0 && job.RV[j] == 0 && job.RR[j] == 0) {
            job.JointKnown.set(j, 1);
            job.JointKnown2.set(j, 1);
        }
    }
}

void combineDisplacements(FrameJob& job, int j)
{
    if (!job.TotalDispX.has(j)) return;
    // A sum beyond a float fails like any statement: the total keeps its value.
    put(job.TotalDispX, j, static_cast<double>(job.JointDispX[j]) + job.JointDispX2[j]);
    put(job.TotalDispY, j, static_cast<double>(job.JointDispY[j]) + job.JointDispY2[j]);
    put(job.TotalRotation, j, static_cast<double>(job.JointRotation[j]) + job.JointRotation2[j]);
    if (job.SC[j] != 1) return;
    if (job.RH[j] == 0) job.TotalDispX.set(j, 0);
    if (job.RV[j] == 0) job.TotalDispY.set(j, 0);
    if (job.RR[j] == 0 && job.MembersAtJoint[j] == 1) job.TotalRotation.set(j, 0);
}

} // namespace kestro
