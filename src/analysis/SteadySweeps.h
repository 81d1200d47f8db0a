#pragma once
// The sweeps once they are steady: after a sweep that leaves every known mark as
// it found it, every later sweep solves the same members the same way, so only
// those solves are run (the planned reading), or only those whose inputs changed
// (the member-by-member reading). The plain sweeps would give the same bits: the
// members left out only fill their coefficients, the same at every visit once
// the fill has settled, which prepare() checks.
#include "analysis/DisplacementPlan.h"
#include "analysis/MemberByMember.h"
#include "analysis/SweepState.h"
#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestro::sweeps {

/// The steady sweeps of the member-by-member reading, run by change: a solve is a
/// function of the values of the joint it reads, of the joint it writes (a store
/// that fails keeps them) and, where one of its statements fails, of the values
/// the solve before it left. A solve whose inputs are those of its last run gives
/// its last outputs, so only solves downstream of a change run again; a part that
/// never settles (a member at joint 0 whose values swing for ever) costs its own
/// solves only, not a sweep of the frame.
class ChangeDrivenSweeps {
public:
    /// The solves of the steady sweeps in their order, with the fill each sees.
    ChangeDrivenSweeps(FrameJob& job, std::vector<int> members, std::vector<Step> steps, std::vector<FillTerms> terms,
                       std::vector<Coefficients> tables, const FillTerms& restTerms, const Coefficients& restTable,
                       const CarriedValues& carried)
        : job_(job), members_(std::move(members)), steps_(std::move(steps)), terms_(std::move(terms)),
          tables_(std::move(tables)), restTerms_(restTerms), restTable_(restTable)
    {
        const std::size_t n = members_.size();
        read_.assign(n, -1);
        prior_.assign(n, -1);
        solvedJoint_.assign(n, -1);
        readsCarried_.assign(n, 0);
        out_.assign(n, {});
        // Where each solve's inputs come from: the last solve before it that wrote the
        // joint, else the last one of the sweep before; none for a joint no solve writes.
        std::vector<long> readJoint(n);
        std::vector<std::pair<long, int>> lastWriter; // joint, solve (sorted after the pass)
        {
            std::vector<std::pair<long, int>> writes;
            for (std::size_t i = 0; i < n; ++i) {
                const int m = members_[i];
                const long j1 = job.LJ[m], j2 = job.RJ[m];
                readJoint[i] = steps_[i].towardJ2 ? j1 : j2;
                const long solved = steps_[i].towardJ2 ? j2 : j1;
                if (job.results().MomentDispX.has(solved)) {
                    solvedJoint_[i] = solved;
                    writes.emplace_back(solved, static_cast<int>(i));
                }
            }
            std::sort(writes.begin(), writes.end());
            for (std::size_t k = 0; k < writes.size(); ++k)
                if (k + 1 == writes.size() || writes[k + 1].first != writes[k].first) lastWriter.push_back(writes[k]);
        }
        const auto lastOf = [&lastWriter](long joint) {
            const auto at = std::lower_bound(lastWriter.begin(), lastWriter.end(), std::make_pair(joint, -1));
            return at != lastWriter.end() && at->first == joint ? at->second : -1;
        };
        std::unordered_map<long, int> writerSoFar;
        writerSoFar.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto before = [&](long joint) {
                const auto it = writerSoFar.find(joint);
                return it != writerSoFar.end() ? it->second : lastOf(joint);
            };
            if (job.results().MomentDispX.has(readJoint[i])) read_[i] = before(readJoint[i]);
            if (solvedJoint_[i] >= 0) {
                prior_[i] = before(solvedJoint_[i]);
                writerSoFar[solvedJoint_[i]] = static_cast<int>(i);
            }
            // Statements that may fail and leave what the solve before set.
            const int m = members_[i];
            const long j1 = job.LJ[m], j2 = job.RJ[m];
            const double length = job.LENMM[m], sum = loadSum(job, m, j1, j2);
            bool fails = !ratio(sum * terms_[i].sinA, length) || !ratio(sum * terms_[i].cosA, length);
            Block block{}, cofactors{}, inverse{};
            bool singular = false;
            takeBlock(block, tables_[i], steps_[i].blockJ2);
            fails = !invertBlock(block, cofactors, inverse, singular) || singular || fails;
            readsCarried_[i] = fails;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (read_[i] >= 0) dependents_.emplace_back(read_[i], static_cast<int>(i));
            if (prior_[i] >= 0) dependents_.emplace_back(prior_[i], static_cast<int>(i));
            if (readsCarried_[i]) dependents_.emplace_back(static_cast<int>(i == 0 ? n - 1 : i - 1), static_cast<int>(i));
        }
        std::sort(dependents_.begin(), dependents_.end());
        dependents_.erase(std::unique(dependents_.begin(), dependents_.end()), dependents_.end());
        isLastWriter_.assign(n, 0);
        for (const auto& [joint, i] : lastWriter) isLastWriter_[static_cast<std::size_t>(i)] = 1;
        carriedOut_.assign(n, {});
        // Before the first steady sweep each last writer's output is what its joint holds now,
        // and the carried values are those the last full sweep left.
        for (std::size_t i = 0; i < n; ++i)
            if (isLastWriter_[i]) out_[i] = valuesOf(solvedJoint_[i]);
        if (n > 0) carriedOut_[n - 1] = {carried, job.results().SolveBlock, job.results().SolveInverse};
        dirty_.assign(n, 1);
        nextDirty_.assign(n, 0);
    }

    /// One sweep; tells whether the job after it differs from before it.
    bool sweep()
    {
        const std::size_t n = members_.size();
        bool endChanged = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!dirty_[i]) continue;
            dirty_[i] = 0;
            const auto [outputChanged, carriedChanged] = solve(i);
            if (outputChanged && isLastWriter_[i]) endChanged = true;
            if (carriedChanged && i + 1 == n) endChanged = true;
            if (!outputChanged && !carriedChanged) continue;
            const auto first = std::lower_bound(dependents_.begin(), dependents_.end(), std::make_pair(static_cast<int>(i), -1));
            for (auto it = first; it != dependents_.end() && it->first == static_cast<int>(i); ++it) {
                const auto r = static_cast<std::size_t>(it->second);
                const bool throughCarried = readsCarried_[r] && (r == 0 ? n - 1 : r - 1) == i;
                const bool throughValues = read_[r] == static_cast<int>(i) || prior_[r] == static_cast<int>(i);
                if (!((throughValues && outputChanged) || (throughCarried && carriedChanged))) continue;
                (r > i ? dirty_ : nextDirty_)[r] = 1;
            }
        }
        dirty_.swap(nextDirty_);
        return endChanged;
    }

    /// The job as the plain sweeps leave it: every written joint from its last writer,
    /// the carried values and work matrices from the last solve, the fill of the last member.
    void finish(CarriedValues& carried)
    {
        for (std::size_t i = 0; i < members_.size(); ++i)
            if (isLastWriter_[i]) store(solvedJoint_[i], out_[i]);
        if (!members_.empty()) {
            const Carried& last = carriedOut_.back();
            carried = last.values;
            job_.results().SolveBlock = last.block;
            job_.results().SolveInverse = last.inverse;
        }
        carried.terms = restTerms_;
        job_.results().EndCoefficients = restTable_;
    }

private:
    using Values = std::array<float, 6>;
    struct Carried {
        CarriedValues values;
        Block block{}, inverse{};
    };

    Values valuesOf(long j) const
    {
        return {job_.results().MomentDispX[j],  job_.results().MomentDispY[j],  job_.results().MomentRotation[j],
                job_.results().ShareDispX[j], job_.results().ShareDispY[j], job_.results().ShareRotation[j]};
    }
    void store(long j, const Values& v)
    {
        job_.results().MomentDispX.set(j, v[0]);
        job_.results().MomentDispY.set(j, v[1]);
        job_.results().MomentRotation.set(j, v[2]);
        job_.results().ShareDispX.set(j, v[3]);
        job_.results().ShareDispY.set(j, v[4]);
        job_.results().ShareRotation.set(j, v[5]);
    }

    /// Runs solve i on its inputs; tells whether its output and its carried values changed.
    std::pair<bool, bool> solve(std::size_t i)
    {
        const std::size_t n = members_.size();
        const int m = members_[i];
        const long j1 = job_.LJ[m], j2 = job_.RJ[m];
        const long readJoint = steps_[i].towardJ2 ? j1 : j2;
        if (read_[i] >= 0) store(readJoint, out_[static_cast<std::size_t>(read_[i])]);
        if (prior_[i] >= 0) store(solvedJoint_[i], out_[static_cast<std::size_t>(prior_[i])]);
        const Carried& in = carriedOut_[i == 0 ? n - 1 : i - 1];
        CarriedValues carried = in.values;
        job_.results().SolveBlock = in.block;
        job_.results().SolveInverse = in.inverse;
        carried.terms = terms_[i];
        job_.results().EndCoefficients = tables_[i];
        solveVisited(job_, m, steps_[i], carried);
        bool outputChanged = false;
        if (solvedJoint_[i] >= 0) {
            const Values v = valuesOf(solvedJoint_[i]);
            outputChanged = std::memcmp(&v, &out_[i], sizeof v) != 0;
            out_[i] = v;
        }
        Carried after{carried, job_.results().SolveBlock, job_.results().SolveInverse};
        after.values.terms = {}; // the fill is not carried between solves: each sees its own
        Carried& kept = carriedOut_[i];
        Carried before = kept;
        before.values.terms = {};
        const bool carriedChanged = std::memcmp(&after, &before, sizeof after) != 0;
        kept = after;
        kept.values.terms = carried.terms;
        return {outputChanged, carriedChanged};
    }

    FrameJob& job_;
    std::vector<int> members_;
    std::vector<Step> steps_;
    std::vector<FillTerms> terms_;
    std::vector<Coefficients> tables_;
    FillTerms restTerms_;
    Coefficients restTable_;
    std::vector<int> read_, prior_;
    std::vector<long> solvedJoint_;
    std::vector<char> readsCarried_, isLastWriter_, dirty_, nextDirty_;
    std::vector<std::pair<int, int>> dependents_; ///< (solve, solve that reads its output or carried values)
    std::vector<Values> out_;
    std::vector<Carried> carriedOut_;
};

/// Once a sweep leaves every mark as it found it, every later sweep solves the
/// same members the same way and every other member only fills its
/// coefficients, the same at every visit once the fill has settled. So the
/// later sweeps run over the solving members alone, each seeing the fill it
/// would see.
class SteadySweeps {
public:
    /// The solving members under the present marks; false when the fill has not
    /// settled yet (the member-by-member reading only).
    bool prepare(FrameJob& job, const std::vector<MemberEnds>* ends, const CarriedValues& carried)
    {
        members_.clear();
        steps_.clear();
        written_.clear();
        for (int m = 1; m <= job.NM; ++m) {
            const long j1 = ends ? (*ends)[static_cast<std::size_t>(m)].j1 : job.LJ[m];
            const long j2 = ends ? (*ends)[static_cast<std::size_t>(m)].j2 : job.RJ[m];
            const Step step = decideAt(job, j1, j2);
            if (!step.solve) continue;
            members_.push_back(m);
            steps_.push_back(step);
            written_.push_back(step.towardJ2 ? j2 : j1);
        }
        std::sort(written_.begin(), written_.end());
        written_.erase(std::unique(written_.begin(), written_.end()), written_.end());
        if (ends) return true;
        // One pass of the fill from where the last sweep left it must end there too.
        terms_.clear();
        tables_.clear();
        restTerms_ = carried.terms;
        restTable_ = job.results().EndCoefficients;
        FillTerms t = restTerms_;
        Coefficients e = restTable_;
        std::size_t next = 0;
        for (int m = 1; m <= job.NM; ++m) {
            fillCoefficients(job, m, t, e);
            if (next < members_.size() && members_[next] == m) {
                terms_.push_back(t);
                tables_.push_back(e);
                ++next;
            }
        }
        return std::memcmp(&t, &restTerms_, sizeof t) == 0 && std::memcmp(&e, &restTable_, sizeof e) == 0;
    }

    /// The values a steady sweep of the planned reading can change.
    void take(SweepState& state, const FrameJob& job, const Matrix3& inverseInUse) const
    {
        state.clear();
        for (const long j : written_) state.addJoint(job, j);
        state.add(inverseInUse);
    }

    void sweepPlanned(const std::vector<MemberPlan>& plans, const std::vector<MemberEnds>& ends,
                      const SweepArrays& a, SweepProgress& progress) const
    {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            const int m = members_[i];
            const MemberPlan& p = plans[static_cast<std::size_t>(m)];
            if (!p.singular(steps_[i].blockJ2)) progress.inverse = &p.inverse(steps_[i].blockJ2);
            solvePlannedEnds(p, steps_[i], *progress.inverse, a, m, ends[static_cast<std::size_t>(m)].j1,
                             ends[static_cast<std::size_t>(m)].j2);
        }
        if (!members_.empty()) {
            progress.lastSolved = members_.back();
            progress.lastBlockJ2 = steps_.back().blockJ2;
        }
    }

    /// The solves of the member-by-member reading, for sweeping by change.
    ChangeDrivenSweeps byChange(FrameJob& job, const CarriedValues& carried)
    {
        return ChangeDrivenSweeps(job, members_, steps_, std::move(terms_), std::move(tables_), restTerms_,
                                  restTable_, carried);
    }

private:
    std::vector<int> members_;
    std::vector<Step> steps_;
    std::vector<long> written_;
    std::vector<FillTerms> terms_;
    std::vector<Coefficients> tables_;
    FillTerms restTerms_;
    Coefficients restTable_{};
};

} // namespace kestro::sweeps
