#include "report/ResultRequest.h"

#include "dialogs/PromptedInput.h"
#include "dialogs/UserDialogs.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"

#include <algorithm>

namespace kestro {
namespace {

/// One bound of a member range, offered as `preset`: an answer that is not a
/// 16-bit whole number takes the preset, and a member the job does not have
/// is asked again, naming the job's members; the third such answer is
/// brought to the nearest member, so that no script of answers asks forever.
int askMemberBound(const FrameJob& job, UserDialogs& dialogs, const std::string& question, int preset)
{
    constexpr int Asks = 3;
    for (int ask = 1;; ++ask) {
        // A question about the whole job: no member or load of an earlier loop stands above it.
        const std::string answer = promptValue(dialogs, 0, 0, question, PromptOptions{{}, formatNumber(preset)});
        const auto value = parseInt16(answer);
        if (!value) return preset;
        if (job.NM < 1 || (*value >= 1 && *value <= job.NM)) return *value;
        const int nearest = std::clamp<int>(*value, 1, job.NM);
        dialogs.messageBox("The job's members are 1 to " + formatNumber(job.NM) + ": member " + formatNumber(*value) +
                               " is not one of them" +
                               (ask < Asks ? "." : "; member " + formatNumber(nearest) + " is taken."),
                           Buttons::OkOnly, {});
        if (ask == Asks) return nearest;
    }
}

/// A name no set has lists the envelope, and says so.
std::optional<std::size_t> askLoadSet(const FrameJob& job, UserDialogs& dialogs)
{
    const std::string answer = promptValue(dialogs, 0, 0, "INPUT COMBINATION NAME OR ENVELOPE",
                                           PromptOptions{{}, std::string("ENVELOPE")});
    if (const auto named = loadSetNamed(job, answer)) return *named;
    messageWithContext(dialogs, 0, 0, "no combination is named " + answer + ": the envelope is listed");
    return std::nullopt;
}

} // namespace

std::optional<std::optional<std::size_t>> loadSetNamed(const FrameJob& job, const std::string& name)
{
    if (sameLoadName(name, "ENVELOPE")) return std::make_optional(std::optional<std::size_t>{});
    for (std::size_t i = 0; i < job.loadSetCount(); ++i)
        if (sameLoadName(job.loadSetName(i), name)) return std::make_optional(std::optional<std::size_t>{i});
    return std::nullopt;
}

ResultRequest askResultRequest(const FrameJob& job, UserDialogs& dialogs, MemberSpan& kept)
{
    ResultRequest request;
    // The ranges are offered as the whole job.
    const int last = std::max<int>(job.NM, 1);
    request.results.first = askMemberBound(job, dialogs, " input start member for  analysis results", 1);
    request.results.last = askMemberBound(job, dialogs, " input end member for  analysis results", last);
    const DesignOption option = job.designOption();
    if (option == DesignOption::Concrete || option == DesignOption::SteelChosen ||
        option == DesignOption::SteelChecked) {
        kept.first = askMemberBound(job, dialogs, "INPUT START MEMBER NUMBER for DESIGN RESULTS", 1);
        kept.last = askMemberBound(job, dialogs, "INPUT END MEMBER NUMBER FOR DESIGN RESULTS", last);
    }
    request.design = kept;
    if (job.severalLoadSets()) request.loadSet = askLoadSet(job, dialogs);
    // About the whole job, as the ranges are: no member of an earlier loop above it.
    request.reactions =
        messageWithContext(dialogs, 0, 0, "DO YOU NEED ENVIRONMENT SUPPORT REACTIONS", Buttons::YesNo) == Answer::Yes;
    return request;
}

} // namespace kestro
