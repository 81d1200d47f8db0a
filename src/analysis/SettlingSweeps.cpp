#include "analysis/SettlingSweeps.h"

#include "analysis/SteadySweeps.h"
#include "model/FrameJob.h"

#include <optional>

namespace kestro::sweeps {
namespace {

/// Tells whether a member was solved.
bool plannedSweep(int nm, const std::vector<MemberEnds>& ends, const std::vector<MemberPlan>& plans,
                  const SweepArrays& a, SweepProgress& progress)
{
    bool solvedAny = false;
    for (int m = 1; m <= nm; ++m) {
        const MemberEnds& j = ends[static_cast<std::size_t>(m)];
        if ((a.known[j.j1] == 1) != (a.known[j.j2] == 1)) a.marked[m] = 1;
        if ((a.known2[j.j1] == 1) != (a.known2[j.j2] == 1)) a.marked2[m] = 1;
    }
    for (int m = 1; m <= nm; ++m) {
        const long j1 = ends[static_cast<std::size_t>(m)].j1, j2 = ends[static_cast<std::size_t>(m)].j2;
        const Step step = decide(a.known[j1], a.known[j2], a.known2[j1], a.known2[j2]);
        if (!step.solve) continue;
        const MemberPlan& p = plans[static_cast<std::size_t>(m)];
        // A singular block keeps the inverse in use.
        if (!p.singular(step.blockJ2)) progress.inverse = &p.inverse(step.blockJ2);
        solvePlannedEnds(p, step, *progress.inverse, a, m, j1, j2);
        progress.lastSolved = m;
        progress.lastBlockJ2 = step.blockJ2;
        solvedAny = true;
    }
    return solvedAny;
}

} // namespace

int settlingSweeps(FrameJob& job, const SweepInputs& in, bool allowEarlyEnd, SweepProgress& progress,
                   CarriedValues& carried)
{
    const bool planned = in.planned;
    const auto& ends = *in.ends;
    const auto& plans = *in.plans;
    const auto& arrays = *in.arrays;
    const int nm = job.NM;
    int sweeps = 0;
    SweepState before, after, marksBefore, marksAfter;
    const auto takeState = [&](SweepState& state) {
        state.clear();
        state.addJoints(job);
        state.addMarks(job);
        if (planned) {
            state.add(*progress.inverse);
        } else {
            state.add(carried.terms);
            state.add(carried.cofactors);
            state.add(carried.f);
            state.add(carried.g);
            state.add(job.results().EndCoefficients);
            state.add(job.results().SolveBlock);
            state.add(job.results().SolveInverse);
        }
    };
    const auto takeMarks = [&](SweepState& state) {
        state.clear();
        state.addMarks(job);
    };
    SteadySweeps steady;
    bool isSteady = false;
    std::optional<ChangeDrivenSweeps> byChange;
    int counter = 1;
    // max(1, NM - 1) sweeps: the counter is tested after each sweep.
    do {
        if (isSteady && !planned) {
            if (!byChange) byChange.emplace(steady.byChange(job, carried));
            const bool changed = byChange->sweep();
            ++sweeps;
            ++counter;
            if (!changed) break;
            continue;
        }
        if (isSteady) {
            steady.take(before, job, *progress.inverse);
            steady.sweepPlanned(plans, ends, arrays, progress);
            ++sweeps;
            ++counter;
            steady.take(after, job, *progress.inverse);
            if (after == before) break;
            continue;
        }
        if (allowEarlyEnd) {
            takeState(before);
            takeMarks(marksBefore);
        }
        bool solvedAny = false;
        if (planned) {
            solvedAny = plannedSweep(nm, ends, plans, arrays, progress);
        } else {
            markMembers(job);
            for (int m = 1; m <= nm; ++m) solvedAny = visitMember(job, m, carried) || solvedAny;
        }
        ++sweeps;
        ++counter;
        if (!allowEarlyEnd) continue;
        // Nothing solved: the known marks, and so every later sweep, stay as they are.
        if (!solvedAny) {
            if (!planned) settleCoefficients(job, carried, counter);
            break;
        }
        // Nothing changed: every later sweep starts where this one did and repeats it.
        takeState(after);
        if (after == before) break;
        takeMarks(marksAfter);
        if (marksAfter == marksBefore && counter < nm)
            isSteady = steady.prepare(job, planned ? &ends : nullptr, carried);
    } while (counter < nm);
    if (byChange) byChange->finish(carried);
    return sweeps;
}

} // namespace kestro::sweeps
