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

} // namespace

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
    // About the whole job, as the ranges are: no member of an earlier loop above it.
    request.reactions =
        messageWithContext(dialogs, 0, 0, "DO YOU NEED ENVIRONMENT SUPPORT REACTIONS", Buttons::YesNo) == Answer::Yes;
    return request;
}

} // namespace kestro
