#include "analysis/LevelSweeps.h"

#include "model/FrameJob.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace kestro::sweeps {
namespace {

constexpr int Never = INT_MAX;

/// Members at each joint, both ends.
struct MembersAtJoints {
    std::vector<int> first, members;

    MembersAtJoints(const std::vector<MemberEnds>& ends, long jointCells)
        : first(static_cast<std::size_t>(jointCells) + 1, 0)
    {
        const int nm = static_cast<int>(ends.size()) - 1;
        for (int m = 1; m <= nm; ++m) {
            ++first[static_cast<std::size_t>(ends[m].j1) + 1];
            if (ends[m].j2 != ends[m].j1) ++first[static_cast<std::size_t>(ends[m].j2) + 1];
        }
        for (std::size_t j = 1; j < first.size(); ++j) first[j] += first[j - 1];
        members.resize(static_cast<std::size_t>(first.back()));
        std::vector<int> next(first.begin(), first.end() - 1);
        for (int m = 1; m <= nm; ++m) {
            members[static_cast<std::size_t>(next[static_cast<std::size_t>(ends[m].j1)]++)] = m;
            if (ends[m].j2 != ends[m].j1) members[static_cast<std::size_t>(next[static_cast<std::size_t>(ends[m].j2)]++)] = m;
        }
    }
};

struct Solve {
    int member;
    bool towardJ2;
};

/// The sweep in which each joint becomes known (0: from the start) and the member
/// whose solve makes it known.
struct KnownTimes {
    std::vector<int> sweep, by;

    /// Known when member m is visited in sweep s.
    bool knownAt(long j, int s, int m) const
    {
        const int t = sweep[static_cast<std::size_t>(j)];
        return t < s || (t == s && by[static_cast<std::size_t>(j)] < m);
    }
};

/// The last member solved in sweep s and its block side; member 0 when none is.
std::pair<int, bool> lastSolvedIn(int s, const std::vector<MemberEnds>& ends, const KnownTimes& times,
                                  const std::vector<char>& neverKnown)
{
    for (int m = static_cast<int>(ends.size()) - 1; m >= 1; --m) {
        if (neverKnown[static_cast<std::size_t>(m)]) return {m, false};
        const int k1 = times.knownAt(ends[m].j1, s, m), k2 = times.knownAt(ends[m].j2, s, m);
        const Step step = decide(k1, k2, k1, k2);
        if (step.solve) return {m, step.blockJ2};
    }
    return {0, false};
}

/// One sweep over the members whose ends are never known: each solves its J2 end
/// from its J1 end with its J1 block. Tells whether a value differs from before.
class NeverKnownPart {
public:
    NeverKnownPart(std::vector<int> members, const std::vector<MemberEnds>& ends, const std::vector<MemberPlan>& plans,
                   const SweepArrays& a)
        : members_(std::move(members)), ends_(ends), plans_(plans), a_(a)
    {
        for (int m : members_) written_.push_back(ends[static_cast<std::size_t>(m)].j2);
        std::sort(written_.begin(), written_.end());
        written_.erase(std::unique(written_.begin(), written_.end()), written_.end());
        before_.resize(written_.size());
    }

    bool empty() const { return members_.empty(); }
    int lastMember() const { return members_.back(); }

    bool sweep()
    {
        for (std::size_t i = 0; i < written_.size(); ++i) before_[i] = valuesOf(written_[i]);
        constexpr Step neither{true, false, true};
        for (int m : members_) {
            const MemberPlan& p = plans_[static_cast<std::size_t>(m)];
            solvePlannedEnds(p, neither, p.inverseJ1, a_, m, ends_[static_cast<std::size_t>(m)].j1,
                             ends_[static_cast<std::size_t>(m)].j2);
        }
        bool changed = false;
        for (std::size_t i = 0; i < written_.size() && !changed; ++i) {
            const auto after = valuesOf(written_[i]);
            changed = std::memcmp(&after, &before_[i], sizeof after) != 0;
        }
        return changed;
    }

private:
    using Values = std::array<float, 6>;
    Values valuesOf(long j) const { return {a_.x[j], a_.y[j], a_.r[j], a_.x2[j], a_.y2[j], a_.r2[j]}; }

    std::vector<int> members_;
    std::vector<std::int32_t> written_;
    std::vector<Values> before_;
    const std::vector<MemberEnds>& ends_;
    const std::vector<MemberPlan>& plans_;
    const SweepArrays& a_;
};

/// The sweep in which each joint becomes known, the marks, the solves that make
/// joints known in their order, and the members whose ends are never known.
struct Levels {
    KnownTimes times;
    std::vector<char> marked, neverKnown;
    std::vector<Solve> solves;
    std::vector<int> neverKnownMembers;
    int depth = 0;
};

std::optional<Levels> workOutLevels(const std::vector<MemberEnds>& ends, const SweepArrays& a, int maxSweeps)
{
    const int nm = static_cast<int>(ends.size()) - 1;
    const long cells = a.jointCells;
    for (long j = 0; j < cells; ++j)
        if (a.known[j] != a.known2[j] || (a.known[j] != 0 && a.known[j] != 1)) return std::nullopt;

    // The marks level by level: a member is marked at the start of a sweep when
    // exactly one end is known, which can only be an end known in the sweep before.
    const MembersAtJoints at(ends, cells);
    Levels out;
    KnownTimes& times = out.times;
    times = {std::vector<int>(static_cast<std::size_t>(cells), Never),
                     std::vector<int>(static_cast<std::size_t>(cells), 0)};
    std::vector<long> frontier, next;
    for (long j = 0; j < cells; ++j)
        if (a.known[j] == 1) {
            times.sweep[static_cast<std::size_t>(j)] = 0;
            frontier.push_back(j);
        }
    std::vector<char>& marked = out.marked;
    marked.assign(static_cast<std::size_t>(nm) + 1, 0);
    std::vector<Solve>& solves = out.solves;
    std::vector<int> level;
    int& depth = out.depth;
    for (int s = 1; !frontier.empty(); ++s) {
        level.clear();
        for (const long j : frontier)
            for (int i = at.first[static_cast<std::size_t>(j)]; i < at.first[static_cast<std::size_t>(j) + 1]; ++i) {
                const int m = at.members[static_cast<std::size_t>(i)];
                const long other = ends[static_cast<std::size_t>(m)].j1 == j ? ends[static_cast<std::size_t>(m)].j2
                                                                             : ends[static_cast<std::size_t>(m)].j1;
                if (marked[static_cast<std::size_t>(m)] || times.sweep[static_cast<std::size_t>(other)] != Never)
                    continue;
                marked[static_cast<std::size_t>(m)] = 1;
                level.push_back(m);
            }
        if (level.empty()) break;
        if (s > maxSweeps) return std::nullopt;
        std::sort(level.begin(), level.end());
        next.clear();
        for (const int m : level) {
            const long j1 = ends[static_cast<std::size_t>(m)].j1, j2 = ends[static_cast<std::size_t>(m)].j2;
            const bool k1 = times.sweep[static_cast<std::size_t>(j1)] <= s;
            const bool k2 = times.sweep[static_cast<std::size_t>(j2)] <= s;
            if (k1 && k2) continue; // made known earlier in this sweep
            const long solved = k1 ? j2 : j1;
            times.sweep[static_cast<std::size_t>(solved)] = s;
            times.by[static_cast<std::size_t>(solved)] = m;
            solves.push_back({m, k1});
            next.push_back(solved);
        }
        depth = s;
        frontier.swap(next);
    }

    std::vector<char>& neverKnown = out.neverKnown;
    neverKnown.assign(static_cast<std::size_t>(nm) + 1, 0);
    std::vector<int>& neverKnownMembers = out.neverKnownMembers;
    for (int m = 1; m <= nm; ++m) {
        const bool known1 = times.sweep[static_cast<std::size_t>(ends[static_cast<std::size_t>(m)].j1)] != Never;
        const bool known2 = times.sweep[static_cast<std::size_t>(ends[static_cast<std::size_t>(m)].j2)] != Never;
        if (known1 != known2) return std::nullopt;
        if (!known1) {
            neverKnown[static_cast<std::size_t>(m)] = 1;
            neverKnownMembers.push_back(m);
        }
    }

    return out;
}

} // namespace

std::optional<SweepEnd> sweepByLevels(const std::vector<MemberEnds>& ends, const std::vector<MemberPlan>& plans,
                                      const SweepArrays& a, int maxSweeps, const Matrix3& startInverse)
{
    const int nm = static_cast<int>(ends.size()) - 1;
    for (int m = 1; m <= nm; ++m)
        if (plans[static_cast<std::size_t>(m)].singularJ1 || plans[static_cast<std::size_t>(m)].singularJ2)
            return std::nullopt;
    auto levels = workOutLevels(ends, a, maxSweeps);
    if (!levels) return std::nullopt;
    const KnownTimes& times = levels->times;
    const std::vector<char>& marked = levels->marked;
    const std::vector<char>& neverKnown = levels->neverKnown;
    const std::vector<Solve>& solves = levels->solves;
    std::vector<int>& neverKnownMembers = levels->neverKnownMembers;
    const int depth = levels->depth;

    // From here on the job is written. The solves that make joints known read
    // only joints known before them, so they run in their order, apart from the
    // rest; every other solve of a joint that becomes known is overwritten.
    for (int m = 1; m <= nm; ++m)
        if (marked[static_cast<std::size_t>(m)]) a.marked[m] = a.marked2[m] = 1;
    for (const Solve& solve : solves) {
        const Step step{true, solve.towardJ2, solve.towardJ2};
        const MemberPlan& p = plans[static_cast<std::size_t>(solve.member)];
        solvePlannedEnds(p, step, p.inverse(step.blockJ2), a, solve.member, ends[static_cast<std::size_t>(solve.member)].j1,
                         ends[static_cast<std::size_t>(solve.member)].j2);
    }

    const auto inverseAfter = [&](std::pair<int, bool> last) -> const Matrix3* {
        return last.first == 0 ? &startInverse : &plans[static_cast<std::size_t>(last.first)].inverse(last.second);
    };
    SweepEnd end;
    NeverKnownPart rest(std::move(neverKnownMembers), ends, plans, a);
    if (rest.empty()) {
        // The sweep after the last level solves nothing.
        end.sweeps = std::min(depth + 1, maxSweeps);
    } else {
        // Every sweep solves the rest, so from sweep depth + 1 on the sweeps end at the
        // first that changes no value and leaves the inverse in use as it found it;
        // only in sweep depth + 1 can the inverse in use still change.
        const Matrix3* before = depth == 0 ? &startInverse : inverseAfter(lastSolvedIn(depth, ends, times, neverKnown));
        const Matrix3& settled = plans[static_cast<std::size_t>(rest.lastMember())].inverseJ1;
        const bool inverseChanges = std::memcmp(before, &settled, sizeof settled) != 0;
        end.sweeps = maxSweeps;
        for (int s = 1; s <= maxSweeps; ++s) {
            if (rest.sweep()) continue;
            // Unchanged now, so unchanged in every later sweep.
            int quiet = std::max(s, depth + 1);
            if (quiet == depth + 1 && inverseChanges) ++quiet;
            end.sweeps = std::min(quiet, maxSweeps);
            break;
        }
    }
    const int lastSolving = rest.empty() ? std::min(depth, end.sweeps) : end.sweeps;
    if (lastSolving >= 1) {
        const auto last = lastSolvedIn(lastSolving, ends, times, neverKnown);
        end.lastSolved = last.first;
        end.lastBlockJ2 = last.second;
        end.inverse = inverseAfter(last);
    } else {
        end.inverse = &startInverse;
    }
    return end;
}

namespace {

/// The fill of the coefficients as a member leaves it for the next.
struct Fill {
    FillTerms terms;
    Coefficients table{};
    bool operator==(const Fill& o) const
    {
        return std::memcmp(&terms, &o.terms, sizeof terms) == 0 && std::memcmp(&table, &o.table, sizeof table) == 0;
    }
};

/// What a solve leaves for the next: the carried values and the work matrices.
struct Carry {
    Block cofactors{};
    Loads f{}, g{};
    Block block{}, inverse{};
    bool operator==(const Carry& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

/// Rows and columns 1..3 only: the others are never written.
void copyBlock(Block& to, const Block& from)
{
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) to[i][j] = from[i][j];
}

Carry carryOf(const CarriedValues& v, const FrameJob& job)
{
    Carry c{v.cofactors, v.f, v.g, {}, {}};
    copyBlock(c.block, job.results().SolveBlock);
    copyBlock(c.inverse, job.results().SolveInverse);
    return c;
}

void restore(const Carry& c, CarriedValues& v, FrameJob& job)
{
    v.cofactors = c.cofactors;
    v.f = c.f;
    v.g = c.g;
    copyBlock(job.results().SolveBlock, c.block);
    copyBlock(job.results().SolveInverse, c.inverse);
}

} // namespace

std::optional<int> sweepByLevelsMemberByMember(FrameJob& job, int maxSweeps, CarriedValues& carried)
{
    std::vector<MemberEnds> ends;
    std::vector<MemberPlan> plans;
    SweepArrays a{};
    std::vector<char> whole;
    if (!planEachMember(job, ends, plans, a, whole)) return std::nullopt;
    const int nm = job.NM;
    auto levels = workOutLevels(ends, a, maxSweeps);
    if (!levels) return std::nullopt;
    const KnownTimes& times = levels->times;
    const std::vector<int>& rest = levels->neverKnownMembers;
    for (int m = 1; m <= nm; ++m) {
        const auto i = static_cast<std::size_t>(m);
        if (!levels->neverKnown[i] && (!whole[i] || plans[i].singularJ1 || plans[i].singularJ2)) return std::nullopt;
    }
    if (rest.empty()) return std::nullopt;
    // The rest may be swept to the full count; where that costs more than sweeping
    // the whole frame until the marks settle (after which only changed solves run
    // again), the plain sweeps are the quicker way to the same bits.
    if (static_cast<long long>(rest.size()) * maxSweeps > static_cast<long long>(levels->depth + 1) * nm)
        return std::nullopt;

    // The fill in the first sweep starts from where the call found it, in every
    // later one from where a sweep leaves it, which must be where it stays.
    const Fill start{carried.terms, job.results().EndCoefficients};
    const auto pass = [&](Fill f, std::vector<Fill>& atRest) {
        atRest.clear();
        std::size_t k = 0;
        for (int m = 1; m <= nm; ++m) {
            fillCoefficients(job, m, f.terms, f.table);
            if (k < rest.size() && rest[k] == m) {
                atRest.push_back(f);
                ++k;
            }
        }
        return f;
    };
    std::vector<Fill> firstFill, laterFill;
    const Fill settled = pass(start, firstFill);
    if (!(pass(settled, laterFill) == settled)) return std::nullopt;

    // The sweep from which a member that becomes known no longer solves: both
    // ends known when it is visited.
    std::vector<int> stops(static_cast<std::size_t>(nm) + 1, INT_MAX);
    for (int m = 1; m <= nm; ++m) {
        if (levels->neverKnown[static_cast<std::size_t>(m)]) continue;
        const long ends2[2] = {ends[static_cast<std::size_t>(m)].j1, ends[static_cast<std::size_t>(m)].j2};
        int last = 0;
        for (const long j : ends2) last = std::max(last, times.sweep[static_cast<std::size_t>(j)]);
        bool before = true;
        for (const long j : ends2)
            if (times.sweep[static_cast<std::size_t>(j)] == last && last > 0 && times.by[static_cast<std::size_t>(j)] >= m)
                before = false;
        stops[static_cast<std::size_t>(m)] = before ? last : last + 1;
    }

    // From here on the job is written: the levels, as in the planned sweeps.
    for (int m = 1; m <= nm; ++m)
        if (levels->marked[static_cast<std::size_t>(m)]) a.marked[m] = a.marked2[m] = 1;
    for (const Solve& solve : levels->solves) {
        const Step step{true, solve.towardJ2, solve.towardJ2};
        const MemberPlan& p = plans[static_cast<std::size_t>(solve.member)];
        solvePlannedEnds(p, step, p.inverse(step.blockJ2), a, solve.member,
                         ends[static_cast<std::size_t>(solve.member)].j1, ends[static_cast<std::size_t>(solve.member)].j2);
    }

    // The members between two of the rest that still solve: the last of them, in a
    // sweep, leaves the carried values for the next of the rest. Each gap's pointer
    // only moves left, as members stop solving for good.
    std::vector<int> pointer(rest.size() + 1);
    for (std::size_t k = 0; k <= rest.size(); ++k) pointer[k] = k < rest.size() ? rest[k] - 1 : nm;
    const auto lastSolvingIn = [&](std::size_t k, int s) {
        const int left = k > 0 ? rest[k - 1] : 0;
        int& p = pointer[k];
        while (p > left && stops[static_cast<std::size_t>(p)] <= s) --p;
        return p > left ? p : 0;
    };
    const auto carryOfSolve = [&](int m, int s) {
        const long j1 = ends[static_cast<std::size_t>(m)].j1, j2 = ends[static_cast<std::size_t>(m)].j2;
        const int k1 = times.knownAt(j1, s, m), k2 = times.knownAt(j2, s, m);
        CarriedValues v;
        Coefficients table{};
        fillCoefficients(job, m, v.terms, table);
        Carry c;
        prepareSolve(job, m, decide(k1, k2, k1, k2), v, table, c.block, c.inverse);
        c.cofactors = v.cofactors;
        c.f = v.f;
        c.g = v.g;
        return c;
    };

    std::vector<long> written;
    for (const int m : rest) written.push_back(ends[static_cast<std::size_t>(m)].j2);
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    using Values = std::array<float, 6>;
    const auto valuesOf = [&a](long j) { return Values{a.x[j], a.y[j], a.r[j], a.x2[j], a.y2[j], a.r2[j]}; };
    std::vector<Values> before(written.size());

    CarriedValues v = carried;
    Carry end = carryOf(carried, job);
    int sweeps = maxSweeps;
    constexpr Step neither{true, false, true};
    for (int s = 1; s <= maxSweeps; ++s) {
        for (std::size_t i = 0; i < written.size(); ++i) before[i] = valuesOf(written[i]);
        Carry current = end;
        for (std::size_t k = 0; k < rest.size(); ++k) {
            if (const int p = lastSolvingIn(k, s)) current = carryOfSolve(p, s);
            const Fill& fill = (s == 1 ? firstFill : laterFill)[k];
            restore(current, v, job);
            v.terms = fill.terms;
            job.results().EndCoefficients = fill.table;
            solveVisited(job, rest[k], neither, v);
            current = carryOf(v, job);
        }
        if (const int p = lastSolvingIn(rest.size(), s)) current = carryOfSolve(p, s);
        bool changed = !(current == end) || (s == 1 && !(settled == start));
        for (std::size_t i = 0; i < written.size() && !changed; ++i) {
            const Values after = valuesOf(written[i]);
            changed = std::memcmp(&after, &before[i], sizeof after) != 0;
        }
        end = current;
        // Until the last level every sweep makes joints known.
        if (s > levels->depth && !changed) {
            sweeps = s;
            break;
        }
    }
    restore(end, carried, job);
    carried.terms = settled.terms;
    job.results().EndCoefficients = settled.table;
    return sweeps;
}

} // namespace kestro::sweeps
