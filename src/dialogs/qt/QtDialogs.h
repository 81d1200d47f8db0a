#pragma once
// The dialogs of the program: Qt input boxes and message boxes, each opened
// in the middle of the window that asked.
#include "dialogs/UserDialogs.h"

#include <QElapsedTimer>
#include <QProgressDialog>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kestro {

class QtDialogs : public UserDialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}
    ~QtDialogs() override;

    std::string inputBox(const InputRequest& request) override;
    Answer messageBox(const std::string& text, Buttons buttons, const std::string& title) override;
    void setStatus(const std::string& text) override;
    std::string status() const override { return status_; }
    /// After showAfterMs of a command, a progress box with Cancel shows what the
    /// work is doing, and the windows repaint while it goes on.
    void progress(const std::string& what) override;
    /// A command starts or ends: the time to the progress box counts from here.
    void startWork();
    void finishWork();
    int showAfterMs = 300;

    /// Called before a modal box opens and when the status changes, so that
    /// the window shows the run's progress.
    std::function<void()> refreshWindow;

private:
    QWidget* owner_;
    std::string status_;
    QElapsedTimer working_;
    std::unique_ptr<QProgressDialog> progress_;
};

} // namespace kestro
