/*
 * Drives the main window through its buttons, job list and analysis choice, then checks what lands
 * in the report view, the status line, the scripted dialogs and the job store. Each test starts
 * from the fixture's freshly started window over a store in a temporary folder. Answers and button
 * choices are queued in the scripted dialogs before the click that asks for them, and the messages
 * shown are read back afterwards. RESULT, EXACT CHECK and PRINT depend on an earlier choice of a
 * job and a click on "Calculate &Selected Job". Printing is intercepted by replacing the window's
 * printPages callback.
 */
#include "MainWindowFixture.h"

#include "input/InputForms.h"
#include "store/JobAnalysis.h"
#include "store/JobWriter.h"
#include "store/SampleJobs.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

using namespace kestro;

namespace {

// Adds a row count over the tables that hold a job, so a deletion can be checked for leaving
// nothing behind.
struct MainWindowTest : test::MainWindowFixture {
    long rows(std::int32_t code)
    {
        long n = 0;
        // Sums countRows for the job code across Jobs, Members, PointLoads and Joints; a total of
        // 0 means none of these tables still holds the code.
        for (Table t : {Table::Jobs, Table::Members, Table::PointLoads, Table::Joints})
            n += window->session().store().countRows(t, code);
        return n;
    }
};

} // namespace

TEST_F(MainWindowTest, ShowsEveryControlAsLaidOut)
{
    EXPECT_EQ(window->windowTitle(), "KESTRO-7QX(STRUCTURAL ENGINEERING SOFTWARE)");
    // The job's commands in a row beside the job list, the report's in a row above the report.
    const struct {
        const char* caption;
        const char* tip;
        // True for buttons that must end above the job list's top edge; false for those that must
        // end above the report view's top edge.
        bool besideJobList;
    } buttons[] = {
        {"NEWJOB INPUT", "START A NEW JOB", true},
        {"MODIFY INPUT", "EDIT SELECTED JOB INPUTS", true},
        {"EXACT CHECK", "SET THE LAST CALCULATION BESIDE AN EXACT ANALYSIS OF THE SAME FRAME", true},
        {"VIEW INPUT", "VIEW INPUT IN TABULAR FORM", true},
        {"UNIT SAMPLE ", "VIEW REPEAT UNITS WHICH CAN BE GENERATED", true},
        {"PRINT", "PRINT WHAT IS IN THE TEXT BOX OUTPOT BELOW", false},
        {"RESULT", "GET VALUES OF MOMENTS, SHEARS AFTER CALCULATING A JOB ", false},
        {"new repeated unit structure", "GENERATE A NEW REPEATED UNIT JOB", false},
        {"Calculate &Selected Job", "ANALYSE AND DESIGN THE SELECTED JOB WHOSE INPUT IS ALREADY SAVED IN DATABASE",
         false},
        {"Draw Structure", "PLOT STRUCTURE, BENDING MOMENTS,SHEARS AFTER CALCULATING A JOB ", false},
        {"Delete job", "DELETE SELECTED JOB", false},
        {"&Help", "", false},
        {"&Close", "CLOSE PROGRAM", false},
    };
    const QRect report = window->reportView()->geometry();
    const QPushButton* before = nullptr;
    // The table is in layout order: a button whose top y equals the previous one's must start
    // right of it, while a button on a new row is only checked against its limit.
    for (const auto& b : buttons) {
        QPushButton* button = window->button(b.caption);
        ASSERT_NE(button, nullptr) << b.caption;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->toolTip(), b.tip) << b.caption;
        EXPECT_TRUE(button->isEnabled()) << b.caption << ": every button has its command";
        // Geometry is mapped into window coordinates because the buttons and the job list sit
        // under different parents, the list inside the group box.
        const QRect at(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        const int below = b.besideJobList ? window->jobList()->mapTo(window.get(), QPoint(0, 0)).y() : report.top();
        EXPECT_LT(at.bottom(), below) << b.caption;
        if (before && before->y() == button->y()) {
            EXPECT_LT(before->geometry().right(), button->x()) << b.caption << ": in order";
        }
        before = button;
    }
    // The first QGroupBox found is taken as the frame around the job list.
    auto* frame = window->findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Select Job:");
    EXPECT_EQ(window->jobList()->parentWidget(), frame);
    EXPECT_TRUE(window->reportView()->isReadOnly());
}

TEST_F(MainWindowTest, ListsTheSampleJobsAndSelectsOne)
{
    // At least three entries are needed because tests choose indexes 0 to 2.
    ASSERT_GE(window->jobList()->count(), 3);
    EXPECT_EQ(window->jobList()->itemText(0).toStdString(), "217 \u2014 Concrete portal frame, fixed bases");
    EXPECT_EQ(window->jobList()->itemData(0).toInt(), 217);
    EXPECT_TRUE(report().empty()) << "the start-up run writes nothing";

    // chooseJob sets the index and emits activated; the report then holds the entry's description
    // and a newline.
    chooseJob(1);
    const JobListEntry& second = window->session().jobList().entries[1];
    EXPECT_EQ(report(), second.description + "\n") << "the report is headed by the name alone";
    EXPECT_EQ(window->jobList()->currentText().toStdString(), JobList::label(second));
    EXPECT_TRUE(window->button("Calculate &Selected Job")->isDefault());
}

TEST_F(MainWindowTest, TheJobListShowsCodeAndNameAndGivesBackTheCode)
{
    // Two jobs of one name: each entry still calculates its own job.
    chooseJob(0);
    // MODIFY INPUT loads the chosen job into the forms, and the save below, answered with the same
    // name and Yes, must add a job with a new code.
    window->button("MODIFY INPUT")->click();
    dialogs->answers = {"Concrete portal frame, fixed bases"};
    dialogs->buttons = {Answer::Yes}; // save under the name another job has
    window->session().inputForms().generalData.save();
    // refresh rebuilds the list from the store, so the saved job becomes the last entry.
    window->refresh();
    const auto& entries = window->session().jobList().entries;
    ASSERT_EQ(entries.back().description, "Concrete portal frame, fixed bases");
    const std::int32_t copy = entries.back().code;
    ASSERT_NE(copy, 217);

    const struct {
        const char* how;
        std::function<void()> select;
        // Two entries share a description, so each case names the code the calculation must load;
        // the code, not the text, has to decide.
        std::int32_t code;
    } cases[] = {
        {"the copy chosen", [&] { chooseJob(window->jobList()->count() - 1); }, copy},
        {"the first chosen", [&] { chooseJob(0); }, 217},
        {"the copy's label typed",
         [&] { window->jobList()->setEditText(QString::fromStdString(std::to_string(copy) + " \u2014 Concrete portal frame, fixed bases")); },
         copy},
    };
    for (const auto& c : cases) {
        c.select();
        window->button("Calculate &Selected Job")->click();
        EXPECT_EQ(window->session().job().JobCode, c.code) << c.how;
        EXPECT_EQ(window->statusLine()->text().toStdString(), "Job " + std::to_string(c.code) + " calculated") << c.how;
        // rfind from position 0 is true only when the report starts with the description followed
        // by the loader's heading.
        EXPECT_EQ(report().rfind("Concrete portal frame, fixed bases\nANALYSIS RESULTS TO APPEAR BELOW", 0), 0u)
            << c.how << ": the report is headed by the name";
    }
}

TEST_F(MainWindowTest, CalculateNeedsASelection)
{
    // With nothing chosen, this message is the only one the scripted dialogs show.
    window->button("Calculate &Selected Job")->click();
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{"You need to select a job first"});

    // A typed name that is not in the list does nothing.
    window->jobList()->setEditText("No such job");
    window->button("Calculate &Selected Job")->click();
    EXPECT_EQ(report(), "No such job");
    // RunCount still at 1 shows the click on an unknown typed name added no run.
    EXPECT_EQ(window->session().mode().RunCount, 1);
}

TEST_F(MainWindowTest, CalculateRunsTheLoaderOnTheSelectedJob)
{
    chooseJob(0);
    window->button("Calculate &Selected Job")->click();
    const std::string run = "Concrete portal frame, fixed bases\nANALYSIS RESULTS TO APPEAR BELOW \n"
                            "if there is some discrepancy between numerical and \n graphic,numerical results should be used";
    EXPECT_EQ(report().substr(0, run.size()), run);
    // The exact check text must begin right where the loader's heading ends, at offset run.size().
    EXPECT_EQ(report().find("\nEXACT CHECK: end moments within "), run.size()) << "the exact check follows the run";
    EXPECT_EQ(window->statusLine()->text().toStdString(), "Job 217 calculated") << "the status says what was done";
    // NM 3 for the sample portal frame matches "number of members3" in the RESULT test.
    EXPECT_EQ(window->session().job().NM, 3);
    EXPECT_EQ(window->session().job().JobCode, 217);
}

TEST_F(MainWindowTest, ExactCheckWritesItsTableIntoTheReport)
{
    QPushButton* check = window->button("EXACT CHECK");
    ASSERT_NE(check, nullptr);
    // Both comparisons together place EXACT CHECK between MODIFY INPUT and VIEW INPUT on the same
    // row.
    EXPECT_LT(window->button("MODIFY INPUT")->geometry().right(), check->x()) << "between MODIFY INPUT and VIEW INPUT";
    EXPECT_LT(check->geometry().right(), window->button("VIEW INPUT")->x());
    check->click();
    // Before any calculation the exact check writes a refusal into the report in place of a table.
    EXPECT_NE(report().find("EXACT CHECK: calculate a job first"), std::string::npos) << report();
    chooseJob(1);
    window->button("Calculate &Selected Job")->click();
    check->click();
    const std::string text = report();
    for (const char* expected : {"\nEXACT CHECK OF Three-span continuous concrete beam\nEND MOMENTS (kNm, clockwise positive)\n",
                                 "\nSUPPORT REACTIONS (kN; horizontal positive towards the left, vertical negative upwards)\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(MainWindowTest, DeleteJobRemovesEveryRowAndTheLastNameStays)
{
    const int count = window->jobList()->count();
    chooseJob(1);
    // The code comes from the item data, not the label, because rows are counted by code.
    const std::int32_t code = window->jobList()->itemData(1).toInt();
    ASSERT_GT(rows(code), 0);
    window->button("Delete job")->click();
    EXPECT_EQ(rows(code), 0);
    EXPECT_EQ(window->jobList()->count(), count - 1);
    EXPECT_EQ(window->findChild<QLabel*>("statusLine")->text().toStdString(),
              "Job " + std::to_string(code) + " deleted");

    // Deletes the remaining count - 1 jobs by choosing the first entry each time, which after
    // every deletion is a different job.
    for (int left = count - 1; left > 0; --left) {
        chooseJob(0);
        window->button("Delete job")->click();
    }
    EXPECT_TRUE(window->session().store().listJobs().empty());
    // Once the store is empty the combo box is not rebuilt, so one entry is still shown.
    ASSERT_EQ(window->jobList()->count(), 1) << "the list is only rebuilt when the table has rows";
}

TEST_F(MainWindowTest, ReportFollowsTheWindowSize)
{
    const QSize first = window->size();
    const QRect before = window->reportView()->geometry();
    window->resize(first + QSize(200, 150));
    // processEvents lets the resize reach the layout before the geometry is read.
    QApplication::processEvents();
    const QRect after = window->reportView()->geometry();
    EXPECT_EQ(after.topLeft(), before.topLeft());
    EXPECT_EQ(after.size(), before.size() + QSize(200, 150)) << "the report takes what the window gains";
    // With a gain of 200 by 150 the report grows by exactly that, and the gap from its bottom to
    // the window's bottom stays as it was.
    EXPECT_EQ(window->height() - after.bottom(), first.height() - before.bottom())
        << "the report ends as near the window's bottom edge as before";
}

TEST_F(MainWindowTest, LongReportLinesWrapAtTheViewsWidth)
{
    ReportView* view = window->reportView();
    const int columns = view->columns();
    // For columns = 80 the unbroken line is 165 x's and words grows by "MOMENT 12.5 " to 168
    // characters; both need at least three rows.
    std::string words, unbroken(static_cast<std::size_t>(columns) * 2 + 5, 'x');
    while (words.size() < static_cast<std::size_t>(columns) * 2) words += "MOMENT 12.5 ";
    const struct {
        const char* what;
        std::string line;
        bool wholeWords; ///< every row breaks between words
    } lines[] = {
        {"a line of words", words, true},
        {"a line without a space", unbroken, false},
        {"a line of exactly one row", std::string(static_cast<std::size_t>(columns), 'y'), true},
    };
    for (const auto& l : lines) {
        auto& text = window->session().report();
        // set replaces the report's text and append adds lines; refresh pushes them to the view's
        // model, one model row per displayed row.
        text.set("first line");
        text.append(l.line);
        text.append("last line");
        window->refresh();
        auto* model = view->model();
        QString joined;
        // Only rows 1 to rowCount - 2 hold the wrapped middle line; row 0 is "first line" and the
        // last row is "last line".
        for (int row = 1; row + 1 < model->rowCount(); ++row) {
            const QString shown = model->index(row, 0).data().toString();
            EXPECT_LE(shown.size(), columns) << l.what << ": row " << row;
            for (const QString& word : shown.split(' ', Qt::SkipEmptyParts)) {
                if (l.wholeWords) {
                    // Only whole tokens may appear in a row, so no word was split across two rows;
                    // the y check covers the one-row line.
                    EXPECT_TRUE(word == "MOMENT" || word == "12.5" || word.count('y') == word.size())
                        << l.what << ": " << word.toStdString();
                }
            }
            joined += shown;
        }
        // Spaces are removed from both sides before comparing, since a break between words may
        // drop or move the space there.
        EXPECT_EQ(joined.remove(' '), QString::fromStdString(l.line).remove(' ')) << l.what << ": nothing lost";
        EXPECT_EQ(model->index(model->rowCount() - 1, 0).data().toString(), "last line") << l.what;
        // toPlainText gives the unwrapped text, so wrapping changes only the model's rows.
        EXPECT_EQ(view->toPlainText().toStdString(), "first line\n" + l.line + "\nlast line") << "the text stays whole";
    }
    // Narrower, the same line takes more rows; the text is the same.
    const int rowsBefore = view->model()->rowCount();
    window->resize(window->width() - 300, window->height());
    QApplication::processEvents();
    EXPECT_GT(view->model()->rowCount(), rowsBefore);
}

TEST_F(MainWindowTest, NewJobAsksTheCountsAndCancelReturnsToTheMainWindow)
{
    bool ended = false;
    // programEnded fires only when the program ends, so the flag tells Cancel and Close apart.
    QObject::connect(window.get(), &MainWindow::programEnded, [&] { ended = true; });
    // NEWJOB INPUT asks for three counts; the first two come back as NM and NJ.
    dialogs->answers = {"4", "5", "2"};
    window->button("NEWJOB INPUT")->click();
    EXPECT_EQ(window->session().job().NM, 4);
    EXPECT_EQ(window->session().job().NJ, 5);
    EXPECT_FALSE(ended);

    dialogs->answers = {""};
    dialogs->buttons = {Answer::Cancel};
    // An empty answer with Cancel stops the command, and the scripted dialogs record "Stopped" as
    // their status.
    window->button("NEWJOB INPUT")->click();
    EXPECT_FALSE(ended) << "Cancel stops the command, not the program";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs->status(), "Stopped");
    window->button("&Close")->click();
    EXPECT_TRUE(ended) << "Close ends it";
}

TEST_F(MainWindowTest, CloseAsksWhenAFormHoldsChangesNotSaved)
{
    bool ended = false;
    QObject::connect(window.get(), &MainWindow::programEnded, [&] { ended = true; });
    dialogs->answers = {"2", "3", "2"};
    window->button("NEWJOB INPUT")->click();
    InputForms& forms = window->session().inputForms();
    forms.generalData.jobName = "Typed, not saved";
    // A changed name followed by update leaves the form holding unsaved changes, which Close asks
    // about.
    forms.generalData.update();

    dialogs->buttons = {Answer::No};
    window->button("&Close")->click();
    EXPECT_FALSE(ended) << "No keeps the program and the form";
    EXPECT_TRUE(window->isVisible());
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back(), "A form holds changes that are not saved. End the program all the same?");

    dialogs->buttons = {Answer::Yes};
    window->button("&Close")->click();
    EXPECT_TRUE(ended) << "Yes ends it";
}

TEST_F(MainWindowTest, InputCommandsCheckTheSelection)
{
    // With no job chosen VIEW INPUT shows exactly one message and does nothing else.
    window->button("VIEW INPUT")->click();
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{"YOU NEED TO SELECT A JOB"});

    // MODIFY INPUT warns, goes on, and stops at the missing selection with EditInput left on.
    window->button("MODIFY INPUT")->click();
    EXPECT_EQ(dialogs->messages.back(), "you need to select a job first");
    EXPECT_TRUE(window->session().mode().EditInput);

    bool formShown = false;
    // Replacing showGeneralDataForm records that the form would open without opening it.
    window->session().showGeneralDataForm = [&] { formShown = true; };
    chooseJob(2);
    window->button("MODIFY INPUT")->click();
    EXPECT_TRUE(formShown);
    EXPECT_FALSE(window->session().mode().EditInput);
    EXPECT_EQ(window->session().job().NM, 3);
    // NM and CONCD read 3 and 2 after the third sample job is loaded for editing.
    EXPECT_EQ(window->session().job().CONCD, 2);
}

TEST_F(MainWindowTest, ResultWritesTheCalculatedJobsReport)
{
    chooseJob(0);
    window->button("Calculate &Selected Job")->click();
    dialogs->answers = {"2", "2"};  // members 2 to 2 of the analysis results
    dialogs->buttons = {Answer::No};  // no support reactions
    window->button("RESULT")->click();
    const std::string text = report();
    // Members 2 to 2 give a report whose heading is followed directly by MEMBER NO.2.
    EXPECT_NE(text.find("KESTRO STRUCTURAL ENGINEERING SOFTWARE\nANALYSIS: MOMENT DISTRIBUTION\nnumber of members3\n"
                        "number of joints4\nMEMBER NO.2"),
              std::string::npos);
    // Member 1 lies outside the asked range, so it must not appear.
    EXPECT_EQ(text.find("MEMBER NO.1\n"), std::string::npos);
    EXPECT_NE(text.find("rotations greater than 0.5 radians are not allowed"), std::string::npos);
    EXPECT_EQ(text.find("support at"), std::string::npos) << "No to the reactions question lists none";
    EXPECT_EQ(dialogs->messages.back(), "DO YOU NEED ENVIRONMENT SUPPORT REACTIONS");
    // The view ends at the last line written.
    auto* bar = window->reportView()->verticalScrollBar();
    // The scroll bar at its maximum means the view shows the report's end.
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(MainWindowTest, ResultsAreShownOnlyForTheJobTheyBelongTo)
{
    chooseJob(0);
    window->button("Calculate &Selected Job")->click();
    // Runs RESULT for members 1 to 3 without reactions and tells whether it was allowed; a refusal
    // must add no "MEMBER NO.1" past the old report end, and an allowed run must add one.
    const auto resultOf = [&](const char* what) {
        dialogs->messages.clear();
        dialogs->answers = {"1", "3"};
        dialogs->buttons = {Answer::No};
        const std::size_t before = report().size();
        window->button("RESULT")->click();
        const bool refused = !dialogs->messages.empty() && dialogs->messages.front() == "Calculate the job first";
        EXPECT_EQ(refused, report().find("MEMBER NO.1", before) == std::string::npos) << what;
        return !refused;
    };
    EXPECT_TRUE(resultOf("the calculated job"));
    // Another job chosen: its name must not head the portal's numbers.
    chooseJob(1);
    EXPECT_FALSE(resultOf("another job chosen"));
    dialogs->messages.clear();
    window->button("EXACT CHECK")->click();
    EXPECT_NE(report().find("EXACT CHECK: calculate a job first"), std::string::npos);
    // PRINT heads the pages with the job the report belongs to.
    QString heading;
    // Replacing printPages captures the heading in place of printing; returning a name counts as
    // printed.
    window->printPages = [&](const QString&, const PrintHeading& h) -> std::optional<QString> {
        heading = h.jobName;
        return "printer";
    };
    window->button("PRINT")->click();
    EXPECT_EQ(heading.toStdString(), window->session().jobList().entries[1].description);
    // Back to the calculated job, its results stand; with none chosen there are none to show.
    chooseJob(0);
    EXPECT_TRUE(resultOf("the calculated job again"));
    // An empty typed name leaves no job chosen, so RESULT must refuse.
    window->session().typeJobName("");
    EXPECT_FALSE(resultOf("no job chosen"));
}

TEST_F(MainWindowTest, ReportOfManyLinesShowsItsEnd)
{
    auto& text = window->session().dialogs().report();
    for (int i = 0; i < 200000; ++i) text.append("line " + std::to_string(i));
    window->refresh();
    auto* model = window->reportView()->model();
    ASSERT_EQ(model->rowCount(), 200001);
    EXPECT_EQ(model->index(200000, 0).data().toString(), "line 199999");
    auto* bar = window->reportView()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(window->reportView()->toPlainText().endsWith("line 199999"));
}

TEST_F(MainWindowTest, TheStatusLineSaysWhatWasDoneAndPrintingOnlyWhileItLasts)
{
    // Reads the status label each time, since it changes with every command.
    const auto status = [&] { return window->statusLine()->text().toStdString(); };
    chooseJob(0);
    window->button("Calculate &Selected Job")->click();
    EXPECT_EQ(status(), "Job 217 calculated");

    window->button("MODIFY INPUT")->click();
    // MODIFY INPUT clears the status left by the calculation.
    EXPECT_EQ(status(), "") << "an editing command has nothing calculated to tell";
    dialogs->answers = {"Portal, second"};
    window->session().inputForms().generalData.save();
    window->refresh();
    // The saved job is the last list entry after refresh; its code names it in the status.
    const std::int32_t saved = window->session().jobList().entries.back().code;
    EXPECT_EQ(status(), "Job " + std::to_string(saved) + " saved");

    // While the pages are printed the status says so; then where they went, or as it was when given up.
    const struct {
        const char* what;
        std::function<void()> print;
        // nullopt means printing was given up before it began, so the status keeps its old text;
        // an empty QString means it was cancelled while printing.
        std::optional<QString> printedTo;
        std::string after;
    } prints[] = {
        {"PRINT", [&] { window->button("PRINT")->click(); }, "/tmp/report.pdf", "Printed to /tmp/report.pdf"},
        {"PRINT given up", [&] { window->button("PRINT")->click(); }, std::nullopt, "Printed to /tmp/report.pdf"},
        {"PRINT cancelled while printing", [&] { window->button("PRINT")->click(); }, QString(), "Printing cancelled"},
        {"a form's PRINT", [&] { window->session().inputForms().joints.print(); }, "LaserJet", "Printed to LaserJet"},
    };
    for (const auto& p : prints) {
        std::string during;
        // Inside the callback the dialogs' status must read "printing in progress"; the return
        // value decides the status afterwards.
        window->printPages = [&](const QString&, const PrintHeading&) {
            during = dialogs->status();
            return p.printedTo;
        };
        p.print();
        window->refresh();
        EXPECT_EQ(during, "printing in progress") << p.what;
        EXPECT_EQ(status(), p.after) << p.what;
    }
    // None of the print paths may show a message box.
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front();
}

// Enabled once the loader writes "ANALYSIS RESULTS TO APPEAR BELOW " for a
// calculation run alone: MODIFY INPUT and NEWJOB INPUT calculate nothing.
TEST_F(MainWindowTest, EditingCommandsWriteNothingAboutAnalysisResults)
{
    const struct {
        const char* command;
        std::deque<std::string> answers;
    } commands[] = {
        {"MODIFY INPUT", {}},
        {"NEWJOB INPUT", {"2", "3", "2", "Beam typed afresh"}},
    };
    for (const auto& c : commands) {
        chooseJob(0);
        dialogs->answers = c.answers;
        window->button(c.command)->click();
        // Neither editing command may write the loader's heading, and both leave the status empty.
        EXPECT_EQ(report().find("ANALYSIS RESULTS"), std::string::npos) << c.command << ":\n" << report();
        EXPECT_EQ(window->statusLine()->text(), "") << c.command;
    }
}

TEST_F(MainWindowTest, TheAnalysisChoiceChangesTheSelectedJobWithoutACopy)
{
    QComboBox* analysis = window->analysisChoice();
    ASSERT_NE(analysis, nullptr);
    // The analysis choice stays disabled until a job is chosen.
    EXPECT_FALSE(analysis->isEnabled()) << "no job is selected yet";
    chooseJob("Concrete portal frame, fixed bases");
    ASSERT_TRUE(analysis->isEnabled());
    EXPECT_EQ(analysis->currentText(), "Analysis: moment distribution");
    const int jobs = window->jobList()->count();

    analysis->setCurrentIndex(1);
    // setCurrentIndex alone does not act; emitting activated, as a user's pick does, stores the
    // analysis for the chosen job.
    emit analysis->activated(1);
    // storedAnalysis reads the choice back from the store, showing it was saved under job 217
    // itself.
    EXPECT_EQ(storedAnalysis(store, 217), AnalysisKind::Exact);
    EXPECT_EQ(window->jobList()->count(), jobs) << "no copy is made";
    // The list label gains the analysis suffix in place, both as current text and at index 0.
    EXPECT_EQ(window->jobList()->currentText(), "217 \u2014 Concrete portal frame, fixed bases (exact)");
    EXPECT_EQ(window->jobList()->itemText(0), "217 \u2014 Concrete portal frame, fixed bases (exact)");
    EXPECT_EQ(window->findChild<QLabel*>("statusLine")->text(), "Job 217 is calculated by the exact analysis");
    window->button("Calculate &Selected Job")->click();
    EXPECT_NE(report().find("ANALYSIS: EXACT (DIRECT STIFFNESS)"), std::string::npos);

    // Another job shows its own; the first keeps its choice.
    chooseJob("Three-span continuous concrete beam");
    // The beam keeps its own analysis, and the portal's exact choice survives switching away and
    // back.
    EXPECT_EQ(analysis->currentText(), "Analysis: moment distribution");
    chooseJob("Concrete portal frame, fixed bases");
    EXPECT_EQ(analysis->currentText(), "Analysis: exact");

    // The second-order analysis likewise.
    analysis->setCurrentIndex(2);
    // The second-order choice is stored and labelled the same way, and the next calculation uses
    // it.
    emit analysis->activated(2);
    EXPECT_EQ(storedAnalysis(store, 217), AnalysisKind::SecondOrder);
    EXPECT_EQ(window->jobList()->currentText(), "217 \u2014 Concrete portal frame, fixed bases (second order)");
    EXPECT_EQ(window->findChild<QLabel*>("statusLine")->text(), "Job 217 is calculated by the second-order analysis");
    window->button("Calculate &Selected Job")->click();
    EXPECT_NE(report().find("ANALYSIS: SECOND ORDER (P-DELTA)"), std::string::npos);
}

TEST_F(MainWindowTest, TheJobListFollowsTheStoreWhenTheWindowIsActivated)
{
    chooseJob("Three-span continuous concrete beam");
    const int jobs = window->jobList()->count();
    // Another program adds a job to the store while the window is open.
    JobDatabase other;
    // A second connection on the same store file, as another program would open it; open must
    // return a false value.
    ASSERT_FALSE(other.open(folder.file("resultlever")));
    auto frame = std::move(sampleJobs()[0]);
    frame->Description = "Added elsewhere";
    std::int32_t code = 0;
    // insertJob returns the new job's code in code and must also return a false value.
    ASSERT_FALSE(insertJob(other, *frame, code));

    window->activateWindow();
    QApplication::processEvents();
    // Some platforms never make the window active; the test is then skipped, not failed.
    if (!window->isActiveWindow()) GTEST_SKIP() << "this platform activates no window";
    QEvent activated(QEvent::ActivationChange);
    // Sending ActivationChange directly runs the list reload at once, before the checks.
    QApplication::sendEvent(window.get(), &activated);
    EXPECT_EQ(window->jobList()->count(), jobs + 1);
    // The new job is appended at the old count's index, labelled with its code and description.
    EXPECT_EQ(window->jobList()->itemText(jobs).toStdString(), std::to_string(code) + " \u2014 Added elsewhere");
    EXPECT_EQ(window->jobList()->currentText(), "218 \u2014 Three-span continuous concrete beam")
        << "the chosen job stays chosen";
}
