// Writes PNG pictures of the program's windows: the main window listing the
// sample jobs, and the report after a command.
#include "dialogs/ScriptedDialogs.h"
#include "drawing/qt/DrawingWindow.h"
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
    // Every drawing of every sample job, each on a fresh drawing window, and the unit samples.
    window.resize(546, 449);
    for (int job = 0; job < window.jobList()->count(); ++job) {
        const std::int32_t code = window.jobList()->itemData(job).toInt();
        for (int plot = 1; plot <= 6; ++plot) {
            window.jobList()->setCurrentIndex(job);
            emit window.jobList()->activated(job);
            script->responder = [&window, plot](const kestro::InputRequest& request) -> std::optional<std::string> {
                if (request.prompt.find("plottype") != std::string::npos) return std::to_string(plot);
                if (request.prompt.find("START MEMBER") != std::string::npos) return "1";
                if (request.prompt.find("END MEMBER") != std::string::npos)
                    return std::to_string(window.session().job().NM);
                if (request.prompt.find("MAGNIFICATION") != std::string::npos) return "1";
                return std::nullopt;
            };
            window.button("Draw Structure")->click();
            QApplication::processEvents();
            kestro::DrawingWindow* drawing = window.drawingWindow();
            drawing->grab().save(folder + QString("/drawing-%1-plot%2.png").arg(code).arg(plot));
            drawing->close();
        }
    }
    script->responder = nullptr;
    window.button("UNIT SAMPLE ")->click();
    QApplication::processEvents();
    window.drawingWindow()->grab().save(folder + "/drawing-unit-samples.png");
    window.drawingWindow()->close();

    std::cout << "screenshots written to " << folder.toStdString() << "\n";
    return 0;
}
