#pragma once
// The one-line questions of the system: an input box that names the member and
// point load it is about and handles an empty answer, and the message box with
// the same context.
#include "dialogs/UserDialogs.h"

#include <optional>
#include <string>

namespace kestro {

/// The member part and the point-load part shown before a question.
std::string promptContext(int member, int pointLoad);

struct PromptOptions {
    std::string title;
    std::optional<std::string> defaultAnswer; ///< "0" when not given
};

/// Asks until the answer is not empty, unless the engineer chooses to go on
/// with the empty answer (No) or to stop the command (Cancel: throws EndProgram,
/// which the window takes as the end of the command, not of the program).
std::string promptValue(UserDialogs& dialogs, int member, int pointLoad, const std::string& prompt,
                        const PromptOptions& options = {});

/// A message box with the same context; returns the button chosen.
Answer messageWithContext(UserDialogs& dialogs, int member, int pointLoad, const std::string& text,
                          Buttons buttons = Buttons::OkOnly, const std::string& title = {});

} // namespace kestro
