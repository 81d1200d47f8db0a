#include "session/qt/MainWindow.h"

#include "dialogs/qt/QtDialogs.h"
#include "dialogs/qt/ReportPrinter.h"
#include "dialogs/qt/WrappingButton.h"
#include "drawing/qt/DrawingWindow.h"
#include "input/qt/InputFormWindows.h"
#include "input/qt/TabularInputWindow.h"
#include "session/qt/ReportView.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <cstdio>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace kestro {
namespace {

/// Positions are laid out in twips; 15 twips to a pixel.
int px(int twips) { return twips / 15; }

constexpr int WindowWidth = 8190, WindowHeight = 6735;
constexpr int ReportX = 120, ReportY = 2040, ReportWidth = 8000;


} // namespace

MainWindow::MainWindow(JobDatabase& store, std::string storePath, std::unique_ptr<UserDialogs> dialogs)
    : storePath_(std::move(storePath))
{
    if (!dialogs) {
        auto qtDialogs = std::make_unique<QtDialogs>(this);
        qtDialogs->refreshWindow = [this] {
            refresh();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        dialogs = std::move(qtDialogs);
    }
    dialogs_ = std::move(dialogs);
    session_ = std::make_unique<ProgramSession>(store, *dialogs_);
    inputForms_ = new InputFormWindows(session_->inputForms(), this);
    inputForms_->afterCommand = [this] { refresh(); };
    inputForms_->commandStopped = [this] { refresh(); };

    setWindowTitle("KESTRO-7QX(STRUCTURAL ENGINEERING SOFTWARE)");
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    resize(px(WindowWidth), px(WindowHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    frame_ = new QGroupBox("Select Job:", this);
    frame_->setGeometry(px(180), px(150), px(7860), px(1095));
    jobList_ = new QComboBox(frame_);
    jobList_->setEditable(true);
    jobList_->setInsertPolicy(QComboBox::NoInsert);
    jobList_->setGeometry(px(120), px(570), px(7590), px(315));
    status_ = new QLabel(frame_);
    status_->setObjectName("statusLine");
    status_->setGeometry(px(1530), px(120), px(4095), px(255));
    auto* previous = new QLabel("Pre&vious Jobs :", frame_);
    previous->setGeometry(px(60), px(240), px(2415), px(255));
    previous->setBuddy(jobList_);

    auto* newJob = addButton("NEWJOB INPUT", "START A NEW JOB", 3840, 240, 1000, 495);
    auto* modify = addButton("MODIFY INPUT", "EDIT SELECTED JOB INPUTS", 4800, 240, 1000, 495);
    auto* view = addButton("VIEW INPUT", "VIEW INPUT IN TABULAR FORM", 6600, 120, 700, 600);
    auto* unitSample = addButton("UNIT SAMPLE ", "VIEW REPEAT UNITS WHICH CAN BE GENERATED", 7320, 120, 800, 600);
    auto* print = addButton("PRINT", "PRINT WHAT IS IN THE TEXT BOX OUTPOT BELOW", 120, 1560, 700, 495);
    auto* result = addButton("RESULT", "GET VALUES OF MOMENTS, SHEARS AFTER CALCULATING A JOB ", 840, 1560, 800, 495);
    auto* repeatedUnit =
        addButton("new repeated unit structure", "GENERATE A NEW REPEATED UNIT JOB", 1680, 1560, 1215, 495);
    calculate_ = addButton("Calculate &Selected Job",
                           "ANALYSE AND DESIGN THE SELECTED JOB WHOSE INPUT IS ALREADY SAVED IN DATABASE", 3000, 1560,
                           1095, 495);
    auto* draw = addButton("Draw Structure", "PLOT STRUCTURE, BENDING MOMENTS,SHEARS AFTER CALCULATING A JOB ", 4080,
                           1560, 1095, 495);
    auto* remove = addButton("Delete job", "DELETE SELECTED JOB", 5160, 1560, 915, 495);
    auto* help = addButton("&Help", {}, 6120, 1560, 1005, 495);
    auto* close = addButton("&Close", "CLOSE PROGRAM", 7080, 1560, 1095, 495);
    // In the free space between MODIFY INPUT and VIEW INPUT.
    auto* exactCheck = addButton("EXACT CHECK", "SET THE LAST CALCULATION BESIDE AN EXACT ANALYSIS OF THE SAME FRAME",
                                 5805, 240, 790, 495);

    report_ = new ReportView(this);
    reportLeft_ = (px(WindowWidth) - px(ReportWidth)) / 2 + px(120);
    layoutReport();

    connect(calculate_, &QPushButton::clicked, this, [this] { run([this] { session_->calculateSelected(); }); });
    connect(result, &QPushButton::clicked, this, [this] { run([this] { session_->showResults(); }); });
    connect(exactCheck, &QPushButton::clicked, this, [this] { run([this] { session_->showExactCheck(); }); });
    connect(draw, &QPushButton::clicked, this, [this] { run([this] { session_->drawStructure(); }); });
    connect(unitSample, &QPushButton::clicked, this, [this] { run([this] { session_->showUnitSamples(); }); });
    connect(repeatedUnit, &QPushButton::clicked, this, [this] { run([this] { session_->newRepeatedUnit(); }); });
    connect(print, &QPushButton::clicked, this, [this] { run([this] { printReport(); }); });
    connect(help, &QPushButton::clicked, this, [] {
        // The help program lies beside this one; it runs on its own, not waited for.
        const QString program = QCoreApplication::applicationDirPath() + "/KESTROMETHELP";
        if (!QProcess::startDetached(program, {}))
            fprintf(stderr, "kestro: the help program %s could not be started\n", qPrintable(program));
    });
    session_->inputForms().hooks.printReport = [this] { printReport(); };
    printPages = [this](const QString& text, const PrintHeading& heading) -> std::optional<QString> {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(heading.jobName.isEmpty() ? QString("KESTRO-7QX report") : heading.jobName);
        if (!printReportWithDialog(printer, text, heading, this)) return std::nullopt;
        return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    };
    // A drawing opens the drawing window as it starts, before its questions and messages.
    session_->drawing().onShow = [this] { drawingWindow()->sync(); };
    connect(remove, &QPushButton::clicked, this, [this] { run([this] { session_->deleteSelectedJob(); }); });
    connect(view, &QPushButton::clicked, this, [this] { run([this] { session_->viewInput(); }); });
    session_->showTabularView = [this] { showTabularView(); };
    connect(modify, &QPushButton::clicked, this, [this] { run([this] { session_->modifyInput(); }); });
    connect(newJob, &QPushButton::clicked, this, [this] { run([this] { session_->newJobInput(); }); });
    connect(close, &QPushButton::clicked, this, [this] {
        emit programEnded();
        this->close();
    });
    connect(jobList_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (syncingList_) return;
        run([this, index] { session_->chooseJob(index); });
        calculate_->setDefault(true);
    });
    connect(jobList_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!syncingList_) session_->typeJobName(text.toStdString());
    });
}

MainWindow::~MainWindow() = default;

QPushButton* MainWindow::addButton(const QString& caption, const QString& tip, int x, int y, int w, int h)
{
    auto* b = new WrappingButton(caption, this);
    b->setObjectName(caption);
    b->setGeometry(px(x), px(y), px(w), px(h));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QPushButton* MainWindow::button(const QString& caption) const { return findChild<QPushButton*>(caption); }

void MainWindow::startUp()
{
    run([this] { session_->startUp(storePath_, storeOpenMode); });
}

template <class Command>
void MainWindow::run(Command command)
{
    try {
        command();
    } catch (const EndProgram&) {
        // Cancel in a "try again?" box stops the command and returns here; only Close ends the program.
        dialogs_->setStatus("Stopped");
        refresh();
        return;
    }
    refresh();
}

DrawingWindow* MainWindow::drawingWindow()
{
    if (!drawingWindow_)
        drawingWindow_ = std::make_unique<DrawingWindow>(session_->job(), session_->drawing(), session_->drawingState(),
                                                         *dialogs_);
    drawingWindow_->storePath = session_->store().path();
    return drawingWindow_.get();
}

bool MainWindow::printReport()
{
    refresh();
    if (!printPages) return false;
    // The pages are headed with the job the report belongs to, not the last one loaded.
    const PrintHeading heading{QString::fromStdString(session_->reportJobName()), {}};
    // The status line says "printing in progress" only while it is, then where the pages went;
    // a print given up leaves the status as it was.
    const std::string before = dialogs_->status();
    dialogs_->setStatus("printing in progress");
    const auto printedTo = printPages(QString::fromStdString(session_->report().text()), heading);
    dialogs_->setStatus(printedTo ? "Printed to " + printedTo->toStdString() : before);
    return printedTo.has_value();
}

void MainWindow::showTabularView()
{
    if (!tabularView_ || !tabularView_->isVisible())
        tabularView_ = std::make_unique<TabularInputWindow>(session_->job());
    tabularView_->show();
    tabularView_->raise();
    tabularView_->activateWindow();
}

void MainWindow::refresh()
{
    if (drawingWindow_) drawingWindow_->sync();
    syncJobList();
    status_->setText(QString::fromStdString(dialogs_->status()));
    syncReport();
}

void MainWindow::syncJobList()
{
    const JobList& list = session_->jobList();
    syncingList_ = true;
    bool same = jobList_->count() == static_cast<int>(list.entries.size());
    for (int i = 0; same && i < jobList_->count(); ++i)
        same = jobList_->itemData(i).toInt() == list.entries[static_cast<std::size_t>(i)].code &&
               jobList_->itemText(i).toStdString() == JobList::label(list.entries[static_cast<std::size_t>(i)]);
    if (!same) {
        jobList_->clear();
        for (const auto& entry : list.entries)
            jobList_->addItem(QString::fromStdString(JobList::label(entry)), entry.code);
    }
    if (jobList_->currentIndex() != list.selected) jobList_->setCurrentIndex(list.selected);
    const QString text = QString::fromStdString(list.text);
    if (jobList_->currentText() != text) jobList_->setEditText(text);
    syncingList_ = false;
}

void MainWindow::syncReport() { report_->showChanges(session_->report()); }

void MainWindow::layoutReport()
{
    // The report follows the window's width and, so that its scroll bar stays
    // whole, ends at the window's bottom edge.
    const int width = std::max(px(600), this->width() - reportLeft_ - px(120));
    const int height = std::max(px(600), this->height() - px(ReportY) - px(ReportX));
    report_->setGeometry(px(ReportX), px(ReportY), width, height);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (report_) layoutReport();
}

} // namespace kestro
