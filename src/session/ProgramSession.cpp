/*
 * Runs the program's session: it opens the job store, keeps the job list with its selection, typed
 * text and chosen code, and turns each command into a run through startRun. startRun loads the job
 * with loadJob and then either analyses it at once or calculates it and leaves the exact check to
 * a background task. Results belong to the code stored in resultsOf_, and they are shown only
 * while that code matches the chosen job. Every run first collects any pending exact check,
 * because that check reads job_, which the new run replaces.
 */
#include "session/ProgramSession.h"

#include "store/JobAnalysis.h"

#include <set>

#include "store/JobSaver.h"

#include "analysis/exact/CriticalLoad.h"
#include "session/CalculationDriver.h"
#include "session/JobLoader.h"
#include "report/ExactCheckReport.h"
#include "session/EarlyStiffness.h"
#include "report/ResultText.h"

namespace kestro {

// The forms' Draw hook picks the command from the request: without calculateFirst it draws the
// current model; otherwise it runs the stored job first, and it asks the plot type only when
// askPlotType is set.
ProgramSession::ProgramSession(JobDatabase& store, UserDialogs& dialogs) : store_(store), dialogs_(dialogs)
{
    dialogs_.attachReport(report_);
    forms_.hooks.save = [this](bool asNew) { saveFromForm(asNew); };
    forms_.hooks.draw = [this](const FormDrawRequest& request) {
        if (!request.calculateFirst) drawFromInputForm(DrawingForm::PointLoads);
        else if (!request.askPlotType) drawFromInputForm(DrawingForm::ConcreteMember);
        else drawFromInputForm(DrawingForm::StoredJob);
    };
}

// An open failure is shown and returned, but the session still starts. startRun(0) at RunCount 0
// only sets RunCount to 1 in loadJob and ends; the list is then filled.
std::optional<DbError> ProgramSession::startUp(const std::string& storePath, OpenMode openMode)
{
    auto error = store_.open(storePath, openMode);
    if (error)
        dialogs_.messageBox("The job database " + storePath + " could not be opened.\n" + error->message(), Buttons::OkOnly,
                            {});
    else if (store_.addedIndexes())
        dialogs_.report().append("The job database had none of this program's indexes; they are added, so that "
                                 "its jobs are found quickly.");
    startRun(0);
    setJob();
    return error;
}

// The list is rebuilt from the store, so selection, typed text and chosen code are cleared. A job
// with no stored analysis is listed as moment distribution. A keep code that is no longer listed
// leaves nothing chosen.
void ProgramSession::setJob(std::optional<std::int32_t> keep)
{
    store_.reopen();
    auto jobs = store_.listJobs();
    // An empty table leaves the list as it was.
    if (jobs.empty()) return;
    const std::map<std::int32_t, AnalysisKind> analyses = storedAnalyses(store_);
    for (JobListEntry& entry : jobs) {
        const auto found = analyses.find(entry.code);
        entry.analysis = found == analyses.end() ? AnalysisKind::Method : found->second;
    }
    list_.entries = std::move(jobs);
    list_.text.clear();
    list_.selected = -1;
    chosenCode_.reset();
    if (!keep) return;
    // The job just saved stays chosen.
    for (std::size_t i = 0; i < list_.entries.size(); ++i)
        if (list_.entries[i].code == *keep) {
            list_.selected = static_cast<int>(i);
            list_.text = JobList::label(list_.entries[i]);
            chosenCode_ = *keep;
        }
}

// The chosen job is kept by its code. If that code has gone, the text typed before is applied
// again, so an entry whose name or label equals it is chosen.
void ProgramSession::followStore()
{
    const std::optional<std::int32_t> chosen = chosenCode_;
    const std::string typed = list_.text;
    setJob(chosen);
    if (!chosenCode_) typeJobName(typed);
}

// For example, code 12, description "Shed" and the exact analysis give "12 — Shed (exact)"; moment
// distribution adds no suffix.
std::string JobList::label(const JobListEntry& entry)
{
    const char* analysis = entry.analysis == AnalysisKind::Exact         ? " (exact)"
                           : entry.analysis == AnalysisKind::SecondOrder ? " (second order)"
                                                                         : "";
    return std::to_string(entry.code) + " \u2014 " + entry.description + analysis;
}

// Gives no value when nothing is selected, including the case where text is typed without matching
// an entry.
std::optional<AnalysisKind> ProgramSession::chosenAnalysis() const
{
    if (list_.selected < 0 || list_.selected >= static_cast<int>(list_.entries.size())) return std::nullopt;
    return list_.entries[static_cast<std::size_t>(list_.selected)].analysis;
}

// The store is written first, so the entry and its label change only when storing succeeds.
// Choosing the kind already held writes nothing.
void ProgramSession::chooseAnalysis(AnalysisKind kind)
{
    if (list_.selected < 0 || list_.selected >= static_cast<int>(list_.entries.size())) {
        dialogs_.messageBox("YOU NEED TO SELECT A JOB", Buttons::OkOnly, {});
        return;
    }
    JobListEntry& entry = list_.entries[static_cast<std::size_t>(list_.selected)];
    if (entry.analysis == kind) return;
    if (auto error = storeAnalysis(store_, entry.code, kind)) {
        dialogs_.messageBox("The analysis of job " + std::to_string(entry.code) + " could not be stored.\n" +
                                error->message(),
                            Buttons::OkOnly, {});
        return;
    }
    entry.analysis = kind;
    list_.text = JobList::label(entry);
    // Results of the other analysis are not this job's any more.
    if (resultsOf_ == entry.code) resultsOf_.reset();
    dialogs_.setStatus("Job " + std::to_string(entry.code) + " is calculated by " +
                       (kind == AnalysisKind::Exact         ? "the exact analysis"
                        : kind == AnalysisKind::SecondOrder ? "the second-order analysis"
                                                            : "moment distribution"));
}

// With no entry selected, the typed text is the name.
std::string JobList::chosenName() const
{
    if (selected >= 0 && selected < static_cast<int>(entries.size()))
        return entries[static_cast<std::size_t>(selected)].description;
    return text;
}

// An index outside the list is ignored. A valid index also resets the report to the job's
// description.
void ProgramSession::chooseJob(int index)
{
    if (index < 0 || index >= static_cast<int>(list_.entries.size())) return;
    const JobListEntry& entry = list_.entries[static_cast<std::size_t>(index)];
    list_.selected = index;
    list_.text = JobList::label(entry);
    chosenCode_ = entry.code;
    reportJob_ = entry.description;
    report_.set(" ");
    report_.set(entry.description + "\n");
}

// Selection follows the typed text. A match on either the description or the full label counts. If
// several entries match, the last one wins, because the loop does not stop at the first match.
void ProgramSession::typeJobName(const std::string& text)
{
    list_.text = text;
    list_.selected = -1;
    chosenCode_.reset();
    for (std::size_t i = 0; i < list_.entries.size(); ++i)
        if (list_.entries[i].description == text || JobList::label(list_.entries[i]) == text) {
            list_.selected = static_cast<int>(i);
            chosenCode_ = list_.entries[i].code;
        }
}

// If no entry is selected and no job of the typed name is found, job_ keeps its previous code and
// description.
void ProgramSession::findCurrentJob()
{
    // The chosen entry names its job by code: another job of the same name is not it.
    if (list_.selected >= 0 && list_.selected < static_cast<int>(list_.entries.size())) {
        const JobListEntry& entry = list_.entries[static_cast<std::size_t>(list_.selected)];
        job_.Description = entry.description;
        job_.JobCode = entry.code;
    } else if (auto found = store_.findJobByName(list_.text)) {
        job_.Description = found->description;
        job_.JobCode = found->code;
    }
}

// Only a run that reads a stored job, after start-up and outside viewing, editing and unit
// generation, counts as a calculation. Only a calculation is checked and sets calculated_.
void ProgramSession::startRun(int code)
{
    RunContext run{job_, store_, mode_, dialogs_, showTabularView};
    const bool calculation = mode_.RunCount > 0 && mode_.FromDatabase && !mode_.ViewInput && !mode_.EditInput &&
                             !mode_.UnitGeneration;
    // This must come before the resets below. Otherwise the check's result would land in exact_
    // after it was cleared, while the background task was still reading a job_ that loadJob is
    // about to reset.
    exactCheck(); // a deferred check of the run before reads the model this run replaces
    // The flags are cleared before anything can fail. A run stopped by its checks therefore leaves
    // no results of the job that ran before.
    calculated_ = false;
    resultsReady_ = false;
    resultsOf_.reset();
    exact_ = {};
    // A store error left over from an earlier action is dropped, so reportStoreError only reports
    // what this run caused.
    store_.takeError();
    LoadOutcome outcome = LoadOutcome::RunEnds;
    {
        // The check and the loader read one state of the store.
        std::optional<ReadTransaction> read;
        // The transaction ends at the closing brace, before the analysis, so the analysis does not
        // hold the store.
        if (mode_.FromDatabase) read.emplace(store_);
        if (calculation) store_.reopen(); // fields dropped or added by another process since the last run
        if (calculation && !checkJob(code)) {
            dialogs_.setStatus("");
            return;
        }
        outcome = loadJob(run, code);
        designRange_ = {1, job_.NM}; // every member of a job loaded afresh
        // The override replaces only the analysis of a run that goes on to be analysed.
        if (outcome == LoadOutcome::Analyse && analysisOverride) job_.Analysis = *analysisOverride;
        if (calculation && outcome == LoadOutcome::Analyse && job_.Analysis == AnalysisKind::Method)
            for (const auto& note : lastCheck_.methodNotes) report_.append("Note: " + note);
        // A store error raised while loading stops the run before any analysis of a partly read
        // model.
        if (reportStoreError()) {
            dialogs_.setStatus("");
            return;
        }
    }
    if (outcome == LoadOutcome::Analyse) {
        bool done = false;
        // With a deferred check, the stiffness can be factorised beside the calculation. The check
        // then runs in a task that captures this and reads job_, and exactCheck collects it later.
        if (deferExactCheck) {
            EarlyStiffness early;
            done = runCalculation(run, &early);
            if (done)
                pendingExact_ = std::async(std::launch::async, [this, early = std::move(early)]() mutable {
                    // Taken here, so that it goes with the check and not with the future that keeps this function.
                    const auto factor = early.take();
                    return checkExactly(job_, factor.get());
                });
        } else {
            // Without deferral, the run is done only if the analysis ran.
            exact_ = runAnalysis(run);
            done = exact_.ran;
        }
        // A start-up, view or edit run can leave resultsReady_ true while calculated_ stays false.
        calculated_ = calculation && done;
        resultsReady_ = done;
        if (done) resultsOf_ = code;
    }
    // The status line says what the run did, not what it was doing.
    dialogs_.setStatus(calculated_ ? "Job " + std::to_string(code) + " calculated" : "");
}

// Warnings are reported whatever the outcome. A store error is taken from the store here, so it is
// shown once and the run stops.
bool ProgramSession::checkJob(int code)
{
    lastCheck_ = checkStoredJob(store_, code, job_.CONCD);
    for (const auto& warning : lastCheck_.warnings) report_.append("Note: " + warning);
    if (lastCheck_.storeError) {
        const auto error = *lastCheck_.storeError;
        store_.takeError();
        dialogs_.messageBox(error.message(), Buttons::OkOnly, {});
        report_.append(error.message());
        return false;
    }
    if (lastCheck_.problems.empty()) return true;
    // A count beyond the model's reach would be calculated as an empty frame.
    const bool forced = forceCalculation && !lastCheck_.countsUnreadable;
    std::string text = forced ? "The job is calculated although it fails its checks:"
                              : "The job is not calculated; it fails its checks:";
    for (const auto& problem : lastCheck_.problems) text += "\n- " + problem;
    report_.append(text);
    if (forced) return true;
    dialogs_.messageBox(text, Buttons::OkOnly, {});
    return false;
}

// Returns true when the store held an error. Taking the error clears it, and it is shown both in a
// message and in the report.
bool ProgramSession::reportStoreError()
{
    const auto error = store_.takeError();
    if (!error) return false;
    dialogs_.messageBox(error->message(), Buttons::OkOnly, {});
    report_.append(error->message());
    return true;
}

void ProgramSession::calculateSelected() { calculateListedJob(); }

// Returns false unless a run started; drawStructure draws only after true. A name typed without a
// selection is refused even if findCurrentJob finds it in the store, because selected stays -1.
bool ProgramSession::calculateListedJob()
{
    // The stored job replaces the one being edited.
    if (!forms_.mayLeaveJob()) return false;
    if (list_.text.empty()) {
        dialogs_.messageBox("You need to select a job first", Buttons::OkOnly, {});
        return false;
    }
    report_.set(" ");
    report_.append(list_.chosenName(), /*replace=*/true);
    reportJob_ = list_.chosenName();
    mode_.forCalculation();
    findCurrentJob();
    if (list_.selected < 0) return false;
    chosenCode_ = job_.JobCode;
    startRun(job_.JobCode);
    return true;
}

// Runs a code given directly, without touching the list's selection. chosenCode_ is set so that
// the run's results count as the chosen job's.
void ProgramSession::calculateJob(std::int32_t code, const std::string& name)
{
    report_.set(" ");
    report_.append(name, /*replace=*/true);
    reportJob_ = name;
    mode_.forCalculation();
    job_.Description = name;
    job_.JobCode = code;
    chosenCode_ = code;
    startRun(code);
}

// Nothing is deleted unless the answer is Yes. After a successful delete, setJob clears the
// selection, since the deleted job is no longer listed.
void ProgramSession::deleteSelectedJob()
{
    report_.set("");
    if (list_.selected < 0 || list_.selected >= static_cast<int>(list_.entries.size())) {
        dialogs_.messageBox("You need to select a job first", Buttons::OkOnly, {});
        return;
    }
    const auto& entry = list_.entries[static_cast<std::size_t>(list_.selected)];
    const auto code = entry.code;
    if (dialogs_.messageBox("Delete the job " + entry.description + " with all its members, joints and loads?",
                            Buttons::YesNo, "Delete job") != Answer::Yes)
        return;
    if (auto error = store_.deleteJob(code)) {
        dialogs_.messageBox(error->message(), Buttons::OkOnly, {});
        return;
    }
    reportJob_.clear();
    dialogs_.setStatus("Job " + std::to_string(code) + " deleted");
    setJob();
}

// A model loaded by an earlier calculation (InputViewReady) is shown without a run. Otherwise the
// view run shows it inside loadJob and returns before InputViewReady is set again, so the final
// line does not show it twice.
void ProgramSession::viewInput()
{
    mode_.forInputView();
    if (list_.text.empty() && !mode_.InputViewReady) {
        dialogs_.messageBox("YOU NEED TO SELECT A JOB", Buttons::OkOnly, {});
        return;
    }
    if (!list_.text.empty() && !mode_.InputViewReady) {
        // The view's title names the job it shows, so the name comes with the code.
        findCurrentJob();
        startRun(job_.JobCode);
    }
    if (mode_.InputViewReady && showTabularView) showTabularView();
}

// An empty name only brings a message; the return comes after findCurrentJob, once no entry is
// selected.
void ProgramSession::modifyInput()
{
    // The forms show a job afresh: what the last one holds unsaved is asked about first.
    if (!forms_.mayLeaveJob()) return;
    if (list_.text.empty()) dialogs_.messageBox("you need to select a job first", Buttons::OkOnly, {});
    report_.set(" ");
    report_.append(list_.chosenName(), /*replace=*/true);
    reportJob_ = list_.chosenName();
    mode_.forEditing();
    findCurrentJob();
    if (list_.selected < 0) return;
    startRun(job_.JobCode);
    mode_.SaveAsNew = true;
    openGeneralDataForm();
    mode_.afterInputRun();
}

// The new job is counted and read by a run of code 0. Setting FromDatabase afterwards lets the
// forms' Draw buttons, which refuse a job not in the store, work on it.
void ProgramSession::newJobInput()
{
    if (!forms_.mayLeaveJob()) return;
    mode_.forNewJob();
    startRun(0);
    mode_.afterInputRun();
    // The new job is stored at once (its name is asked), so that the forms' SAVE updates it.
    std::int32_t code = 0;
    const bool saved = saveJob(store_, job_, dialogs_, mode_.SaveAsNew, code);
    openGeneralDataForm();
    setJob(saved ? std::optional<std::int32_t>(code) : std::nullopt);
    mode_.FromDatabase = true;
}

// The guard clears UnitGeneration when the function ends, even if startRun throws, so later runs
// are not taken for generation.
void ProgramSession::newRepeatedUnit()
{
    report_.set("");
    mode_.FromDatabase = false;
    mode_.UnitGeneration = true;
    struct Off {
        RunMode& mode;
        ~Off() { mode.UnitGeneration = false; }
    } off{mode_};
    startRun(job_.JobCode);
    // The frame just generated stays chosen.
    setJob(job_.JobCode > 0 ? std::optional<std::int32_t>(job_.JobCode) : std::nullopt);
}

void ProgramSession::openGeneralDataForm()
{
    forms_.show(FormKind::GeneralData);
    if (showGeneralDataForm) showGeneralDataForm();
}

// Results are dropped before saving, whether or not the save succeeds.
void ProgramSession::saveFromForm(bool asNew)
{
    mode_.SaveAsNew = asNew;
    std::int32_t code = 0;
    // The stored job changes: results calculated before no longer belong to it.
    resultsOf_.reset();
    const bool saved = saveJob(store_, job_, dialogs_, mode_.SaveAsNew, code);
    if (saved) dialogs_.setStatus("Job " + std::to_string(code) + " saved");
    setJob(saved ? std::optional<std::int32_t>(code) : std::nullopt);
}

} // namespace kestro

namespace kestro {

// For example, after calculating job 7 and choosing job 9, resultsOf_ is 7 and chosenCode_ is 9,
// so the check fails.
bool ProgramSession::resultsOfChosenJob() const
{
    return resultsReady_ && resultsOf_ && chosenCode_ && *resultsOf_ == *chosenCode_;
}

bool ProgramSession::resultsToShow()
{
    // A job loaded since the last calculation holds no results, and another job's
    // results under the chosen job's name would pass for its own.
    if (resultsOfChosenJob()) return true;
    dialogs_.messageBox("Calculate the job first", Buttons::OkOnly, {});
    return false;
}

void ProgramSession::showResults()
{
    if (!resultsToShow()) return;
    showResults(askResultRequest(job_, dialogs_, designRange_));
}

// This is checked again because callers may pass a request directly. The first load set is made
// active again afterwards, as the rest of the session expects.
void ProgramSession::showResults(const ResultRequest& request)
{
    if (!resultsToShow()) return;
    // The set asked for is listed as the active one; the first is active again after.
    if (request.loadSet && *request.loadSet < job_.loadSetCount()) job_.selectLoadSet(*request.loadSet);
    writeResults(job_, request, report_);
    job_.selectLoadSet(0);
}

// get() leaves the future invalid, so the check is reported once. Later calls return the stored
// exact_.
const ExactCheck& ProgramSession::exactCheck()
{
    if (pendingExact_.valid()) {
        exact_ = pendingExact_.get();
        finishExactCheck(report_, exact_);
    }
    return exact_;
}

// α_cr is computed at most once per run, and only for a calculated job whose exact analysis was
// solved.
const ExactCheck& ProgramSession::exactCheckWithCriticalLoad()
{
    exactCheck();
    // A run by stiffness found α_cr itself; of a distribution the check finds it from its exact analysis.
    if (calculated_ && !byStiffness(job_.Analysis) && exact_.exact.solved && !exact_.critical)
        exact_.critical = criticalLoadFactor(job_, exact_.exact);
    return exact_;
}

// The table appears only for a calculation whose check ran and whose results are still the chosen
// job's.
void ProgramSession::showExactCheck()
{
    exactCheckWithCriticalLoad();
    if (!calculated_ || !exact_.ran || !resultsOfChosenJob()) {
        report_.append("EXACT CHECK: calculate a job first");
        return;
    }
    report_.append("EXACT CHECK OF " + job_.Description);
    for (const auto& line : exactCheckTable(job_, exact_)) report_.append(line);
}

} // namespace kestro
