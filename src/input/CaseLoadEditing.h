#pragma once
// What the forms change of a job's load cases: the cases' names, the loads of
// the cases after the first (the first case's are the member tables'), the
// factors of the combinations. A job that keeps no cases of its own is given
// its one case and combination the first time one is changed.
#include "model/FrameJob.h"

#include <optional>
#include <string>
#include <vector>

namespace kestro {

class UserDialogs;

/// The job's cases and combinations as they stand, made its own: a job without
/// cases gets "LOADS" and its one combination at the design's load factor.
JobLoading& ownLoading(FrameJob& job);
/// The names of the job's cases ("LOADS" for a job without its own).
std::vector<std::string> caseNames(const FrameJob& job);
/// The case a form field names: its name (case aside) or its number; none
/// for a text that is neither.
std::optional<int> caseNamed(const FrameJob& job, const std::string& text);

/// The case a form's LOAD CASE field names (empty: the case shown); a text
/// that names none is said in a message box, and none is returned.
std::optional<int> typedCase(const FrameJob& job, UserDialogs& dialogs, const std::string& text, int shownCase);

/// The later case's uniform load on member m; none when it has none.
const CaseLoad* caseUniformLoad(const FrameJob& job, int loadCase, int m);
/// Its point loads on member m, in their order (indexes into Loading.loads).
std::vector<std::size_t> casePointLoads(const FrameJob& job, int loadCase, int m);
/// Sets the later case's uniform load on member m.
void setCaseUniformLoad(FrameJob& job, int loadCase, int m, float value, std::int16_t direction);
/// Sets its point load p (1..) on member m; p one beyond the last adds one.
/// False when p is further beyond.
bool setCasePointLoad(FrameJob& job, int loadCase, int m, int p, float value, float distanceMm,
                      std::int16_t direction);

/// Removes case k (never the first) with its loads and factors; the later
/// cases move up one.
void deleteCase(FrameJob& job, int loadCase);

/// "G 1.4, Q 1.6": the factors of a combination by case name, in case order.
std::string factorsText(const JobLoading& loading, const LoadCombination& c, bool unloaded);
/// Reads "G 1.4, Q 1.6" (a name, a blank, a number; commas between) into
/// (case, factor) pairs; a problem names the part that does not read.
struct ReadFactors {
    std::vector<std::pair<int, double>> factors;
    std::string problem;
};
ReadFactors readFactors(const FrameJob& job, const std::string& text);

/// After the later cases' loads changed: the index by member is formed again.
void reindexCaseLoads(FrameJob& job);

} // namespace kestro
