// The results JSON as kestro-cli writes it, member by member: the sample jobs'
// documents against their golden copies, texts escaped, numbers that are not
// finite as null, and a text that is not UTF-8 refused before the first byte.
#include "analysis/exact/ExactCheck.h"
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "report/ResultsJson.h"
#include "session/ProgramSession.h"
#include "support/FrameBuilder.h"
#include "support/GoldenText.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace kestro;
using test::fixedSupportAt;
using test::jointAt;

namespace {

// Float, to match the job's float fields; the exact check's fields take double NaN and infinity
// instead.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Writes the whole document to a string. A null exact leaves out the "exact" object.
std::string streamed(const FrameJob& job, const ExactCheck* exact)
{
    std::ostringstream out;
    writeResultsJson(out, job, exact);
    return out.str();
}

// Each test gets its own store, dialogs and session; the session's run is started before any job
// is calculated.
struct ResultsJsonStreamTest : ::testing::Test {
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};

    ResultsJsonStreamTest() { session.startRun(0); }

    // EXPECT rather than ASSERT, so the job is still returned and the checks that follow report
    // their own failures.
    FrameJob& calculated(std::int32_t code, const std::string& name = "")
    {
        session.calculateJob(code, name);
        EXPECT_TRUE(session.calculated()) << code;
        return session.job();
    }
};

using Json = nlohmann::ordered_json;

std::string goldenName(std::int32_t code) { return "results-" + std::to_string(code) + ".json"; }

/// The document without its "exact" object, as written when there is no check.
std::string withoutExact(const std::string& document)
{
    // Cuts from the comma before the top-level "exact" key and closes the outer object. This
    // relies on "exact" being the last key, indented two spaces; with no such key the text is
    // returned as it is.
    const std::size_t at = document.find(",\n  \"exact\": {");
    return at == std::string::npos ? document : document.substr(0, at) + "\n}\n";
}

constexpr std::int32_t ConcretePortal = 217;
constexpr std::int32_t BracedSteelChecked = 220;

} // namespace

TEST_F(ResultsJsonStreamTest, SampleJobsGiveTheirGoldenDocuments)
{
    const auto samples = t.store.listJobs();
    // The store holds four sample jobs, each with a golden document.
    ASSERT_EQ(samples.size(), 4u);
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.description);
        FrameJob& job = calculated(sample.code, sample.description);
        const std::string written = streamed(job, &session.exactCheck());
        test::compareWithGolden(goldenName(sample.code), written);
        // No check gives the golden document minus its "exact" object.
        EXPECT_EQ(streamed(job, nullptr), withoutExact(test::goldenText(goldenName(sample.code))));
        ExactCheck notRun = session.exactCheck();
        // A check marked as not run is written as if there were no check at all.
        notRun.ran = false;
        EXPECT_EQ(streamed(job, &notRun), withoutExact(written));
    }
}

TEST_F(ResultsJsonStreamTest, EscapesTextsAndWritesNumbersThatAreNotFiniteAsNull)
{
    FrameJob& job = calculated(BracedSteelChecked);
    ExactCheck exact = session.exactCheck();
    ASSERT_TRUE(exact.ran);
    // Quotes, a backslash, control characters, DEL (0x7f), and valid two-, three- and four-byte
    // UTF-8 sequences.
    job.Description = "\"Portal\" \\ A/B\t\n\r\b\f\x01\x1f\x7f caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9d\x84\x9e";
    ASSERT_TRUE(job.SectionName.set(1, "UB \"305\" \\ 102"));
    ASSERT_TRUE(job.results().MissingSection.set(2, "no section\n\x02"));
    ASSERT_TRUE(job.results().LinksText.set(job.NM, "\xc3\x98 8 @ 200"));
    // Joint 1 must be a support for its ReactionVWord to appear in the document.
    ASSERT_EQ(job.SC[1], 1);
    ASSERT_TRUE(job.results().ReactionVWord.set(1, "up\t\""));
    // Non-finite values go into float job fields here and into double exact-check fields below.
    ASSERT_TRUE(job.LENMM.set(1, NaN));
    ASSERT_TRUE(job.results().EndMomentKNm.set(1, job.LJ[1], Inf));
    ASSERT_TRUE(job.results().SpanMomentPos.set(job.NM, -Inf));
    ASSERT_TRUE(job.X.set(1, NaN));
    ASSERT_TRUE(job.results().ReactionH.set(1, -Inf));
    exact.exact.members.front().endMomentKNm[1] = std::numeric_limits<double>::quiet_NaN();
    exact.exact.sumH = std::numeric_limits<double>::infinity();

    const std::string written = streamed(job, &exact);
    // nlohmann's own escapes: control characters as \u00xx, the rest as UTF-8.
    EXPECT_NE(written.find("    \"name\": \"\\\"Portal\\\" \\\\ A/B\\t\\n\\r\\b\\f\\u0001\\u001f\x7f caf\xc3\xa9 "
                           "\xe2\x9c\x93 \xf0\x9d\x84\x9e\",\n"),
              std::string::npos);
    // Parsing back must return each text byte for byte.
    const Json doc = Json::parse(written);
    EXPECT_EQ(doc["job"]["name"], job.Description);
    EXPECT_EQ(doc["members"][0]["SectionName"], "UB \"305\" \\ 102");
    EXPECT_EQ(doc["members"][1]["MissingSection"], "no section\n\x02");
    EXPECT_EQ(doc["members"][job.NM - 1]["LinksText"], "\xc3\x98 8 @ 200");
    EXPECT_EQ(doc["joints"][0]["ReactionVWord"], "up\t\"");
    for (const char* pointer : {"/members/0/LENMM", "/members/0/EndMomentKNm/0", "/joints/0/X", "/joints/0/ReactionH",
                                "/exact/members/0/EndMomentKNm/1", "/exact/equilibrium/sumH"})
        EXPECT_TRUE(doc.at(Json::json_pointer(pointer)).is_null()) << pointer;
    EXPECT_TRUE(doc.at(Json::json_pointer("/members/" + std::to_string(job.NM - 1) + "/SpanMomentPos")).is_null());
    EXPECT_EQ(doc["members"][0]["EndMomentKNm"][1], static_cast<double>(job.results().EndMomentKNm(1, job.RJ[1])));
}

TEST_F(ResultsJsonStreamTest, ExactCheckThatFailedOrFoundNothing)
{
    FrameJob& job = calculated(ConcretePortal);
    ExactCheck failed = session.exactCheck();
    failed.exact.solved = false;
    failed.exact.failure = "a mechanism: joint 2 \"sways\"\tfreely";
    const std::string written = streamed(job, &failed);
    // A failed check writes only its escaped failure text inside "exact".
    EXPECT_EQ(written.substr(written.find(",\n  \"exact\"")),
              ",\n  \"exact\": {\n"
              "    \"failure\": \"a mechanism: joint 2 \\\"sways\\\"\\tfreely\"\n  }\n}\n");

    ExactCheck empty = session.exactCheck();
    // Members marked not analysed are left out, leaving an empty array; the equilibrium object is
    // still written.
    for (auto& member : empty.exact.members) member.analysed = false;
    empty.exact.joints.clear();
    empty.exact.supports.clear();
    const Json doc = Json::parse(streamed(job, &empty));
    EXPECT_EQ(doc["exact"]["members"], Json::array());
    EXPECT_EQ(doc["exact"]["joints"], Json::array());
    EXPECT_EQ(doc["exact"]["supports"], Json::array());
    EXPECT_TRUE(doc["exact"].contains("equilibrium"));
}

TEST_F(ResultsJsonStreamTest, JobsOfNoMembers)
{
    const std::string jobOf = "{\n  \"job\": {\n    \"code\": 0,\n    \"name\": \"\",\n    \"analysis\": \"method\",\n    \"NM\": 0,\n    \"NJ\": ";
    const std::string noExactCheck = "\n}\n";
    const std::string emptyCheck =
        ",\n  \"exact\": {\n    \"members\": [],\n    \"joints\": [],\n    \"supports\": [],\n"
        "    \"equilibrium\": {\n      \"sumH\": 0.0,\n      \"sumV\": 0.0,\n      \"residual\": 0.0\n    },\n"
        "    \"largestDifference\": {\n      \"moment\": 0.0,\n      \"shear\": 0.0,\n      \"axial\": 0.0,\n"
        "      \"reaction\": 0.0\n    }\n  }\n}\n";
    FrameJob job;
    // No members and no joints; the job header reads code 0, an empty name, and analysis "method".
    job.reset(0, 0);
    const std::string nothing = jobOf + "0,\n    \"CONCD\": 0,\n    \"LoadsBeyondScope\": 0\n  },\n"
                                        "  \"members\": [],\n  \"joints\": []";
    EXPECT_EQ(streamed(job, nullptr), nothing + noExactCheck);
    ExactCheck exact;
    exact.ran = true;
    exact.exact.solved = true;
    // A solved check on an empty job writes empty arrays, and zero sums and differences, as 0.0.
    EXPECT_EQ(streamed(job, &exact), nothing + emptyCheck);

    test::buildFrameInto(job, {fixedSupportAt(0, 0), jointAt(4, 0)}, {});
    const Json doc = Json::parse(streamed(job, &exact));
    EXPECT_EQ(doc["members"], Json::array());
    ASSERT_EQ(doc["joints"].size(), 2u);
    // The support has 12 keys against a plain joint's 7; the 5 more are its reactions.
    EXPECT_EQ(doc["joints"][0].size(), 12u) << "a support lists its reactions";
    EXPECT_EQ(doc["joints"][1].size(), 7u);
    EXPECT_EQ(doc["joints"][1]["X"], 4.0);
}

TEST_F(ResultsJsonStreamTest, RefusesATextThatIsNotUtf8BeforeWritingAnything)
{
    // Each byte string, and whether it is valid UTF-8.
    const struct {
        const char* bytes;
        bool utf8;
    } texts[] = {
        {"plain", true},
        {"\xc2\x80 \xdf\xbf", true},                       // two bytes, first and last
        {"\xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf", true}, // three bytes about the surrogates
        {"\xf0\x90\x80\x80 \xf3\xbf\xbf\xbf \xf4\x8f\xbf\xbf", true}, // four bytes up to U+10FFFF
        {"\xff", false},
        {"ab\xfe", false},
        {"\x80", false},                                    // a continuation without its lead
        {"\xc0\xaf", false},                                // overlong
        {"\xc1\xbf", false},
        {"\xe0\x9f\xbf", false},
        {"\xf0\x8f\xbf\xbf", false},
        {"\xed\xa0\x80", false},                            // a surrogate
        {"\xf4\x90\x80\x80", false},                        // beyond U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"caf\xc3", false},                                 // cut short at the end
        {"\xe2\x82", false},
        {"\xc3(", false},                                   // a lead before a plain byte
        {"\xe2\x82\xac\xe2\x28\xa1", false},
    };
    // The label the error message uses, the JSON pointer to the text, and how to put the text
    // there.
    const struct {
        const char* place;
        const char* pointer; ///< where the document holds it
        std::function<void(FrameJob&, ExactCheck&, const std::string&)> put;
    } places[] = {
        {"the job's name", "/job/name", [](FrameJob& job, ExactCheck&, const std::string& s) { job.Description = s; }},
        {"member 2's SectionName", "/members/1/SectionName",
         [](FrameJob& job, ExactCheck&, const std::string& s) { EXPECT_TRUE(job.SectionName.set(2, s)); }},
        {"member 1's BottomBarsText", "/members/0/BottomBarsText/1",
         [](FrameJob& job, ExactCheck&, const std::string& s) {
             // The text goes at the RJ end, which the pointer reads as index 1.
             EXPECT_TRUE(job.results().BottomBarsText.set(1, job.RJ[1], s));
         }},
        {"joint 1's ReactionVWord", "/joints/0/ReactionVWord",
         [](FrameJob& job, ExactCheck&, const std::string& s) { EXPECT_TRUE(job.results().ReactionVWord.set(1, s)); }},
        {"the exact check's failure", "/exact/failure",
         [](FrameJob&, ExactCheck& e, const std::string& s) {
             e.exact.solved = false;
             e.exact.failure = s;
         }},
    };
    for (const auto& place : places) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(place.place) + ": " + testing::PrintToString(std::string(text.bytes)));
            // The job is calculated again on each pass, so a bad text from one case does not carry
            // into the next.
            FrameJob& job = calculated(ConcretePortal);
            ASSERT_EQ(job.SC[1], 1);
            ExactCheck exact = session.exactCheck();
            place.put(job, exact, text.bytes);

            std::ostringstream out;
            // Either the document is written and the text comes back from its place, or
            // ResultsTextNotUtf8 is thrown with the stream still empty. A text the writer gets
            // wrong fails the EXPECT on text.utf8 in either branch.
            try {
                writeResultsJson(out, job, &exact);
                EXPECT_TRUE(text.utf8);
                EXPECT_EQ(Json::parse(out.str()).at(Json::json_pointer(place.pointer)), text.bytes);
            } catch (const ResultsTextNotUtf8& e) {
                EXPECT_FALSE(text.utf8);
                EXPECT_TRUE(out.str().empty()) << out.str().size() << " bytes written";
                EXPECT_NE(std::string(e.what()).find(std::string(place.place) + " is not UTF-8"), std::string::npos)
                    << e.what();
            }
        }
    }
}

TEST_F(ResultsJsonStreamTest, NamesTheByteAndWhereItIs)
{
    FrameJob& job = calculated(ConcretePortal);
    // The bad byte's offset is 7: "R8 " takes bytes 0 to 2, the euro sign 3 to 5 and the space 6,
    // so 0xff sits at 7.
    ASSERT_TRUE(job.results().LinksText.set(2, "R8 \xe2\x82\xac \xff@ 200"));
    std::ostringstream out;
    try {
        // Written with no exact check; the text is refused all the same.
        writeResultsJson(out, job);
        FAIL() << "written";
    } catch (const ResultsTextNotUtf8& e) {
        EXPECT_STREQ(e.what(),
                     "the results cannot be written as JSON: member 2's LinksText is not UTF-8 text (byte 0xff at 7)");
    }
}

TEST(ResultsJsonDeferredExactCheck, SameDocumentAndReportAsTheCheckAtTheRunsEnd)
{
    // kestro-cli writes the members and joints while the exact check still runs
    // beside it; the document and the report must be those of the plain order.
    test::TestStore t;
    for (const auto& sample : t.store.listJobs()) {
        std::string document[2], report[2];
        for (int deferred = 0; deferred < 2; ++deferred) {
            ScriptedDialogs dialogs;
            ProgramSession session{t.store, dialogs};
            session.startRun(0);
            // Set before calculateJob, so the run itself can leave the exact check to finish
            // later.
            session.deferExactCheck = deferred == 1;
            session.calculateJob(sample.code, sample.description);
            ASSERT_TRUE(session.calculated()) << sample.description;
            std::ostringstream out;
            // The deferred form takes a callable that returns the check when the writer needs it.
            if (deferred) writeResultsJson(out, session.job(), [&session] { return &session.exactCheck(); });
            else writeResultsJson(out, session.job(), &session.exactCheck());
            document[deferred] = out.str();
            report[deferred] = session.report().text();
        }
        EXPECT_EQ(document[0], document[1]) << sample.description;
        EXPECT_EQ(report[0], report[1]) << sample.description;
        // The deferred document must still carry the "exact" object.
        EXPECT_NE(document[1].find("\"exact\""), std::string::npos) << sample.description;
    }
}
