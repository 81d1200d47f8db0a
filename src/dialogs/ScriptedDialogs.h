#pragma once
// Dialogs answered from a script, for tests and the command-line tool. Every
// question and message is recorded; when the script runs out, an input box
// takes its default answer and a message box its first button.
#include "dialogs/UserDialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

class ScriptedDialogs : public UserDialogs {
public:
    ScriptedDialogs() : UserDialogs(ownReport_) {}

    std::deque<std::string> answers;      ///< typed answers, in order
    std::deque<Answer> buttons;           ///< message-box buttons, in order
    std::vector<InputRequest> asked;      ///< every input box shown
    std::vector<std::string> messages;    ///< every message box text shown
    std::vector<std::string> statusHistory;
    /// Answers a question before the script does; no value lets the script answer.
    std::function<std::optional<std::string>(const InputRequest&)> responder;

    std::string inputBox(const InputRequest& request) override;
    Answer messageBox(const std::string& text, Buttons buttonSet, const std::string& title) override;
    void setStatus(const std::string& text) override;
    std::string status() const override { return status_; }

private:
    /// The script's own report, written to until a session attaches its own.
    ReportText ownReport_;
    std::string status_;
};

} // namespace kestro
