// The results JSON written member by member against the whole tree dumped at
// once, as kestro-cli wrote it before: the same bytes, or the same refusal of a
// text that is not UTF-8.
#include "analysis/exact/ExactCheck.h"
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "report/ResultsJson.h"
#include "session/ProgramSession.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace kestro;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

std::string dumped(const FrameJob& job, const ExactCheck* exact) { return resultsJson(job, exact).dump(2) + "\n"; }

std::string streamed(const FrameJob& job, const ExactCheck* exact)
{
    std::ostringstream out;
    writeResultsJson(out, job, exact);
    return out.str();
}

/// The first line where two documents part, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(x, lineA));
        const bool moreB = static_cast<bool>(std::getline(y, lineB));
        if (!moreA && !moreB) return "the same lines (the ends differ)";
        if (lineA != lineB || moreA != moreB)
            return "line " + std::to_string(line) + ": \"" + lineA + "\" against \"" + lineB + "\"";
    }
}

struct ResultsJsonStreamTest : ::testing::Test {
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};

    ResultsJsonStreamTest() { session.startRun(0); }

    FrameJob& calculated(std::int32_t code, const std::string& name = "")
    {
        session.calculateJob(code, name);
        EXPECT_TRUE(session.calculated()) << code;
        return session.job();
    }
};

/// A calculated sample job (0: a new job of no members) and the changes made to it and its check.
struct Case {
    std::string what; ///< for a sample job, its name
    std::int32_t sample;
    bool withExact;
    std::function<void(FrameJob&, ExactCheck&)> edit;
};

constexpr std::int32_t ConcretePortal = 217;
constexpr std::int32_t BracedSteelChecked = 220;

} // namespace

TEST_F(ResultsJsonStreamTest, WritesTheBytesOfTheDumpedTree)
{
    std::vector<Case> cases;
    for (const auto& sample : t.store.listJobs()) {
        cases.push_back({sample.description, sample.code, true, {}});
        cases.push_back({sample.description, sample.code, false, {}});
    }
    const std::vector<Case> special = {
        {"an exact check that did not run", ConcretePortal, true, [](FrameJob&, ExactCheck& e) { e.ran = false; }},
        {"a name of quotes, backslashes, control characters and other scripts", ConcretePortal, true,
         [](FrameJob& job, ExactCheck&) {
             job.Description = "\"Portal\" \\ A/B\t\n\r\b\f\x01\x1f\x7f caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9d\x84\x9e";
         }},
        {"member and joint texts to be escaped", BracedSteelChecked, false,
         [](FrameJob& job, ExactCheck&) {
             EXPECT_TRUE(job.SectionName.set(1, "UB \"305\" \\ 102"));
             EXPECT_TRUE(job.MissingSection.set(2, "no section\n\x02"));
             EXPECT_TRUE(job.LinksText.set(job.NM, "\xc3\x98 8 @ 200"));
             for (int j = 1; j <= job.NJ; ++j)
                 if (job.SC[j] == 1) {
                     EXPECT_TRUE(job.ReactionVWord.set(j, "up\t\""));
                 }
         }},
        {"stored floats that are not finite", BracedSteelChecked, true,
         [](FrameJob& job, ExactCheck& e) {
             EXPECT_TRUE(job.LENMM.set(1, NaN));
             EXPECT_TRUE(job.EndMomentKNm.set(1, job.LJ[1], Inf));
             EXPECT_TRUE(job.EndShear.set(1, job.RJ[1], -Inf));
             EXPECT_TRUE(job.TopSteelArea.set(2, job.RJ[2], NaN));
             EXPECT_TRUE(job.SpanMomentPos.set(job.NM, -Inf));
             EXPECT_TRUE(job.X.set(1, NaN));
             EXPECT_TRUE(job.TotalRotation.set(job.NJ, Inf));
             for (int j = 1; j <= job.NJ; ++j)
                 if (job.SC[j] == 1) {
                     EXPECT_TRUE(job.ReactionH.set(j, -Inf));
                 }
             e.exact.members.front().endMomentKNm[1] = std::numeric_limits<double>::quiet_NaN();
             e.exact.joints.back().dispX = std::numeric_limits<double>::infinity();
             e.exact.supports.front().reactionM = -std::numeric_limits<double>::infinity();
             e.exact.sumH = std::numeric_limits<double>::quiet_NaN();
             e.largest[1].percent = std::numeric_limits<double>::infinity();
         }},
        {"an exact check that failed", ConcretePortal, true,
         [](FrameJob&, ExactCheck& e) {
             e.exact.solved = false;
             e.exact.failure = "a mechanism: joint 2 \"sways\"\tfreely";
         }},
        {"an exact check of no member, joint or support", ConcretePortal, true,
         [](FrameJob&, ExactCheck& e) {
             for (auto& member : e.exact.members) member.analysed = false;
             e.exact.joints.clear();
             e.exact.supports.clear();
         }},
        {"a job of no members or joints", 0, false, {}},
        {"a job of no members or joints, with an exact check", 0, true,
         [](FrameJob&, ExactCheck& e) {
             e.ran = true;
             e.exact.solved = true;
         }},
        {"a job of joints and no members", 0, true,
         [](FrameJob& job, ExactCheck& e) {
             test::buildFrameInto(job, {{0, 0, 1}, {4, 0}}, {});
             e.ran = true;
             e.exact.solved = true;
             e.exact.joints = {{1, 0.5, -0.25, 1e-9}};
         }},
    };
    cases.insert(cases.end(), special.begin(), special.end());
    ASSERT_GE(cases.size(), special.size() + 2);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + (c.withExact ? ", with the exact check" : ", without it"));
        FrameJob fresh;
        ExactCheck exact;
        FrameJob* job = &fresh;
        if (c.sample != 0) {
            job = &calculated(c.sample, c.what);
            exact = session.exactCheck();
            ASSERT_TRUE(exact.ran);
        } else {
            fresh.reset(0, 0);
        }
        if (c.edit) c.edit(*job, exact);
        const std::string expected = dumped(*job, c.withExact ? &exact : nullptr);
        const std::string written = streamed(*job, c.withExact ? &exact : nullptr);
        EXPECT_TRUE(written == expected) << firstDifference(written, expected);
    }
}

TEST_F(ResultsJsonStreamTest, RefusesWhatTheDumpRefusesBeforeWritingAnything)
{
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
    const struct {
        const char* place;
        std::function<void(FrameJob&, ExactCheck&, const std::string&)> put;
    } places[] = {
        {"the job's name", [](FrameJob& job, ExactCheck&, const std::string& s) { job.Description = s; }},
        {"member 2's SectionName", [](FrameJob& job, ExactCheck&, const std::string& s) { EXPECT_TRUE(job.SectionName.set(2, s)); }},
        {"member 1's BottomBarsText",
         [](FrameJob& job, ExactCheck&, const std::string& s) { EXPECT_TRUE(job.BottomBarsText.set(1, job.RJ[1], s)); }},
        {"joint 1's ReactionVWord", [](FrameJob& job, ExactCheck&, const std::string& s) { EXPECT_TRUE(job.ReactionVWord.set(1, s)); }},
        {"the exact check's failure",
         [](FrameJob&, ExactCheck& e, const std::string& s) {
             e.exact.solved = false;
             e.exact.failure = s;
         }},
    };
    for (const auto& place : places) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(place.place) + ": " + testing::PrintToString(std::string(text.bytes)));
            FrameJob& job = calculated(ConcretePortal);
            ASSERT_EQ(job.SC[1], 1);
            ExactCheck exact = session.exactCheck();
            place.put(job, exact, text.bytes);

            bool dumpRefused = false;
            std::string expected;
            try {
                expected = dumped(job, &exact);
            } catch (const nlohmann::json::type_error&) {
                dumpRefused = true;
            }
            EXPECT_EQ(dumpRefused, !text.utf8);

            std::ostringstream out;
            try {
                writeResultsJson(out, job, &exact);
                EXPECT_FALSE(dumpRefused);
                EXPECT_TRUE(out.str() == expected) << firstDifference(out.str(), expected);
            } catch (const ResultsTextNotUtf8& e) {
                EXPECT_TRUE(dumpRefused);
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
    ASSERT_TRUE(job.LinksText.set(2, "R8 \xe2\x82\xac \xff@ 200"));
    std::ostringstream out;
    try {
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
            session.deferExactCheck = deferred == 1;
            session.calculateJob(sample.code, sample.description);
            ASSERT_TRUE(session.calculated()) << sample.description;
            std::ostringstream out;
            if (deferred) writeResultsJson(out, session.job(), [&session] { return &session.exactCheck(); });
            else writeResultsJson(out, session.job(), &session.exactCheck());
            document[deferred] = out.str();
            report[deferred] = session.report().text();
        }
        EXPECT_EQ(document[0], document[1]) << sample.description;
        EXPECT_EQ(report[0], report[1]) << sample.description;
        EXPECT_NE(document[1].find("\"exact\""), std::string::npos) << sample.description;
    }
}
