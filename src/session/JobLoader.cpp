#include "session/JobLoader.h"

#include "analysis/MemberLoads.h"
#include "analysis/SectionProperties.h"
#include "dialogs/PromptedInput.h"
#include "dialogs/UserDialogs.h"
#include "generator/UnitGenerator.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "store/JobDatabase.h"
#include "store/SteelTableLoader.h"

#include <array>
#include <cmath>
#include <unordered_map>
#include <string>

namespace kestro {
namespace {

/// The row a loader value comes from: the job's row, member m's row, point
/// load (m, p)'s row or joint j's row — what the store's criteria "[JOB CODE]=",
/// "[M]=m AND [JOB CODE]=", "[M]=m AND [P]=p AND [JOB CODE]=" and
/// "[JOB CODE]= AND [j]=" select: the first such row in table order.
struct Where {
    Table table;
    int m = 0, p = 0, j = 0;
    static Where job() { return {Table::Jobs}; }
    static Where member(int m) { return {Table::Members, m}; }
    static Where pointLoad(int m, int p) { return {Table::PointLoads, m, p}; }
    static Where joint(int j) { return {Table::Joints, 0, 0, j}; }
};

/// Every value of the loader comes through here: from the store when the run
/// reads a stored job (each table of the job read once), otherwise from a
/// question offering the current value.
class ValueReader {
public:
    ValueReader(RunContext& run, int code) : run_(run), code_(code) {}

    /// current: the model's value, offered as the default answer of a question.
    template <class Value>
    std::optional<double> read(const char* prompt, const Where& where, const char* field, Value current)
    {
        if (run_.mode.FromDatabase) return stored(where, field);
        PromptOptions options;
        options.defaultAnswer = formatNumber(current);
        return parseNumber(promptValue(run_.dialogs, run_.job.CurrentMember, run_.job.CurrentPointLoad, prompt,
                                       options));
    }

    void intoInt(const Where& where, const char* field, Array1<std::int16_t>& target, long index)
    {
        if (const auto v = read(field, where, field, target[index]))
            if (const auto whole = toInt16(*v)) target.set(index, *whole);
    }
    void intoFloat(const Where& where, const char* field, Array1<float>& target, long index, double scale = 1)
    {
        if (const auto v = read(field, where, field, target[index]))
            if (const auto f = toFloat(*v * scale)) target.set(index, *f);
    }
    void intoInt(const Where& where, const char* field, Array2<std::int16_t>& target, long m, long p)
    {
        if (const auto v = read(field, where, field, target(m, p)))
            if (const auto whole = toInt16(*v)) target.set(m, p, *whole);
    }
    void intoFloat(const Where& where, const char* field, Array2<float>& target, long m, long p, double scale = 1)
    {
        if (const auto v = read(field, where, field, target(m, p)))
            if (const auto f = toFloat(*v * scale)) target.set(m, p, *f);
    }

    /// A count of the general data: whole, 0..32767; anything else is refused with a message.
    void count(const char* prompt, const char* field, std::int16_t& target)
    {
        const auto v = read(prompt, Where::job(), field, target);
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
    struct TableView {
        JobTableRows* rows = nullptr;
        bool opened = false;
        std::vector<std::string> keys;
        RowKey lastKey;
        const JobTableRows::Row* lastRow = nullptr;
        bool haveLast = false;
        std::unordered_map<const char*, std::optional<std::size_t>> columns;
    };

    std::optional<double> stored(const Where& where, const char* field)
    {
        TableView& view = views_[static_cast<std::size_t>(where.table)];
        if (!view.opened) {
            view.opened = true;
            view.rows = run_.store.jobRows(where.table, code_);
            const char* keyNames[][2] = {{nullptr, nullptr}, {"M", nullptr}, {"M", "P"}, {"J", nullptr}};
            for (const char* name : keyNames[static_cast<std::size_t>(where.table)]) {
                if (!name) continue;
                view.keys.push_back(run_.store.columnName(where.table, name));
                if (view.keys.back().empty()) view.rows = nullptr;
            }
        }
        if (!view.rows) return std::nullopt;

        RowKey key;
        key.v[0] = where.table == Table::Joints ? where.j : where.m;
        key.v[1] = where.p;
        if (!view.haveLast || !(view.lastKey == key)) {
            try {
                view.lastRow = view.rows->find(view.keys, key);
            } catch (const std::exception&) {
                view.lastRow = nullptr;
            }
            view.lastKey = key;
            view.haveLast = true;
        }
        if (!view.lastRow) return std::nullopt;

        auto column = view.columns.find(field);
        if (column == view.columns.end())
            column = view.columns.emplace(field, view.rows->columnIndex(run_.store.columnName(where.table, field))).first;
        if (!column->second) return std::nullopt;
        return numberOf((*view.lastRow)[*column->second]);
    }

    RunContext& run_;
    int code_;
    std::array<TableView, 4> views_;
};


void readMemberJointValues(ValueReader& read, FrameJob& job, int m, const Where& criteria)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    read.intoFloat(criteria, "X(J1) ", job.X, j1);
    read.intoFloat(criteria, "Y(J1) ", job.Y, j1);
    read.intoFloat(criteria, "X(J2) ", job.X, j2);
    read.intoFloat(criteria, "Y(J2) ", job.Y, j2);
}

void readSectionValues(ValueReader& read, FrameJob& job, int m, const Where& criteria)
{
    read.intoFloat(criteria, "HCDA", job.HCDA, m);
    read.intoFloat(criteria, "BRDA", job.BRDA, m);
    read.intoFloat(criteria, "TFWDA", job.TFWDA, m);
    read.intoFloat(criteria, "TFDDA", job.TFDDA, m);
    read.intoFloat(criteria, "BFWDA", job.BFWDA, m);
    read.intoFloat(criteria, "BFDDA", job.BFDDA, m);
}

void readJointRestraints(ValueReader& read, FrameJob& job)
{
    for (int j = 1; j <= job.NJ; ++j) {
        const Where criteria = Where::joint(j);
        read.intoFloat(criteria, "RH(J)", job.RH, j);
        read.intoFloat(criteria, "RV(J)", job.RV, j);
        read.intoFloat(criteria, "RR(J)", job.RR, j);
        read.intoInt(criteria, "CANTFRE(J)", job.CANTFRE, j);
    }
}

void firstReadingPass(ValueReader& read, FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        job.CurrentMember = m;
        const Where criteria = Where::member(m);
        read.intoInt(criteria, "LJ(M)", job.LJ, m);
        read.intoInt(criteria, "RJ(M)", job.RJ, m);
        read.intoInt(criteria, "DLW(M)", job.DLW, m);
        read.intoFloat(criteria, "W(M)", job.W, m);
        read.intoFloat(criteria, "NP(M)", job.NP, m);
        readSectionValues(read, job, m, criteria);
        read.intoInt(criteria, "OPTP(M)", job.OPT, m);
        read.intoInt(criteria, "ITEP(M)", job.ITE, m);
        readMemberJointValues(read, job, m, criteria);
        computeMemberGeometry(job, m);
        read.intoInt(criteria, "SC(J1)", job.SC, job.LJ[m]);
        read.intoInt(criteria, "SC(J2)", job.SC, job.RJ[m]);

        const int loads = pointLoadCount(job, m);
        for (int p = 1; p <= loads; ++p) {
            job.CurrentPointLoad = p;
            const Where loadCriteria = Where::pointLoad(m, p);
            read.intoInt(loadCriteria, "DLP(M)", job.DLP, m, p);
            read.intoFloat(loadCriteria, "C50", job.C50, m, p, 1000);
            read.intoFloat(loadCriteria, "LX(M,P)", job.LX, m, p);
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
        const Where criteria = Where::member(m);
        if (fromStore) {
            read.intoFloat(criteria, "W(M)", job.W, m);
            readSectionValues(read, job, m, criteria);
        }
        job.AMS.set(m, static_cast<float>(job.AMSDEG[m] / 180.0 * Pi));
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        if (job.JSEEN[j1] == 1) job.NB.set(m, j1, 1);
        if (job.JSEEN[j2] == 1) job.NB.set(m, j2, 1);
        if (fromStore) {
            readMemberJointValues(read, job, m, criteria);
            read.intoInt(criteria, "SC(J1)", job.SC, j1);
        }
        listSupport(job, j1);
        if (fromStore) read.intoInt(criteria, "SC(J2)", job.SC, j2);
        listSupport(job, j2);

        formMemberLoads(job, m);

        if (fromStore) read.intoFloat(criteria, "NP(M)", job.NP, m);
        if (job.NP[m] != 0) {
            const int loads = pointLoadCount(job, m);
            for (int p = 1; p <= loads; ++p) {
                job.CurrentPointLoad = p;
                if (fromStore) {
                    const Where loadCriteria = Where::pointLoad(m, p);
                    read.intoInt(loadCriteria, "DLP(M)", job.DLP, m, p);
                    read.intoFloat(loadCriteria, "C50", job.C50, m, p, 1000);
                    read.intoFloat(loadCriteria, "LX(M,P)", job.LX, m, p);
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

void readPosition(FrameJob& job, JobDatabase& store, int m, const char* field, Array1<std::int16_t>& target)
{
    const auto value = store.fieldLookup(Table::Members, field,
                                         "[M]=" + std::to_string(m) + "AND [JOB CODE]=" + std::to_string(job.JobCode));
    if (!value) return;
    const auto number = numberOf(*value);
    if (!number) return;
    if (const auto whole = toInt16(*number)) target.set(m, *whole);
}

/// Steel chosen by the engineer: each member's catalogue position as stored.
void readStoredPositions(FrameJob& job, JobDatabase& store, bool fromDatabase)
{
    if (job.CONCD != 3 || !fromDatabase) return;
    for (int m = 1; m <= job.NM; ++m) {
        readPosition(job, store, m, "ITEP(M)", job.ITE);
        readPosition(job, store, m, "OPTP(M)", job.OPT);
    }
}

void assignStoredSections(RunContext& run)
{
    readStoredPositions(run.job, run.store, run.mode.FromDatabase);
    assignInitialSections(run.job, run.mode.FromDatabase);
}

} // namespace

LoadOutcome loadJob(RunContext& run, int code)
{
    FrameJob& job = run.job;
    RunMode& mode = run.mode;
    ValueReader read(run, code);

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
    read.count("Input Number of members:", "NM", job.NM);
    read.count("Input Number of joints:", "NJ", job.NJ);
    read.count("Input Number of environment Supports(column foundations):", "SN", job.SN);
    if (!mode.FromDatabase) job.CONCD = 1;
    if (code > LastOldJobCode && mode.FromDatabase) {
        if (const auto v = read.read("concd", Where::job(), "concd", job.CONCD))
            if (const auto whole = toInt16(*v)) job.CONCD = *whole;
        if (job.CONCD == 0) job.CONCD = 1;
    }
    // Jobs numbered 216 or less keep the design option of the previous run.
    ++mode.RunCount;

    // C. A fresh model
    job.reset(job.NM, job.NJ);
    if (job.CONCD == 0) job.CONCD = 1;

    // D. Preparation
    job.FirstReportMember = 1;
    job.LastReportMember = job.NM;
    run.dialogs.report().append("ANALYSIS RESULTS TO APPEAR BELOW ");
    loadSteelTable(job, run.store);
    job.LoadFactor = job.CONCD == 1 ? 1.6f : 1.0f;

    // E. First reading pass
    if (mode.FromDatabase) firstReadingPass(read, job);

    // F. Member passes
    // The analysis's working values are fresh from the reset; only the flange mark is set here.
    for (int m = 1; m <= job.NM; ++m)
        if (job.CONCD == 1) job.tfp.set(m, 6);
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
        assignStoredSections(run);
        return LoadOutcome::RunEnds;
    }
    if (mode.FromDatabase) readJointRestraints(read, job);
    mode.InputViewReady = true;
    mode.SaveAsNew = !mode.FromDatabase;
    if (mode.FromDatabase) assignStoredSections(run);
    run.dialogs.setStatus("ANALYSIS IN PROGRESS..");
    return LoadOutcome::Analyse;
}

} // namespace kestro
