#include "session/JobLoader.h"

#include "analysis/LoadArrangements.h"
#include "analysis/MemberLoads.h"
#include "analysis/SectionProperties.h"
#include "dialogs/PromptedInput.h"
#include "dialogs/UserDialogs.h"
#include "generator/UnitGenerator.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "store/JobAnalysis.h"
#include "store/JobDatabase.h"
#include "store/JobLoadingTables.h"
#include "store/SteelTableLoader.h"
#include "store/StoredJobTables.h"

#include <cmath>
#include <string>

namespace kestro {
namespace {

/// Members read between two reports of the loader's progress.
constexpr int ProgressEvery = 2000;

/// Every value of the loader comes through here: from the stored job when the
/// run reads one, otherwise from a question offering the current value.
class ValueReader {
public:
    ValueReader(RunContext& run, StoredJobValues& values) : run_(run), values_(values) {}

    /// current: the model's value, offered as the default answer of a question.
    std::optional<double> read(const char* prompt, Field field, const FieldAt& row, const std::string& current)
    {
        if (run_.mode.FromDatabase) return values_.value(field, row);
        PromptOptions options;
        options.defaultAnswer = current;
        return parseNumber(promptValue(run_.dialogs, run_.job.CurrentMember, run_.job.CurrentPointLoad, prompt,
                                       options));
    }

    /// A field of the row into the model, at the index the row gives it; a value
    /// the model cannot hold leaves it as it was.
    void into(const FieldAt& row, Field field)
    {
        const JobField& f = jobField(field);
        if (const auto v = read(f.question, field, row, modelText(run_.job, f, row)))
            setFromStored(run_.job, f, row, *v);
    }

    /// A count of the general data: whole, 0..32767; anything else is refused with a message.
    void count(const char* prompt, Field field, std::int16_t& target)
    {
        if (!run_.mode.FromDatabase) {
            askCount(prompt, target);
            return;
        }
        const auto v = read(prompt, field, FieldAt{}, formatNumber(target));
        if (!v) return;
        const auto whole = toInt16(*v);
        if (!whole || *whole < 0) {
            run_.dialogs.messageBox(std::string(prompt) + " " + formatNumber(*v) +
                                        " is not a count from 0 to " + std::to_string(MaxCount) +
                                        "; the number stays " + formatNumber(target) + ".",
                                    Buttons::OkOnly, {});
            return;
        }
        target = *whole;
    }

private:
    /// A count typed for a new job: asked again until it is one ("x" was taken as no answer
    /// and the count kept without a word).
    void askCount(const char* prompt, std::int16_t& target)
    {
        PromptOptions options;
        options.defaultAnswer = formatNumber(target);
        for (;;) {
            const std::string answer =
                promptValue(run_.dialogs, run_.job.CurrentMember, run_.job.CurrentPointLoad, prompt, options);
            // An empty answer keeps the number offered.
            if (answer.find_first_not_of(" \t") == std::string::npos) return;
            const auto v = parseNumber(answer);
            const auto whole = v ? toInt16(*v) : std::nullopt;
            if (whole && *whole >= 0 && static_cast<double>(*whole) == *v) {
                target = *whole;
                return;
            }
            run_.dialogs.messageBox(std::string(prompt) + " \"" + answer + "\" is not a whole number from 0 to " +
                                        std::to_string(MaxCount) + "; type it again.",
                                    Buttons::OkOnly, {});
        }
    }

    RunContext& run_;
    StoredJobValues& values_;
};

FieldAt memberRow(int m) { return FieldAt{m}; }
FieldAt pointLoadRow(int m, int p) { return FieldAt{m, p}; }
FieldAt jointRow(int j) { return FieldAt{0, 0, j}; }

void readMemberJointValues(ValueReader& read, const FieldAt& criteria)
{
    read.into(criteria, Field::XJ1);
    read.into(criteria, Field::YJ1);
    read.into(criteria, Field::XJ2);
    read.into(criteria, Field::YJ2);
}

void readSectionValues(ValueReader& read, const FieldAt& criteria)
{
    read.into(criteria, Field::HCDA);
    read.into(criteria, Field::BRDA);
    read.into(criteria, Field::TFWDA);
    read.into(criteria, Field::TFDDA);
    read.into(criteria, Field::BFWDA);
    read.into(criteria, Field::BFDDA);
}

void readJointRestraints(ValueReader& read, FrameJob& job)
{
    for (int j = 1; j <= job.NJ; ++j) {
        const FieldAt criteria = jointRow(j);
        read.into(criteria, Field::RH);
        read.into(criteria, Field::RV);
        read.into(criteria, Field::RR);
        read.into(criteria, Field::CANTFRE);
    }
}

void firstReadingPass(ValueReader& read, FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        job.CurrentMember = m;
        const FieldAt criteria = memberRow(m);
        read.into(criteria, Field::LJ);
        read.into(criteria, Field::RJ);
        read.into(criteria, Field::DLW);
        read.into(criteria, Field::W);
        read.into(criteria, Field::NP);
        readSectionValues(read, criteria);
        read.into(criteria, Field::OPTP);
        read.into(criteria, Field::ITEP);
        readMemberJointValues(read, criteria);
        computeMemberGeometry(job, m);
        read.into(criteria, Field::SCJ1);
        read.into(criteria, Field::SCJ2);

        const int loads = pointLoadCount(job, m);
        for (int p = 1; p <= loads; ++p) {
            job.CurrentPointLoad = p;
            const FieldAt loadCriteria = pointLoadRow(m, p);
            read.into(loadCriteria, Field::DLP);
            read.into(loadCriteria, Field::C50);
            read.into(loadCriteria, Field::LX);
        }
    }
    readJointRestraints(read, job);
}

/// A support joint not yet reached by a member joins the support list.
void listSupport(FrameJob& job, int j)
{
    if (job.SC[j] != 1 || !job.JSEEN.has(j) || job.JSEEN[j] != 0) return;
    const long k = job.NSUPP + 1L;
    if (!job.SUPX.has(k)) return;
    job.NSUPP = static_cast<std::int16_t>(k);
    job.SUPX.set(k, job.X[j]);
    job.SUPY.set(k, job.Y[j]);
}

/// The member pass reads each member's values once more, as it meets them:
/// the support list takes a joint's coordinates from the member that reaches
/// it first.
void memberPass(ValueReader& read, RunContext& run)
{
    FrameJob& job = run.job;
    const bool fromStore = run.mode.FromDatabase;
    for (int m = 1; m <= job.NM; ++m) {
        job.CurrentMember = m;
        if (m % ProgressEvery == 0)
            run.dialogs.progress("Reading member " + std::to_string(m) + " of " + std::to_string(job.NM));
        if (m % ProgressEvery == 0)
            run.dialogs.progress("Reading member " + std::to_string(m) + " of " + std::to_string(job.NM));
        const FieldAt criteria = memberRow(m);
        if (fromStore) {
            read.into(criteria, Field::W);
            readSectionValues(read, criteria);
        }
        job.AMS.set(m, static_cast<float>(job.AMSDEG[m] / 180.0 * Pi));
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (job.JSEEN[j1] == 1) job.NB.set(m, j1, 1);
        if (job.JSEEN[j2] == 1) job.NB.set(m, j2, 1);
        if (fromStore) {
            readMemberJointValues(read, criteria);
            read.into(criteria, Field::SCJ1);
        }
        listSupport(job, j1);
        if (fromStore) read.into(criteria, Field::SCJ2);
        listSupport(job, j2);

        connectMember(job, m);

        if (fromStore) read.into(criteria, Field::NP);
        if (job.NP[m] != 0) {
            const int loads = pointLoadCount(job, m);
            for (int p = 1; p <= loads; ++p) {
                job.CurrentPointLoad = p;
                if (fromStore) {
                    const FieldAt loadCriteria = pointLoadRow(m, p);
                    read.into(loadCriteria, Field::DLP);
                    read.into(loadCriteria, Field::C50);
                    read.into(loadCriteria, Field::LX);
                }
            }
            job.CurrentPointLoad = 0;
        }
        job.JSEEN.set(j1, 1);
        job.JSEEN.set(j2, 1);
    }
    markCantilevers(job);
    job.CurrentMember = 0;
}

/// Flange marks, member slopes, the support list, connectivity and cantilevers.
void prepareFrame(ValueReader& read, RunContext& run)
{
    FrameJob& job = run.job;
    // The analysis's working values are fresh from the reset; only the flange mark is set here.
    for (int m = 1; m <= job.NM; ++m)
        if (job.designOption() == DesignOption::Concrete) job.tfp.set(m, 6);
    job.NSUPP = 0;
    memberPass(read, run);
}

void readPosition(FrameJob& job, StoredJobValues& values, int m, Field field)
{
    if (const auto number = values.memberOfJob(job.JobCode, m, field))
        setFromStored(job, jobField(field), FieldAt{m}, *number);
}

/// Steel chosen by the engineer: each member's catalogue position as stored.
void readStoredPositions(FrameJob& job, StoredJobValues& values, bool fromDatabase)
{
    if (job.designOption() != DesignOption::SteelChecked || !fromDatabase) return;
    for (int m = 1; m <= job.NM; ++m) {
        readPosition(job, values, m, Field::ITEP);
        readPosition(job, values, m, Field::OPTP);
    }
}

void assignStoredSections(RunContext& run, StoredJobValues& values)
{
    readStoredPositions(run.job, values, run.mode.FromDatabase);
    assignInitialSections(run.job, run.mode.FromDatabase);
}

} // namespace

LoadOutcome loadJob(RunContext& run, int code)
{
    StoredJobTables tables(run.store, code);
    return loadJob(run, code, tables);
}

LoadOutcome loadJob(RunContext& run, int code, StoredJobValues& values)
{
    FrameJob& job = run.job;
    RunMode& mode = run.mode;
    ValueReader read(run, values);

    // A. Entry
    if (mode.FromDatabase) run.dialogs.setStatus("ACCESSING DATA...");
    if (mode.RunCount == 0) {
        mode.RunCount = 1;
        return LoadOutcome::RunEnds;
    }
    mode.InputViewReady = false;
    run.store.reopen();

    // B. General data
    if (mode.UnitGeneration) {
        // The generator asks its own sizes, builds the frame and stores it as a new job.
        ++mode.RunCount;
        const auto parameters = askUnitParameters(run.dialogs);
        std::int32_t saved = 0;
        generateUnits(run.store, job, run.dialogs, parameters, saved);
        return LoadOutcome::RunEnds;
    }
    read.count("Input Number of members:", Field::NM, job.NM);
    read.count("Input Number of joints:", Field::NJ, job.NJ);
    read.count("Input Number of environment Supports(column foundations):", Field::SN, job.SN);
    if (!mode.FromDatabase) job.CONCD = 1;
    if (code > LastOldJobCode && mode.FromDatabase) {
        if (const auto v = read.read("concd", Field::Concd, FieldAt{}, formatNumber(job.CONCD)))
            if (const auto whole = toInt16(*v)) job.CONCD = *whole;
        if (job.CONCD == 0) job.CONCD = 1;
    }
    // Jobs numbered 216 or less keep the design option of the previous run.
    ++mode.RunCount;
    // A job asked for afresh is calculated by moment distribution until the engineer chooses otherwise.
    job.Analysis = mode.FromDatabase ? storedAnalysis(run.store, code) : AnalysisKind::Method;
    // So is its loading: one set of loads until the engineer gives it cases.
    job.Loading = mode.FromDatabase ? storedLoading(run.store, code) : JobLoading{};

    // C. A fresh model
    job.reset(job.NM, job.NJ);
    if (job.CONCD == 0) job.CONCD = 1;

    // D. Preparation
    // Editing and viewing analyse nothing.
    if (!mode.EditInput && !mode.ViewInput) run.dialogs.report().append("ANALYSIS RESULTS TO APPEAR BELOW ");
    loadSteelTable(job, run.store);
    job.LoadFactor = job.designOption() == DesignOption::Concrete ? 1.6f : 1.0f;

    // E. Reading the stored job
    if (mode.FromDatabase) firstReadingPass(read, job);

    // F. Preparing the frame
    prepareFrame(read, run);

    // G. Ending the stage
    if (mode.ViewInput) {
        if (mode.FromDatabase) firstReadingPass(read, job);
        if (run.showTabularView) run.showTabularView();
        mode.ViewInput = false;
        run.dialogs.setStatus("");
        loadSteelTable(job, run.store);
        return LoadOutcome::RunEnds;
    }
    if (mode.EditInput) {
        if (mode.FromDatabase) firstReadingPass(read, job);
        loadSteelTable(job, run.store);
        assignStoredSections(run, values);
        return LoadOutcome::RunEnds;
    }
    if (mode.FromDatabase) readJointRestraints(read, job);
    mode.InputViewReady = true;
    mode.SaveAsNew = !mode.FromDatabase;
    if (mode.FromDatabase) assignStoredSections(run, values);
    // H. The sets of loads and the load terms of each
    job.useLoadSets(loadSetsOf(job));
    for (std::size_t i = 0; i < job.loadSetCount(); ++i) {
        job.selectLoadSet(i);
        formLoadTerms(job);
    }
    job.selectLoadSet(0);
    run.dialogs.setStatus("ANALYSIS IN PROGRESS..");
    return LoadOutcome::Analyse;
}

} // namespace kestro
