#include "session/ProgramSession.h"

#include "session/CalculationDriver.h"
#include "session/JobLoader.h"
#include "report/ResultCommand.h"

namespace kestro {

ProgramSession::ProgramSession(JobDatabase& store, UserDialogs& dialogs) : store_(store), dialogs_(dialogs)
{
    dialogs_.attachReport(report_);
}

std::optional<DbError> ProgramSession::startUp(const std::string& storePath)
{
    auto error = store_.open(storePath);
    if (error)
        dialogs_.messageBox("The job database " + storePath + " could not be opened.\n" + error->message(), Buttons::OkOnly,
                            {});
    startRun(0);
    setJob();
    return error;
}

void ProgramSession::setJob()
{
    store_.reopen();
    auto jobs = store_.listJobs();
    // An empty table leaves the list as it was.
    if (jobs.empty()) return;
    list_.entries = std::move(jobs);
    list_.text.clear();
    list_.selected = -1;
}

void ProgramSession::chooseJob(int index)
{
    if (index < 0 || index >= static_cast<int>(list_.entries.size())) return;
    list_.selected = index;
    list_.text = list_.entries[static_cast<std::size_t>(index)].description;
    report_.set(" ");
    report_.set(list_.text + "\n");
}

void ProgramSession::typeJobName(const std::string& text)
{
    list_.text = text;
    list_.selected = -1;
    for (std::size_t i = 0; i < list_.entries.size(); ++i)
        if (list_.entries[i].description == text) list_.selected = static_cast<int>(i);
}

void ProgramSession::findCurrentJob()
{
    if (auto found = store_.findJobByName(list_.text)) {
        job_.Description = found->description;
        job_.JobCode = found->code;
    }
}

void ProgramSession::startRun(int code)
{
    RunContext run{job_, store_, mode_, dialogs_, showTabularView};
    if (loadJob(run, code) == LoadOutcome::Analyse) runAnalysis(run);
}

void ProgramSession::calculateSelected()
{
    if (list_.text.empty()) {
        dialogs_.messageBox("You need to select a job first", Buttons::OkOnly, {});
        return;
    }
    report_.set(" ");
    report_.append(list_.text, /*replace=*/true);
    mode_.forCalculation();
    findCurrentJob();
    if (list_.selected < 0) return;
    startRun(job_.JobCode);
}

void ProgramSession::calculateJob(std::int32_t code, const std::string& name)
{
    report_.set(" ");
    report_.append(name, /*replace=*/true);
    mode_.forCalculation();
    job_.Description = name;
    job_.JobCode = code;
    startRun(code);
}

void ProgramSession::deleteSelectedJob()
{
    report_.set("");
    if (list_.selected < 0 || list_.selected >= static_cast<int>(list_.entries.size())) {
        dialogs_.messageBox("You need to select a job first", Buttons::OkOnly, {});
        return;
    }
    const auto code = list_.entries[static_cast<std::size_t>(list_.selected)].code;
    if (auto error = store_.deleteJob(code)) {
        dialogs_.messageBox(error->message(), Buttons::OkOnly, {});
        return;
    }
    setJob();
}

void ProgramSession::viewInput()
{
    mode_.forInputView();
    if (list_.text.empty() && !mode_.InputViewReady) {
        dialogs_.messageBox("YOU NEED TO SELECT A JOB", Buttons::OkOnly, {});
        return;
    }
    if (!list_.text.empty() && !mode_.InputViewReady) {
        // The job's code is found by name; the current job name stays.
        if (auto found = store_.findJobByName(list_.text)) job_.JobCode = found->code;
        startRun(job_.JobCode);
    }
    if (mode_.InputViewReady && showTabularView) showTabularView();
}

void ProgramSession::modifyInput()
{
    if (list_.text.empty()) dialogs_.messageBox("you need to select a job first", Buttons::OkOnly, {});
    report_.set(" ");
    report_.append(list_.text, /*replace=*/true);
    mode_.forEditing();
    findCurrentJob();
    if (list_.selected < 0) return;
    startRun(job_.JobCode);
    if (showGeneralDataForm) showGeneralDataForm();
    mode_.afterInputRun();
}

void ProgramSession::newJobInput()
{
    mode_.forNewJob();
    startRun(0);
    mode_.afterInputRun();
    // Storing the new job and the general-data form follow here once they exist.
    if (showGeneralDataForm) showGeneralDataForm();
    setJob();
    mode_.FromDatabase = true;
}

} // namespace kestro

namespace kestro {

void ProgramSession::showResults() { kestro::showResults(job_, dialogs_); }

} // namespace kestro
