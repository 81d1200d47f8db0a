// One design moment and one design shear per member: the larger end value,
// the left one on a tie; a larger span moment replaces the end moment.
#include "design/DesignActions.h"
#include "model/FrameJob.h"

#include <cmath>

namespace kestro {

void chooseDesignActions(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        const float left = job.results().EndShear(m, j1), right = job.results().EndShear(m, j2);
        job.results().DesignShear.set(m, std::fabs(left) >= std::fabs(right) ? left : right);
        const float leftMoment = job.results().EndMomentKNm(m, j1), rightMoment = job.results().EndMomentKNm(m, j2);
        job.results().DesignMoment.set(m, std::fabs(leftMoment) >= std::fabs(rightMoment) ? leftMoment : rightMoment);
        const float span = job.results().SpanMoment[m];
        if (span != 0 && std::fabs(span) > std::fabs(job.results().DesignMoment[m]))
            job.results().DesignMoment.set(m, span);
    }
}

} // namespace kestro
