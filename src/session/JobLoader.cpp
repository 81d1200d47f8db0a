#include "session/JobLoader.h"

#include "analysis/MemberLoads.h"
#include "analysis/SectionProperties.h"
#include "dialogs/PromptedInput.h"
#include "dialogs/UserDialogs.h"
#include "generator/UnitGenerator.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "session/StoredJobTables.h"
#include "store/JobAnalysis.h"
#include "store/JobDatabase.h"
#include "store/SteelTableLoader.h"

#include <cmath>
#include <string>

namespace kestro {
namespace {

/// Every value of the loader comes through here: from the stored job when the
/// run reads one, otherwise from a question offering the current value.
class ValueReader {
public:
    ValueReader(RunContext& run, StoredJobValues& values) : run_(run), values_(values) {}

    /// current: the model's value, offered as the default answer of a question.
    template <class Value>
    std::optional<double> read(const char* prompt, Field field, const StoredRow& row, Value current)
    {
        if (run_.mode.FromDatabase) return values_.value(field, row);
        PromptOptions options;
        options.defaultAnswer = formatNumber(current);
        return parseNumber(promptValue(run_.dialogs, run_.job.CurrentMember, run_.job.CurrentPointLoad, prompt,
                                       options));
    }

    void intoInt(const StoredRow& row, Field field, Array1<std::int16_t>& target, long index)
    {
        if (const auto v = read(nameOf(field), field, row, target[index]))
            if (const auto whole = toInt16(*v)) target.set(index, *whole);
    }
    void intoFloat(const StoredRow& row, Field field, Array1<float>& target, long index, double scale = 1)
    {
        if (const auto v = read(nameOf(field), field, row, target[index]))
            if (const auto f = toFloat(*v * scale)) target.set(index, *f);
    }
    void intoInt(const StoredRow& row, Field field, Array2<std::int16_t>& target, long m, long p)
    {
        if (const auto v = read(nameOf(field), field, row, target(m, p)))
            if (const auto whole = toInt16(*v)) target.set(m, p, *whole);
    }
    void intoFloat(const StoredRow& row, Field field, Array2<float>& target, long m, long p, double scale = 1)
    {
        if (const auto v = read(nameOf(field), field, row, target(m, p)))
            if (const auto f = toFloat(*v * scale)) target.set(m, p, *f);
    }

    /// A count of the general data: whole, 0..32767; anything else is refused with a message.
    void count(const char* prompt, Field field, std::int16_t& target)
    {
        if (!run_.mode.FromDatabase) {
            askCount(prompt, target);
            return;
        }
        const auto v = read(prompt, field, StoredRow{}, target);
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

StoredRow memberRow(int m) { return StoredRow{m}; }
StoredRow pointLoadRow(int m, int p) { return StoredRow{m, p}; }
StoredRow jointRow(int j) { return StoredRow{0, 0, j}; }

void readMemberJointValues(ValueReader& read, FrameJob& job, int m, const StoredRow& criteria)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    read.intoFloat(criteria, Field::XJ1, job.X, j1);
    read.intoFloat(criteria, Field::YJ1, job.Y, j1);
    read.intoFloat(criteria, Field::XJ2, job.X, j2);
    read.intoFloat(criteria, Field::YJ2, job.Y, j2);
}

void readSectionValues(ValueReader& read, FrameJob& job, int m, const StoredRow& criteria)
{
    read.intoFloat(criteria, Field::HCDA, job.HCDA, m);
    read.intoFloat(criteria, Field::BRDA, job.BRDA, m);
    read.intoFloat(criteria, Field::TFWDA, job.TFWDA, m);
    read.intoFloat(criteria, Field::TFDDA, job.TFDDA, m);
    read.intoFloat(criteria, Field::BFWDA, job.BFWDA, m);
    read.intoFloat(criteria, Field::BFDDA, job.BFDDA, m);
}

void readJointRestraints(ValueReader& read, FrameJob& job)
{
    for (int j = 1; j <= job.NJ; ++j) {
        const StoredRow criteria = jointRow(j);
        read.intoFloat(criteria, Field::RH, job.RH, j);
        read.intoFloat(criteria, Field::RV, job.RV, j);
        read.intoFloat(criteria, Field::RR, job.RR, j);
        read.intoInt(criteria, Field::CANTFRE, job.CANTFRE, j);
    }
}

void firstReadingPass(ValueReader& read, FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        job.CurrentMember = m;
        const StoredRow criteria = memberRow(m);
        read.intoInt(criteria, Field::LJ, job.LJ, m);
        read.intoInt(criteria, Field::RJ, job.RJ, m);
        read.intoInt(criteria, Field::DLW, job.DLW, m);
        read.intoFloat(criteria, Field::W, job.W, m);
        read.intoFloat(criteria, Field::NP, job.NP, m);
        readSectionValues(read, job, m, criteria);
        read.intoInt(criteria, Field::OPTP, job.OPT, m);
        read.intoInt(criteria, Field::ITEP, job.ITE, m);
        readMemberJointValues(read, job, m, criteria);
        computeMemberGeometry(job, m);
        read.intoInt(criteria, Field::SCJ1, job.SC, job.LJ[m]);
        read.intoInt(criteria, Field::SCJ2, job.SC, job.RJ[m]);

        const int loads = pointLoadCount(job, m);
        for (int p = 1; p <= loads; ++p) {
            job.CurrentPointLoad = p;
            const StoredRow loadCriteria = pointLoadRow(m, p);
            read.intoInt(loadCriteria, Field::DLP, job.DLP, m, p);
            read.intoFloat(loadCriteria, Field::C50, job.C50, m, p, 1000);
            read.intoFloat(loadCriteria, Field::LX, job.LX, m, p);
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

void memberPass(ValueReader& read, RunContext& run)
{
    FrameJob& job = run.job;
    const bool fromStore = run.mode.FromDatabase;
    for (int m = 1; m <= job.NM; ++m) {
        job.CurrentMember = m;
        job.PlotType = 3;
        const StoredRow criteria = memberRow(m);
        if (fromStore) {
            read.intoFloat(criteria, Field::W, job.W, m);
            readSectionValues(read, job, m, criteria);
        }
        job.AMS.set(m, static_cast<float>(job.AMSDEG[m] / 180.0 * Pi));
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (job.JSEEN[j1] == 1) job.NB.set(m, j1, 1);
        if (job.JSEEN[j2] == 1) job.NB.set(m, j2, 1);
        if (fromStore) {
            readMemberJointValues(read, job, m, criteria);
            read.intoInt(criteria, Field::SCJ1, job.SC, j1);
        }
        listSupport(job, j1);
        if (fromStore) read.intoInt(criteria, Field::SCJ2, job.SC, j2);
        listSupport(job, j2);

        formMemberLoads(job, m);

        if (fromStore) read.intoFloat(criteria, Field::NP, job.NP, m);
        if (job.NP[m] != 0) {
            const int loads = pointLoadCount(job, m);
            for (int p = 1; p <= loads; ++p) {
                job.CurrentPointLoad = p;
                if (fromStore) {
                    const StoredRow loadCriteria = pointLoadRow(m, p);
                    read.intoInt(loadCriteria, Field::DLP, job.DLP, m, p);
                    read.intoFloat(loadCriteria, Field::C50, job.C50, m, p, 1000);
                    read.intoFloat(loadCriteria, Field::LX, job.LX, m, p);
                }
                formPointLoadTerms(job, m, p);
            }
            job.CurrentPointLoad = 0;
        }
        copyFixedEndMoments(job, m);
        job.JSEEN.set(j1, 1);
        job.JSEEN.set(j2, 1);
    }
    convertCantilevers(job);
    job.CurrentMember = 0;
}

void readPosition(FrameJob& job, StoredJobValues& values, int m, Field field, Array1<std::int16_t>& target)
{
    const auto number = values.memberOfJob(job.JobCode, m, field);
    if (!number) return;
    if (const auto whole = toInt16(*number)) target.set(m, *whole);
}

/// Steel chosen by the engineer: each member's catalogue position as stored.
void readStoredPositions(FrameJob& job, StoredJobValues& values, bool fromDatabase)
{
    if (job.designOption() != DesignOption::SteelChecked || !fromDatabase) return;
    for (int m = 1; m <= job.NM; ++m) {
        readPosition(job, values, m, Field::ITEP, job.ITE);
        readPosition(job, values, m, Field::OPTP, job.OPT);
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
        if (const auto v = read.read("concd", Field::Concd, StoredRow{}, job.CONCD))
            if (const auto whole = toInt16(*v)) job.CONCD = *whole;
        if (job.CONCD == 0) job.CONCD = 1;
    }
    // Jobs numbered 216 or less keep the design option of the previous run.
    ++mode.RunCount;
    // A job asked for afresh is calculated by moment distribution until the engineer chooses otherwise.
    job.Analysis = mode.FromDatabase ? storedAnalysis(run.store, code) : AnalysisKind::Method;

    // C. A fresh model
    job.reset(job.NM, job.NJ);
    if (job.CONCD == 0) job.CONCD = 1;

    // D. Preparation
    job.FirstReportMember = 1;
    job.LastReportMember = job.NM;
    run.dialogs.report().append("ANALYSIS RESULTS TO APPEAR BELOW ");
    loadSteelTable(job, run.store);
    job.LoadFactor = job.designOption() == DesignOption::Concrete ? 1.6f : 1.0f;

    // E. First reading pass
    if (mode.FromDatabase) firstReadingPass(read, job);

    // F. Member passes
    // The analysis's working values are fresh from the reset; only the flange mark is set here.
    for (int m = 1; m <= job.NM; ++m)
        if (job.designOption() == DesignOption::Concrete) job.tfp.set(m, 6);
    job.NSUPP = 0;
    memberPass(read, run);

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
    run.dialogs.setStatus("ANALYSIS IN PROGRESS..");
    return LoadOutcome::Analyse;
}

} // namespace kestro
