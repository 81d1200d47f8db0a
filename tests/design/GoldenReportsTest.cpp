// The RESULT report of the sample jobs, compared line by line with golden texts.
//
// To regenerate the golden texts after an intended change of the report or the
// calculation, run the test with KESTRO_UPDATE_GOLDEN=1 set:
//   KESTRO_UPDATE_GOLDEN=1 build/tests/design_tests --gtest_filter='GoldenReports.*'
// and review the difference in tests/golden/ before committing it.
#include "dialogs/ScriptedDialogs.h"
#include "session/ProgramSession.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace kestro;

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string resultReport(std::int32_t code)
{
    test::TempFolder folder;
    JobDatabase store;
    ScriptedDialogs dialogs;
    ProgramSession session(store, dialogs);
    session.startUp(folder.file("resultlever"));
    std::string name;
    for (const auto& job : store.listJobs())
        if (job.code == code) name = job.description;
    session.calculateJob(code, name);
    // All members in both questions of every report, and the reactions.
    dialogs.responder = [](const InputRequest& r) -> std::optional<std::string> {
        return r.prompt.find("START") != std::string::npos || r.prompt.find("start") != std::string::npos ? "1"
                                                                                                          : "99";
    };
    dialogs.buttons = {Answer::Yes};
    dialogs.report().set("");
    session.showResults();
    return dialogs.report().text();
}

void compareWithGolden(const std::string& file, const std::string& text)
{
    const std::string path = std::string(KESTRO_GOLDEN_DIR) + "/" + file;
    if (std::getenv("KESTRO_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden text " << path << "; run with KESTRO_UPDATE_GOLDEN=1 to write it";
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto expected = lines(golden), actual = lines(text);
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << file << " line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size()) << file;
}

} // namespace

TEST(GoldenReports, ConcretePortal) { compareWithGolden("concrete-portal.txt", resultReport(217)); }
TEST(GoldenReports, SteelPortalSectionsChosen) { compareWithGolden("steel-portal-option2.txt", resultReport(219)); }
TEST(GoldenReports, BracedSteelFrameSectionsChecked)
{
    compareWithGolden("braced-steel-option3.txt", resultReport(220));
}
