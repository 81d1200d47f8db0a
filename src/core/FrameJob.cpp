/*
 * Sizes the job's arrays for given member and joint counts, totals the memory they hold, and
 * derives each member's length and slope from its joints' coordinates.
 */
#include "core/FrameJob.h"

#include <cmath>

namespace kestro {

FrameJob::FrameJob() : NB(LJ, RJ) {}

void FrameJob::reset(int nm, int nj)
{
    // Each bound is twice the count plus a slot for index 0, and a negative count is taken as
    // zero: nm = 5 gives 11 elements (indices 0..10), and nm = -2 gives one.
    const long members = 2L * (nm > 0 ? nm : 0) + 1;
    const long joints = 2L * (nj > 0 ? nj : 0) + 1;

    for (auto* a : {&LJ, &RJ, &DLW, &OPT, &ITE, &tfp}) a->reset(members);
    for (auto* a : {&W, &NP, &HCDA, &BRDA, &TFWDA, &TFDDA, &BFWDA, &BFDDA, &LENMM, &AMS, &AMSDEG,
                    &AREM, &KR, &KS, &SectionDepth, &SectionWidth, &SectionModulus,
                    &SectionThickness, &SectionRadius, &SectionInertia})
        a->reset(members);
    SectionName.reset(members);
    NB.reset(members, joints);

    // Point-load rows run P = 0..11 for directions and P = 0..10 for values and distances, for
    // every member.
    DLP.reset(members, MaxPointLoads + 2);
    LX.reset(members, MaxPointLoads + 1);
    C50.reset(members, MaxPointLoads + 1);

    for (auto* a : {&X, &Y, &RH, &RV, &RR, &SUPX, &SUPY}) a->reset(joints);
    for (auto* a : {&SC, &CANTFRE, &JSEEN}) a->reset(joints);
    // NSUPP counts the entries of SUPX and SUPY, which were just re-created, so it starts again at
    // zero.
    NSUPP = 0;

    Steel.clear();
}

std::size_t FrameJob::arrayBytes() const
{
    std::size_t total = NB.bytes() + DLP.bytes() + LX.bytes() + C50.bytes() + sizeof(Steel);
    for (auto* a : {&LJ, &RJ, &DLW, &OPT, &ITE, &tfp, &SC, &CANTFRE, &JSEEN}) total += a->bytes();
    for (auto* a : {&W, &NP, &HCDA, &BRDA, &TFWDA, &TFDDA, &BFWDA, &BFDDA, &LENMM, &AMS, &AMSDEG,
                    &AREM, &KR, &KS, &SectionDepth, &SectionWidth, &SectionModulus,
                    &SectionThickness, &SectionRadius, &SectionInertia, &X, &Y, &RH, &RV, &RR,
                    &SUPX, &SUPY})
        total += a->bytes();
    total += SectionName.bytes();
    return total;
}

void computeMemberGeometry(FrameJob& job, int m)
{
    const int j1 = job.LJ[m];
    const int j2 = job.RJ[m];
    if (!job.X.has(j1) || !job.X.has(j2) || !job.LENMM.has(m)) return;

    const double x1 = job.X[j1], y1 = job.Y[j1], x2 = job.X[j2], y2 = job.Y[j2];
    // Coordinates are in metres and the length is in millimetres, so joints at (0,0) and (3,4)
    // give 5000.
    job.LENMM.set(m, static_cast<float>(std::fabs(std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2))) * 1000.0));
    // The arctangent of the ratio, not of the two differences: a reversed member
    // has the same slope. A vertical member takes the right angle as 22/14.
    if (x2 - x1 != 0)
        job.AMS.set(m, static_cast<float>(std::atan((y2 - y1) / (x2 - x1))));
    else
        job.AMS.set(m, static_cast<float>(22.0 / 14.0));
    // Degrees use 7/22 for 1/pi, so a vertical member's 22/14 gives exactly 90; the conversion
    // reads the slope already rounded to float.
    job.AMSDEG.set(m, static_cast<float>(static_cast<double>(job.AMS[m]) * 7.0 / 22.0 * 180.0));
}

} // namespace kestro
