/*
 * Builds a job's suggested load combinations. A Writer first sorts the job's case numbers by kind.
 * combinationRules then calls the Writer's add for each factor rule of the chosen design option,
 * plus addEuropean for the concrete option, followed by the serviceability rules that every option
 * shares. The Writer counts ultimate and serviceability names separately as it goes, and the
 * caller moves its out list away at the end.
 */
#include "model/CombinationRules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestro {
namespace {

/// The factors of one rule: each case's by its kind; a wind case only when it is `wind`.
struct Rule {
    // Factors on G, Q and W; a zero imposed or wind factor leaves those cases out of the
    // combination altogether.
    double permanent = 0, imposed = 0, windFactor = 0;
    // The permanent factor on unloaded spans, set (to 1.0) only by the patterned rules and empty
    // for every other rule.
    std::optional<double> permanentUnloaded;
    LoadPattern pattern = LoadPattern::None;
};

class Writer {
public:
    // Holds loading by reference, so the job's loading must outlive the writer.
    Writer(const JobLoading& loading) : loading_(loading)
    {
        for (std::size_t i = 0; i < loading.cases.size(); ++i) {
            // Case numbers are 1-based, matching kindOf, which subtracts one to index the cases.
            const int number = static_cast<int>(i) + 1;
            // Any kind other than wind or permanent falls into imposed_ and so takes Q's factor.
            if (loading.cases[i].kind == CaseKind::Wind) winds_.push_back(number);
            else if (loading.cases[i].kind == CaseKind::Permanent) permanent_.push_back(number);
            else imposed_.push_back(number);
            // Only a patterned case of the imposed kind patterns the rules; a patterned case of
            // another kind does not.
            if (loading.cases[i].patterned && loading.cases[i].kind == CaseKind::Imposed) patterned_ = true;
        }
    }

    bool hasImposed() const { return !imposed_.empty(); }
    bool patterned() const { return patterned_; }
    const std::vector<int>& winds() const { return winds_; }

    /// G·permanent + Q·imposed + W·(the one wind case, 0 for none).
    void add(LimitState state, const Rule& r, int wind)
    {
        LoadCombination c;
        c.limitState = state;
        c.pattern = r.pattern;
        const bool ultimate = state == LimitState::Ultimate;
        // Ultimate and serviceability names are counted apart, so the first serviceability
        // combination is "SLS 1" however many ultimate ones came before.
        c.name = std::string(ultimate ? "ULS " : "SLS ") + std::to_string(++(ultimate ? ultimateCount_ : serviceCount_));
        for (const int g : permanent_) c.factors.push_back({g, r.permanent, r.permanentUnloaded});
        if (r.imposed != 0)
            for (const int q : imposed_) c.factors.push_back({q, r.imposed, std::nullopt});
        if (wind != 0 && r.windFactor != 0) c.factors.push_back({wind, r.windFactor, std::nullopt});
        sortFactors(c);
        // A rule whose kinds have no cases, such as G+Q on a job whose cases are all wind, gives
        // no factors and is dropped.
        if (!c.factors.empty()) out.push_back(std::move(c));
    }

    /// Expression 6.10: each variable case leading in turn, the others with ψ0;
    /// two wind cases are two directions, never taken together.
    void addEuropean()
    {
        // Imposed cases lead first, then each wind case in turn. For example, imposed 2, 3 and
        // winds 4, 5 give 2+2+1+1 = 6 combinations, because an imposed leader is paired with each
        // wind in turn and a wind leader with none.
        std::vector<int> variables = imposed_;
        variables.insert(variables.end(), winds_.begin(), winds_.end());
        for (const int leading : variables) {
            const bool windLeads = kindOf(leading) == CaseKind::Wind;
            std::vector<int> accompanyingWind;
            if (!windLeads) accompanyingWind = winds_;
            // A single 0 runs the loop once with no accompanying wind.
            if (accompanyingWind.empty()) accompanyingWind.push_back(0);
            for (const int wind : accompanyingWind) {
                LoadCombination c;
                c.limitState = LimitState::Ultimate;
                c.name = "ULS " + std::to_string(++ultimateCount_);
                for (const int g : permanent_) c.factors.push_back({g, 1.35, 1.0});
                // Imposed-list cases that do not lead take 1.5·ψ0: 1.05 for the imposed kind and
                // 0.75 for other kinds.
                for (const int v : imposed_) c.factors.push_back({v, v == leading ? 1.5 : accompanying(v), std::nullopt});
                if (windLeads) c.factors.push_back({leading, 1.5, std::nullopt});
                else if (wind != 0) c.factors.push_back({wind, accompanying(wind), std::nullopt});
                sortFactors(c);
                out.push_back(std::move(c));
            }
        }
    }

    std::vector<LoadCombination> out;

private:
    CaseKind kindOf(int c) const { return loading_.cases[static_cast<std::size_t>(c - 1)].kind; }
    /// ψ0: 0.7 imposed, 0.6 wind, 0.5 other.
    double psi0(int c) const
    {
        const CaseKind kind = kindOf(c);
        return kind == CaseKind::Imposed ? 0.7 : kind == CaseKind::Wind ? 0.6 : 0.5;
    }
    /// 1.5·ψ0 as the decimal it is (1.05, not 1.0499999999999998).
    double accompanying(int c) const { return std::round(1.5 * psi0(c) * 1000) / 1000; }
    static void sortFactors(LoadCombination& c)
    {
        // Orders the factors by case number, so a combination reads in case order whatever
        // grouping by kind built it.
        std::sort(c.factors.begin(), c.factors.end(),
                  [](const CaseFactor& a, const CaseFactor& b) { return a.loadCase < b.loadCase; });
    }

    const JobLoading& loading_;
    std::vector<int> permanent_, imposed_, winds_;
    bool patterned_ = false;
    int ultimateCount_ = 0, serviceCount_ = 0;
};

} // namespace

std::vector<LoadCombination> combinationRules(const JobLoading& loading, int designOption)
{
    Writer w(loading);
    // Option 1 is concrete; any other value, 2 and 3 included, takes the working-load branch.
    if (designOption == 1) {
        // Loaded spans 1.4G + 1.6Q, unloaded spans 1.0G.
        if (w.patterned()) {
            w.add(LimitState::Ultimate, {1.4, 1.6, 0, 1.0, LoadPattern::Alternate}, 0);
            w.add(LimitState::Ultimate, {1.4, 1.6, 0, 1.0, LoadPattern::Adjacent}, 0);
        } else {
            w.add(LimitState::Ultimate, {1.4, 1.6, 0, std::nullopt, LoadPattern::None}, 0);
        }
        // Each wind case gets its own three rules and is never combined with another wind case.
        for (const int wind : w.winds()) {
            w.add(LimitState::Ultimate, {1.4, 0, 1.4, std::nullopt, LoadPattern::None}, wind);
            w.add(LimitState::Ultimate, {1.0, 0, 1.4, std::nullopt, LoadPattern::None}, wind);
            w.add(LimitState::Ultimate, {1.2, 1.2, 1.2, std::nullopt, LoadPattern::None}, wind);
        }
        w.addEuropean();
    } else {
        // Working loads.
        if (w.hasImposed() || w.winds().empty()) w.add(LimitState::Ultimate, {1.0, 1.0, 0, std::nullopt, LoadPattern::None}, 0);
        for (const int wind : w.winds()) {
            w.add(LimitState::Ultimate, {1.0, 0, 1.0, std::nullopt, LoadPattern::None}, wind);
            if (w.hasImposed()) w.add(LimitState::Ultimate, {1.0, 1.0, 1.0, std::nullopt, LoadPattern::None}, wind);
        }
    }
    // Skipped only when there are wind cases but no imposed ones; with neither, G alone still
    // gives a combination.
    if (w.hasImposed() || w.winds().empty()) w.add(LimitState::Serviceability, {1.0, 1.0, 0, std::nullopt, LoadPattern::None}, 0);
    for (const int wind : w.winds()) {
        w.add(LimitState::Serviceability, {1.0, 0, 1.0, std::nullopt, LoadPattern::None}, wind);
        if (w.hasImposed()) w.add(LimitState::Serviceability, {1.0, 1.0, 1.0, std::nullopt, LoadPattern::None}, wind);
    }
    // Moves the list out of the writer, which is not used again.
    return std::move(w.out);
}

} // namespace kestro
