/*
 * Sizes the job's arrays and its per-load-set results, and derives small values from them: notes
 * on joints held fixed, members still changing, point-load counts and member geometry. reset()
 * drops every load set, and useLoadSets() sizes each result set to the cell counts the last
 * reset() recorded, so reset() must come first.
 */
#include "model/FrameJob.h"

#include <algorithm>
#include <cmath>

namespace kestro {

FrameJob::FrameJob()
{
    // The job always holds at least one result set, so active_ is valid from construction on.
    resultSets_.push_back(std::make_unique<FrameResults>(LJ, RJ));
    active_ = resultSets_.front().get();
}

void FrameJob::reset(int nm, int nj)
{
    // Arrays span indices 0..2n, so 5 members need 11 cells; a negative count is taken as 0 and
    // gives one cell.
    const long members = 2L * (nm > 0 ? nm : 0) + 1;
    const long joints = 2L * (nj > 0 ? nj : 0) + 1;
    arrays_.resetAll(members, joints);
    memberCells_ = members;
    jointCells_ = joints;
    // Drops every result set but the first; useLoadSets must run again to analyse several sets.
    resultSets_.resize(1);
    active_ = resultSets_.front().get();
    active_->reset(members, joints);
    activeSet_ = 0;
    loadSets_.clear();
    CaseLoadsByMember = {};
    NSUPP = 0;
    Steel.clear();

    DesignPass = 0;
    DistributionCycle = 0;
    LineCountX = LineCountY = 0;
    ConcreteModulus = 0;
    LoadsBeyondScope = 0;
    DesignRounds = 0;
    DesignSettled = true;
    HoldingSupportX.clear();
    HoldingSupportY.clear();
}

void FrameJob::useLoadSets(std::vector<LoadSet> sets)
{
    loadSets_ = std::move(sets);
    // An empty list still keeps one result set, for the single set of loads.
    const std::size_t count = std::max<std::size_t>(loadSets_.size(), 1);
    resultSets_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // New sets find member ends through this job's LJ and RJ.
        if (!resultSets_[i]) resultSets_[i] = std::make_unique<FrameResults>(LJ, RJ);
        resultSets_[i]->reset(memberCells_, jointCells_);
    }
    CaseLoadsByMember.build(Loading.loads, NM);
    selectLoadSet(0);
}

void FrameJob::selectLoadSet(std::size_t i)
{
    // An out-of-range index leaves the active set unchanged.
    if (i >= resultSets_.size()) return;
    activeSet_ = i;
    active_ = resultSets_[i].get();
}

std::size_t FrameJob::arrayBytes() const
{
    std::size_t total = arrays_.bytes() + sizeof(*this);
    for (const auto& set : resultSets_) total += set->arrayBytes();
    return total;
}

void FrameResults::reset(long memberCells, long jointCells)
{
    arrays_.resetAll(memberCells, jointCells);
    PropagationIteration = 0;
    EndCoefficients = {};
    SolveBlock = {};
    SolveInverse = {};
    LastComparedShear = 0;
    CriticalLoad = CriticalLoadState::NotSought;
    CriticalLoadFactor = 0;
    CriticalLoadMember = 0;
    CriticalLoadNote.clear();
}

std::string heldAloneNote(long joint, long member)
{
    return "joint " + std::to_string(joint) + " is met by member " + std::to_string(member) +
           " only and is neither a support nor a free end: it is held fixed, as an environment support";
}

std::vector<std::string> heldAloneNotes(const FrameJob& job)
{
    std::vector<std::string> out;
    for (int j = 1; j <= job.NJ; ++j)
        if (job.HeldAlone[j] != 0) out.push_back(heldAloneNote(j, job.HeldAlone[j]));
    return out;
}

std::vector<int> stillChangingMembers(const FrameJob& job)
{
    std::vector<int> out;
    for (int m = 1; m <= job.NM; ++m)
        if (job.StillChanging[m] == 1) out.push_back(m);
    return out;
}

int pointLoadCount(const FrameJob& job, int m)
{
    // nearbyint rounds half to even under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(static_cast<double>(job.NP[m]));
    // Written as !(> 0) so that NaN, zero and negatives all give 0; a count of 12 is cut to 10.
    if (!(rounded > 0)) return 0;
    return rounded > MaxPointLoads ? MaxPointLoads : static_cast<int>(rounded);
}

void computeMemberGeometry(FrameJob& job, int m)
{
    const int j1 = job.LJ[m];
    const int j2 = job.RJ[m];
    if (!job.X.has(j1) || !job.X.has(j2) || !job.LENMM.has(m)) return;

    const double x1 = job.X[j1], y1 = job.Y[j1], x2 = job.X[j2], y2 = job.Y[j2];
    // Coordinates are in metres, so joints (0,0) and (3,4) give 5000 mm.
    job.LENMM.set(m, static_cast<float>(std::fabs(std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2))) * 1000.0));
    // The arctangent of the ratio, not of the two differences: a reversed member
    // has the same slope. A vertical member takes the right angle as pi/2.
    if (x2 - x1 != 0)
        job.AMS.set(m, static_cast<float>(std::atan((y2 - y1) / (x2 - x1))));
    else
        job.AMS.set(m, static_cast<float>(Pi / 2));
    // With Pi as 22/7, a vertical member converts exactly: (11/7)·7/22·180 = 90 degrees.
    job.AMSDEG.set(m, static_cast<float>(degreesOf(job.AMS[m])));
}

} // namespace kestro
