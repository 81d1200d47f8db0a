#pragma once
// Load cases and combinations of a job. The loads stored in the member and
// point-load tables are the first case; the other cases' loads, the cases
// and the combinations are kept beside them. A job without cases of its own
// is one case "LOADS" and one ultimate combination of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

enum class CaseKind : std::int8_t { Permanent, Imposed, Wind, Other };
enum class LimitState : std::int8_t { Ultimate, Serviceability };
/// How a combination's patterned cases are placed on the spans of a continuous beam line.
enum class LoadPattern : std::int8_t { None, Alternate, Adjacent };

/// Names are at most this many characters.
constexpr std::size_t MaxCaseNameLength = 20;

struct LoadCase {
    std::string name;
    CaseKind kind = CaseKind::Other;
    bool patterned = false; ///< only an imposed case is placed span by span
    bool operator==(const LoadCase&) const = default;
};

/// A load of a case other than the first (whose loads are the member tables').
struct CaseLoad {
    int loadCase = 0;           ///< the case's number, 2..cases
    int member = 0;
    bool uniform = true;        ///< a uniform load (kN/m); otherwise a point load (kN)
    float value = 0;
    std::int16_t direction = 1; ///< 1 vertical, 2 horizontal
    float distance = 0;         ///< a point load's distance from the left joint, mm
    bool operator==(const CaseLoad&) const = default;
};

struct CaseFactor {
    int loadCase = 0;                ///< the case's number, 1..cases
    double factor = 0;
    std::optional<double> unloaded;  ///< on an unloaded span of a pattern; the factor when none
    bool operator==(const CaseFactor&) const = default;
};

struct LoadCombination {
    std::string name;
    LimitState limitState = LimitState::Ultimate;
    LoadPattern pattern = LoadPattern::None;
    std::vector<CaseFactor> factors; ///< a case without a factor takes no part
    bool operator==(const LoadCombination&) const = default;
};

/// What a job keeps of its own; empty for a job with one set of loads.
struct JobLoading {
    std::vector<LoadCase> cases;
    std::vector<CaseLoad> loads;
    std::vector<LoadCombination> combinations;
    bool empty() const { return cases.empty() && loads.empty() && combinations.empty(); }
    bool operator==(const JobLoading&) const = default;
};

/// The job's one case and combination when it keeps none: "LOADS" (other) and
/// {LOADS: loadFactor}, ultimate.
JobLoading defaultLoading(double loadFactor);
/// The loading a calculation uses: the job's own, or the default.
JobLoading effectiveLoading(const JobLoading& own, double loadFactor);

/// "permanent", "imposed", "wind", "other" and back; none for another text.
const char* caseKindName(CaseKind kind);
std::optional<CaseKind> caseKindNamed(std::string_view text);
/// "ultimate", "serviceability" and back.
const char* limitStateName(LimitState state);
std::optional<LimitState> limitStateNamed(std::string_view text);
/// "none", "alternate", "adjacent" and back.
const char* patternName(LoadPattern pattern);
std::optional<LoadPattern> patternNamed(std::string_view text);

/// Case and combination names are the same whatever their letters' case and
/// the blanks around them, as the forms, RESULT and --combination find them.
bool sameLoadName(std::string_view a, std::string_view b);

/// The number (1..) of the case of that name, or 0.
int caseNumber(const JobLoading& loading, std::string_view name);

/// Why the loading cannot stand, or empty: names empty, too long or repeated,
/// a load or factor of a case the job does not have, a load on a member it
/// does not have, a factor that is not a finite number, a combination without
/// factors. members: the job's member count.
std::vector<std::string> loadingProblems(const JobLoading& loading, int members);

} // namespace kestro
