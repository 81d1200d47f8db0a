/*
 * Checks that the field table drives the store, the checks and the job file. Each built-in field
 * must sit at the index its id names. One extra field, appended to a copy of the table, must then
 * be created as a column, written, range-checked, exported to JSON in its place and read back. The
 * extra field keeps its values in a file-level vector that the field's getter and setter reach by
 * member number.
 */
#include "input/JobFile.h"
#include "model/FrameJob.h"
#include "model/JobFields.h"
#include "store/JobCheck.h"
#include "store/JobStoreSchema.h"
#include "store/JobWriter.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace kestro;

namespace {

// A field the program does not have: a camber per member, kept beside the model.
std::vector<float> camber(8, 0.0f);
// Indexes the vector by member number at.m, so camber must be longer than the highest member
// number the job has.
double camberOf(const FrameJob&, const FieldAt& at) { return camber[static_cast<std::size_t>(at.m)]; }
// Stores into the same vector camberOf reads, narrowing the value to float, and always returns
// true.
bool setCamber(FrameJob&, const FieldAt& at, double value)
{
    camber[static_cast<std::size_t>(at.m)] = static_cast<float>(value);
    return true;
}

JobFieldTable withCamber()
{
    JobFieldTable fields = jobFields();
    // The id one past the last built-in field keeps each id equal to its index in the table, and
    // filePlace decides where camber_mm stands among a member's JSON keys.
    fields.push_back({.id = static_cast<Field>(FieldCount), .table = Table::Members, .column = "CAMBER(M)",
                      .index = FieldIndex::Member, .type = FieldType::Real, .unit = "mm",
                      .check = FieldCheck::Range, .low = 0, .high = 100, .checkName = "CAMBER(M) (mm)",
                      .fileForm = FileForm::Number, .fileKey = "camber_mm", .filePlace = 11, .model = &camberOf,
                      .setModel = &setCamber});
    return fields;
}

} // namespace

TEST(JobFields, EachFieldSitsAtItsOwnNumberInTheStoreOrder)
{
    const auto& fields = jobFields();
    ASSERT_EQ(fields.size(), FieldCount);
    // Ids must run 0, 1, 2 and so on in table order, which withCamber relies on when it gives
    // FieldCount to the next field.
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(fields[i].id), i);
    // The Point Loads table's columns come out in table order after the job code, member and
    // point, each name quoted since several hold spaces or parentheses.
    EXPECT_EQ(createTableSql(fields, Table::PointLoads),
              R"sql(CREATE TABLE IF NOT EXISTS "Point Loads" ("JOB CODE" INTEGER, "M" INTEGER, "P" INTEGER, )sql"
              R"sql("DLP(m)" INTEGER, "LX(M,P)" REAL, "C50" REAL);)sql");
}

TEST(JobFields, AFieldAddedToTheTableIsStoredWrittenCheckedExportedAndRead)
{
    const JobFieldTable fields = withCamber();
    test::TempFolder folder;
    const std::string path = folder.file("cambered.db");
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Creating the tables from the extended table gives Members a CAMBER(M) column before the
        // store opens the file.
        createMissingTables(db, fields);
    }
    JobDatabase store;
    ASSERT_FALSE(store.open(path));

    auto job = test::fixtureJob();
    // Index 0 is unused: member 1 gets 12.5 and member 2 gets 150, which the check below finds
    // over the limit of 100.
    camber = {0, 12.5f, 150};
    std::int32_t code = 0;
    ASSERT_FALSE(writeJob(store, *job, "Cambered", /*asNew=*/true, code, fields));
    {
        SQLite::Statement read(store.connection(),
                               R"sql(SELECT "CAMBER(M)" FROM Members WHERE "JOB CODE" = ? ORDER BY M;)sql");
        read.bind(1, code);
        std::vector<double> stored;
        while (read.executeStep()) stored.push_back(read.getColumn(0).getDouble());
        EXPECT_EQ(stored, (std::vector<double>{12.5, 150}));
    }

    const JobCheck check = checkStoredJob(store, code, 1, fields);
    // Only member 2 is reported, since 12.5 lies inside 0 .. 100.
    EXPECT_EQ(check.problems, std::vector<std::string>{"member 2: CAMBER(M) (mm) = 150 is outside 0 .. 100"});

    camber[2] = 40;
    const auto file = jobFileJson(*job, fields);
    ASSERT_TRUE(file.problems.empty());
    const auto& member = file.json["members"][1];
    EXPECT_EQ(member["camber_mm"], 40.0);
    // Placed after the sizes, before the section and the loads.
    auto keys = member.items().begin();
    std::string before;
    // Walks the member's keys in order, keeping the last key seen before camber_mm is reached.
    for (; keys != member.items().end() && keys.key() != "camber_mm"; ++keys) before = keys.key();
    EXPECT_EQ(before, "bottomFlangeDepth_mm");

    // Clearing the vector first shows that the values below come from the file, through setCamber.
    camber = {0, 0, 0};
    FrameJob imported;
    // readJobFile puts the field through setCamber into the vector, not into imported.
    EXPECT_EQ(readJobFile(file.json.dump(), job->Steel, imported, fields), std::vector<std::string>{});
    EXPECT_EQ(camber[1], 12.5f);
    EXPECT_EQ(camber[2], 40.0f);

    auto missing = file.json;
    // With the key dropped from the first member, the read reports it by member number counted
    // from 1.
    missing["members"][0].erase("camber_mm");
    EXPECT_EQ(readJobFile(missing.dump(), job->Steel, imported, fields),
              std::vector<std::string>{"member 1: \"camber_mm\" is missing"});
}
