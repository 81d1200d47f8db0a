#include "analysis/SupportReactions.h"

#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <vector>

namespace kestro {

void sumReactions(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        // A member whose two ends are one joint has one end cell: count it once.
        for (int j : {j1, j2}) {
            if ((j == j2 && j1 == j2) || j < 1 || j > job.NJ) continue;
            put(job.results().JointReactionSumH, j,
                static_cast<double>(job.results().JointReactionSumH[j]) + job.results().EndForceH(m, j));
            put(job.results().JointReactionSumV, j,
                static_cast<double>(job.results().JointReactionSumV[j]) + job.results().EndForceV(m, j));
        }
    }
    // A support's reaction is the force it was found to take, in each direction
    // it holds; its members' end forces there only repeat that estimate.
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        put(job.results().JointReactionSumH, j, job.RH[j] == 0 ? job.results().JointForceH[j] : 0.0f);
        put(job.results().JointReactionSumV, j, job.RV[j] == 0 ? job.results().JointForceV[j] : 0.0f);
        job.results().ReactionHWord.set(j, job.results().JointReactionSumH[j] <= 0 ? "towards right" : "towards left");
        job.results().ReactionVWord.set(j, job.results().JointReactionSumV[j] <= 0 ? "upwards" : "downwards");
    }
    for (int m = 1; m <= job.NM; ++m)
        for (int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            put(job.results().ReactionV, j, job.results().JointReactionSumV[j] / 1000.0);
            put(job.results().ReactionH, j, job.results().JointReactionSumH[j] / 1000.0);
        }
    sumMomentReactions(job);
}

void sumMomentReactions(FrameJob& job)
{
    // The support's moment on the frame is what its members' ends take there.
    std::vector<double> moment(static_cast<std::size_t>(std::max<int>(job.NJ, 0) + 1), 0.0);
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        for (int j : {j1, j2}) {
            if ((j == j2 && j1 == j2) || j < 1 || j > job.NJ) continue;
            moment[static_cast<std::size_t>(j)] += job.results().EndMomentKNm(m, j);
        }
    }
    for (int j = 1; j <= job.NJ; ++j)
        if (job.SC[j] == 1) put(job.results().ReactionM, j, job.RR[j] == 0 ? moment[static_cast<std::size_t>(j)] : 0.0);
}

} // namespace kestro
