/*
 * Turns the critical-load state stored in each set of loads' results into text for the report, the
 * calculation sheet and the JSON output. criticalLoadOf is the one reader of a FrameResults'
 * critical-load fields, and the other functions go through it or through governingCriticalLoad,
 * which picks the set that governs. A set whose state is NotSought yields nothing anywhere, so a
 * run by moment distribution writes no factor of its own.
 */
#include "report/CriticalLoadReport.h"

#include "analysis/exact/ExactCheck.h"
#include "model/FrameJob.h"
#include "model/JsonStreamWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestro {

std::optional<CriticalLoad> criticalLoadOf(const FrameResults& r)
{
    // NotSought gives nullopt; any other state gives a value, with found true only for Found, so a
    // search that failed still carries its note.
    if (r.CriticalLoad == FrameResults::CriticalLoadState::NotSought) return std::nullopt;
    CriticalLoad out;
    out.found = r.CriticalLoad == FrameResults::CriticalLoadState::Found;
    out.alpha = r.CriticalLoadFactor;
    out.member = r.CriticalLoadMember;
    out.failure = r.CriticalLoadNote;
    return out;
}

std::string criticalLoadLine(const CriticalLoad& critical, const std::string& combination)
{
    const std::string named = combination.empty() ? "" : " (combination " + combination + ")";
    // Without a factor, the line ends with the stored failure note instead of a remark.
    if (!critical.found) return "ELASTIC CRITICAL LOAD FACTOR" + named + ": none, " + critical.failure;
    std::string line = "ELASTIC CRITICAL LOAD FACTOR " + criticalLoadValue(critical.alpha) + named + ": " +
                       criticalLoadRemark(critical.alpha);
    // A member number above zero means one member buckling alone between its joints gave the
    // factor; zero adds nothing.
    if (critical.member > 0)
        line += " (member " + std::to_string(critical.member) + " buckles alone between its joints)";
    return line;
}

std::vector<std::string> criticalLoadLines(const FrameJob& job)
{
    std::vector<std::string> out;
    // A job that counts no sets still has set 0 read, so it can get one line; combinations are
    // named only when there are several.
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    for (std::size_t i = 0; i < sets; ++i)
        if (const auto critical = criticalLoadOf(job.resultsOf(i)))
            out.push_back(criticalLoadLine(*critical, job.severalLoadSets() ? job.loadSetName(i) : std::string()));
    return out;
}

std::optional<CriticalLoad> checkedCriticalLoad(const FrameJob& job, const ExactCheck& check)
{
    // Order of choice: the governing set's factor, then set 0's own entry even where none was
    // found, and only when set 0 was not sought, the check's.
    if (const auto governing = governingCriticalLoad(job)) return criticalLoadOf(job.resultsOf(*governing));
    if (const auto own = criticalLoadOf(job.resultsOf(0))) return own;
    return check.critical;
}

std::string criticalLoadBasis(const FrameJob& job)
{
    // The active set decides: when its results hold no critical load, the basis says nothing of
    // it.
    if (!criticalLoadOf(job.results())) return {};
    const auto governing = governingCriticalLoad(job);
    std::string text = "Elastic critical load factor";
    if (job.severalLoadSets()) {
        text += " of each combination:";
        const std::size_t sets = job.loadSetCount();
        // Each set is listed by name, with "none" where no factor was found, e.g. "ULS 1 33.02,
        // ULS 2 none".
        for (std::size_t i = 0; i < sets; ++i) {
            const FrameResults& r = job.resultsOf(i);
            text += std::string(i ? "," : "") + " " + job.loadSetName(i) + " " +
                    (r.CriticalLoad == FrameResults::CriticalLoadState::Found ? criticalLoadValue(r.CriticalLoadFactor)
                                                                              : std::string("none"));
        }
        // Without a governing set the sentence closes on that; otherwise it closes on the
        // governing value and its remark.
        if (!governing) return text + "; no member is in compression.";
        const double alpha = job.resultsOf(*governing).CriticalLoadFactor;
        return text + "; the smallest, " + criticalLoadValue(alpha) + ": " + criticalLoadRemark(alpha) + ".";
    }
    if (!governing) return text + ": none, " + job.results().CriticalLoadNote + ".";
    const double alpha = job.results().CriticalLoadFactor;
    return text + " " + criticalLoadValue(alpha) + ": " + criticalLoadRemark(alpha) +
           " (the factor on the factored loads at which the frame buckles elastically).";
}

std::string criticalLoadAttention(const FrameJob& job)
{
    // Only an exact, first-order run gets this line, since it advises the second-order analysis.
    if (job.Analysis != AnalysisKind::Exact) return {};
    const auto governing = governingCriticalLoad(job);
    if (!governing) return {};
    const double alpha = job.resultsOf(*governing).CriticalLoadFactor;
    // A factor of 10 or more needs no attention; 9.5 gives the line, named by its combination
    // where there are several.
    if (alpha >= 10) return {};
    return "Elastic critical load factor " + criticalLoadValue(alpha) +
           (job.severalLoadSets() ? " (" + job.loadSetName(*governing) + ")" : std::string()) + ": " +
           criticalLoadRemark(alpha) + "; the forces are of first order: choose the second-order analysis";
}

void writeCriticalLoadJson(JsonStreamWriter& out, const FrameJob& job, const FrameResults& r,
                           const std::string& combination)
{
    const auto critical = criticalLoadOf(r);
    if (!critical) return;
    // A failed search writes alphaCr as null with its note, and no buckling shape.
    if (!critical->found) {
        out.write("alphaCr", nullptr);
        out.field("alphaCrNote", critical->failure);
        return;
    }
    out.field("alphaCr", critical->alpha);
    out.field("alphaCrRemark", std::string(criticalLoadRemark(critical->alpha)));
    if (!combination.empty()) out.field("alphaCrCombination", combination);
    if (critical->member > 0) out.field("alphaCrMember", critical->member);
    out.openArray("bucklingShape");
    // The shape has one entry per joint, 1 to NJ, read from the 1-based buckling arrays of the
    // same results.
    for (int j = 1; j <= job.NJ; ++j) {
        out.openObject();
        out.field("J", j);
        out.field("X", r.BucklingX[j]);
        out.field("Y", r.BucklingY[j]);
        out.field("Rotation", r.BucklingRotation[j]);
        out.close();
    }
    out.close();
}

} // namespace kestro
