#include "model/LoadCases.h"

#include "model/LoadSet.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kestro {

JobLoading defaultLoading(double loadFactor)
{
    JobLoading loading;
    loading.cases.push_back({"LOADS", CaseKind::Other, false});
    loading.combinations.push_back({"LOADS", LimitState::Ultimate, LoadPattern::None, {{1, loadFactor, std::nullopt}}});
    return loading;
}

JobLoading effectiveLoading(const JobLoading& own, double loadFactor)
{
    return own.cases.empty() ? defaultLoading(loadFactor) : own;
}

const char* caseKindName(CaseKind kind)
{
    switch (kind) {
    case CaseKind::Permanent: return "permanent";
    case CaseKind::Imposed: return "imposed";
    case CaseKind::Wind: return "wind";
    case CaseKind::Other: break;
    }
    return "other";
}

std::optional<CaseKind> caseKindNamed(std::string_view text)
{
    for (const CaseKind kind : {CaseKind::Permanent, CaseKind::Imposed, CaseKind::Wind, CaseKind::Other})
        if (text == caseKindName(kind)) return kind;
    return std::nullopt;
}

const char* limitStateName(LimitState state)
{
    return state == LimitState::Serviceability ? "serviceability" : "ultimate";
}

std::optional<LimitState> limitStateNamed(std::string_view text)
{
    if (text == "ultimate") return LimitState::Ultimate;
    if (text == "serviceability") return LimitState::Serviceability;
    return std::nullopt;
}

const char* patternName(LoadPattern pattern)
{
    switch (pattern) {
    case LoadPattern::Alternate: return "alternate";
    case LoadPattern::Adjacent: return "adjacent";
    case LoadPattern::None: break;
    }
    return "none";
}

std::optional<LoadPattern> patternNamed(std::string_view text)
{
    for (const LoadPattern pattern : {LoadPattern::None, LoadPattern::Alternate, LoadPattern::Adjacent})
        if (text == patternName(pattern)) return pattern;
    return std::nullopt;
}

int caseNumber(const JobLoading& loading, std::string_view name)
{
    for (std::size_t i = 0; i < loading.cases.size(); ++i)
        if (loading.cases[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

namespace {

/// A name's problem, or empty.
std::string nameProblem(const std::string& what, const std::string& name, std::set<std::string>& seen)
{
    if (name.find_first_not_of(' ') == std::string::npos) return what + " has no name";
    if (name.size() > MaxCaseNameLength)
        return what + " \"" + name + "\": a name has at most " + std::to_string(MaxCaseNameLength) + " characters";
    if (name.find('\0') != std::string::npos) return what + " \"" + name + "\": the name holds the character U+0000";
    // Told apart as the forms and RESULT find names: case aside, blanks around ignored.
    std::string key(trimBlanks(name));
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!seen.insert(key).second) return what + " \"" + name + "\" is named twice";
    return {};
}

} // namespace

std::vector<std::string> loadingProblems(const JobLoading& loading, int members)
{
    std::vector<std::string> out;
    const int cases = static_cast<int>(loading.cases.size());
    if (cases == 0 && !loading.empty()) out.push_back("loads or combinations are given, but no load case");
    std::set<std::string> names;
    for (const LoadCase& c : loading.cases)
        if (auto p = nameProblem("load case", c.name, names); !p.empty()) out.push_back(p);
    for (const CaseLoad& load : loading.loads) {
        if (load.loadCase == 1)
            out.push_back("a load of the first case on member " + std::to_string(load.member) +
                          " is kept among the other cases' loads; the first case's loads are the member tables'");
        else if (load.loadCase < 2 || load.loadCase > cases)
            out.push_back("a load of case " + std::to_string(load.loadCase) + ", which the job does not have");
        if (load.member < 1 || load.member > members)
            out.push_back("a load on member " + std::to_string(load.member) + ", which the job does not have");
        if (!std::isfinite(load.value) || !std::isfinite(load.distance))
            out.push_back("a load on member " + std::to_string(load.member) + " is not a finite number");
        if (load.direction != 1 && load.direction != 2)
            out.push_back("a load on member " + std::to_string(load.member) + " is neither vertical nor horizontal");
    }
    names.clear();
    for (const LoadCombination& combination : loading.combinations) {
        if (auto p = nameProblem("combination", combination.name, names); !p.empty()) out.push_back(p);
        if (combination.factors.empty())
            out.push_back("combination \"" + combination.name + "\" has no factor");
        std::set<int> factored;
        for (const CaseFactor& f : combination.factors) {
            if (f.loadCase < 1 || f.loadCase > cases)
                out.push_back("combination \"" + combination.name + "\": a factor of case " +
                              std::to_string(f.loadCase) + ", which the job does not have");
            else if (!factored.insert(f.loadCase).second)
                out.push_back("combination \"" + combination.name + "\": case \"" +
                              loading.cases[static_cast<std::size_t>(f.loadCase - 1)].name + "\" has two factors");
            if (!std::isfinite(f.factor) || (f.unloaded && !std::isfinite(*f.unloaded)))
                out.push_back("combination \"" + combination.name + "\": a factor is not a finite number");
        }
    }
    return out;
}

bool sameLoadName(std::string_view a, std::string_view b)
{
    a = trimBlanks(a);
    b = trimBlanks(b);
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return upper(x) == upper(y);
           });
}

std::string loadSetFactors(const LoadSet& set, const JobLoading& loading)
{
    auto terms = [&](bool onUnloaded) {
        std::string text;
        for (std::size_t c = 0; c < set.loaded.size() && c < loading.cases.size(); ++c) {
            if (!set.loaded[c]) continue;
            const bool patternedCase = loading.cases[c].patterned;
            if (onUnloaded && patternedCase) continue; // a patterned case takes 0 there
            const double factor = onUnloaded && c < set.unloaded.size() ? set.unloaded[c] : *set.loaded[c];
            text += (text.empty() ? "" : " + ") + formatNumber(factor) + " " + loading.cases[c].name;
        }
        return text;
    };
    std::string text = terms(false);
    bool arranged = false;
    for (const char span : set.unloadedSpan) arranged = arranged || span != 0;
    if (arranged) text += "; unloaded spans " + terms(true);
    return text;
}

} // namespace kestro
