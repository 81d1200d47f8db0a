#include "session/qt/MainWindow.h"

#include "dialogs/qt/QtDialogs.h"
#include "dialogs/qt/ReportPrinter.h"
#include "report/qt/SheetPrinter.h"
#include "dialogs/qt/WrappingButton.h"
#include "drawing/qt/DrawingSheet.h"
#include "drawing/qt/DrawingWindow.h"
#include "input/qt/InputFormWindows.h"
#include "input/qt/TabularInputWindow.h"
#include "session/qt/ReportView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <cstdio>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace kestro {

namespace {

/// What the status line says after printing: where the pages went, that the
/// printing was cancelled (an empty name), or as it was when nothing started.
std::string printStatus(const std::optional<QString>& printedTo, const std::string& before)
{
    if (!printedTo) return before;
    if (printedTo->isEmpty()) return "Printing cancelled";
    return "Printed to " + printedTo->toStdString();
}

} // namespace

/// The sheet's people, asked in one box.
bool askSheetHeading(SheetHeading& heading, QWidget* parent);

} // namespace kestro

namespace kestro {
namespace {

/// The report shows lines of this many characters without wrapping them, as
/// wide as the report's tables run.
constexpr int ReportColumns = 100;
/// Report lines in sight at the first size.
constexpr int ReportRows = 24;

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

    frame_ = new QGroupBox("Select Job:", this);
    jobList_ = new QComboBox(frame_);
    jobList_->setEditable(true);
    jobList_->setInsertPolicy(QComboBox::NoInsert);
    // The list widens with the window, not with its longest job name.
    jobList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    jobList_->setMinimumContentsLength(40);
    // The selected job's analysis, beside the job list: stored at once, no copy made.
    analysis_ = new QComboBox(frame_);
    analysis_->setObjectName("analysisChoice");
    analysis_->addItems({"Analysis: moment distribution", "Analysis: exact", "Analysis: second order (P-Delta)"});
    analysis_->setToolTip("THE ANALYSIS THE SELECTED JOB IS CALCULATED WITH; STORED AT ONCE");
    status_ = new QLabel(frame_);
    status_->setObjectName("statusLine");
    auto* previous = new QLabel("Pre&vious Jobs :", frame_);
    previous->setBuddy(jobList_);

    auto* newJob = addButton("NEWJOB INPUT", "START A NEW JOB");
    auto* modify = addButton("MODIFY INPUT", "EDIT SELECTED JOB INPUTS");
    auto* exactCheck = addButton("EXACT CHECK", "SET THE LAST CALCULATION BESIDE AN EXACT ANALYSIS OF THE SAME FRAME");
    auto* view = addButton("VIEW INPUT", "VIEW INPUT IN TABULAR FORM");
    auto* unitSample = addButton("UNIT SAMPLE ", "VIEW REPEAT UNITS WHICH CAN BE GENERATED");
    auto* print = addButton("PRINT", "PRINT WHAT IS IN THE TEXT BOX OUTPOT BELOW");
    auto* sheet = addButton("Calculation S&heet",
                            "PRINT THE CALCULATION SHEET OF THE CALCULATED JOB: INPUT, RESULTS, DESIGN, EXACT CHECK");
    auto* result = addButton("RESULT", "GET VALUES OF MOMENTS, SHEARS AFTER CALCULATING A JOB ");
    auto* repeatedUnit = addButton("new repeated unit structure", "GENERATE A NEW REPEATED UNIT JOB");
    calculate_ = addButton("Calculate &Selected Job",
                           "ANALYSE AND DESIGN THE SELECTED JOB WHOSE INPUT IS ALREADY SAVED IN DATABASE");
    auto* draw = addButton("Draw Structure", "PLOT STRUCTURE, BENDING MOMENTS,SHEARS AFTER CALCULATING A JOB ");
    auto* remove = addButton("Delete job", "DELETE SELECTED JOB");
    auto* help = addButton("&Help", {});
    auto* close = addButton("&Close", "CLOSE PROGRAM");

    // The job's commands beside the job list, the report's commands above the report.
    auto* jobRow = new QHBoxLayout;
    jobRow->addWidget(previous, 1, Qt::AlignBottom);
    for (QPushButton* b : {newJob, modify, exactCheck, sheet, view, unitSample}) jobRow->addWidget(b);
    // The status line has the frame's width to itself: a file printed to is named whole,
    // and a long name widens nothing.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* frameLayout = new QVBoxLayout(frame_);
    frameLayout->addLayout(jobRow);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(jobList_, 1);
    listRow->addWidget(analysis_);
    frameLayout->addLayout(listRow);
    frameLayout->addWidget(status_);

    auto* reportRow = new QHBoxLayout;
    for (QPushButton* b : {print, result, repeatedUnit, calculate_, draw, remove, help, close}) reportRow->addWidget(b);
    reportRow->addStretch(1);

    report_ = new ReportView(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(reportRow);
    layout->addWidget(report_, 1);

    // The first size shows a report line of ReportColumns characters whole, and every button.
    const QFontMetrics reportFont(report_->font());
    const QMargins margins = layout->contentsMargins();
    const int width = std::max(layout->minimumSize().width(),
                               report_->widthFor(ReportColumns) + margins.left() + margins.right());
    const int height = layout->minimumSize().height() + ReportRows * reportFont.height();
    resize(width, height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(width, area.width()), std::min(height, area.height()));
        move(area.center() - rect().center());
    }

    connect(calculate_, &QPushButton::clicked, this, [this] { run([this] { session_->calculateSelected(); }); });
    connect(result, &QPushButton::clicked, this, [this] { run([this] { session_->showResults(); }); });
    connect(exactCheck, &QPushButton::clicked, this, [this] { run([this] { session_->showExactCheck(); }); });
    connect(draw, &QPushButton::clicked, this, [this] { run([this] { session_->drawStructure(); }); });
    connect(unitSample, &QPushButton::clicked, this, [this] { run([this] { session_->showUnitSamples(); }); });
    connect(repeatedUnit, &QPushButton::clicked, this, [this] { run([this] { session_->newRepeatedUnit(); }); });
    connect(print, &QPushButton::clicked, this, [this] { run([this] { printReport(); }); });
    connect(sheet, &QPushButton::clicked, this, [this] { run([this] { printSheet(); }); });
    askSheetPeople = [this](SheetHeading& heading) { return askSheetHeading(heading, this); };
    printSheetPages = [this](const CalcSheet& calcSheet, const SheetFigures& figures) -> std::optional<QString> {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QString::fromStdString("Calculation sheet " + calcSheet.heading.jobName));
        // The paper of `calc --sheet`, so that the print is that document unless other paper is chosen.
        printer.setPageLayout(reportPageLayout());
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        // A large job's sheet takes seconds: the window shows how far it is and can stop it.
        const bool printed = paintWithProgress(printer, "Printing the calculation sheet…", this,
                                               [&](const PageProgress& onPage) {
                                                   return paintCalcSheet(printer, calcSheet, figures, onPage);
                                               });
        if (!printed) return QString(); // given up or failed
        return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    };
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
        switch (printReportWithDialog(printer, text, heading, this)) {
        case PrintOutcome::NotStarted: return std::nullopt;
        case PrintOutcome::Cancelled: return QString();
        case PrintOutcome::Printed: break;
        }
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
        if (this->close()) emit programEnded();
    });
    connect(analysis_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (syncingList_) return;
        run([this, index] {
            session_->chooseAnalysis(index == 1   ? AnalysisKind::Exact
                                     : index == 2 ? AnalysisKind::SecondOrder
                                                  : AnalysisKind::Method);
        });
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

bool askSheetHeading(SheetHeading& heading, QWidget* parent)
{
    // Set once and kept: the next sheet offers the same names.
    QSettings settings("KESTRO-7QX", "kestro");
    QDialog dialog(parent);
    dialog.setWindowTitle("Calculation sheet");
    auto* form = new QFormLayout(&dialog);
    const auto field = [&](const char* key, const char* caption) {
        auto* edit = new QLineEdit(settings.value(QString("sheet/") + key).toString(), &dialog);
        form->addRow(caption, edit);
        return edit;
    };
    QLineEdit* project = field("project", "&Project:");
    QLineEdit* engineer = field("engineer", "&Engineer:");
    QLineEdit* checker = field("checker", "&Checker:");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;
    settings.setValue("sheet/project", project->text());
    settings.setValue("sheet/engineer", engineer->text());
    settings.setValue("sheet/checker", checker->text());
    heading.project = project->text().toStdString();
    heading.engineer = engineer->text().toStdString();
    heading.checker = checker->text().toStdString();
    return true;
}

QPushButton* MainWindow::addButton(const QString& caption, const QString& tip)
{
    auto* b = new WrappingButton(caption, this);
    b->setObjectName(caption);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QPushButton* MainWindow::button(const QString& caption) const { return findChild<QPushButton*>(caption); }

void MainWindow::startUp()
{
    run([this] { session_->startUp(storePath_, storeOpenMode); });
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || running_) return;
    session_->followStore();
    refresh();
}

template <class Command>
void MainWindow::run(Command command)
{
    struct Running {
        bool& flag;
        bool was;
        explicit Running(bool& f) : flag(f), was(f) { flag = true; }
        ~Running() { flag = was; }
    } running{running_};
    auto* qtDialogs = dynamic_cast<QtDialogs*>(dialogs_.get());
    if (qtDialogs) qtDialogs->startWork();
    try {
        command();
    } catch (const EndProgram&) {
        // Cancel in a "try again?" box or in the progress box stops the command and
        // returns here; only Close ends the program.
        if (qtDialogs) qtDialogs->finishWork();
        dialogs_->setStatus("Stopped");
        refresh();
        return;
    }
    if (qtDialogs) qtDialogs->finishWork();
    refresh();
}

DrawingWindow* MainWindow::drawingWindow()
{
    if (!drawingWindow_) {
        drawingWindow_ = std::make_unique<DrawingWindow>(session_->job(), session_->drawing(), session_->drawingState(),
                                                         *dialogs_);
        // Another combination chosen: the drawing shown is drawn again on an empty picture.
        drawingWindow_->redraw = [this] {
            run([this] {
                session_->drawing().rollBack({});
                session_->draw(session_->drawingState().drawn);
            });
        };
    }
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
    dialogs_->setStatus(printStatus(printedTo, before));
    return printedTo && !printedTo->isEmpty();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The program ends only when nothing typed into a form would be lost without a word.
    if (session_->inputForms().unsavedChanges &&
        dialogs_->messageBox("A form holds changes that are not saved. End the program all the same?",
                             Buttons::YesNo, {}) != Answer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

bool MainWindow::printSheet()
{
    refresh();
    if (!session_->resultsOfChosenJob()) {
        dialogs_->messageBox("Calculate the job first", Buttons::OkOnly, {});
        refresh();
        return false;
    }
    const FrameJob& job = session_->job();
    SheetHeading heading{std::string("KESTRO-7QX ") + KESTRO_PROGRAM_VERSION, std::to_string(job.JobCode),
                         job.Description, {}, {}, {}, QDate::currentDate().toString(Qt::ISODate).toStdString()};
    if (!askSheetPeople || !askSheetPeople(heading) || !printSheetPages) return false;
    const CalcSheet calcSheet = kestro::calcSheet(job, &session_->exactCheck(), heading);
    const std::string before = dialogs_->status();
    dialogs_->setStatus("printing in progress");
    refresh();
    const FramePictures pictures(session_->job());
    const auto printedTo = printSheetPages(calcSheet, SheetFigures::of(pictures));
    dialogs_->setStatus(printStatus(printedTo, before));
    refresh();
    return printedTo && !printedTo->isEmpty();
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
    const auto analysis = session_->chosenAnalysis();
    analysis_->setEnabled(analysis.has_value());
    analysis_->setCurrentIndex(analysis == AnalysisKind::Exact ? 1 : analysis == AnalysisKind::SecondOrder ? 2 : 0);
    syncingList_ = false;
}

void MainWindow::syncReport() { report_->showChanges(session_->report()); }

} // namespace kestro
