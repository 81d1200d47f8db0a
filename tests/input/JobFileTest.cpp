/*
 * Round-trips jobs through the JSON job file and checks what the reader refuses. The fixture opens
 * a session over a test store. exported() loads a stored job for editing and writes it with
 * jobFileJson. readJobFile parses text into a FrameJob, checking sections against the session
 * job's Steel, and returns a list of problems. saveJob then stores the imported job under a new
 * code, taking its name from a scripted dialog answer. Tests compare re-exported files and
 * calculation results with the originals, and check that every faulty file is refused whole,
 * leaving the target job untouched.
 */
#include "dialogs/ScriptedDialogs.h"
#include "input/JobFile.h"
#include "model/FrameJob.h"
#include "report/ResultsJson.h"
#include "session/ProgramSession.h"
#include "store/JobSaver.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kestro;
using Json = nlohmann::ordered_json;

namespace {

struct JobFileTest : ::testing::Test {
    test::TestStore t;
    ScriptedDialogs dialogs;
    // Members are built in declaration order, so the store and dialogs exist before the session
    // that takes them by reference.
    ProgramSession session{t.store, dialogs};

    // Each test starts with a run open on code 0; exported() later starts a run on the code it is
    // given.
    JobFileTest() { session.startRun(0); }

    /// The stored job as MODIFY INPUT loads it, as a job file.
    Json exported(std::int32_t code, const std::string& name)
    {
        session.mode().forEditing();
        session.job().JobCode = code;
        session.job().Description = name;
        session.startRun(code);
        // jobFileJson returns the JSON together with a problem list, so a stored job that cannot
        // be written cleanly fails here rather than at a later comparison.
        const auto file = jobFileJson(session.job());
        EXPECT_TRUE(file.problems.empty());
        return file.json;
    }
    /// The results of a calculation without the job's name and code.
    Json results(std::int32_t code)
    {
        session.calculateJob(code, "");
        EXPECT_TRUE(session.calculated()) << code;
        std::ostringstream out;
        writeResultsJson(out, session.job());
        Json r = Json::parse(out.str());
        // The "job" entry is dropped because a saved copy has its own code and name; everything
        // else must match the original's results exactly.
        r.erase("job");
        return r;
    }
};

} // namespace

TEST_F(JobFileTest, EverySampleJobGoesOutAndComesBackUnchanged)
{
    // Every stored job goes through export, import, save as new, export again and calculation.
    for (const auto& sample : t.store.listJobs()) {
        const Json file = exported(sample.code, sample.description);
        EXPECT_EQ(file["format"], "kestro-job");
        EXPECT_EQ(file["name"], sample.description);

        FrameJob imported;
        // An empty problem list is the reader's only sign of success; the session job's Steel is
        // the catalogue that named steel sections are checked against.
        ASSERT_EQ(readJobFile(file.dump(), session.job().Steel, imported), std::vector<std::string>{})
            << sample.description;
        // With asNew, saveJob asks for a name through the dialogs; the scripted answer becomes the
        // copy's description, and code receives the new job's code.
        dialogs.answers = {"Copy of " + sample.description};
        std::int32_t code = 0;
        ASSERT_TRUE(saveJob(t.store, imported, dialogs, /*asNew=*/true, code));

        Json again = exported(code, imported.Description);
        EXPECT_EQ(again["name"], "Copy of " + sample.description);
        // Only the name may differ, so it is set back before the whole files are compared.
        again["name"] = sample.description;
        EXPECT_EQ(again, file) << sample.description;
        EXPECT_EQ(results(code), results(sample.code)) << sample.description;
    }
}

TEST_F(JobFileTest, TheAnalysisGoesOutAfterTheDesignOptionAndComesBackWithTheNewJob)
{
    const Json file = exported(218, "Three-span continuous concrete beam");
    std::vector<std::string> keys;
    // ordered_json keeps keys in insertion order, so a key's place in items() is the place the
    // writer gave it.
    for (const auto& item : file.items()) keys.push_back(item.key());
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(keys[3], "designOption");
    EXPECT_EQ(keys[4], "analysis");
    EXPECT_EQ(file["analysis"], "method");

    const struct {
        const char* given; ///< none: a file without the field
        AnalysisKind imported;
    } cases[] = {{"exact", AnalysisKind::Exact},
                 {"second-order", AnalysisKind::SecondOrder},
                 {"method", AnalysisKind::Method},
                 {nullptr, AnalysisKind::Method}};
    for (const auto& c : cases) {
        Json edited = file;
        // A null given removes the key, so the last row checks a file without "analysis".
        if (c.given) edited["analysis"] = c.given;
        else edited.erase("analysis");
        FrameJob imported; // holding the other analysis: only the file can set it
        // The target starts with an analysis other than the expected one: Method where Exact is
        // expected, Exact otherwise. A reader that left the field alone would therefore fail, and
        // for the absent row a missing field must set Method rather than keep Exact.
        imported.Analysis = c.imported == AnalysisKind::Exact ? AnalysisKind::Method : AnalysisKind::Exact;
        ASSERT_EQ(readJobFile(edited.dump(), session.job().Steel, imported), std::vector<std::string>{});
        EXPECT_EQ(imported.Analysis, c.imported) << (c.given ? c.given : "absent");
        dialogs.answers = {"Beam, imported"};
        std::int32_t code = 0;
        ASSERT_TRUE(saveJob(t.store, imported, dialogs, /*asNew=*/true, code));
        // After saving and loading again, a file that had no field comes back written as "method",
        // the value it was imported as.
        EXPECT_EQ(exported(code, imported.Description)["analysis"], c.given ? c.given : "method");
    }
}

TEST_F(JobFileTest, AFileWithAFaultIsRefusedWholeNamingTheField)
{
    const Json good = exported(220, "Braced steel frame, sections checked"); // braced steel frame: sections, point loads
    // Each row overwrites one value of the good file through a JSON pointer and gives part of the
    // first expected problem. An out-of-range joint number is named by its place in the list
    // ("joint 2 of the list"), while a duplicate is named by the number itself. 1e39 is finite as
    // a double but above the largest float. The name is built with an explicit length so the
    // embedded U+0000 survives. "/joints/4" adds a fifth element past the four joints.
    const struct {
        const char* pointer; ///< the value changed ("" for the whole text)
        Json value;
        const char* message;
    } cases[] = {
        {"/format", "kestro-frame", "\"format\" is not \"kestro-job\""},
        {"/version", 2, "\"version\" 2 is not 1"},
        {"/designOption", 4, "\"designOption\" is 4, not from 1 to 3"},
        {"/designOption", "1", "\"designOption\" is not a whole number"},
        {"/analysis", "sway", "\"analysis\" is none of \"method\", \"exact\" and \"second-order\""},
        {"/analysis", 1, "\"analysis\" is none of \"method\", \"exact\" and \"second-order\""},
        {"/environmentSupports", -1, "\"environmentSupports\" is -1"},
        {"/joints", Json::object(), "\"joints\" is not a list"},
        {"/joints/1/number", 7, "joint 2 of the list: \"number\" is 7, not from 1 to 4"},
        {"/joints/1/number", 1, "joint 1: is listed twice"},
        {"/joints/2/x_m", "six", "joint 3: \"x_m\" is not a number"},
        {"/joints/2/x_m", 1e39, "joint 3: \"x_m\" is not a finite number"},
        {"/joints/3/support", 1, "joint 4: \"support\" is not true or false"},
        {"/members/0/leftJoint", 5, "member 1: \"leftJoint\" is 5, not from 1 to 4"},
        {"/members/1/rightJoint", 0, "member 2: \"rightJoint\" is 0"},
        {"/members/2/udlDirection", "down", "member 3: \"udlDirection\" is neither \"vertical\" nor \"horizontal\""},
        {"/members/2/pointLoads/0/direction", "sideways", "member 3, point load 1: \"direction\" is neither"},
        {"/members/2/pointLoads/0/distance_m", nullptr, "member 3, point load 1: \"distance_m\" is not a number"},
        {"/members/3/steelSection", "XYZ 1", "member 4: \"steelSection\" \"XYZ 1\" is not in the steel catalogue"},
        {"/members/3/depth_mm", Json::array(), "member 4: \"depth_mm\" is not a number"},
        {"/name", std::string("Braced\0frame", 13), "\"name\" holds the character U+0000"},
        {"/joints/4",
         {{"number", 5}, {"x_m", 9}, {"y_m", 9}, {"support", false}, {"releaseH", false}, {"releaseV", false},
          {"releaseR", false}, {"cantileverFreeEnd", false}},
         "joint 5: no member meets it, and a joint's place is stored with its members"},
    };
    FrameJob job;
    // NM is set to 99 as a mark: a read that wrote anything before refusing would change it.
    job.NM = 99;
    for (const auto& c : cases) {
        Json bad = good;
        // The non-const json_pointer operator[] creates or replaces the value, so rows can both
        // change fields and append the extra joint.
        bad[Json::json_pointer(c.pointer)] = c.value;
        const auto problems = readJobFile(bad.dump(), session.job().Steel, job);
        ASSERT_FALSE(problems.empty()) << c.pointer;
        // Only the first problem is checked, and only as a substring, so any further problems a
        // fault causes are not compared.
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << c.pointer << ": " << problems[0];
        EXPECT_EQ(job.NM, 99) << "a refused file leaves the model as it was";
    }

    Json missing = good;
    // A missing field gives exactly one problem, naming the member by its number from 1.
    missing["members"][1].erase("udl_kN_per_m");
    EXPECT_EQ(readJobFile(missing.dump(), session.job().Steel, job),
              std::vector<std::string>{"member 2: \"udl_kN_per_m\" is missing"});

    Json eleven = good;
    // Member 3 has one point load in the good file; ten copies make 11, one over the limit, and
    // the read gives that single message.
    for (int i = 0; i < 10; ++i) eleven["members"][2]["pointLoads"].push_back(eleven["members"][2]["pointLoads"][0]);
    EXPECT_EQ(readJobFile(eleven.dump(), session.job().Steel, job),
              std::vector<std::string>{"member 3: 11 point loads; a member carries at most 10"});

    // Empty text, a cut-off object, a top-level array and the NaN token, which JSON does not
    // allow, must each give at least one problem.
    for (const char* text : {"", "{\"format\": \"kestro-job\",", "[1, 2]", "{\"x_m\": NaN}"})
        EXPECT_FALSE(readJobFile(text, session.job().Steel, job).empty()) << text;

    // A number beyond range is named by its place; nesting no job file has is refused before it is built.
    std::string huge = good.dump();
    // The number is spliced into the text because a JSON value cannot hold 1e400; +6 steps past
    // the six characters of "x_m": so that the first character of joint 1's x_m value is replaced.
    huge.replace(huge.find("\"x_m\":") + 6, 1, "1e400,\"was\":");
    EXPECT_EQ(readJobFile(huge, session.job().Steel, job),
              std::vector<std::string>{"the number 1e400 at /joints/0/x_m is beyond the range of a number"});
    // 60000 opening and 60000 closing brackets; the expected message gives the pointer, all /0
    // steps, at which the 64-level limit is passed.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    EXPECT_EQ(readJobFile(deep, session.job().Steel, job),
              std::vector<std::string>{"the file nests deeper than 64 levels at /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
                                       "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
                                       "0/0/0: it is no job file"});
    // After the malformed, out-of-range and too-deep texts, the mark is still 99.
    EXPECT_EQ(job.NM, 99);
}

namespace {

/// Sample 218 with cases G and Q (patterned), Q's loads on two members and two combinations.
Json withLoading(Json file)
{
    // Three cases are declared, and only the imposed case Q is patterned.
    file["loadCases"] = Json::parse(R"([{"name": "G", "kind": "permanent", "patterned": false},
                                        {"name": "Q", "kind": "imposed", "patterned": true},
                                        {"name": "W", "kind": "wind", "patterned": false}])");
    // Member 1 (index 0) gets Q's uniform load and one point load.
    file["members"][0]["caseLoads"] = Json::parse(R"([{"case": "Q", "udl_kN_per_m": 5.0, "udlDirection": "vertical",
        "pointLoads": [{"value_kN": 12.5, "distance_m": 1.5, "direction": "vertical"}]}])");
    // Member 3 lists W before Q, the reverse of the case order, and W has a point load but no
    // uniform load fields.
    file["members"][2]["caseLoads"] = Json::parse(R"([{"case": "W", "pointLoads": [{"value_kN": 2.0,
        "distance_m": 0.0, "direction": "horizontal"}]}, {"case": "Q", "udl_kN_per_m": 2.5,
        "udlDirection": "vertical", "pointLoads": []}])");
    // ULS 1 gives G an unloaded factor of 1.0 beside its factor 1.4; SLS has no unloadedFactors at
    // all.
    file["combinations"] = Json::parse(R"([{"name": "ULS 1", "limitState": "ultimate", "pattern": "alternate",
        "factors": {"G": 1.4, "Q": 1.6}, "unloadedFactors": {"G": 1.0}},
        {"name": "SLS", "limitState": "serviceability", "pattern": "none", "factors": {"G": 1.0, "Q": 1.0, "W": 1.0}}])");
    return file;
}

} // namespace

TEST_F(JobFileTest, CasesAndCombinationsGoOutAndComeBackUnchanged)
{
    const Json file = withLoading(exported(218, "Three-span continuous concrete beam"));
    FrameJob imported;
    ASSERT_EQ(readJobFile(file.dump(), session.job().Steel, imported), std::vector<std::string>{});
    ASSERT_EQ(imported.Loading.cases.size(), 3u);
    // Each uniform load and each point load is one entry: member 1's Q uniform load and point
    // load, and member 3's W point load and Q uniform load, four in all.
    ASSERT_EQ(imported.Loading.loads.size(), 4u);
    // Factor 0 of ULS 1 is G's, and it carries the 1.0 from unloadedFactors.
    EXPECT_EQ(imported.Loading.combinations.at(0).factors.at(0).unloaded, 1.0);
    dialogs.answers = {"Beam with cases"};
    std::int32_t code = 0;
    ASSERT_TRUE(saveJob(t.store, imported, dialogs, /*asNew=*/true, code));

    Json again = exported(code, imported.Description);
    again["name"] = file["name"];
    // The loads of a member come out case by case, in the order of the cases.
    Json expected = file;
    // The writer orders a member's loads by case, Q (case 2) before W (case 3), so the expected
    // file swaps member 3's two entries.
    std::swap(expected["members"][2]["caseLoads"][0], expected["members"][2]["caseLoads"][1]);
    // Comparing the indented text makes a failure show as readable JSON.
    EXPECT_EQ(again.dump(2), expected.dump(2));
}

TEST_F(JobFileTest, CasesAndFactorsAreFoundByNameOrRefusedNamingTheField)
{
    const Json good = withLoading(exported(218, "Three-span continuous concrete beam"));
    // Rows as in the joint and member faults, here for load cases, case loads and combinations.
    // Names are matched across sections, a case load may not name G, the first case, and declared
    // loadCases with an empty "combinations" are refused.
    const struct {
        const char* pointer;
        Json value;
        const char* message;
    } cases[] = {
        {"/loadCases/1/name", "G", "load case \"G\": \"name\" is given to two load cases"},
        {"/loadCases/1/kind", "live", "load case \"Q\": \"kind\" \"live\" is not permanent, imposed, wind or other"},
        {"/loadCases/1/name", "A name much too long here", "\"name\" is not a name of 1 to 20 characters"},
        {"/members/0/caseLoads/0/case", "S", "member 1, case load 1: \"case\" names \"S\", which \"loadCases\" does not declare"},
        {"/members/0/caseLoads/0/case", "G", "\"case\" \"G\" is the first load case"},
        {"/members/0/caseLoads/0/udl_kN_per_m", "five", "member 1, case load 1: \"udl_kN_per_m\" is not a number"},
        {"/combinations/0/factors/S", 1.5, "combination \"ULS 1\": \"factors\" names \"S\", which \"loadCases\" does not declare"},
        {"/combinations/0/factors/Q", nullptr, "combination \"ULS 1\": \"factors\" \"Q\" is not a number"},
        {"/combinations/0/factors/Q", 1e39, "combination \"ULS 1\": \"factors\" \"Q\" is not a finite number"},
        {"/combinations/0/unloadedFactors/W", 0.0, "\"unloadedFactors\" names \"W\", which has no factor in \"factors\""},
        {"/combinations/1/name", "ULS 1", "combination \"ULS 1\": \"name\" is given to two combinations"},
        {"/combinations/1/limitState", "working", "\"limitState\" \"working\" is neither ultimate nor serviceability"},
        {"/combinations/1/pattern", "chequer", "\"pattern\" \"chequer\" is not none, alternate or adjacent"},
        {"/combinations", Json::array(), "\"loadCases\" are given but no \"combinations\""},
    };
    // One target and one mark serve every row, so a partial write by any refused file would also
    // show in the rows after it.
    FrameJob job;
    job.NM = 99;
    for (const auto& c : cases) {
        Json bad = good;
        bad[Json::json_pointer(c.pointer)] = c.value;
        const auto problems = readJobFile(bad.dump(), session.job().Steel, job);
        ASSERT_FALSE(problems.empty()) << c.pointer;
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << c.pointer << ": " << problems[0];
        EXPECT_EQ(job.NM, 99) << "a refused file leaves the model as it was";
    }
}
