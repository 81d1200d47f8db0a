/*
 * Tests loading the steel section catalogue from the steelsec table into a job. Rows at options 1
 * to 3 and items 1 to 25 fill their positions, other rows are dropped, and a later row for a
 * position replaces an earlier one. Lookups by position and by name, the list of names and the
 * copy of a section into a member are then checked on the loaded job.
 */
#include "model/FrameJob.h"
#include "model/SteelSectionTable.h"
#include "store/SteelTableLoader.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace kestro;

TEST(SteelSectionTable, LoadsUsedPositionsLaterRowsWinBadCellsSkipped)
{
    test::TestStore t;
    t.store.connection().exec(R"sql(DELETE FROM steelsec;
        INSERT INTO steelsec (opt, ite, areasec, modsec, namesec) VALUES (1, 5, 100, 1000, 'twin');
        INSERT INTO steelsec (opt, ite, areasec, modsec, namesec) VALUES (3, 20, 200, 2000, 'twin');
        INSERT INTO steelsec (opt, ite, areasec, namesec) VALUES (4, 1, 300, 'option four');
        INSERT INTO steelsec (opt, ite, areasec, namesec) VALUES (1, 26, 400, 'item 26');
        INSERT INTO steelsec (opt, ite, areasec, modsec, namesec) VALUES (2, 2, 500, 'wide', 'first');
        INSERT INTO steelsec (opt, ite, areasec, namesec) VALUES (2, 2, 600, 'second');)sql");
    FrameJob job;
    job.reset(2, 2);
    loadSteelTable(job, t.store);

    EXPECT_FLOAT_EQ(sectionAt(job, 1, 5).area, 100);
    EXPECT_FLOAT_EQ(sectionAt(job, 4, 1).area, 0);
    EXPECT_FLOAT_EQ(sectionAt(job, 1, 26).area, 0);
    EXPECT_EQ(sectionAt(job, 2, 2).name, "second");
    EXPECT_FLOAT_EQ(sectionAt(job, 2, 2).area, 600);
    // A position outside the catalogue reads as an empty section of zero area.
    EXPECT_FLOAT_EQ(sectionAt(job, 99, -3).area, 0);
    EXPECT_EQ(findSectionByName(job, "twin"), std::make_pair(3, 20));
    const auto names = sectionNames(job);
    ASSERT_EQ(names.size(), 75u);
    // Names are listed by position, so (1,5) is at index 4, since option 1 fills indices 0 to 24.
    EXPECT_EQ(names[4], "twin");
    EXPECT_EQ(names[0], "");

    // OPT 0 marks a member with no catalogue section.
    job.OPT.set(1, 0);
    job.AREM.set(1, 77);
    copySectionToMember(job, 1);
    EXPECT_FLOAT_EQ(job.AREM[1], 77) << "a member outside the catalogue is not touched";
    job.OPT.set(2, 3);
    job.ITE.set(2, 20);
    copySectionToMember(job, 2);
    EXPECT_FLOAT_EQ(job.AREM[2], 200);
    EXPECT_FLOAT_EQ(job.SectionModulus[2], 2000);
    EXPECT_EQ(job.SectionName[2], "twin");
}
