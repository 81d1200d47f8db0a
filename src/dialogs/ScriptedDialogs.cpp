#include "dialogs/ScriptedDialogs.h"

namespace kestro {

std::string ScriptedDialogs::inputBox(const InputRequest& request)
{
    asked.push_back(request);
    if (responder)
        if (auto answer = responder(request)) return *answer;
    if (answers.empty()) return request.defaultAnswer;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

Answer ScriptedDialogs::messageBox(const std::string& text, Buttons buttonSet, const std::string&)
{
    messages.push_back(text);
    if (!buttons.empty()) {
        const Answer chosen = buttons.front();
        buttons.pop_front();
        return chosen;
    }
    switch (buttonSet) {
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::YesNoCancel: return Answer::No; // "continue": a script never loops on a retry

    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::RetryCancel: return Answer::Retry;
    default: return Answer::Ok;
    }
}

void ScriptedDialogs::setStatus(const std::string& text)
{
    status_ = text;
    statusHistory.push_back(text);
}

} // namespace kestro
