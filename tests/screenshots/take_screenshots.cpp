// Writes PNG pictures of the program's windows: the main window listing the
// sample jobs, and the report after a command.
#include "dialogs/ScriptedDialogs.h"
#include "session/qt/MainWindow.h"
#include "support/TestStore.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? argv[1] : ".";
    kestro::test::TempFolder temp;

    kestro::JobDatabase store;
    kestro::MainWindow window(store, temp.file("resultlever"), std::make_unique<kestro::ScriptedDialogs>());
    window.startUp();
    window.show();
    window.jobList()->showPopup();
    QApplication::processEvents();
    window.grab().save(folder + "/main-window.png");
    window.jobList()->hidePopup();

    window.jobList()->setCurrentIndex(0);
    emit window.jobList()->activated(0);
    window.button("Calculate &Selected Job")->click();
    QApplication::processEvents();
    window.grab().save(folder + "/report-after-calculate.png");

    auto* script = dynamic_cast<kestro::ScriptedDialogs*>(&window.session().dialogs());
    script->answers = {"1", "3", "1", "3"};
    script->buttons = {kestro::Answer::Yes};
    window.button("RESULT")->click();
    QApplication::processEvents();
    window.grab().save(folder + "/report-after-result.png");

    window.resize(900, 640);
    QApplication::processEvents();
    window.grab().save(folder + "/main-window-resized.png");
    std::cout << "screenshots written to " << folder.toStdString() << "\n";
    return 0;
}
