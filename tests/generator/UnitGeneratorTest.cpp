/*
 * Checks the unit frame generator at several levels: the counts and refusals from sizeUnitFrame,
 * the joint coordinates, member ends, lengths and slopes from buildUnitFrame, the order of
 * questions in askUnitParameters, and how generateUnits stores a new job. The geometry cases size
 * and build a FrameJob through build(), without the store. The stored cases use the
 * GeneratedJobTest fixture. generateUnits writes to that fixture's test store and asks its
 * scripted dialogs. Sizing must come first, because the job is reset to the sized counts before
 * the frame is built into it.
 */
#include "generator/UnitGenerator.h"

#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "store/JobDatabase.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;

namespace {

// Type 1 with the given total height, unit height and unit width. Both bay widths are zero, and
// every other field keeps its default.
UnitParameters braced(float total, float unit, float width) { return {1, total, unit, width, 0, 0}; }

/// The frame built without the store, for the geometry cases.
FrameJob& build(FrameJob& job, const UnitParameters& p)
{
    // sizeUnitFrame only counts: it gives the unit, member and joint numbers, or a refusal text
    // when it gives no size.
    const auto sizing = sizeUnitFrame(p);
    EXPECT_TRUE(sizing.size.has_value()) << sizing.refusal;
    job.NM = static_cast<std::int16_t>(sizing.size->NM);
    job.NJ = static_cast<std::int16_t>(sizing.size->NJ);
    // The job is reset to the sized counts first. buildUnitFrame then fills members 1..NM and
    // joints 1..NJ, which the checks below read from index 1.
    job.reset(job.NM, job.NJ);
    buildUnitFrame(job, p, *sizing.size);
    return job;
}

// A right angle in radians with π taken as 22/7 (22/14 ≈ 1.5714). The generator gives vertical
// members this value.
const float Right = static_cast<float>(22.0 / 14.0);

TEST(UnitGenerator, BracedVerticalWorkedExample)
{
    // Total height 9 m, units 3 m high and 4 m wide.
    FrameJob job;
    // Three units of 3 m give four levels of two joints, which is 8 joints. Each unit has four
    // members (two columns, a brace and a beam), which is 12.
    build(job, braced(9, 3, 4));
    EXPECT_EQ(job.NM, 12);
    EXPECT_EQ(job.NJ, 8);
    for (int k = 0; k < 4; ++k) {
        // At level k, at height 3k, joint 2k+1 is the left end and joint 2k+2 the right end, so
        // joints 7 and 8 are at 9 m.
        EXPECT_EQ(job.X[2 * k + 1], 0) << k;
        EXPECT_EQ(job.Y[2 * k + 1], 3.0f * static_cast<float>(k)) << k;
        EXPECT_EQ(job.X[2 * k + 2], 4) << k;
        EXPECT_EQ(job.Y[2 * k + 2], 3.0f * static_cast<float>(k)) << k;
    }
    // Member 2, the first brace, runs from joint 3 at (0, 3) to joint 2 at (4, 0). Its length is
    // √(4² + 3²) = 5 m, or 5000 mm, and its slope is (0 − 3) / 4 = −0.75.
    EXPECT_EQ(job.LJ[2], 3);
    EXPECT_EQ(job.RJ[2], 2);
    EXPECT_FLOAT_EQ(job.LENMM[2], 5000);
    // The brace runs down to the right: a negative slope.
    EXPECT_FLOAT_EQ(job.AMS[2], static_cast<float>(std::atan(-0.75)));
    EXPECT_LT(job.AMSDEG[2], 0);
    // Columns are vertical: 22/14 and 90 degrees; beams level.
    for (int m : {1, 3, 5, 7, 9, 11}) {
        EXPECT_FLOAT_EQ(job.AMS[m], Right) << m;
        EXPECT_FLOAT_EQ(job.AMSDEG[m], 90) << m;
    }
    // Member 12 is the top beam, joining the two joints at 9 m. In every unit the beam is the
    // fourth member.
    EXPECT_EQ(job.LJ[12], 7);
    EXPECT_EQ(job.RJ[12], 8);
    EXPECT_EQ(job.AMS[12], 0);
    EXPECT_FLOAT_EQ(job.LENMM[12], 4000);
}

TEST(UnitGenerator, TwoBayVerticalUnits)
{
    FrameJob job;
    // Two units of 3.5 m with three joints per level give 3 × 3 = 9 joints. Each unit has three
    // columns and two beams, which gives 10 members.
    build(job, {2, 7, 3.5f, 0, 5, 3}); // two units of 3.5 m, bays 5 m and 3 m
    EXPECT_EQ(job.NM, 10);
    EXPECT_EQ(job.NJ, 9);
    // Unit 2: members 6..10 on joints 4..9.
    const int expected[][2] = {{4, 7}, {7, 8}, {5, 8}, {8, 9}, {6, 9}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(job.LJ[6 + i], expected[i][0]) << 6 + i;
        EXPECT_EQ(job.RJ[6 + i], expected[i][1]) << 6 + i;
    }
    // Joint 9 is the top right corner, at 5 + 3 = 8 m across and 2 × 3.5 = 7 m up. Joint 5 is the
    // middle joint at the first unit's top.
    EXPECT_EQ(job.X[9], 8);
    EXPECT_EQ(job.Y[9], 7);
    EXPECT_EQ(job.X[5], 5);
    EXPECT_EQ(job.Y[5], 3.5f);
    // Member 9 is unit 2's right beam, spanning the 3 m bay.
    EXPECT_FLOAT_EQ(job.LENMM[9], 3000);
}

TEST(UnitGenerator, BracedHorizontalUnitsCloseTheLeftEnd)
{
    // 10 m long, units 4 m wide and 2 m high: two whole units.
    FrameJob job;
    // Type 3 lays the units along X and divides by the unit width: 10 / 4 = 2.5, so two whole
    // units. Joints 1..6 come in bottom and top pairs at x = 0, 4 and 8. There are four members
    // per unit plus one closing vertical.
    build(job, {3, 10, 2, 4, 0, 0});
    EXPECT_EQ(job.NM, 9);
    EXPECT_EQ(job.NJ, 6);
    // The closing vertical at the left end is numbered last, as member 9, from joint 1 up to joint
    // 2.
    EXPECT_EQ(job.LJ[9], 1);
    EXPECT_EQ(job.RJ[9], 2);
    EXPECT_FLOAT_EQ(job.AMSDEG[9], 90);
    EXPECT_FLOAT_EQ(job.LENMM[9], 2000);
    // Unit 2's brace from joint 3 (4, 0) up to joint 6 (8, 2).
    EXPECT_EQ(job.LJ[6], 3);
    EXPECT_EQ(job.RJ[6], 6);
    // This brace rises to the right, unlike the braced vertical unit's first brace, so its slope
    // is positive.
    EXPECT_GT(job.AMS[6], 0);
    EXPECT_EQ(job.X[6], 8);
    EXPECT_EQ(job.Y[6], 2);
}

TEST(UnitGenerator, SizesOfEdgeCases)
{
    // UnitCount is the total over the unit height rounded down, or over the unit width for type 3.
    // It is zero when the unit height is zero or the total is negative. Zero units still leave the
    // two base joints, and for type 3 the closing vertical as the one member.
    const struct {
        UnitParameters p;
        long n, nm, nj;
    } cases[] = {
        {braced(2, 3, 4), 0, 0, 2},          // lower than one unit
        {braced(9, 0, 4), 0, 0, 2},          // no unit height
        {braced(-9, 3, 4), 0, 0, 2},         // a negative total
        {braced(0.9f, 0.3f, 1), 2, 8, 6},    // 0.9f / 0.3f in double precision is just below 3
        {{3, 3.9f, 1, 4, 0, 0}, 0, 1, 2},    // a girder shorter than a unit keeps its closing vertical
    };
    for (const auto& c : cases) {
        const auto sizing = sizeUnitFrame(c.p);
        ASSERT_TRUE(sizing.size.has_value());
        EXPECT_EQ(sizing.size->UnitCount, c.n) << c.p.TotalHeight << "/" << c.p.UnitHeight;
        EXPECT_EQ(sizing.size->NM, c.nm);
        EXPECT_EQ(sizing.size->NJ, c.nj);
    }
    // Types 4 and 0 are not unit types, and a million units of 1 m are refused as well. Each
    // refusal text carries "Nothing was generated".
    for (const auto& refused : {UnitParameters{4, 9, 3, 4, 0, 0}, UnitParameters{0, 9, 3, 4, 0, 0},
                                braced(1e6f, 1, 1)}) {
        const auto sizing = sizeUnitFrame(refused);
        EXPECT_FALSE(sizing.size.has_value());
        EXPECT_NE(sizing.refusal.find("Nothing was generated"), std::string::npos);
    }
}

TEST(UnitGenerator, AsksTheQuestionsOfTheUnitType)
{
    ScriptedDialogs dialogs;
    // No number of units: the total is asked; then the sections, support and load as offered.
    dialogs.answers = {"2", "some", "7", "3.5", "5", "3"};
    const auto p = askUnitParameters(dialogs);
    // Twelve questions in all: type, units, total, unit height, two bay widths, four section
    // sizes, fixed base and beam load.
    ASSERT_EQ(dialogs.asked.size(), 12u);
    EXPECT_EQ(dialogs.asked[6].prompt, "INPUT DEPTH OF COLUMNS AND BRACES(mm)");
    EXPECT_EQ(dialogs.asked[6].defaultAnswer, "300");
    EXPECT_EQ(dialogs.asked[9].defaultAnswer, "250");
    EXPECT_EQ(dialogs.asked[10].defaultAnswer, "YES");
    EXPECT_EQ(dialogs.asked[11].defaultAnswer, "0");
    EXPECT_EQ(p.ColumnDepth, 300);
    EXPECT_EQ(p.BeamDepth, 500);
    EXPECT_TRUE(p.FixedBase);
    EXPECT_EQ(p.BeamLoad, 0);
    EXPECT_EQ(dialogs.asked[0].prompt.find("INPUT UNIT TYPE,1 FOR BRACED VERTICAL ,2 FOR 2BAY VERTICAL,3 FOR BRACED "
                                           "HORIZONTAL UNITS") != std::string::npos,
              true);
    EXPECT_NE(dialogs.asked[4].prompt.find("INPUT WIDTH OF  LEFT BAY(m)"), std::string::npos);
    EXPECT_EQ(p.UnitType, 2);
    EXPECT_EQ(p.TotalHeight, 7);
    EXPECT_EQ(p.UnitHeight, 3.5f);
    EXPECT_EQ(p.LeftBayWidth, 5);
    EXPECT_EQ(p.RightBayWidth, 3);

    // An unknown type ends the questions after the second answer. The type comes back as given,
    // and generateUnits then refuses it.
    ScriptedDialogs unknown;
    unknown.answers = {"7", "2"};
    EXPECT_EQ(askUnitParameters(unknown).UnitType, 7);
    EXPECT_EQ(unknown.asked.size(), 2u);

    // A number of units gives the total; the total is not asked twice.
    ScriptedDialogs counted;
    // Type 1 asks the unit height and then the unit width. Four units of 3 m make the total 12 m
    // without it being asked.
    counted.answers = {"1", "4", "3", "5", "400", "400", "600", "300", "no", "15"};
    const auto q = askUnitParameters(counted);
    EXPECT_EQ(q.TotalHeight, 12);
    EXPECT_EQ(q.UnitWidth, 5);
    for (const auto& asked : counted.asked) EXPECT_EQ(asked.prompt.find("TOTAL"), std::string::npos);
    EXPECT_EQ(q.ColumnWidth, 400);
    EXPECT_EQ(q.BeamWidth, 300);
    EXPECT_FALSE(q.FixedBase);
    EXPECT_EQ(q.BeamLoad, 15);
}

struct GeneratedJobTest : ::testing::Test {
    test::TestStore t;
    ScriptedDialogs dialogs;
    FrameJob job;

    // Returns the field found by criteria as a number: −1 when no row is found, and −999 when the
    // value is not a number.
    double stored(Table table, const char* field, const std::string& criteria)
    {
        const auto v = t.store.fieldLookup(table, field, criteria);
        return v ? numberOf(*v).value_or(-999) : -1;
    }
    long jobCount() { return static_cast<long>(t.store.listJobs().size()); }
};

TEST_F(GeneratedJobTest, IsStoredAsANewJobWithEveryRow)
{
    // The JobCode and CONCD set here are not kept. The generated job is stored under a new code
    // with concd 1.
    job.JobCode = 217;
    job.CONCD = 2;
    dialogs.answers = {"Braced tower"};
    std::int32_t code = 0;
    ASSERT_TRUE(generateUnits(t.store, job, dialogs, braced(9, 3, 4), code));
    EXPECT_GT(code, 220);
    EXPECT_EQ(job.Description, "Braced tower");
    const std::string c = std::to_string(code);
    EXPECT_EQ(t.store.countRows(Table::Members, code), 12);
    // Ten point-load rows per member: 12 × 10 = 120.
    EXPECT_EQ(t.store.countRows(Table::PointLoads, code), 120);
    EXPECT_EQ(t.store.countRows(Table::Joints, code), 8);
    EXPECT_EQ(stored(Table::Jobs, "NM", "[JOB CODE]=" + c), 12);
    EXPECT_EQ(stored(Table::Jobs, "NJ", "[JOB CODE]=" + c), 8);
    EXPECT_EQ(stored(Table::Jobs, "concd", "[JOB CODE]=" + c), 1);
    const std::string m2 = "[JOB CODE] = " + c + " AND [M]=2";
    EXPECT_EQ(stored(Table::Members, "LJ(M)", m2), 3);
    EXPECT_EQ(stored(Table::Members, "RJ(M)", m2), 2);
    // C10 of the brace is 5, its length in metres. AMS(M) is stored in degrees, converted with π
    // as 22/7.
    EXPECT_FLOAT_EQ(stored(Table::Members, "C10", m2), 5);
    EXPECT_NEAR(stored(Table::Members, "AMS(M)", m2), std::atan(-0.75) * 180 * 7 / 22, 1e-4);
    EXPECT_EQ(stored(Table::Members, "X(J2)", m2), 4);
    // For member 2, J1 is joint 3 at (0, 3) and J2 is joint 2 at (4, 0).
    EXPECT_EQ(stored(Table::Members, "Y(J1)", m2), 3);
    EXPECT_NEAR(stored(Table::Members, "AMS(M)", "[JOB CODE] = " + c + " AND [M]=1"), 90, 1e-4);
    // The brace takes the columns' section; the level member the beams' and their load.
    EXPECT_EQ(stored(Table::Members, "HCDA", m2), 300);
    EXPECT_EQ(stored(Table::Members, "W(M)", m2), 0);
    const std::string m4 = "[JOB CODE] = " + c + " AND [M]=4";
    EXPECT_EQ(stored(Table::Members, "HCDA", m4), 500);
    EXPECT_EQ(stored(Table::Members, "BRDA", m4), 250);
    // The feet of the tower (joints 1 and 2) are fixed supports; nothing above them is.
    const std::string m1 = "[JOB CODE] = " + c + " AND [M]=1", m3 = "[JOB CODE] = " + c + " AND [M]=3";
    // Joint 1, member 1's foot, is fixed (1); joint 3 above it is not (0). Member 3 starts at the
    // other foot, joint 2.
    EXPECT_EQ(stored(Table::Members, "SC(J1)", m1), 1);
    EXPECT_EQ(stored(Table::Members, "SC(J2)", m1), 0);
    EXPECT_EQ(stored(Table::Members, "SC(J1)", m3), 1);
}

TEST_F(GeneratedJobTest, NoWholeUnitSavesAJobWithoutMembers)
{
    dialogs.answers = {"Too low"};
    std::int32_t code = 0;
    ASSERT_TRUE(generateUnits(t.store, job, dialogs, braced(2, 3, 4), code));
    // With no whole unit the job is still saved, with NM 0 and no member rows. The user gets two
    // messages, and the second names the new code.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[0].find("without units"), std::string::npos);
    EXPECT_EQ(dialogs.messages[1], "The frame is saved as job " + std::to_string(code) +
                                       " without supports: give it them in the forms before it is calculated.");
    EXPECT_EQ(stored(Table::Jobs, "NM", "[JOB CODE]=" + std::to_string(code)), 0);
    EXPECT_EQ(t.store.countRows(Table::Members, code), 0);
}

TEST_F(GeneratedJobTest, UnknownTypeIsRefusedAndNothingIsSaved)
{
    const long before = jobCount();
    std::int32_t code = 0;
    // Type 5 is refused before anything is asked or stored: the job count is unchanged and only
    // the refusal message is shown.
    EXPECT_FALSE(generateUnits(t.store, job, dialogs, {5, 9, 3, 4, 0, 0}, code));
    EXPECT_EQ(jobCount(), before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("Unit type 5 is not known"), std::string::npos);
    EXPECT_TRUE(dialogs.asked.empty()); // no name asked
}

} // namespace
