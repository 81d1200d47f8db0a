#include "report/MemberRange.h"

#include "dialogs/PromptedInput.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"

namespace kestro {

void askMemberBound(FrameJob& job, UserDialogs& dialogs, const std::string& question, int& bound)
{
    const std::string answer = promptValue(dialogs, job.CurrentMember, job.CurrentPointLoad, question);
    if (const auto value = parseInt16(answer)) bound = *value;
}

} // namespace kestro
