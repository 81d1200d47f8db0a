#pragma once
// The one bridge between the core and the person at the screen: input box,
// message box, status line and the report text. The program implements it
// with windows; tests and the command-line tool with a script of answers.
#include "model/ReportText.h"

#include <optional>
#include <string>

namespace kestro {

/// Button sets of the message box.
enum class Buttons { OkOnly, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
/// The button chosen.
/// The values are the window system's button codes: the reactions question keeps Yes = 6.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct InputRequest {
    std::string prompt;
    std::string title;
    std::string defaultAnswer;
};

/// Thrown to end the program at once; the front ends catch it at the top.
struct EndProgram {};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    /// The answer as typed; the empty text when the box was cancelled.
    virtual std::string inputBox(const InputRequest& request) = 0;
    virtual Answer messageBox(const std::string& text, Buttons buttons, const std::string& title) = 0;
    virtual void setStatus(const std::string& text) = 0;
    virtual std::string status() const = 0;
    /// Long work says how far it has come ("Drawing member 2000 of 30000"); the
    /// person at the screen may stop it there, and EndProgram is thrown then.
    /// Nothing happens by default.
    virtual void progress(const std::string& what) { (void)what; }

    /// The report text that runs and questions write into: the session's, once
    /// the session attaches it.
    ReportText& report() { return *report_; }
    void attachReport(ReportText& report) { report_ = &report; }

protected:
    explicit UserDialogs(ReportText& report) : report_(&report) {}
    UserDialogs() = default;

private:
    ReportText* report_ = nullptr;
};

} // namespace kestro
