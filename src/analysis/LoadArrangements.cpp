/*
 * Builds the load sets a job is analysed for, one per combination or, for a patterned combination,
 * one per arrangement of loaded spans. Level members are grouped into beam lines with a union-find
 * over their joints, and each line's members are numbered from the left as spans. loadSetsOf works
 * the span numbers out only once, on the first patterned combination. It then marks, for each
 * arrangement, which members carry the combination's unloaded factors.
 */
#include "analysis/LoadArrangements.h"

#include "model/FrameJob.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace kestro {
namespace {

/// Members whose ends stand within this of one height are level, mm.
constexpr double LevelTolerance = 1.0;

// Coordinates are scaled by 1000 before being compared with the millimetre tolerance. A missing
// joint, a member whose two ends share one joint, or a vertical or near-zero-length member is
// never level.
bool isLevel(const FrameJob& job, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    if (!job.X.has(j1) || !job.X.has(j2) || j1 == j2) return false;
    return std::fabs(static_cast<double>(job.Y[j1]) - job.Y[j2]) * 1000 <= LevelTolerance &&
           std::fabs(static_cast<double>(job.X[j1]) - job.X[j2]) * 1000 > LevelTolerance;
}

/// Union of the beam lines' joints.
int rootOf(std::vector<int>& parent, int j)
{
    // Path halving: each step points j at its grandparent, which shortens later searches.
    while (parent[static_cast<std::size_t>(j)] != j) {
        parent[static_cast<std::size_t>(j)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(j)])];
        j = parent[static_cast<std::size_t>(j)];
    }
    return j;
}

std::string spanList(const std::vector<int>& spans)
{
    // Spans {1, 3} give "spans 1, 3"; a single span 2 gives "span 2".
    std::string text = spans.size() == 1 ? "span " : "spans ";
    for (std::size_t i = 0; i < spans.size(); ++i) text += (i ? ", " : "") + std::to_string(spans[i]);
    return text;
}

LoadSet setOf(const JobLoading& loading, const LoadCombination& c)
{
    LoadSet set;
    set.name = c.name;
    set.limitState = c.limitState;
    // Cases absent from the combination keep no loaded factor and a zero unloaded factor.
    set.loaded.assign(loading.cases.size(), std::nullopt);
    set.unloaded.assign(loading.cases.size(), 0);
    for (const CaseFactor& f : c.factors) {
        // Case numbers are 1-based; a number outside the job's cases is skipped rather than
        // indexed.
        const auto i = static_cast<std::size_t>(f.loadCase - 1);
        if (f.loadCase < 1 || i >= loading.cases.size()) continue;
        set.loaded[i] = f.factor;
        // On an unloaded span a patterned case takes nothing, the others their unloaded factor.
        set.unloaded[i] = loading.cases[i].patterned ? 0.0 : f.unloaded.value_or(f.factor);
    }
    return set;
}

bool patterned(const JobLoading& loading, const LoadCombination& c)
{
    // Patterning needs both a pattern on the combination and at least one patterned case among its
    // factors.
    if (c.pattern == LoadPattern::None) return false;
    for (const CaseFactor& f : c.factors)
        if (f.loadCase >= 1 && static_cast<std::size_t>(f.loadCase) <= loading.cases.size() &&
            loading.cases[static_cast<std::size_t>(f.loadCase - 1)].patterned)
            return true;
    return false;
}

} // namespace

std::vector<int> spanNumbers(const FrameJob& job)
{
    std::vector<int> span(static_cast<std::size_t>(std::max<int>(job.NM, 0)) + 1, 0);
    // Indexed by joint number, each joint starting as its own root.
    std::vector<int> parent(static_cast<std::size_t>(std::max<long>(job.X.size(), 1)));
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<int> level;
    for (int m = 1; m <= job.NM; ++m)
        if (isLevel(job, m)) {
            level.push_back(m);
            const int a = rootOf(parent, job.LJ[m]), b = rootOf(parent, job.RJ[m]);
            // Joins the two ends' lines, so level members sharing a joint fall into one beam line.
            parent[static_cast<std::size_t>(a)] = b;
        }
    // Each line's members from the left.
    std::map<int, std::vector<std::pair<double, int>>> lines;
    for (const int m : level) {
        // The left end is taken by the smaller X, so a member drawn right to left sorts the same.
        const double left = std::min(job.X[job.LJ[m]], job.X[job.RJ[m]]);
        lines[rootOf(parent, job.LJ[m])].emplace_back(left, m);
    }
    for (auto& [root, members] : lines) {
        // Sorted by left X, with ties broken by member number, so numbering is repeatable.
        std::sort(members.begin(), members.end());
        for (std::size_t i = 0; i < members.size(); ++i)
            span[static_cast<std::size_t>(members[i].second)] = static_cast<int>(i) + 1;
    }
    return span;
}

std::vector<LoadSet> loadSetsOf(const FrameJob& job)
{
    const JobLoading loading = effectiveLoading(job.Loading, job.LoadFactor);
    std::vector<LoadSet> sets;
    std::vector<int> spans;
    int mostSpans = 0;
    for (const LoadCombination& c : loading.combinations) {
        if (!patterned(loading, c)) {
            sets.push_back(setOf(loading, c));
            continue;
        }
        if (spans.empty()) {
            spans = spanNumbers(job);
            // The count of spans comes from the longest line. A shorter line simply has fewer of
            // the listed spans present.
            mostSpans = spans.empty() ? 0 : *std::max_element(spans.begin(), spans.end());
        }
        // Each arrangement: the spans loaded; the others of every line unloaded.
        std::vector<std::vector<int>> arrangements;
        if (c.pattern == LoadPattern::Alternate) {
            for (const int first : {1, 2}) {
                std::vector<int> loaded;
                // With 4 spans, Alternate gives {1, 3} and then {2, 4}.
                for (int s = first; s <= mostSpans; s += 2) loaded.push_back(s);
                if (!loaded.empty()) arrangements.push_back(loaded);
            }
        } else {
            // With 4 spans, adjacent pairs are {1, 2}, {2, 3} and {3, 4}.
            for (int s = 1; s + 1 <= mostSpans; ++s) arrangements.push_back({s, s + 1});
        }
        // A frame without enough spans to pattern carries the combination as it stands.
        if (arrangements.empty() || mostSpans < 2) {
            sets.push_back(setOf(loading, c));
            continue;
        }
        for (const auto& loaded : arrangements) {
            LoadSet set = setOf(loading, c);
            set.name = c.name + " [" + spanList(loaded) + "]";
            set.unloadedSpan.assign(spans.size(), 0);
            // Slot 0 is not a member. Members with span number 0 are not spans and are never
            // marked unloaded.
            for (std::size_t m = 1; m < spans.size(); ++m)
                if (spans[m] != 0 && std::find(loaded.begin(), loaded.end(), spans[m]) == loaded.end())
                    set.unloadedSpan[m] = 1;
            sets.push_back(std::move(set));
        }
    }
    return sets;
}

} // namespace kestro
