#include "analysis/JointDisplacements.h"

#include "core/FrameJob.h"

namespace kestro {

int computeDisplacements(FrameJob&) { return 0; }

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
    job.TotalDispX.set(j, static_cast<float>(static_cast<double>(job.JointDispX[j]) + job.JointDispX2[j]));
    job.TotalDispY.set(j, static_cast<float>(static_cast<double>(job.JointDispY[j]) + job.JointDispY2[j]));
    job.TotalRotation.set(j, static_cast<float>(static_cast<double>(job.JointRotation[j]) + job.JointRotation2[j]));
    if (job.SC[j] != 1) return;
    if (job.RH[j] == 0) job.TotalDispX.set(j, 0);
    if (job.RV[j] == 0) job.TotalDispY.set(j, 0);
    if (job.RR[j] == 0 && job.MembersAtJoint[j] == 1) job.TotalRotation.set(j, 0);
}

} // namespace kestro
