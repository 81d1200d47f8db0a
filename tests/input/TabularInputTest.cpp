/*
 * Checks the tables TabularInput writes into its InputGrid for a FrameJob: main details, joints,
 * members, point loads, and cases with combinations. Each show call puts the table's title in row
 * 0, column headers in row 1 and data from row 2 on, clearing what an earlier table left in the
 * cells it no longer uses. The grid grows to hold every row of a large job and shrinks back to
 * InputGrid::Rows for a shorter table. Jobs come from test builders, with point loads set directly
 * on the job.
 */
#include "input/TabularInput.h"

#include "model/FrameJob.h"
#include "support/CombinedPortal.h"
#include "support/FrameBuilder.h"

#include <gtest/gtest.h>

namespace kestro {
using test::fixedSupportAt;
using test::jointAt;
using test::pinnedSupportAt;

namespace {

/// A portal: joints 1 and 4 supports (joint 1 pinned: rotation released),
/// member 2 with two point loads, member 3 with a horizontal uniform load.
std::unique_ptr<FrameJob> portal(int designOption)
{
    // Members are given as left joint, right joint, uniform load and direction: member 2 carries
    // 12.5 with direction 1, and member 3 carries 2 with direction 2.
    auto job = test::buildFrame({pinnedSupportAt(0, 0), jointAt(0, 3), jointAt(4, 3), fixedSupportAt(4, 0)},
                                {{1, 2, 0, 1}, {2, 3, 12.5f, 1}, {3, 4, 2, 2}}, designOption);
    job->Description = "Portal";
    // Member 2 gets two point loads: 20 at 1500, shown as 1.5 m with direction 1 (VERT.), and 7.5
    // at 2250, shown as 2.25 m with direction 2 (HOR.).
    job->NP.set(2, 2);
    job->LX.set(2, 1, 20);
    job->C50.set(2, 1, 1500);
    job->DLP.set(2, 1, 1);
    job->LX.set(2, 2, 7.5f);
    job->C50.set(2, 2, 2250);
    job->DLP.set(2, 2, 2);
    job->KR.set(1, 1.5e9f);
    return job;
}

TEST(TabularInput, MainDetailsNameTheCountsAndTheJobType)
{
    // Design option 1 shows R.CONCRETE, 2 shows STEEL and 3 leaves the cell empty.
    for (const auto& [option, type] : {std::pair{1, "R.CONCRETE"}, {2, "STEEL"}, {3, ""}}) {
        auto job = portal(option);
        TabularInput view(*job);
        view.showMainDetails();
        const auto& g = view.grid();
        EXPECT_EQ(g.cell(0, 0), "Portal");
        EXPECT_EQ(g.cell(0, 1), "MAIN DETAILS");
        EXPECT_EQ(g.cell(1, 0), "ITEM");
        EXPECT_EQ(g.cell(1, 2), "NO. OF JOINTS");
        // Row 2 holds the counts: 3 members in column 1 and 4 joints under NO. OF JOINTS.
        EXPECT_EQ(g.cell(2, 1), "3");
        EXPECT_EQ(g.cell(2, 2), "4");
        EXPECT_EQ(g.cell(2, 3), type) << option;
    }
}

TEST(TabularInput, MemberTableOfAConcreteJob)
{
    auto job = portal(1);
    TabularInput view(*job);
    view.showMembers();
    const auto& g = view.grid();
    EXPECT_EQ(g.cell(0, 1), "MEMBERS");
    EXPECT_EQ(g.cell(1, 0), "MEMBER NO.");
    EXPECT_EQ(g.cell(1, 8), "X-COORD.(RIGHTJ)-(m)");
    EXPECT_EQ(g.cell(1, 21), "DEPTH(mm)");
    // Member 2, row 3.
    EXPECT_EQ(g.cell(3, 0), "2");
    EXPECT_EQ(g.cell(3, 1), "2");
    EXPECT_EQ(g.cell(3, 2), "12.5");
    EXPECT_EQ(g.cell(3, 3), "0");
    EXPECT_EQ(g.cell(3, 4), "2");
    EXPECT_EQ(g.cell(3, 5), "3");
    EXPECT_EQ(g.cell(3, 8), "4");
    EXPECT_EQ(g.cell(3, 9), "3");
    EXPECT_EQ(g.cell(3, 10), "4000");
    EXPECT_EQ(g.cell(3, 21), "450");
    EXPECT_EQ(g.cell(3, 22), "300");
    // Column 13 of member 1's row shows the 1.5e9 set on the job in exponent form.
    EXPECT_EQ(g.cell(2, 13), "1.5E+09");
    // Vertical member 1: slope 22/14 as a float.
    EXPECT_EQ(g.cell(2, 3), "1.571429");
    // Supports and released restraints: joint 1 left of member 1, joint 4 right of member 3.
    EXPECT_EQ(g.cell(2, 11), "YES");
    // Joint 4 is the right joint of member 3, whose row is 4.
    EXPECT_EQ(g.cell(4, 12), "YES");
    EXPECT_EQ(g.cell(2, 17), "YES");
    EXPECT_EQ(g.cell(1, 17), "REMV.ROT.RES(L)");
    EXPECT_EQ(g.cell(1, 11), "ENV.SUPPORT.(LEF)");
    EXPECT_EQ(g.cell(1, 12), "ENV.SUPPT.(RGT)");
    // Headers of flag columns that never hold an entry stay empty.
    for (int column : {15, 16, 18, 19, 20}) EXPECT_EQ(g.cell(1, column), "") << column;
    EXPECT_EQ(g.cell(2, 27), "VERT.");
    EXPECT_EQ(g.cell(4, 27), "HOR.");
    EXPECT_EQ(g.cell(1, 27), "UNF.LD.DIREC.");
}

TEST(TabularInput, HorizontalLoadsAloneLeaveTheDirectionHeaderEmpty)
{
    auto job = test::buildFrame({jointAt(0, 0), jointAt(4, 0)}, {{1, 2, 3, 2}}, 1);
    TabularInput view(*job);
    view.showMembers();
    // The row still shows HOR., but with no vertical load in the table the header of column 27
    // stays empty, while the portal, which has both, shows it.
    EXPECT_EQ(view.grid().cell(2, 27), "HOR.");
    EXPECT_EQ(view.grid().cell(1, 27), "");
}

TEST(TabularInput, SteelJobLeavesTheSectionColumnsAsTheyWere)
{
    auto job = portal(2);
    TabularInput view(*job);
    view.showPointLoads();
    // Point loads are shown first, so rows 1 to 4 hold another table before the members' table is
    // written over it.
    view.showMembers();
    const auto& g = view.grid();
    // For a steel job, columns 21 to 26 stay empty in the header row and in every member row.
    for (int row = 1; row <= 4; ++row)
        for (int column = 21; column <= 26; ++column) EXPECT_EQ(g.cell(row, column), "") << row << "," << column;
    EXPECT_EQ(g.cell(3, 10), "4000");
}

TEST(TabularInput, PointLoadsAreNumberedAcrossTheMembers)
{
    auto job = portal(1);
    job->NP.set(3, 1);
    job->LX.set(3, 1, 4);
    job->C50.set(3, 1, 1000);
    job->DLP.set(3, 1, 1);
    TabularInput view(*job);
    view.showPointLoads();
    view.showPointLoads(); // a second press numbers from 1 again over the same rows
    const auto& g = view.grid();
    EXPECT_EQ(g.cell(0, 1), "POINT LDS");
    EXPECT_EQ(g.cell(1, 3), "DIST.FRO.LEF(M)");
    const std::vector<std::vector<std::string>> rows = {{"1", "2", "20", "1.5", "VERT."},
                                                        {"2", "2", "7.5", "2.25", "HOR."},
                                                        {"3", "3", "4", "1", "VERT."}};
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(g.cell(static_cast<int>(k) + 2, c), rows[k][static_cast<std::size_t>(c)]);
    // 2 cells in row 0, 5 headers and 3 rows of 5 cells: a job without cases of its own has no
    // CASE column, and the first press leaves nothing behind.
    EXPECT_EQ(g.filledCells().size(), 2u + 5u + 15u);
}

TEST(TabularInput, MembersAfterPointLoadsLeaveNothingOfTheLoads)
{
    // One member, three point loads: the members' table shows no load row beneath it.
    auto job = test::buildFrame({jointAt(0, 0), jointAt(6, 0)}, {{1, 2, 0, 1}}, 2);
    job->NP.set(1, 3);
    for (int p = 1; p <= 3; ++p) {
        job->LX.set(1, p, static_cast<float>(p * 10));
        job->C50.set(1, p, static_cast<float>(p * 1000));
        job->DLP.set(1, p, 1);
    }
    TabularInput view(*job);
    view.showPointLoads();
    // Rows 2 to 4 hold the three point loads before the members' table replaces them.
    EXPECT_EQ(view.grid().cell(4, 2), "30");
    view.showMembers();
    const auto& g = view.grid();
    EXPECT_EQ(g.cell(0, 1), "MEMBERS");
    EXPECT_EQ(g.cell(2, 2), "0"); // member 1's uniform load
    EXPECT_EQ(g.cell(3, 0), "");
    EXPECT_EQ(g.cell(4, 2), "");
    EXPECT_EQ(g.cell(3, 4), "");
}

TEST(TabularInput, EveryRowOfALargeJobIsShownAndAShorterTableShrinksTheGrid)
{
    FrameJob job;
    test::buildChain(job, 2100, 2);
    TabularInput view(job);
    view.showMembers();
    const auto& g = view.grid();
    // 2100 members fill rows 2 to 2101, so the grid has 2102 rows.
    EXPECT_EQ(g.rows(), 2102);
    EXPECT_EQ(g.cell(1999, 0), "1998");
    EXPECT_EQ(g.cell(2101, 0), "2100");
    // In the chain, member 2100's right joint is joint 2101.
    EXPECT_EQ(g.cell(2101, 5), "2101");

    for (int m = 1; m <= 250; ++m) job.NP.set(m, 10);
    view.showPointLoads();
    // 250 members with 10 point loads each give 2500 rows, the last on member 250.
    EXPECT_EQ(g.rows(), 2502);
    EXPECT_EQ(g.cell(2501, 0), "2500");
    EXPECT_EQ(g.cell(2501, 1), "250");

    view.showMainDetails();
    // The main details need only a few rows, so the grid drops back to its standard row count.
    EXPECT_EQ(g.rows(), InputGrid::Rows);
    EXPECT_EQ(g.cell(2001, 0), "");
}

} // namespace

TEST(TabularInput, AJobOfItsOwnCasesNamesEachLoadsCaseAndListsItsCombinations)
{
    const auto job = test::portalUnderGQW();
    // CaseLoadsByMember is built from the job's case loads before the table is shown.
    job->CaseLoadsByMember.build(job->Loading.loads, job->NM);
    TabularInput view(*job);
    view.showPointLoads();
    const InputGrid& g = view.grid();
    // Column 5 names the case of each point load.
    EXPECT_EQ(g.cell(1, 5), "CASE");
    // The portal's own point loads are all of later cases: Q's 50 kN on the beam, W's 20 kN across the left column.
    EXPECT_EQ(g.cell(2, 1), "2");
    EXPECT_EQ(g.cell(2, 2), "50");
    EXPECT_EQ(g.cell(2, 3), "3");
    EXPECT_EQ(g.cell(2, 5), "Q");
    EXPECT_EQ(g.cell(3, 4), "HOR.");
    EXPECT_EQ(g.cell(3, 5), "W");

    view.showCases();
    EXPECT_EQ(g.cell(0, 1), "CASES");
    // Cases are listed from row 2: G first, then Q in row 3.
    EXPECT_EQ(g.cell(3, 1), "Q");
    EXPECT_EQ(g.cell(3, 2), "imposed");
    EXPECT_EQ(g.cell(6, 0), "COMBINATION");
    EXPECT_EQ(g.cell(8, 1), "ULS 2");
    // Combinations follow the COMBINATION header, ULS 1 in row 7 and ULS 2 in row 8, with their
    // factors written as case names and values.
    EXPECT_EQ(g.cell(8, 4), "G 1.2, Q 1.2, W 1.2");
    EXPECT_EQ(g.cell(13, 2), "Q");
    EXPECT_EQ(g.cell(13, 3), "10");
}

TEST(TabularInput, JointsTableAndSlopesInDegrees)
{
    const auto job = portal(1);
    TabularInput view(*job);
    view.showJoints();
    const InputGrid& g = view.grid();
    EXPECT_EQ(g.cell(0, 1), "JOINTS");
    EXPECT_EQ(g.cell(1, 7), "CANTILEVER FREE END");
    // Joint 1 is pinned: a support whose rotation is released; joint 3 is no support.
    const std::vector<std::string> pinned{"1", "0", "0", "YES", "", "", "YES", ""};
    // Columns run number, x, y, support, three releases and cantilever free end; joint 1 shows YES
    // for its support and its released rotation.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(g.cell(2, c), pinned[static_cast<std::size_t>(c)]) << c;
    // Row 4 is joint 3, at x 4 and y 3.
    EXPECT_EQ(g.cell(4, 1), "4");
    EXPECT_EQ(g.cell(4, 2), "3");
    EXPECT_EQ(g.cell(4, 3), "");

    view.showMembers();
    EXPECT_EQ(g.cell(1, 28), "SLOPE(DEG.)");
    // Column 28 gives the slope in degrees.
    EXPECT_EQ(g.cell(2, 28), "90") << "the column";
    EXPECT_EQ(g.cell(3, 28), "0") << "the beam";
}

} // namespace kestro
