#include "report/MemberRange.h"

#include "dialogs/PromptedInput.h"
#include "model/NumberText.h"

namespace kestro {

void askMemberBound(UserDialogs& dialogs, const std::string& question, int& bound)
{
    // A question about the whole job: no member or load of an earlier loop stands above it.
    const std::string answer = promptValue(dialogs, 0, 0, question);
    if (const auto value = parseInt16(answer)) bound = *value;
}

} // namespace kestro
