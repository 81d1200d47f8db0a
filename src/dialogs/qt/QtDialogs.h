#pragma once
// The dialogs of the program: Qt input boxes and message boxes, each opened
// in the middle of the window that asked.
#include "dialogs/UserDialogs.h"

#include <functional>
#include <string>

class QWidget;

namespace kestro {

class QtDialogs : public UserDialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}

    std::string inputBox(const InputRequest& request) override;
    Answer messageBox(const std::string& text, Buttons buttons, const std::string& title) override;
    void setStatus(const std::string& text) override;
    std::string status() const override { return status_; }

    /// Called before a modal box opens and when the status changes, so that
    /// the window shows the run's progress.
    std::function<void()> refreshWindow;

private:
    QWidget* owner_;
    std::string status_;
};

} // namespace kestro
