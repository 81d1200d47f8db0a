#include "dialogs/PromptedInput.h"

#include "model/NumberText.h"

namespace kestro {

std::string promptContext(int member, int pointLoad)
{
    std::string context;
    if (member > 0) context += "Member Number : " + std::to_string(member) + "\n";
    if (pointLoad > 0) context += "Point Load Number: " + std::to_string(pointLoad) + "\n";
    return context;
}

std::string promptValue(UserDialogs& dialogs, int member, int pointLoad, const std::string& prompt,
                        const PromptOptions& options)
{
    InputRequest request;
    request.prompt = promptContext(member, pointLoad) + prompt;
    request.title = options.title;
    request.defaultAnswer = options.defaultAnswer.value_or("0");

    for (;;) {
        std::string answer = dialogs.inputBox(request);
        if (!trimBlanks(answer).empty()) return answer;

        const Answer choice = dialogs.messageBox(
            "Cancelled: Do you want to try again?\n\nClick Yes to retry, No to continue or Cancel to stop this command.",
            Buttons::YesNoCancel, {});
        if (choice != Answer::Yes && choice != Answer::No) throw EndProgram{};
        // No error is pending here: its number is 0 and its description empty.
        dialogs.report().append("Cancelled:   0  ");
        if (choice == Answer::No) return answer;
    }
}

Answer messageWithContext(UserDialogs& dialogs, int member, int pointLoad, const std::string& text, Buttons buttons,
                       const std::string& title)
{
    return dialogs.messageBox(promptContext(member, pointLoad) + text, buttons, title);
}

} // namespace kestro
