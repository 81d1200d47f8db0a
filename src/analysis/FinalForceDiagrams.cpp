#include "analysis/FinalForceDiagrams.h"

#include "model/FrameJob.h"
#include "model/Guards.h"
#include "analysis/ForceDiagrams.h"

#include <cmath>

namespace kestro {
namespace {

void setStation(FrameJob& job, int m, long x, double shear, double moment)
{
    if (const auto f = asFloat(shear)) job.StationShear.set(m, x, *f);
    if (const auto f = asFloat(moment)) job.StationMoment.set(m, x, *f);
}

/// Statically determined diagrams of a cantilever: hogging towards a held
/// right end, sagging-signed towards a held left end.
void formCantileverStations(FrameJob& job, int m)
{
    const double c = std::cos(static_cast<double>(job.AMS[m])), s = std::sin(static_cast<double>(job.AMS[m]));
    const double length = job.LENMM[m];
    const double f = job.LoadFactor, w = job.W[m];
    const int direction = job.DLW[m];
    const double along = direction == 1 ? c : s;
    const bool freeAtRight = job.CANTFRE[job.RJ[m]] == 1;
    const bool freeAtLeft = job.CANTFRE[job.LJ[m]] == 1;
    const long last = lastStation(job, m);
    const int loads = pointLoadCount(job, m);

    for (long x = 0; x <= last; x += StationArray::Spacing) {
        const double at = static_cast<double>(x);
        if (freeAtRight) {
            if (!(at <= length)) continue;
            if (direction == 1 || direction == 2) {
                const double arm = (length - at) * along;
                setStation(job, m, x, -(f * w * (length - at) * along) / 1000, arm * arm * (-(w / 2) * f) / 1e6);
            }
            for (int p = 1; p <= loads; ++p) {
                const int loadDirection = job.DLP(m, p);
                if ((loadDirection != 1 && loadDirection != 2) || !(at <= job.C50(m, p))) continue;
                const double loadAlong = loadDirection == 1 ? c : s;
                // The fixed arm to the held end, at every station up to the load.
                setStation(job, m, x, job.StationShear(m, x) - f * job.LX(m, p) * loadAlong,
                           job.StationMoment(m, x) -
                               f * job.LX(m, p) * 1000 * job.DistFromRight(m, p) * loadAlong / 1e6);
            }
        } else if (freeAtLeft) {
            if (direction == 1 || direction == 2) {
                const double arm = at * along;
                setStation(job, m, x, f * w * at * along / 1000, arm * arm * (f * w / 2) / 1e6);
            }
            for (int p = 1; p <= loads; ++p) {
                const int loadDirection = job.DLP(m, p);
                if ((loadDirection != 1 && loadDirection != 2) || !(job.C50(m, p) <= at)) continue;
                const double loadAlong = loadDirection == 1 ? c : s;
                setStation(job, m, x, job.StationShear(m, x) + f * job.LX(m, p) * loadAlong,
                           job.StationMoment(m, x) +
                               f * job.LX(m, p) * 1000 * (at - job.C50(m, p)) * loadAlong / 1e6);
            }
        }
    }
}

} // namespace

void buildFinalForceDiagrams(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        formEndShearParts(job, m);
        if (job.CantileverMember[m] == 1)
            formCantileverStations(job, m);
        else
            formStationValues(job, m);
    }
}

} // namespace kestro
