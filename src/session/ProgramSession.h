#pragma once
// What the main window does, without the window: the job list, the commands
// of its buttons and the runs they start. The Qt window mirrors this object.
#include "analysis/exact/ExactCheck.h"
#include "model/FrameJob.h"
#include "store/JobCheck.h"
#include "store/JobDatabase.h"
#include "session/RunMode.h"
#include "dialogs/UserDialogs.h"
#include "input/InputForms.h"
#include "drawing/DrawDiagram.h"
#include "drawing/DrawingSurface.h"
#include "report/ResultRequest.h"

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

/// The drop-down list of stored jobs and what the engineer typed or chose in it.
struct JobList {
    std::vector<JobListEntry> entries;
    std::string text;  ///< the list's text: an entry's label, or what was typed
    int selected = -1; ///< the chosen entry; -1 when none

    /// What the list shows of a job: "217 — Portal frame". The code tells apart
    /// jobs of one name and is the one the engineer quotes.
    static std::string label(const JobListEntry& entry);
    /// The job's name as reports and questions give it: the chosen entry's
    /// name, or the text typed when no entry is chosen.
    std::string chosenName() const;
};

class ProgramSession {
public:
    ProgramSession(JobDatabase& store, UserDialogs& dialogs);

    /// Opens the store, runs the start-up run and fills the job list. A store
    /// that cannot be opened is reported; the window still opens.
    std::optional<DbError> startUp(const std::string& storePath, OpenMode openMode = OpenMode::CreateOrUpdate);

    /// Reads the job list again; the job of code `keep` (one just saved) stays chosen.
    void setJob(std::optional<std::int32_t> keep = std::nullopt);
    /// Reads the job list again as the store now holds it, keeping the chosen
    /// job (while it is still there) or the name typed.
    void followStore();
    /// The job-list click.
    void chooseJob(int index);
    /// Text typed into the job list; a name or label equal to an entry's selects it.
    void typeJobName(const std::string& text);

    void calculateSelected();
    /// What Calculate does once the job is found: a calculation run of this job.
    void calculateJob(std::int32_t code, const std::string& name);
    void deleteSelectedJob();
    void viewInput();
    void modifyInput();
    void newJobInput();
    /// new repeated unit structure: the generator's questions, the frame saved
    /// as a new job, the job list afresh.
    void newRepeatedUnit();
    /// RESULT: the last calculation's results into the report, as the engineer asks them.
    void showResults();
    /// The same, as the request gives them, without questions.
    void showResults(const ResultRequest& request);
    /// EXACT CHECK: the last calculation beside its exact analysis, as a table in the report.
    void showExactCheck();

    /// Draw Structure: the selected job calculated (or the model in memory),
    /// the drawing questions, the drawing.
    void drawStructure();
    /// UNIT SAMPLE: the three repeated-unit types on the drawing window.
    void showUnitSamples();
    /// A drawing of the model in memory and the last calculation's results.
    void draw(const DrawingRequest& request);
    /// Where an input form's Draw button is.
    enum class DrawingForm {
        StoredJob,      ///< joints form, steel member forms: needs the saved job, asks the plot type
        ConcreteMember, ///< as StoredJob, always plot type 2
        PointLoads,     ///< draws the model in memory, no calculation
    };
    /// An input form's Draw button: the questions, the calculation where the form needs one, the drawing.
    void drawFromInputForm(DrawingForm form);
    /// The drawing window's picture and what the drawings keep between drawings.
    DrawingSurface& drawing() { return drawing_; }
    DrawingState& drawingState() { return drawingState_; }
    /// The chosen job's analysis; none while no job is chosen.
    std::optional<AnalysisKind> chosenAnalysis() const;
    /// Stores the chosen job's analysis at once, as "Job Analysis" holds it: no
    /// copy of the job is made; results of the other analysis are dropped.
    void chooseAnalysis(AnalysisKind kind);

    /// Starts a run: the loader, then the analysis when the loader hands over.
    void startRun(int code);

    FrameJob& job() { return job_; }
    RunMode& mode() { return mode_; }
    JobList& jobList() { return list_; }
    JobDatabase& store() { return store_; }
    UserDialogs& dialogs() { return dialogs_; }
    /// The report text the main window shows; the session owns it.
    ReportText& report() { return report_; }
    /// The name of the job the report belongs to, for the heading of its printed pages.
    const std::string& reportJobName() const { return reportJob_; }
    /// Whether the model holds the results of the job now chosen, calculated and not loaded again since.
    bool resultsOfChosenJob() const;

    /// Calculate even a job that fails its checks (kestro-cli --force).
    bool forceCalculation = false;
    /// The analysis of the calculation runs instead of the job's own choice
    /// (kestro-cli --analysis); set in the model after loading, never stored.
    std::optional<AnalysisKind> analysisOverride;
    /// The checks of the job last calculated.
    const JobCheck& lastCheck() const { return lastCheck_; }
    /// Whether the last run was a calculation that ran to its end.
    bool calculated() const { return calculated_; }
    /// The exact check of the last calculation; with deferExactCheck it is waited for here.
    const ExactCheck& exactCheck();
    /// The same, with the elastic critical load factor of a job calculated by moment distribution
    /// sought from the check's exact analysis (a run by stiffness holds its own in its results).
    const ExactCheck& exactCheckWithCriticalLoad();
    /// Run the exact check beside the caller after the calculation, instead of at its end
    /// (kestro-cli calc: the results are written meanwhile). Until exactCheck() is asked,
    /// the caller may only read the model, and the report lacks the check's lines.
    bool deferExactCheck = false;

    /// Windows the commands hand over to; empty until those windows exist.
    std::function<void()> showTabularView;
    std::function<void()> showGeneralDataForm;

    /// The input forms over the model; their windows mirror them.
    InputForms& inputForms() { return forms_; }
    /// SAVE of an input form: as new or over the stored job, then the job list afresh.
    void saveFromForm(bool asNew);

private:
    /// Whether RESULT may answer; says "Calculate the job first" when not.
    bool resultsToShow();
    /// Calculate on the job named in the list; false when no run was started.
    bool calculateListedJob();

    /// The chosen entry, or the job named by the typed text: sets the current job's name and code.
    void findCurrentJob();
    /// MODIFY INPUT and NEWJOB INPUT end here: the general-data form, not waited for.
    void openGeneralDataForm();
    /// The checks of a stored job before it is calculated; false when it must not be.
    bool checkJob(int code);
    /// A store error met while reading: shown, and the run ends.
    bool reportStoreError();

    JobDatabase& store_;
    UserDialogs& dialogs_;
    ReportText report_;
    FrameJob job_;
    RunMode mode_;
    JobList list_;
    InputForms forms_{job_, dialogs_};
    DrawingSurface drawing_;
    DrawingState drawingState_;
    MemberSpan designRange_; ///< RESULT's design range, kept from one RESULT to the next
    JobCheck lastCheck_;
    bool calculated_ = false;
    bool resultsReady_ = false; ///< the model holds the results of its last run
    std::optional<std::int32_t> resultsOf_;  ///< the job whose results the model holds
    std::optional<std::int32_t> chosenCode_; ///< the job the engineer has chosen (or calculated by code)
    std::string reportJob_;                  ///< the job the report belongs to
    ExactCheck exact_;
    /// Last, so that it is waited for before the model it reads goes.
    std::future<ExactCheck> pendingExact_;
};

} // namespace kestro
