#include "analysis/MemberByMember.h"

#include "model/FrameJob.h"
#include "model/Guards.h"

#include <cstring>

namespace kestro::sweeps {
namespace {

/// Displacements of joint `solved` from those of joint `known` (x from row 1, y from row 2, rotation from row 3).
void solveEnd(const Matrix3& e, const Loads& f, const Matrix3& inv, Array1<float>& x, Array1<float>& y,
              Array1<float>& r, long known, long solved)
{
    const auto d = solution(e, f, inv, x[known], y[known], r[known]);
    put(x, solved, d[0]);
    put(y, solved, d[1]);
    put(r, solved, d[2]);
}

/// Both parts solved at one end of member m, which becomes known if the member is marked.
void solveEnds(FrameJob& job, int m, long j1, long j2, bool towardJ2, const Matrix3& e, const Loads& f,
               const Loads& g)
{
    const long known = towardJ2 ? j1 : j2, solved = towardJ2 ? j2 : j1;
    const Matrix3 inv = inverseOf(job.results().SolveInverse);
    solveEnd(e, f, inv, job.results().MomentDispX, job.results().MomentDispY, job.results().MomentRotation, known, solved);
    solveEnd(e, g, inv, job.results().ShareDispX, job.results().ShareDispY, job.results().ShareRotation, known,
             solved);
    if (job.results().MomentMarked[m] == 1) job.results().MomentKnown.set(solved, 1);
    if (job.results().ShareMarked[m] == 1) job.results().ShareKnown.set(solved, 1);
}

} // namespace

Step decideAt(const FrameJob& job, long j1, long j2)
{
    return decide(job.results().MomentKnown[j1], job.results().MomentKnown[j2], job.results().ShareKnown[j1],
                  job.results().ShareKnown[j2]);
}

void markMembers(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        const long j1 = job.LJ[m], j2 = job.RJ[m];
        if ((job.results().MomentKnown[j1] == 1) != (job.results().MomentKnown[j2] == 1))
            job.results().MomentMarked.set(m, 1);
        if ((job.results().ShareKnown[j1] == 1) != (job.results().ShareKnown[j2] == 1))
            job.results().ShareMarked.set(m, 1);
    }
}

void prepareSolve(const FrameJob& job, int m, const Step& step, CarriedValues& v, const Coefficients& table,
                  Block& solveBlock, Block& solveInverse)
{
    const long j1 = job.LJ[m], j2 = job.RJ[m];
    takeBlock(solveBlock, table, step.blockJ2);
    const double length = job.LENMM[m];
    const double sum = loadSum(job, m, j1, j2);
    const long side = step.blockJ2 ? j1 : j2;
    if (const auto q = ratio(sum * v.terms.sinA, length)) v.f[0] = step.blockJ2 ? -*q : *q;
    v.f[2] = momentLoad(job, m, side);
    v.g[0] = job.results().StiffShareH(m, side);
    v.g[1] = job.results().StiffShareV(m, side);
    if (const auto q = ratio(sum * v.terms.cosA, length)) v.f[1] = -*q;
    v.g[2] = 0;
    bool singular = false;
    invertBlock(solveBlock, v.cofactors, solveInverse, singular);
}

void solveVisited(FrameJob& job, int m, const Step& step, CarriedValues& v)
{
    prepareSolve(job, m, step, v, job.results().EndCoefficients, job.results().SolveBlock, job.results().SolveInverse);
    solveEnds(job, m, job.LJ[m], job.RJ[m], step.towardJ2, equationsOf(job.results().EndCoefficients, step.towardJ2),
              v.f, v.g);
}

bool visitMember(FrameJob& job, int m, CarriedValues& v)
{
    fillCoefficients(job, m, v.terms, job.results().EndCoefficients);
    const Step step = decideAt(job, job.LJ[m], job.RJ[m]);
    if (!step.solve) return false;
    solveVisited(job, m, step, v);
    return true;
}

int settleCoefficients(FrameJob& job, CarriedValues& v, int counter)
{
    while (counter < job.NM) {
        const FillTerms terms = v.terms;
        const Coefficients table = job.results().EndCoefficients;
        for (int m = 1; m <= job.NM; ++m) fillCoefficients(job, m, v.terms, job.results().EndCoefficients);
        ++counter;
        if (std::memcmp(&terms, &v.terms, sizeof terms) == 0 &&
            std::memcmp(&table, &job.results().EndCoefficients, sizeof table) == 0)
            break;
    }
    return counter;
}


} // namespace kestro::sweeps
