#include "analysis/FinalForceDiagrams.h"

#include "analysis/ForceDiagrams.h"
#include "model/FrameJob.h"

namespace kestro {

// A cantilever takes the same station formulas as every member: its end-force
// terms are its static end forces and its root moment their moment, so the
// formulas reproduce its diagram exactly, whichever end is free.
void buildFinalForceDiagrams(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        formEndShearParts(job, m);
        formStationValues(job, m);
    }
}

} // namespace kestro
