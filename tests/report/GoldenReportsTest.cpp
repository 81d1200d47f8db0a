// The RESULT report of the sample jobs, compared line by line with golden texts.
//
// To regenerate the golden texts after an intended change of the report or the
// calculation, run the test with KESTRO_UPDATE_GOLDEN=1 set:
//   KESTRO_UPDATE_GOLDEN=1 build/tests/report_tests --gtest_filter='GoldenReports.*'
// and review the difference in tests/golden/ before committing it.
#include "dialogs/ScriptedDialogs.h"
#include "session/ProgramSession.h"
#include "support/GoldenText.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

using namespace kestro;
using kestro::test::compareWithGolden;

namespace {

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
    // All members in both questions of every report (the end as offered: the last), and the reactions.
    dialogs.responder = [](const InputRequest& r) -> std::optional<std::string> {
        if (r.prompt.find("START") != std::string::npos || r.prompt.find("start") != std::string::npos) return "1";
        return std::nullopt;
    };
    dialogs.buttons = {Answer::Yes};
    dialogs.report().set("");
    session.showResults();
    return dialogs.report().text();
}

} // namespace

TEST(GoldenReports, ConcretePortal) { compareWithGolden("concrete-portal.txt", resultReport(217)); }
TEST(GoldenReports, SteelPortalSectionsChosen) { compareWithGolden("steel-portal-option2.txt", resultReport(219)); }
TEST(GoldenReports, BracedSteelFrameSectionsChecked)
{
    compareWithGolden("braced-steel-option3.txt", resultReport(220));
}
