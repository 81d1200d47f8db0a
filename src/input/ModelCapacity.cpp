#include "input/ModelCapacity.h"

#include "model/FrameJob.h"

#include <algorithm>
#include <vector>

namespace kestro {
namespace {

template <class T>
std::vector<T> copyOf(const Array1<T>& a)
{
    std::vector<T> values(static_cast<std::size_t>(a.size()));
    for (long i = 0; i < a.size(); ++i) values[static_cast<std::size_t>(i)] = a[i];
    return values;
}

template <class T>
void restore(Array1<T>& a, const std::vector<T>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) a.set(static_cast<long>(i), values[i]);
}

template <class T>
std::vector<T> copyOf(const Array2<T>& a)
{
    std::vector<T> values;
    for (long i = 0; i < a.rows(); ++i)
        for (long j = 0; j < a.cols(); ++j) values.push_back(a(i, j));
    return values;
}

template <class T>
void restore(Array2<T>& a, const std::vector<T>& values, long rows, long cols)
{
    for (long i = 0; i < rows; ++i)
        for (long j = 0; j < cols; ++j) a.set(i, j, values[static_cast<std::size_t>(i * cols + j)]);
}

} // namespace

bool ensureRoomFor(FrameJob& job, int nm, int nj)
{
    const long memberRoom = job.LJ.size() - 1, jointRoom = job.X.size() - 1;
    if (nm <= memberRoom && nj <= jointRoom) return false;
    const int members = static_cast<int>(std::max<long>(nm, memberRoom / 2));
    const int joints = static_cast<int>(std::max<long>(nj, jointRoom / 2));

    auto LJ = copyOf(job.LJ), RJ = copyOf(job.RJ), DLW = copyOf(job.DLW), OPT = copyOf(job.OPT), ITE = copyOf(job.ITE),
         tfp = copyOf(job.tfp);
    auto W = copyOf(job.W), NP = copyOf(job.NP), HCDA = copyOf(job.HCDA), BRDA = copyOf(job.BRDA),
         TFWDA = copyOf(job.TFWDA), TFDDA = copyOf(job.TFDDA), BFWDA = copyOf(job.BFWDA), BFDDA = copyOf(job.BFDDA),
         LENMM = copyOf(job.LENMM), AMS = copyOf(job.AMS), AMSDEG = copyOf(job.AMSDEG), AREM = copyOf(job.AREM),
         KR = copyOf(job.KR), KS = copyOf(job.KS);
    auto sectionName = copyOf(job.SectionName);
    auto X = copyOf(job.X), Y = copyOf(job.Y), RH = copyOf(job.RH), RV = copyOf(job.RV), RR = copyOf(job.RR);
    auto SC = copyOf(job.SC), CANTFRE = copyOf(job.CANTFRE);
    const long loadRows = job.LX.rows();
    auto DLP = copyOf(job.DLP);
    auto LX = copyOf(job.LX), C50 = copyOf(job.C50);
    const long dlpCols = job.DLP.cols(), loadCols = job.LX.cols();
    std::vector<std::int16_t> nbLeft, nbRight;
    for (long m = 0; m < static_cast<long>(LJ.size()); ++m) {
        nbLeft.push_back(job.NB(m, LJ[static_cast<std::size_t>(m)]));
        nbRight.push_back(job.NB(m, RJ[static_cast<std::size_t>(m)]));
    }
    const SteelSectionTable steel = job.Steel;

    job.reset(members, joints);

    restore(job.LJ, LJ), restore(job.RJ, RJ), restore(job.DLW, DLW), restore(job.OPT, OPT), restore(job.ITE, ITE);
    restore(job.tfp, tfp);
    restore(job.W, W), restore(job.NP, NP), restore(job.HCDA, HCDA), restore(job.BRDA, BRDA);
    restore(job.TFWDA, TFWDA), restore(job.TFDDA, TFDDA), restore(job.BFWDA, BFWDA), restore(job.BFDDA, BFDDA);
    restore(job.LENMM, LENMM), restore(job.AMS, AMS), restore(job.AMSDEG, AMSDEG), restore(job.AREM, AREM);
    restore(job.KR, KR), restore(job.KS, KS), restore(job.SectionName, sectionName);
    restore(job.X, X), restore(job.Y, Y), restore(job.RH, RH), restore(job.RV, RV), restore(job.RR, RR);
    restore(job.SC, SC), restore(job.CANTFRE, CANTFRE);
    restore(job.DLP, DLP, loadRows, dlpCols);
    restore(job.LX, LX, loadRows, loadCols);
    restore(job.C50, C50, loadRows, loadCols);
    for (std::size_t m = 0; m < nbLeft.size(); ++m) {
        job.NB.set(static_cast<long>(m), LJ[m], nbLeft[m]);
        job.NB.set(static_cast<long>(m), RJ[m], nbRight[m]);
    }
    job.Steel = steel;
    return true;
}

} // namespace kestro
