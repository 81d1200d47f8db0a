#pragma once
// What the RESULT command lists: the members of the analysis results, the
// members of the design results and whether the support reactions follow. The
// program asks it of the engineer; kestro-cli takes it from its options.
#include <cstddef>
#include <optional>
#include <string>

namespace kestro {

class FrameJob;
class UserDialogs;

/// A member range as answered; only members that exist are listed.
struct MemberSpan {
    int first = 0;
    int last = 0;
};

struct ResultRequest {
    MemberSpan results;
    MemberSpan design;
    bool reactions = false;
    /// Of a job with several sets of loads: the set listed, or none for the envelope.
    std::optional<std::size_t> loadSet;
};

/// The set of loads named (case aside, blanks around ignored): none for
/// "ENVELOPE"; false when no set has that name.
std::optional<std::optional<std::size_t>> loadSetNamed(const FrameJob& job, const std::string& name);

/// RESULT's questions in their order: the analysis range, the design range
/// (steel and concrete jobs), the combination or the envelope (a job with
/// several sets of loads), the reactions. Each range is offered as the whole
/// job (1 and its last member); an answer that is not a 16-bit whole number
/// takes what was offered, a member the job lacks is asked again; `kept`
/// takes the design range answered.
ResultRequest askResultRequest(const FrameJob& job, UserDialogs& dialogs, MemberSpan& kept);

} // namespace kestro
