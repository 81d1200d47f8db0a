#include "input/CaseLoadEditing.h"

#include "dialogs/UserDialogs.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

double designLoadFactor(const FrameJob& job) { return job.designOption() == DesignOption::Concrete ? 1.6 : 1.0; }

} // namespace

JobLoading& ownLoading(FrameJob& job)
{
    if (job.Loading.cases.empty()) job.Loading = effectiveLoading(job.Loading, designLoadFactor(job));
    return job.Loading;
}

std::vector<std::string> caseNames(const FrameJob& job)
{
    const JobLoading loading = effectiveLoading(job.Loading, designLoadFactor(job));
    std::vector<std::string> names;
    for (const LoadCase& c : loading.cases) names.push_back(c.name);
    return names;
}

std::optional<int> caseNamed(const FrameJob& job, const std::string& text)
{
    const std::vector<std::string> names = caseNames(job);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameLoadName(names[i], text)) return static_cast<int>(i + 1);
    if (const auto number = parseNumber(text); number && *number >= 1 && *number <= static_cast<double>(names.size()) &&
                                               std::floor(*number) == *number)
        return static_cast<int>(*number);
    return std::nullopt;
}

std::optional<int> typedCase(const FrameJob& job, UserDialogs& dialogs, const std::string& text, int shownCase)
{
    if (text.empty()) return shownCase;
    if (const auto named = caseNamed(job, text)) return named;
    dialogs.messageBox("LOAD CASE: " + text + " is no case of the job (LOAD CASES adds one): nothing was changed.",
                       Buttons::OkOnly, {});
    return std::nullopt;
}

const CaseLoad* caseUniformLoad(const FrameJob& job, int loadCase, int m)
{
    for (const CaseLoad& l : job.Loading.loads)
        if (l.uniform && l.loadCase == loadCase && l.member == m) return &l;
    return nullptr;
}

std::vector<std::size_t> casePointLoads(const FrameJob& job, int loadCase, int m)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < job.Loading.loads.size(); ++i) {
        const CaseLoad& l = job.Loading.loads[i];
        if (!l.uniform && l.loadCase == loadCase && l.member == m) out.push_back(i);
    }
    return out;
}

void setCaseUniformLoad(FrameJob& job, int loadCase, int m, float value, std::int16_t direction)
{
    JobLoading& loading = ownLoading(job);
    for (CaseLoad& l : loading.loads)
        if (l.uniform && l.loadCase == loadCase && l.member == m) {
            l.value = value;
            l.direction = direction;
            return;
        }
    loading.loads.push_back({loadCase, m, true, value, direction, 0});
    reindexCaseLoads(job);
}

bool setCasePointLoad(FrameJob& job, int loadCase, int m, int p, float value, float distanceMm,
                      std::int16_t direction)
{
    const std::vector<std::size_t> points = casePointLoads(job, loadCase, m);
    if (p < 1 || static_cast<std::size_t>(p) > points.size() + 1) return false;
    JobLoading& loading = ownLoading(job);
    if (static_cast<std::size_t>(p) <= points.size()) {
        CaseLoad& l = loading.loads[points[static_cast<std::size_t>(p - 1)]];
        l.value = value;
        l.distance = distanceMm;
        l.direction = direction;
        return true;
    }
    loading.loads.push_back({loadCase, m, false, value, direction, distanceMm});
    reindexCaseLoads(job);
    return true;
}

void deleteCase(FrameJob& job, int loadCase)
{
    JobLoading& loading = job.Loading;
    if (loadCase <= 1 || loadCase > static_cast<int>(loading.cases.size())) return;
    loading.cases.erase(loading.cases.begin() + (loadCase - 1));
    std::erase_if(loading.loads, [&](const CaseLoad& l) { return l.loadCase == loadCase; });
    for (CaseLoad& l : loading.loads)
        if (l.loadCase > loadCase) --l.loadCase;
    for (LoadCombination& c : loading.combinations) {
        std::erase_if(c.factors, [&](const CaseFactor& f) { return f.loadCase == loadCase; });
        for (CaseFactor& f : c.factors)
            if (f.loadCase > loadCase) --f.loadCase;
    }
    reindexCaseLoads(job);
}

std::string factorsText(const JobLoading& loading, const LoadCombination& c, bool unloaded)
{
    std::vector<CaseFactor> factors = c.factors;
    std::sort(factors.begin(), factors.end(),
              [](const CaseFactor& a, const CaseFactor& b) { return a.loadCase < b.loadCase; });
    std::string text;
    for (const CaseFactor& f : factors) {
        if (f.loadCase < 1 || f.loadCase > static_cast<int>(loading.cases.size())) continue;
        if (unloaded && !f.unloaded) continue;
        text += (text.empty() ? "" : ", ") + loading.cases[static_cast<std::size_t>(f.loadCase - 1)].name + " " +
                formatNumber(unloaded ? *f.unloaded : f.factor);
    }
    return text;
}

ReadFactors readFactors(const FrameJob& job, const std::string& text)
{
    ReadFactors read;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string part(trimBlanks(std::string_view(text).substr(from, comma - from)));
        from = comma + 1;
        if (part.empty()) continue;
        const std::size_t blank = part.find_last_of(' ');
        const auto factor = blank == std::string::npos ? std::nullopt : parseNumber(part.substr(blank + 1));
        const auto loadCase =
            blank == std::string::npos ? std::nullopt : caseNamed(job, std::string(trimBlanks(part.substr(0, blank))));
        if (!factor || !std::isfinite(*factor) || !loadCase) {
            read.problem = "\"" + part + "\" is not a case of the job and its factor (as in G 1.4)";
            return read;
        }
        for (const auto& [c, f] : read.factors)
            if (c == *loadCase) {
                read.problem = "\"" + part + "\" names a case a second time";
                return read;
            }
        read.factors.emplace_back(*loadCase, *factor);
    }
    return read;
}

void reindexCaseLoads(FrameJob& job) { job.CaseLoadsByMember.build(job.Loading.loads, job.NM); }

} // namespace kestro
