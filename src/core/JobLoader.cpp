/*
 * Fills the job model for a run, either from the job store or by prompts, through ValueReader,
 * which looks each value up or asks for it with the current value offered. loadJob reads the
 * counts, re-creates the arrays from them, and loads the steel table. For stored jobs it then
 * takes a first pass over members, point loads and joint restraints. A member pass follows, which
 * forms loads, end marks and the support list. How the run ends depends on the mode: viewing and
 * editing end it after re-reading, and otherwise it goes on to analysis.
 */
#include "core/JobLoader.h"

#include "analysis/MemberLoads.h"
#include "analysis/SectionProperties.h"
#include "core/FrameJob.h"
#include "core/JobDatabase.h"
#include "core/NumberText.h"
#include "core/UserDialogs.h"
#include "design/steel/SteelSectionTable.h"
#include "input/PromptedInput.h"

#include <cmath>
#include <string>

namespace kestro {
namespace {

/// Every value of the loader comes through here: from the store when the run
/// reads a stored job, otherwise from a question offering the current value.
class ValueReader {
public:
    explicit ValueReader(RunContext& run) : run_(run) {}

    // In store mode the prompt is not used, and a field that is not found gives no value. In
    // prompt mode the answer is parsed as a number. In both cases an empty result leaves the
    // caller's target as it was.
    std::optional<double> read(const char* prompt, Table table, const char* field, const std::string& current,
                               const std::string& criteria)
    {
        if (run_.mode.FromDatabase) {
            const auto value = run_.store.fieldLookup(table, field, criteria);
            return value ? numberOf(*value) : std::nullopt;
        }
        PromptOptions options;
        options.defaultAnswer = current;
        return parseNumber(promptValue(run_.dialogs, run_.job.CurrentMember, run_.job.CurrentPointLoad, prompt,
                                       options));
    }

    void intoInt(Table table, const char* field, Array1<std::int16_t>& target, long index, const std::string& criteria)
    {
        // The field name doubles as the prompt text, and a number that toInt16 refuses leaves the
        // element unchanged.
        if (const auto v = read(field, table, field, formatNumber(target[index]), criteria))
            if (const auto whole = toInt16(*v)) target.set(index, *whole);
    }
    void intoFloat(Table table, const char* field, Array1<float>& target, long index, const std::string& criteria,
                   double scale = 1)
    {
        // The scale is applied before the float conversion; point-load distances pass 1000, so 2.5
        // m is stored as 2500 mm.
        if (const auto v = read(field, table, field, formatNumber(target[index]), criteria))
            if (const auto f = toFloat(*v * scale)) target.set(index, *f);
    }
    void intoInt(Table table, const char* field, Array2<std::int16_t>& target, long m, long p,
                 const std::string& criteria)
    {
        if (const auto v = read(field, table, field, formatNumber(target(m, p)), criteria))
            if (const auto whole = toInt16(*v)) target.set(m, p, *whole);
    }
    void intoFloat(Table table, const char* field, Array2<float>& target, long m, long p, const std::string& criteria,
                   double scale = 1)
    {
        if (const auto v = read(field, table, field, formatNumber(target(m, p)), criteria))
            if (const auto f = toFloat(*v * scale)) target.set(m, p, *f);
    }

    /// A count of the general data: whole, 0..32767; anything else is refused with a message.
    void count(const char* prompt, const char* field, std::int16_t& target, const std::string& criteria)
    {
        // Unlike the array readers, a refused count is reported: -3 fails the sign test, and a
        // value toInt16 refuses fails the first test; both keep the old count.
        const auto v = read(prompt, Table::Jobs, field, formatNumber(target), criteria);
        if (!v) return;
        const auto whole = toInt16(*v);
        if (!whole || *whole < 0) {
            run_.dialogs.messageBox(std::string(prompt) + " " + formatNumber(*v) +
                                        " is not a count from 0 to " + std::to_string(MaxCount) +
                                        "; the number stays " + formatNumber(target) + ".",
                                    OkOnly, {});
            return;
        }
        target = *whole;
    }

private:
    RunContext& run_;
};

/// Point loads are held for P = 1..10; a count above that reads only those.
int pointLoadCount(float np)
{
    // With the default rounding mode, 2.5 rounds to 2 and 3.5 to 4. Zero, negative and NaN counts
    // give 0, and 12 is cut to 10.
    const double rounded = std::nearbyint(static_cast<double>(np));
    if (!(rounded > 0)) return 0;
    return rounded > MaxPointLoads ? MaxPointLoads : static_cast<int>(rounded);
}

std::string memberCriteria(const char* memberField, int m, int code)
{
    return "[" + std::string(memberField) + "]=" + std::to_string(m) + "AND [JOB CODE]=" + std::to_string(code);
}

void readMemberJointValues(ValueReader& read, FrameJob& job, int m, const std::string& criteria)
{
    // Coordinates are read through the member's joint numbers, so a joint shared by several
    // members is read again for each, and the last reading stays.
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    read.intoFloat(Table::Members, "X(J1) ", job.X, j1, criteria);
    read.intoFloat(Table::Members, "Y(J1) ", job.Y, j1, criteria);
    read.intoFloat(Table::Members, "X(J2) ", job.X, j2, criteria);
    read.intoFloat(Table::Members, "Y(J2) ", job.Y, j2, criteria);
}

void readSectionValues(ValueReader& read, FrameJob& job, int m, const std::string& criteria)
{
    read.intoFloat(Table::Members, "HCDA", job.HCDA, m, criteria);
    read.intoFloat(Table::Members, "BRDA", job.BRDA, m, criteria);
    read.intoFloat(Table::Members, "TFWDA", job.TFWDA, m, criteria);
    read.intoFloat(Table::Members, "TFDDA", job.TFDDA, m, criteria);
    read.intoFloat(Table::Members, "BFWDA", job.BFWDA, m, criteria);
    read.intoFloat(Table::Members, "BFDDA", job.BFDDA, m, criteria);
}

void readJointRestraints(ValueReader& read, FrameJob& job, int code)
{
    for (int j = 1; j <= job.NJ; ++j) {
        // Restraints are keyed by joint number and job code, one record per joint 1..NJ.
        const std::string criteria = " [JOB CODE]= " + std::to_string(code) + " AND [j]= " + std::to_string(j);
        read.intoFloat(Table::Joints, "RH(J)", job.RH, j, criteria);
        read.intoFloat(Table::Joints, "RV(J)", job.RV, j, criteria);
        read.intoFloat(Table::Joints, "RR(J)", job.RR, j, criteria);
        read.intoInt(Table::Joints, "CANTFRE(J)", job.CANTFRE, j, criteria);
    }
}

void firstReadingPass(ValueReader& read, FrameJob& job, int code)
{
    for (int m = 1; m <= job.NM; ++m) {
        job.CurrentMember = m;
        const std::string criteria = memberCriteria("M", m, code);
        // LJ and RJ come first because the joint coordinates and SC below are indexed by them, and
        // geometry is computed only once the coordinates are in.
        read.intoInt(Table::Members, "LJ(M)", job.LJ, m, criteria);
        read.intoInt(Table::Members, "RJ(M)", job.RJ, m, criteria);
        read.intoInt(Table::Members, "DLW(M)", job.DLW, m, criteria);
        read.intoFloat(Table::Members, "W(M)", job.W, m, criteria);
        read.intoFloat(Table::Members, "NP(M)", job.NP, m, criteria);
        readSectionValues(read, job, m, criteria);
        read.intoInt(Table::Members, "OPTP(M)", job.OPT, m, criteria);
        read.intoInt(Table::Members, "ITEP(M)", job.ITE, m, criteria);
        readMemberJointValues(read, job, m, criteria);
        computeMemberGeometry(job, m);
        read.intoInt(Table::Members, "SC(J1)", job.SC, job.LJ[m], criteria);
        read.intoInt(Table::Members, "SC(J2)", job.SC, job.RJ[m], criteria);

        // NP is stored as a float and turned into a count here, so a fractional or oversized NP
        // reads at most ten loads.
        const int loads = pointLoadCount(job.NP[m]);
        for (int p = 1; p <= loads; ++p) {
            job.CurrentPointLoad = p;
            const std::string loadCriteria = "[M]=" + std::to_string(m) + "AND [P] =" + std::to_string(p) +
                                             "AND [JOB CODE]=" + std::to_string(code);
            read.intoInt(Table::PointLoads, "DLP(M)", job.DLP, m, p, loadCriteria);
            read.intoFloat(Table::PointLoads, "C50", job.C50, m, p, loadCriteria, 1000);
            read.intoFloat(Table::PointLoads, "LX(M,P)", job.LX, m, p, loadCriteria);
        }
    }
    readJointRestraints(read, job, code);
}

/// A support joint not yet reached by a member joins the support list.
void listSupport(FrameJob& job, int j)
{
    // Only a support joint whose JSEEN mark is still 0 is listed; memberPass sets the mark after
    // each member, so each such joint joins the list at most once from later members.
    if (job.SC[j] != 1 || !job.JSEEN.has(j) || job.JSEEN[j] != 0) return;
    const long k = job.NSUPP + 1L;
    // When the list's arrays are full, the joint is skipped without a message.
    if (!job.SUPX.has(k)) return;
    job.NSUPP = static_cast<std::int16_t>(k);
    job.SUPX.set(k, job.X[j]);
    job.SUPY.set(k, job.Y[j]);
}

void memberPass(ValueReader& read, RunContext& run, int code)
{
    FrameJob& job = run.job;
    const bool fromStore = run.mode.FromDatabase;
    for (int m = 1; m <= job.NM; ++m) {
        job.CurrentMember = m;
        // Drawing requests made during this pass are of type 3.
        job.PlotType = 3;
        const std::string criteria = memberCriteria("m", m, code);
        if (fromStore) {
            read.intoFloat(Table::Members, "W(M)", job.W, m, criteria);
            readSectionValues(read, job, m, criteria);
        }
        // The slope in radians is recovered from the float degrees with the decimal pi: 90 degrees
        // gives about 1.5714.
        job.AMS.set(m, static_cast<float>(job.AMSDEG[m] / 180.0 * PiDecimal));
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        // NB marks an end whose joint an earlier member already reached; it must be read before
        // this member sets JSEEN below.
        if (job.JSEEN[j1] == 1) job.NB.set(m, j1, 1);
        if (job.JSEEN[j2] == 1) job.NB.set(m, j2, 1);
        if (fromStore) {
            readMemberJointValues(read, job, m, criteria);
            read.intoInt(Table::Members, "SC(J1)", job.SC, j1, criteria);
        }
        // Each end is listed right after its SC is read, and before this member marks the joint as
        // seen.
        listSupport(job, j1);
        if (fromStore) read.intoInt(Table::Members, "SC(J2)", job.SC, j2, criteria);
        listSupport(job, j2);

        // Member loads are formed after this member's load, section, joint values and supports are
        // in place.
        formMemberLoads(job, m);

        if (fromStore) read.intoFloat(Table::Members, "NP(M)", job.NP, m, criteria);
        // A zero NP skips the point loads; the counter is reset afterwards so later prompts carry
        // no point-load number.
        if (job.NP[m] != 0) {
            const int loads = pointLoadCount(job.NP[m]);
            for (int p = 1; p <= loads; ++p) {
                job.CurrentPointLoad = p;
                if (fromStore) {
                    const std::string loadCriteria = "[JOB CODE]=" + std::to_string(code) + " AND [M]=" +
                                                     std::to_string(m) + " AND [P]=" + std::to_string(p);
                    read.intoInt(Table::PointLoads, "DLP(M)", job.DLP, m, p, loadCriteria);
                    read.intoFloat(Table::PointLoads, "C50", job.C50, m, p, loadCriteria, 1000);
                    read.intoFloat(Table::PointLoads, "LX(M,P)", job.LX, m, p, loadCriteria);
                }
                formPointLoadTerms(job, m, p);
            }
            job.CurrentPointLoad = 0;
        }
        copyFixedEndMoments(job, m);
        // Set last, so later members see both joints as reached, both for NB and for the support
        // list.
        job.JSEEN.set(j1, 1);
        job.JSEEN.set(j2, 1);
    }
    // Cantilever conversion runs once, after every member has been passed.
    convertCantilevers(job);
    job.CurrentMember = 0;
}

} // namespace

LoadOutcome loadJob(RunContext& run, int code)
{
    FrameJob& job = run.job;
    RunMode& mode = run.mode;
    ValueReader read(run);

    // A. Entry
    if (mode.FromDatabase) run.dialogs.setStatus("ACCESSING DATA...");
    // The first call only records that a run has started and loads nothing.
    if (mode.RunCount == 0) {
        mode.RunCount = 1;
        return LoadOutcome::RunEnds;
    }
    mode.InputViewReady = false;
    run.store.reopen();

    // B. General data
    if (mode.UnitGeneration) {
        // The repeated-unit generator takes over here once it is part of the program.
        ++mode.RunCount;
        return LoadOutcome::RunEnds;
    }
    // The counts are read before the reset because they size the arrays; a refused count keeps its
    // earlier value.
    read.count("Input Number of members:", "NM", job.NM, "[JOB CODE]=" + std::to_string(code));
    read.count("Input Number of joints:", "NJ", job.NJ, "[JOB CODE] = " + std::to_string(code));
    read.count("Input Number of environment Supports(column foundations):", "SN", job.SN,
               "[JOB CODE] = " + std::to_string(code));
    // Prompted jobs always take design option 1, and stored jobs above LastOldJobCode read theirs,
    // with 0 taken as 1.
    if (!mode.FromDatabase) job.CONCD = 1;
    if (code > LastOldJobCode && mode.FromDatabase) {
        if (const auto v = read.read("concd", Table::Jobs, "concd", formatNumber(job.CONCD),
                                     "[JOB CODE]=" + std::to_string(code)))
            if (const auto whole = toInt16(*v)) job.CONCD = *whole;
        if (job.CONCD == 0) job.CONCD = 1;
    }
    // Jobs numbered 216 or less keep the design option of the previous run.
    ++mode.RunCount;

    // C. A fresh model
    job.reset(job.NM, job.NJ);
    // reset leaves the general data as they were, so CONCD still holds the value chosen above, or
    // the previous run's value, and a 0 there becomes 1.
    if (job.CONCD == 0) job.CONCD = 1;

    // D. Preparation
    job.FirstReportMember = 1;
    job.LastReportMember = job.NM;
    mode.FirstPass = 1;
    run.dialogs.report().append("ANALYSIS RESULTS TO APPEAR BELOW ");
    loadSteelTable(job, run.store);
    // The concrete option loads with factor 1.6, and both steel options load with 1.0.
    job.LoadFactor = job.CONCD == 1 ? 1.6f : 1.0f;

    // E. First reading pass
    if (mode.FromDatabase) firstReadingPass(read, job, code);

    // F. Member passes
    // The analysis's working values are fresh from the reset; only the flange mark is set here.
    for (int m = 1; m <= job.NM; ++m)
        if (job.CONCD == 1) job.tfp.set(m, 6);
    // The support list restarts so that memberPass builds it in member order.
    job.NSUPP = 0;
    memberPass(read, run, code);

    // G. Ending the stage
    if (mode.ViewInput) {
        // Viewing re-reads the stored values, shows the table view if one is set, and reloads the
        // steel table before ending the run.
        if (mode.FromDatabase) firstReadingPass(read, job, code);
        if (run.showTabularView) run.showTabularView();
        mode.ViewInput = false;
        run.dialogs.setStatus("");
        loadSteelTable(job, run.store);
        return LoadOutcome::RunEnds;
    }
    if (mode.EditInput) {
        // Editing also re-reads the stored values and reloads the steel table, then assigns the
        // starting sections and ends the run.
        if (mode.FromDatabase) firstReadingPass(read, job, code);
        loadSteelTable(job, run.store);
        assignInitialSections(job, run.store, mode.FromDatabase);
        return LoadOutcome::RunEnds;
    }
    // Only a run that goes on to analysis reaches this point; it re-reads restraints for stored
    // jobs and marks a prompted job to be saved as new.
    if (mode.FromDatabase) readJointRestraints(read, job, code);
    mode.InputViewReady = true;
    mode.SaveAsNew = !mode.FromDatabase;
    if (mode.FromDatabase) assignInitialSections(job, run.store, mode.FromDatabase);
    run.dialogs.setStatus("ANALYSIS IN PROGRESS..");
    return LoadOutcome::Analyse;
}

} // namespace kestro
