// The calculation sheet's content for each sample job: the results as the
// JSON gives them, loads and reactions in balance, the sections in order.
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "report/CalcSheet.h"
#include "session/ProgramSession.h"
#include "design/GoverningDesign.h"
#include "support/CombinedPortal.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace kestro;

namespace {

// Finds a table by caption in any section. Throwing when none matches makes the test fail with the
// caption named, rather than go on with no table.
const SheetTable& tableOf(const CalcSheet& sheet, const std::string& caption)
{
    for (const auto& section : sheet.sections)
        for (const auto& table : section.tables)
            if (table.caption == caption) return table;
    throw std::runtime_error("no table " + caption);
}

} // namespace

TEST(CalcSheet, EverySampleJobsSheetHoldsItsResultsAndBalances)
{
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};
    session.startRun(0);
    // Each job in the store is calculated and its sheet built in turn; the header fields passed
    // are not checked here.
    for (const auto& sample : t.store.listJobs()) {
        session.calculateJob(sample.code, sample.description);
        ASSERT_TRUE(session.calculated()) << sample.description;
        const FrameJob& job = session.job();
        const CalcSheet sheet = calcSheet(job, &session.exactCheck(), {"KESTRO-7QX", std::to_string(sample.code),
                                                                       sample.description, "", "", "", "2026-12-13"});
        // The sheet has five sections: design basis, input, results, design and exact check, with
        // the design section at index 3.
        ASSERT_EQ(sheet.sections.size(), 5u);
        EXPECT_EQ(sheet.sections[0].title, "Design basis");
        EXPECT_EQ(sheet.sections[1].title, "1  Input");
        EXPECT_EQ(tableOf(sheet, "Section properties").rows.size(), static_cast<std::size_t>(job.NM));
        EXPECT_EQ(sheet.sections[4].title, "4  Exact check");

        const SheetTable& forces = tableOf(sheet, "Member end forces");
        ASSERT_EQ(forces.rows.size(), static_cast<std::size_t>(job.NM));
        for (int m = 1; m <= job.NM; ++m) {
            const auto& row = forces.rows[static_cast<std::size_t>(m - 1)];
            // Column 1 holds the moment at the left joint LJ[m] and column 2 the moment at the
            // right joint RJ[m], both to two decimals.
            EXPECT_EQ(row[1], sheetNumber(job.results().EndMomentKNm(m, job.LJ[m]), 2))
                << sample.description << " member " << m;
            EXPECT_EQ(row[2], sheetNumber(job.results().EndMomentKNm(m, job.RJ[m]), 2))
                << sample.description << " member " << m;
        }

        // The sum of the reactions against the sum of the loads, as the results section states them.
        const SheetTable& reactions = tableOf(sheet, "Support reactions");
        // The last row of the reactions table is their sum, with the horizontal total in column 1
        // and the vertical total in column 2.
        const auto& sum = reactions.rows.back();
        ASSERT_EQ(sum[0], "Sum");
        double loadH = 0, loadV = 0;
        for (int m = 1; m <= job.NM; ++m) {
            (job.DLW[m] == 2 ? loadH : loadV) += static_cast<double>(job.W[m]) * job.LENMM[m] / 1000.0;
            for (int p = 1; p <= pointLoadCount(job, m); ++p) (job.DLP(m, p) == 2 ? loadH : loadV) += job.LX(m, p);
        }
        // The sums of the loads are unfactored, so both carry the job's load factor before they
        // are compared with the reactions to within 0.01.
        EXPECT_NEAR(std::atof(sum[1].c_str()), loadH * job.LoadFactor, 0.01) << sample.description;
        EXPECT_NEAR(std::atof(sum[2].c_str()), loadV * job.LoadFactor, 0.01) << sample.description;
    }
}

TEST(CalcSheet, MembersThatNeedAttentionComeFirstInTheDesign)
{
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};
    session.startRun(0);
    session.calculateJob(217, "");
    ASSERT_TRUE(session.calculated());
    FrameJob& job = session.job();
    // Forcing two design failures onto sample 217 after it is calculated checks their order and
    // wording without a job that fails on its own.
    job.results().Undersize.set(2, 1);
    job.results().MissingSection.set(3, "no section of the catalogue carries it");
    // A null check pointer means no exact check was run, and empty header fields are accepted.
    const CalcSheet sheet = calcSheet(job, nullptr, {});
    const SheetSection& design = sheet.sections[3];
    EXPECT_EQ(design.attention, (std::vector<std::string>{"member 2: the section is too small for its forces",
                                                           "member 3: no section of the catalogue carries it"}));
    EXPECT_TRUE(design.lines.empty());
    EXPECT_EQ(sheet.sections[4].lines, std::vector<std::string>{"No exact check was run."});
    // A value that rounds to zero prints without its minus sign.
    EXPECT_EQ(sheetNumber(-0.001, 2), "0.00");
}

// Sample 217 by moment distribution is 47 % from the exact analysis: its design
// opens with that, and the sheet never says that nothing needs attention.
TEST(CalcSheet, ApproximateForcesOpenTheDesignSection)
{
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};
    session.startRun(0);
    session.calculateJob(217, "");
    ASSERT_TRUE(session.calculated());
    const ExactCheck& check = session.exactCheck();
    // The rest of the test depends on this sample's check warning, so the assertion stops the test
    // if it does not.
    ASSERT_TRUE(check.warns());
    const CalcSheet sheet = calcSheet(session.job(), &check, {});
    const SheetSection& design = sheet.sections[3];
    ASSERT_FALSE(design.attention.empty());
    // rfind from position 0 can only match at the start, so the first attention line must begin
    // with the phrase.
    EXPECT_EQ(design.attention.front().rfind("Forces approximate: end moments ", 0), 0u) << design.attention.front();
    EXPECT_NE(design.attention.front().find(" % from the exact analysis; choose the exact analysis for this job to "
                                            "design from exact forces"),
              std::string::npos);
    // No design line may claim that nothing needs attention while the forces are flagged as
    // approximate.
    for (const auto& line : design.lines) EXPECT_EQ(line.find("none needs attention"), std::string::npos);
    // The moduli the program uses are stated with the input.
    const auto& input = sheet.sections[1].lines;
    // The moduli line must be present as a whole line, not as part of one.
    EXPECT_NE(std::find(input.begin(), input.end(),
                        "Moduli of elasticity: concrete 13.3 kN/mm2 for stiffness and 40 kN/mm2 for deflections; "
                        "steel 200 kN/mm2."),
              input.end());
}

TEST(CalcSheet, AJobOfItsOwnCasesBalancesItsCombinationsLoads)
{
    // Sample 218 given a second case Q (8 kN/m on span 2) and 1.4 x its loads + 1.6 Q:
    // the sheet names the combination and sums each case's loads times its factor.
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};
    session.startRun(0);
    // The rows go straight into the store's tables before the job is calculated, so the
    // calculation reads the added case and combination from the store.
    t.store.connection().exec(R"sql(
        INSERT INTO "Load Cases" VALUES (218, 1, 'G', 'permanent', 0), (218, 2, 'Q', 'imposed', 0);
        INSERT INTO "Case Loads" VALUES (218, 2, 2, 'udl', 8, 0, 1);
        INSERT INTO "Load Combinations" VALUES (218, 1, '1.4G + 1.6Q', 'ultimate', 'none');
        INSERT INTO "Combination Factors" VALUES (218, 1, 1, 1.4, NULL), (218, 1, 2, 1.6, NULL);)sql");
    session.calculateJob(218, "Three-span continuous concrete beam");
    // The report's text is shown if the calculation fails.
    ASSERT_TRUE(session.calculated()) << session.report().text();
    const FrameJob& job = session.job();
    const CalcSheet sheet = calcSheet(job, nullptr, {});
    EXPECT_NE(sheet.sections[1].lines[0].find("; loads of combination 1.4G + 1.6Q;"), std::string::npos)
        << sheet.sections[1].lines[0];
    // Case Q's 8 kN/m times 1.6 over member 2's length, then 1.4 times each of the job's own line
    // and point loads, all taken as vertical.
    double loadV = 8 * 1.6 * job.LENMM[2] / 1000.0;
    for (int m = 1; m <= job.NM; ++m) {
        loadV += 1.4 * job.W[m] * job.LENMM[m] / 1000.0;
        for (int p = 1; p <= pointLoadCount(job, m); ++p) loadV += 1.4 * job.LX(m, p);
    }
    const auto& sum = tableOf(sheet, "Support reactions").rows.back();
    EXPECT_NEAR(std::atof(sum[2].c_str()), loadV, 0.01);
    bool stated = false;
    // The statement must begin with the sums: 0.000 kN horizontal, then the vertical total to
    // three decimals.
    for (const auto& line : sheet.sections[2].lines)
        if (line.find("Sum of the factored loads: 0.000 kN to the right, " + sheetNumber(loadV, 3)) == 0) stated = true;
    EXPECT_TRUE(stated);
}

TEST(CalcSheet, AJobOfSeveralCombinationsListsThemAndBalancesEach)
{
    // A portal of several combinations, built and run by the support code; its report is shown if
    // the run failed.
    test::CombinedPortalRun p(AnalysisKind::Exact);
    ASSERT_TRUE(p.run.done) << p.run.report();
    const FrameJob& job = p.run.job;
    const CalcSheet sheet = calcSheet(job, nullptr, {});
    EXPECT_NE(sheet.sections[1].lines[0].find("; loads of 4 combinations;"), std::string::npos);
    const auto& loads = tableOf(sheet, "Loads (unfactored), by case").rows;
    // One row per case load, and the first row's second column names case W.
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_EQ(loads[0][1], "W");
    EXPECT_EQ(tableOf(sheet, "Combinations").rows[1],
              (std::vector<std::string>{"ULS 2", "ultimate", "1.2 G + 1.2 Q + 1.2 W"}));

    // Each combination's reactions sum to its own factored loads.
    const auto& reactions = tableOf(sheet, "Support reactions of every combination").rows;
    int balanced = 0;
    // Stopping at i + 1 < size keeps the row after each Sum row in range.
    for (std::size_t i = 0; i + 1 < reactions.size(); ++i)
        if (reactions[i][1] == "Sum") {
            EXPECT_EQ(reactions[i + 1][1], "Loads");
            // Each Sum row is compared with the Loads row under it, horizontal in column 2 and
            // vertical in column 3, to within 0.002.
            EXPECT_NEAR(std::atof(reactions[i][2].c_str()), std::atof(reactions[i + 1][2].c_str()), 0.002)
                << reactions[i][0];
            EXPECT_NEAR(std::atof(reactions[i][3].c_str()), std::atof(reactions[i + 1][3].c_str()), 0.002)
                << reactions[i][0];
            ++balanced;
        }
    EXPECT_EQ(balanced, 4);
    // ULS 1's Loads row: no horizontal load, and 1.4 × 15 × 6 + 1.6 × 110 = 126 + 176 = 302
    // vertical.
    EXPECT_EQ(reactions[3], (std::vector<std::string>{"ULS 1", "Loads", "0.000", sheetNumber(1.4 * 15 * 6 + 1.6 * 110, 3), ""}));

    // The design names the combination that governs each bar text.
    const auto governing = governingDesign(job);
    const auto& names = tableOf(sheet, "Governing combinations of the bars and links").rows;
    for (int m = 1; m <= 3; ++m) {
        // governing is indexed by member number from 1 and the table by row from 0; column 6 names
        // the set that governs the span bottom bars.
        EXPECT_EQ(names[static_cast<std::size_t>(m - 1)][6], job.loadSetName(governing[static_cast<std::size_t>(m)].spanBottom.set));
        // Column 1 of Design forces names the set the member's design forces come from.
        EXPECT_EQ(tableOf(sheet, "Design forces").rows[static_cast<std::size_t>(m - 1)][1],
                  job.loadSetName(governing[static_cast<std::size_t>(m)].design.set));
    }
    // The moment figure covers only the ultimate combinations.
    EXPECT_EQ(sheet.sections[2].figures.at(0).caption, "Envelope of bending moments (kNm) over the ultimate combinations");
}

TEST(CalcSheet, TheDesignBasisAndTheMomentOfTheLoadsAndReactions)
{
    // Sample 217 in the exact analysis: its reactions balance the loads' moment about the origin.
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};
    session.startRun(0);
    // Set before calculateJob, so this run uses the exact analysis, which the basis then states.
    session.analysisOverride = AnalysisKind::Exact;
    session.calculateJob(217, "Concrete portal frame, fixed bases");
    ASSERT_TRUE(session.calculated());
    const FrameJob& job = session.job();
    const CalcSheet sheet = calcSheet(job, nullptr, {});
    const auto& basis = sheet.sections[0].lines;
    for (const char* part : {"cube strength fcu 25 N/mm2", "fy 425 N/mm2", "tension steel 65 mm",
                             "links of two legs of 8 mm bars at 150 mm", "load factor 1.60", "Analysis: exact"}) {
        bool found = false;
        // A part may sit anywhere in any line of the basis.
        for (const auto& line : basis) found = found || line.find(part) != std::string::npos;
        EXPECT_TRUE(found) << part;
    }
    // The sheet's own analysis name is written out in full, unlike the basis line "Analysis:
    // exact".
    EXPECT_EQ(sheet.analysis, "exact analysis");
    // 1.6 x (20 kN at 4 m high, 25 kN/m over 6 m and 50 kN at 3 m): -1088 kNm.
    bool balanced = false;
    // With anticlockwise positive, the loads turn the frame clockwise and the reactions give the
    // equal and opposite moment.
    for (const auto& line : sheet.sections[2].lines)
        balanced = balanced || line == "Moment about the origin (anticlockwise positive) of the factored loads: "
                                       "-1088.000 kNm; of the reactions: 1088.000 kNm.";
    EXPECT_TRUE(balanced);
    // A concrete section's I from its stiffness: the 300 x 300 column, 300^4/12.
    EXPECT_EQ(tableOf(sheet, "Section properties").rows[0],
              (std::vector<std::string>{"1", "90000", "6.75e+08", "4.5e+06"}));
}

