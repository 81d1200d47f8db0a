// The steel design report as exact text. The expected lines are written out by
// hand from the report's layout; they are not captured from a run, so a change
// of wording must be made here on purpose.
#include "dialogs/ScriptedDialogs.h"
#include "model/SteelSectionTable.h"
#include "report/SteelReport.h"
#include "support/SteelJobFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestro;

namespace {

const std::vector<std::string> designNotes = {
    "allowable maximum tensile stress=125N/mm^2",
    "load factor=1.0 applied by software",
    "shs=square hollow section steel",
    "ub=universal beam steel",
    "uc=universal column steel",
    " for uc and ub bending about x-x axis(AXIS PARALLEL TO FLANGE)",
    "torsional design to be done by user",
    "bearing design and joint design to be done by user ",
};

/// The report text after the given appended lines, each one preceded by a line break.
std::string appended(const std::vector<std::vector<std::string>>& groups)
{
    std::string text;
    for (const auto& lines : groups)
        for (const auto& line : lines) text += "\n" + line;
    return text;
}

/// Two members with real section data: a named beam at (1, 7) and a hollow
/// section with an empty name at (3, 20).
std::unique_ptr<FrameJob> reportJob(int designOption)
{
    auto job = test::steelJob(2, designOption);
    job->Steel.cells[1][7] = SteelSection{"UB 203x133x25", 3200, 203.2f, 133.2f, 230000, 5.7f, 85.6f, 2.34e7f};
    job->Steel.cells[3][20] = SteelSection{"", 7610, 200, 200, 461000, 10, 77.6f, 4.61e7f};
    test::placeAt(*job, 2, 3, 20);
    copySectionToMember(*job, 1);
    copySectionToMember(*job, 2);
    return job;
}

const std::vector<std::string> member1Sections = {
    "section nameUB 203x133x25",
    "section depth(mm)203.2",
    "section width(mm)133.2",
    "section modulus(mm^3)230000",
    "section moment of inertia(mm^4)2.34E+07",
    "section cross section area(mm^2)3200",
    "section thickness(mm)5.7",
    "radius of gyration of section(mm)85.6",
};
const std::vector<std::string> member2Sections = {
    "section name",
    "section depth(mm)200",
    "section width(mm)200",
    "section modulus(mm^3)461000",
    "section moment of inertia(mm^4)4.61E+07",
    "section cross section area(mm^2)7610",
    "section thickness(mm)10",
    "radius of gyration of section(mm)77.6",
};

/// Member numbers of the blocks in a report text, in order.
std::vector<int> listedMembers(const std::string& text)
{
    std::vector<int> members;
    const std::string heading = "MEMBER NUMBER:";
    for (auto at = text.find(heading); at != std::string::npos; at = text.find(heading, at + 1))
        members.push_back(std::stoi(text.substr(at + heading.size())));
    return members;
}

} // namespace

TEST(SteelReport, SelectedSectionsThenNotes)
{
    auto job = reportJob(2);
    job->CurrentMember = 3;
    ReportText report;
    writeSteelReport(*job, {1, 2}, report);
    EXPECT_EQ(report.text(), appended({{"MEMBER NUMBER:1\n------------------"}, member1Sections,
                                                 {"MEMBER NUMBER:2\n------------------"}, member2Sections,
                                                 designNotes}));
}

TEST(SteelReport, CheckedSectionsCarryOneVerdictEach)
{
    auto job = reportJob(3);
    job->results().Inadequate.set(1, 1);
    ReportText report;
    writeSteelReport(*job, {1, 2}, report);
    EXPECT_EQ(report.text(),
              appended({{"MEMBER NUMBER:1\n------------------", "member is inadequate, try another size"},
                        member1Sections,
                        {"MEMBER NUMBER:2\n------------------", "member is  adequate"},
                        member2Sections,
                        designNotes}));
}

TEST(SteelReport, LoadsBeyondScopeReplacesTheMemberBlocks)
{
    auto job = reportJob(2);
    job->LoadsBeyondScope = 1;
    ReportText report;
    writeSteelReport(*job, {1, 2}, report);
    EXPECT_EQ(report.text(),
              appended({{" LOADS ARE BEYOND SCOPE OF THIS SOFTWARE,CHANGE FRAME SPACING TO REDUCE LOADS"},
                        designNotes}));
}

TEST(SteelReport, RangeIsKeptAsEnteredAndListsOnlyExistingMembers)
{
    // The job's two members are offered; a member it lacks is asked again.
    const struct {
        const char* first;
        const char* last;
        int storedFirst, storedLast;
        std::vector<int> listed;
    } cases[] = {
        {"3", "2", 2, 2, {2}},       // 3 is asked again: "2" answers it, the end is offered
        {"2", "1", 2, 1, {}},        // the first after the last lists none
        {"x", "1", 1, 1, {1}},       // not a number: what is offered
        {"1", "40000", 1, 2, {1, 2}}, // beyond a 16-bit member number: likewise
        {"1.5", "2.5", 2, 2, {2}},   // whole numbers rounded half to even
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + ".." + c.last);
        auto job = reportJob(3);
        MemberSpan kept{2, 2};
        ScriptedDialogs dialogs;
        dialogs.answers = {"1", "1", c.first, c.last};
        dialogs.buttons = {Answer::No};

        const ResultRequest request = askResultRequest(*job, dialogs, kept);
        writeSteelReport(*job, request.design, dialogs.report());

        EXPECT_EQ(kept.first, c.storedFirst);
        EXPECT_EQ(kept.last, c.storedLast);
        EXPECT_EQ(listedMembers(dialogs.report().text()), c.listed);
        const std::string notes = appended({designNotes});
        EXPECT_EQ(dialogs.report().text().substr(dialogs.report().text().size() - notes.size()), notes);
    }
}

TEST(SteelReport, ConcreteJobWritesNothing)
{
    auto job = reportJob(1);
    ReportText report;
    writeSteelReport(*job, {1, 2}, report);
    EXPECT_EQ(report.text(), "");
}
