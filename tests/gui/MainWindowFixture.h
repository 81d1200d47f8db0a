#pragma once
// The main window on a store of its own in a temporary folder, its boxes
// answered by a script: where every window test starts.
#include "dialogs/ScriptedDialogs.h"
#include "session/qt/MainWindow.h"
#include "session/qt/ReportView.h"
#include "support/TestStore.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kestro::test {

struct MainWindowFixture : ::testing::Test {
    TempFolder folder;
    JobDatabase store;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> window;

    /// Printing needs no window on the screen; the other tests see it as the engineer does.
    explicit MainWindowFixture(bool shown = true)
    {
        auto script = std::make_unique<ScriptedDialogs>();
        dialogs = script.get();
        window = std::make_unique<MainWindow>(store, folder.file("resultlever"), std::move(script));
        window->startUp();
        if (shown) window->show();
    }
    /// The job at this place of the list, chosen as a click on it chooses it.
    void chooseJob(int index)
    {
        window->jobList()->setCurrentIndex(index);
        emit window->jobList()->activated(index);
    }
    void chooseJob(const std::string& name)
    {
        // A job of the exact analysis is listed with "(exact)" after its name.
        int index = window->jobList()->findText(QString::fromStdString(" \u2014 " + name), Qt::MatchEndsWith);
        if (index < 0)
            index = window->jobList()->findText(QString::fromStdString(" \u2014 " + name + " (exact)"), Qt::MatchEndsWith);
        ASSERT_GE(index, 0) << name;
        chooseJob(index);
    }
    std::string report() const { return window->reportView()->toPlainText().toStdString(); }
};

} // namespace kestro::test
