// Writes PNG pictures of the program's windows: the main window listing the
// sample jobs, the report after a command, the input forms, the drawings, the
// tabular view, the help program, a printed page, the first two pages of a
// calculation sheet and a drawing on its sheet.
#include "dialogs/ScriptedDialogs.h"
#include "dialogs/qt/ReportPrinter.h"
#include "drawing/qt/DrawingSheet.h"
#include "drawing/qt/DrawingWindow.h"
#include "help/qt/HelpWindow.h"
#include "input/qt/FormWindow.h"
#include "input/qt/InputFormWindows.h"
#include "input/qt/TabularInputWindow.h"
#include "report/qt/SheetPrinter.h"
#include "session/qt/MainWindow.h"
#include "support/TestStore.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

#include <filesystem>
#include <functional>

#include <iostream>

// Takes the output folder from the first argument, or the current folder if none is given. It then
// drives the main window through its commands with scripted dialogs. The steps run in order
// because each one relies on the job chosen or calculated before it.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? argv[1] : ".";
    // The temporary folder holds the file handed to the main window, so the run writes it nowhere
    // lasting.
    kestro::test::TempFolder temp;

    kestro::JobDatabase store;
    kestro::MainWindow window(store, temp.file("resultlever"), std::make_unique<kestro::ScriptedDialogs>());
    window.startUp();
    window.show();
    window.jobList()->showPopup();
    // Pending events are processed before each grab, so the popup and layout are painted when the
    // picture is taken.
    QApplication::processEvents();
    window.grab().save(folder + "/main-window.png");
    window.jobList()->hidePopup();

    window.jobList()->setCurrentIndex(0);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex. It is emitted
    // here by hand so the window loads the job as if it were picked.
    emit window.jobList()->activated(0);
    window.button("Calculate &Selected Job")->click();
    QApplication::processEvents();
    window.grab().save(folder + "/report-after-calculate.png");

    // The window owns the scripted dialogs. The cast reaches them so the RESULT command's prompts
    // take these four answers in order and its question gets Yes.
    auto* script = dynamic_cast<kestro::ScriptedDialogs*>(&window.session().dialogs());
    script->answers = {"1", "3", "1", "3"};
    script->buttons = {kestro::Answer::Yes};
    window.button("RESULT")->click();
    QApplication::processEvents();
    window.grab().save(folder + "/report-after-result.png");

    // The first size is kept so the drawings below are taken at the normal window size after the
    // resized shot.
    const QSize firstSize = window.size();
    window.resize(firstSize + QSize(200, 100));
    QApplication::processEvents();
    window.grab().save(folder + "/main-window-resized.png");

    // Every input form over the sample portal, as a 1280 by 800 screen opens it.
    window.button("MODIFY INPUT")->click();
    const struct {
        kestro::FormKind kind;
        const char* file;
    } forms[] = {
        {kestro::FormKind::GeneralData, "form-general-data"},
        {kestro::FormKind::Joints, "form-joints"},
        {kestro::FormKind::ConcreteMembers, "form-members-concrete"},
        {kestro::FormKind::SteelMembersBySystem, "form-members-steel-by-program"},
        {kestro::FormKind::SteelMembersByUser, "form-members-steel-by-engineer"},
        {kestro::FormKind::PointLoads, "form-point-loads"},
        {kestro::FormKind::LoadCases, "form-load-cases"},
        {kestro::FormKind::Combinations, "form-combinations"},
    };
    kestro::InputForms& inputForms = window.session().inputForms();
    const QRect laptop(0, 0, 1280, 800);
    for (const auto& f : forms) {
        inputForms.show(f.kind);
        // The joints form is moved to its first record before the shot.
        if (f.kind == kestro::FormKind::Joints) inputForms.joints.first();
        // sync brings the form windows in line with what inputForms shows or hides. It runs again
        // after the loop so every form is hidden.
        window.inputForms()->sync();
        kestro::FormWindow* form = window.inputForms()->window(f.kind);
        // The offscreen screen is smaller: fitted as a 1280 by 800 screen fits it when it opens.
        kestro::fitWithin(form, laptop);
        QApplication::processEvents();
        form->grab().save(folder + "/" + f.file + ".png");
        inputForms.hide(f.kind);
    }
    window.inputForms()->sync();
    // Every drawing of every sample job, each on a fresh drawing window, and the unit samples.
    window.resize(firstSize);
    for (int job = 0; job < window.jobList()->count(); ++job) {
        const std::int32_t code = window.jobList()->itemData(job).toInt();
        // Each of plots 1 to 8 reselects the job, because each drawing window is closed after its
        // grab.
        for (int plot = 1; plot <= 8; ++plot) {
            window.jobList()->setCurrentIndex(job);
            emit window.jobList()->activated(job);
            // The responder matches prompts by substring. plot is captured by value because the
            // loop variable changes, and window by reference so END MEMBER reads NM from the job
            // loaded when the prompt is asked. Prompts it does not know get no answer from it.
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
            // Each file name carries the job's stored code and the plot number, so every job and
            // plot gets its own picture.
            drawing->grab().save(folder + QString("/drawing-%1-plot%2.png").arg(code).arg(plot));
            drawing->close();
        }
    }
    // The buckled shape needs a run by stiffness: the first sample calculated second order, then back.
    window.jobList()->setCurrentIndex(0);
    emit window.jobList()->activated(0);
    // Sets the analysis choice and emits activated by hand, for the same reason as with the job
    // list.
    const auto analyseBy = [&window](int choice) {
        window.analysisChoice()->setCurrentIndex(choice);
        emit window.analysisChoice()->activated(choice);
    };
    // Choice 2 is used for the second-order run, and choice 0 afterwards restores the first one.
    // Plot 8 is then drawn from that run.
    analyseBy(2);
    script->responder = [&window](const kestro::InputRequest& request) -> std::optional<std::string> {
        if (request.prompt.find("plottype") != std::string::npos) return "8";
        if (request.prompt.find("START MEMBER") != std::string::npos) return "1";
        if (request.prompt.find("END MEMBER") != std::string::npos) return std::to_string(window.session().job().NM);
        if (request.prompt.find("MAGNIFICATION") != std::string::npos) return "1";
        return std::nullopt;
    };
    window.button("Draw Structure")->click();
    QApplication::processEvents();
    window.drawingWindow()->grab().save(folder + QString("/drawing-%1-plot8-second-order.png")
                                                    .arg(window.jobList()->itemData(0).toInt()));
    window.drawingWindow()->close();
    analyseBy(0);
    // The responder is cleared so the unit sample command gets no scripted answers from it.
    script->responder = nullptr;
    window.button("UNIT SAMPLE ")->click();
    QApplication::processEvents();
    window.drawingWindow()->grab().save(folder + "/drawing-unit-samples.png");
    window.drawingWindow()->close();

    // The tabular view of every sample job, its member table shown.
    for (int job = 0; job < window.jobList()->count(); ++job) {
        const std::int32_t code = window.jobList()->itemData(job).toInt();
        window.jobList()->setCurrentIndex(job);
        emit window.jobList()->activated(job);
        // Without a calculation in memory VIEW INPUT reads the chosen job.
        window.session().mode().InputViewReady = false;
        window.button("VIEW INPUT")->click();
        kestro::TabularInputWindow* view = window.tabularView();
        view->button("MEMBERS")->click();
        QApplication::processEvents();
        view->grab().save(folder + QString("/tabular-view-%1.png").arg(code));
        view->close();
    }

    // The help program's first page.
    const auto pages = (std::filesystem::path(__FILE__).parent_path() / "../../src/help/pages").lexically_normal();
    kestro::HelpWindow help(QString::fromStdString(pages.string()));
    help.resize(900, 650);
    help.show();
    QApplication::processEvents();
    help.grab().save(folder + "/help-first-page.png");
    help.close();

    // A printed report page, as the print preview shows it.
    window.jobList()->setCurrentIndex(0);
    emit window.jobList()->activated(0);
    // The job is calculated and RESULT run again so the report holds results before its text is
    // captured for printing.
    window.button("Calculate &Selected Job")->click();
    script->answers = {"1", "3", "1", "3"};
    script->buttons = {kestro::Answer::Yes};
    window.button("RESULT")->click();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewWidget preview(&printer);
    const QString report = QString::fromStdString(window.session().report().text());
    // The preview asks for its pages through paintRequested. Each request prints the captured
    // report text with the job's description.
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
        kestro::printReportText(*p, report, {QString::fromStdString(window.session().job().Description), {}});
    });
    preview.resize(700, 900);
    preview.show();
    preview.updatePreview();
    // updatePreview paints the pages before fitInView scales the first one to the widget.
    preview.fitInView();
    QApplication::processEvents();
    preview.grab().save(folder + "/printed-report-page.png");
    preview.close();

    // Pages as the print preview shows them, one at a time.
    const auto previewPages = [&folder](QPageLayout::Orientation orientation, const std::function<void(QPrinter&)>& paint,
                                        const std::vector<std::pair<int, QString>>& pages) {
        QPrinter paper(QPrinter::HighResolution);
        paper.setPageOrientation(orientation);
        QPrintPreviewWidget pagePreview(&paper);
        QObject::connect(&pagePreview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) { paint(*p); });
        // Portrait pages get a tall widget and landscape pages a wide one.
        pagePreview.resize(orientation == QPageLayout::Portrait ? QSize(760, 1040) : QSize(1100, 800));
        pagePreview.show();
        pagePreview.updatePreview();
        for (const auto& [page, file] : pages) {
            pagePreview.setCurrentPage(page);
            pagePreview.fitInView();
            QApplication::processEvents();
            pagePreview.grab().save(folder + "/" + file);
        }
    };
    // The calculation sheet of the portal: its input with the frame, its results with the diagrams.
    const kestro::SheetHeading heading{"KESTRO-7QX", "217",
                                       window.session().job().Description, "Depot", "A. Engineer", "", "2026-12-13"};
    // The sheet is built from the loaded job and the session's exact check, under the given
    // heading.
    const kestro::CalcSheet sheet =
        kestro::calcSheet(window.session().job(), &window.session().exactCheck(), heading);
    const kestro::FramePictures pictures(window.session().job());
    previewPages(QPageLayout::Portrait,
                 [&](QPrinter& p) { kestro::paintCalcSheet(p, sheet, kestro::SheetFigures::of(pictures)); },
                 {{1, "calculation-sheet-217-page1.png"}, {2, "calculation-sheet-217-page2.png"}});

    // The portal's bending moments on a sheet, as Print puts them.
    script->responder = [](const kestro::InputRequest& request) -> std::optional<std::string> {
        if (request.prompt.find("plottype") != std::string::npos) return "3";
        if (request.prompt.find("START MEMBER") != std::string::npos) return "1";
        if (request.prompt.find("END MEMBER") != std::string::npos) return "3";
        if (request.prompt.find("MAGNIFICATION") != std::string::npos) return "1";
        return std::nullopt;
    };
    window.button("Draw Structure")->click();
    QApplication::processEvents();
    kestro::DrawingWindow* drawing = window.drawingWindow();
    // The session's current drawing is painted on a landscape sheet under the drawing window's
    // title.
    previewPages(QPageLayout::Landscape,
                 [&](QPrinter& p) {
                     kestro::paintDrawingSheet(p, window.session().drawing(), drawing->sheetTitle(), true);
                 },
                 {{1, "drawing-sheet-217-plot3.png"}});
    drawing->close();

    // The folder is printed so a caller can find the pictures.
    std::cout << "screenshots written to " << folder.toStdString() << "\n";
    return 0;
}
