#pragma once
// The one bridge between the core and the person at the screen: input box,
// message box, status line and the report text. The program implements it
// with windows; tests and the command-line tool with a script of answers.
#include "model/ReportText.h"

#include <optional>
#include <string>

namespace kestro {

/// Button sets of the message box.
enum Buttons : int { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
/// The button chosen.
enum Answer : int { AnswerOk = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5, AnswerYes = 6, AnswerNo = 7 };

struct InputRequest {
    std::string prompt;
    std::string title;
    std::string defaultAnswer;
    std::optional<int> left;   ///< twips; the window system's choice when empty
    bool belowReport = false;  ///< open just below the main window's report text
};

/// Thrown to end the program at once; the front ends catch it at the top.
struct EndProgram {};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    /// The answer as typed; the empty text when the box was cancelled.
    virtual std::string inputBox(const InputRequest& request) = 0;
    virtual int messageBox(const std::string& text, int buttons, const std::string& title) = 0;
    virtual void setStatus(const std::string& text) = 0;
    virtual std::string status() const = 0;
    virtual ReportText& report() = 0;
};

/// "error number", a line break, "error description".
std::string errorMessage(int number, const std::string& description);

} // namespace kestro
