#include "report/ResultRequest.h"

#include "dialogs/PromptedInput.h"
#include "dialogs/UserDialogs.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"

namespace kestro {
namespace {

/// One bound of a member range; an answer that is not a 16-bit whole number
/// leaves the bound as it was.
void askMemberBound(UserDialogs& dialogs, const std::string& question, int& bound)
{
    // A question about the whole job: no member or load of an earlier loop stands above it.
    const std::string answer = promptValue(dialogs, 0, 0, question);
    if (const auto value = parseInt16(answer)) bound = *value;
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
    askMemberBound(dialogs, " input start member for  analysis results", request.results.first);
    askMemberBound(dialogs, " input end member for  analysis results", request.results.last);
    const DesignOption option = job.designOption();
    if (option == DesignOption::Concrete || option == DesignOption::SteelChosen ||
        option == DesignOption::SteelChecked) {
        askMemberBound(dialogs, "INPUT START MEMBER NUMBER for DESIGN RESULTS", kept.first);
        askMemberBound(dialogs, "INPUT END MEMBER NUMBER FOR DESIGN RESULTS", kept.last);
    }
    request.design = kept;
    if (job.severalLoadSets()) request.loadSet = askLoadSet(job, dialogs);
    // About the whole job, as the ranges are: no member of an earlier loop above it.
    request.reactions =
        messageWithContext(dialogs, 0, 0, "DO YOU NEED ENVIRONMENT SUPPORT REACTIONS", Buttons::YesNo) == Answer::Yes;
    return request;
}

} // namespace kestro
