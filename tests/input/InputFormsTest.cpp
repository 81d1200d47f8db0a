/*
 * Drives the input forms over the sample concrete portal job without any window, with scripted
 * dialogs and the save and draw hooks recorded. Each test shows a form, sets its text fields or
 * list choices as a user would, calls update, and checks both the job's arrays and what the form
 * shows back. Refused input leaves the job untouched, keeps the typed text and adds one message
 * naming the field and its range. Empty fields and lists left at their caption keep the stored
 * value. Navigation stops at the first and last item, and print, save, drawStructure and the
 * form-switching calls are checked through the report text, the recorded hooks and the set of
 * visible forms.
 */
#include "dialogs/ScriptedDialogs.h"
#include "input/InputForms.h"
#include "model/FrameJob.h"
#include "model/SteelSectionTable.h"
#include "store/SampleJobs.h"
#include "store/SteelTableLoader.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace kestro;

namespace {

/// The concrete portal (3 members, 4 joints; a 50 kN load at 3 m on member 2)
/// in the forms, with the catalogue loaded and the hooks recorded.
struct FormsTest : ::testing::Test {
    test::TestStore t;
    ScriptedDialogs dialogs;
    // The forms hold a reference to this job, so it must be declared, and so built, before forms.
    std::unique_ptr<FrameJob> job = std::move(sampleJobs()[0]);
    InputForms forms{*job, dialogs};
    // One entry for each save hook call, holding the asNew flag the form passed.
    std::vector<bool> saves;
    std::vector<FormDrawRequest> draws;

    FormsTest()
    {
        // The steel catalogue is loaded into the job so that the steel member forms can list its
        // sections.
        loadSteelTable(*job, t.store);
        forms.hooks.save = [this](bool asNew) { saves.push_back(asNew); };
        forms.hooks.draw = [this](const FormDrawRequest& r) { draws.push_back(r); };
    }
    // Gathers the visible forms in a fixed order so that a test can compare against an exact
    // vector.
    std::vector<FormKind> shownForms() const
    {
        std::vector<FormKind> shown;
        for (auto k : {FormKind::GeneralData, FormKind::Joints, FormKind::ConcreteMembers,
                       FormKind::SteelMembersBySystem, FormKind::SteelMembersByUser, FormKind::PointLoads,
                       FormKind::LoadCases, FormKind::Combinations})
            if (forms.visible(k)) shown.push_back(k);
        return shown;
    }
};

} // namespace

TEST_F(FormsTest, GeneralDataKeepsEmptyFieldsAndFollowsTheDesignOption)
{
    forms.show(FormKind::GeneralData);
    GeneralDataForm& form = forms.generalData;
    EXPECT_EQ(form.jobName, "Concrete portal frame, fixed bases");
    EXPECT_EQ(form.members, "3");
    EXPECT_EQ(form.joints, "4");
    EXPECT_EQ(form.option, "1");
    EXPECT_EQ(form.analysis.entries, (std::vector<std::string>{"MOMENT DISTRIBUTION", "EXACT", "SECOND ORDER (P-DELTA)"}));
    EXPECT_EQ(form.analysis.text, "MOMENT DISTRIBUTION");

    using enum AnalysisKind;
    // The rows run in order, and each builds on the state the row before left, so an empty field
    // keeps what the earlier row stored.
    const struct {
        const char *name, *members, *joints, *option, *analysis;
        std::string expectName;
        int nm, nj, concd;
        AnalysisKind kind;
        std::vector<FormKind> shown;
    } cases[] = {
        {"", "", "x", "", "ANALYSIS", "Concrete portal frame, fixed bases", 3, 4, 1, Method, {FormKind::GeneralData}},
        {"Portal B", "2.5", "3.5", "2", "EXACT", "Portal B", 2, 4, 2, Exact,
         {FormKind::GeneralData, FormKind::SteelMembersBySystem}},
        // The list at its caption keeps the choice.
        {"", "3", "4", "3", "ANALYSIS", "Portal B", 3, 4, 3, Exact, {FormKind::GeneralData, FormKind::SteelMembersByUser}},
        {"", "", "", "1", "MOMENT DISTRIBUTION", "Portal B", 3, 4, 1, Method, {FormKind::GeneralData}},
        // An option the program does not know changes the value and no form.
        {"", "", "", "4", "EXACT", "Portal B", 3, 4, 4, Exact, {FormKind::GeneralData}},
    };
    // Row two shows halves going to the even whole number: members 2.5 become 2 and joints 3.5
    // become 4. Input that is not a number, such as joints "x", is passed over with no message, as
    // the single message counted below shows.
    for (const auto& c : cases) {
        form.jobName = c.name;
        form.members = c.members;
        form.joints = c.joints;
        form.option = c.option;
        form.analysis.text = c.analysis;
        form.update();
        EXPECT_EQ(job->Description, c.expectName) << c.option;
        EXPECT_EQ(job->NM, c.nm) << c.option;
        EXPECT_EQ(job->NJ, c.nj) << c.option;
        EXPECT_EQ(job->CONCD, c.concd) << c.option;
        EXPECT_EQ(job->Analysis, c.kind) << c.option;
        EXPECT_EQ(shownForms(), c.shown) << c.option;
        EXPECT_EQ(form.members, std::to_string(c.nm)) << "UPDATE shows the record again";
        EXPECT_EQ(form.analysis.text, c.kind == Exact ? "EXACT" : "MOMENT DISTRIBUTION") << c.option;
    }
    // With option 4 stored, asking for member inputs opens no member form.
    form.memberInputs(); // option 4: no member form
    EXPECT_EQ(shownForms(), std::vector<FormKind>{FormKind::GeneralData});

    // A negative count is refused and NM stays 3. This is the only message so far, so none of the
    // earlier passed-over fields raised one.
    form.members = "-2";
    form.update();
    EXPECT_EQ(job->NM, 3);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "TOTAL NO. OF MEMBERS -2 is not a count from 0 to 32767; the number stays 3.");

    // The report joins each caption to its value with no separator.
    form.print();
    EXPECT_EQ(dialogs.report().text(), "\nJOB NAMEPortal B\nNUMBER OF MEMBERS3\nNUMBER OF JOINTS4");
    // The general data form saves as a new job, recorded as true.
    form.save();
    EXPECT_EQ(saves, std::vector<bool>{true});
}

TEST_F(FormsTest, RaisedCountsBeyondTheArraysKeepEveryInput)
{
    forms.show(FormKind::GeneralData);
    // Raising the counts past the arrays grows them and keeps every stored value. The sizes
    // checked leave room for 1-based indices up to NM 9 and NJ 10.
    forms.generalData.members = "9"; // the arrays hold 6
    forms.generalData.joints = "10";
    forms.generalData.update();
    EXPECT_EQ(job->NM, 9);
    EXPECT_EQ(job->NJ, 10);
    EXPECT_GE(job->LJ.size(), 10);
    EXPECT_GE(job->X.size(), 11);
    EXPECT_EQ(job->RJ[3], 3);
    EXPECT_EQ(job->W[2], 25);
    EXPECT_EQ(job->TFWDA[2], 1200);
    EXPECT_EQ(job->LX(2, 1), 50);
    EXPECT_EQ(job->C50(2, 1), 3000);
    EXPECT_EQ(job->DLP(1, 1), 2);
    EXPECT_EQ(job->X[3], 6);
    EXPECT_EQ(job->SC[4], 1);
    EXPECT_EQ(sectionAt(*job, 1, 7).name.empty(), false) << "the catalogue stays";
    // The grown arrays accept a value for the new member 9.
    job->LJ.set(9, 4);
    EXPECT_EQ(job->LJ[9], 4);
}

TEST_F(FormsTest, SavingJointsBeforeAnyMemberSaysWhereTheyWillBeStored)
{
    forms.show(FormKind::Joints);
    // The portal's members already name their joints, so this save gives no message.
    forms.joints.save();
    EXPECT_TRUE(dialogs.messages.empty()) << "the portal's members hold its joints";
    // Clearing both joint ends of every member leaves the joints with no member to be stored in,
    // so the next save warns.
    for (int m = 1; m <= job->NM; ++m) job->LJ.set(m, 0), job->RJ.set(m, 0);
    forms.joints.save();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("save them to store the joints"), std::string::npos);
    EXPECT_EQ(saves.size(), 2u) << "the general data are saved all the same";
}

TEST_F(FormsTest, JointsFormShowsUpdatesAndPrintsOneJoint)
{
    forms.show(FormKind::Joints);
    JointsForm& form = forms.joints;
    EXPECT_EQ(form.number, "");
    EXPECT_EQ(form.foundationChoice.entries, (std::vector<std::string>{"YES", "NO"}));
    // Before any navigation no joint is shown, and the list shows its caption.
    EXPECT_EQ(form.foundationChoice.text, "a foundation?");

    form.first();
    EXPECT_EQ(form.number, "1");
    EXPECT_EQ(form.foundation, "YES");
    EXPECT_EQ(form.horizontalRemoved, "NO");
    EXPECT_EQ(form.x, "0");
    EXPECT_EQ(form.cantilever, "NO");

    // A joint that is no foundation shows no restraints, whatever they hold.
    job->RH.set(2, 1);
    form.next();
    EXPECT_EQ(form.number, "2");
    EXPECT_EQ(form.foundation, "NO");
    EXPECT_EQ(form.horizontalRemoved, "");
    // last then next stays at joint 4, and first then previous below stays at joint 1.
    form.last();
    form.next();
    EXPECT_EQ(form.number, "4") << "NEXT JOINT at the last joint stays";
    form.first();
    form.previous();
    EXPECT_EQ(form.number, "1");

    // Every list at its caption: only X and Y change.
    form.x = "1.5";
    form.y = "";
    form.update();
    EXPECT_EQ(job->X[1], 1.5f);
    EXPECT_EQ(job->Y[1], 0);
    EXPECT_EQ(job->SC[1], 1);

    // Numbers that are no numbers, or outside their range, store nothing: the form
    // keeps what was typed and a message names the fields and their ranges.
    const struct {
        const char* number;
        const char* x;
        const char* y;
        const char* named;
    } refused[] = {
        {"7", "12", "3.25", "JOINT NO.: \"7\" is not a whole number from 1 to 4"},
        {"3", "6a", "3.25", "X-COORDINATE (Metres): \"6a\" is not a number from -10000 to 10000"},
        {"3", "12", "1e9", "Y-COORDINATE(M): \"1e9\" is not a number from -10000 to 10000"},
    };
    // One bad field stores none of the fields, even valid ones such as X 12 in the first row.
    // CurrentJoint stays 1 and joint 3 keeps X 6.
    for (const auto& c : refused) {
        form.number = c.number;
        form.x = c.x;
        form.y = c.y;
        dialogs.messages.clear();
        form.update();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.named;
        EXPECT_NE(dialogs.messages[0].find(c.named), std::string::npos) << dialogs.messages[0];
        EXPECT_EQ(form.x, c.x) << "what was typed stays";
        EXPECT_EQ(job->CurrentJoint, 1);
        EXPECT_EQ(job->X[3], 6) << "nothing was stored";
    }

    // Joint 3 typed: the entered values go to joint 3, which is shown. A list
    // fills its field at once; UPDATE reads the fields.
    form.number = "3";
    form.x = "12";
    form.y = "3.25";
    // choose writes the field at once, before update.
    form.foundationChoice.choose("YES");
    EXPECT_EQ(form.foundation, "YES");
    // A lower-case "y" is stored as 1 in RR and shown back as YES.
    form.rotationalRemoved = "y";
    form.cantileverChoice.choose("NO");
    form.update();
    EXPECT_EQ(job->CurrentJoint, 3);
    EXPECT_EQ(job->X[3], 12);
    EXPECT_EQ(job->Y[3], 3.25f);
    EXPECT_EQ(job->SC[3], 1);
    EXPECT_EQ(job->RR[3], 1);
    EXPECT_EQ(form.number, "3");
    EXPECT_EQ(form.rotationalRemoved, "YES");
    EXPECT_EQ(form.rotationalChoice.text, "YES") << "the list shows what was stored, not its caption";
    EXPECT_EQ(form.horizontalChoice.text, "NO");

    // Yes and no typed in any case, short or long; anything else names the field and is refused.
    const struct {
        const char *foundation, *horizontal, *cantilever;
        int sc;
        float rh;
        int cantfre;
        const char* named;
    } yesNo[] = {
        {"no", "Yes", "n", 0, 1, 0, nullptr},
        {" Y ", "NO", "yes", 1, 0, 1, nullptr},
        {"", "", "N", 1, 0, 0, nullptr}, // empty fields change nothing
        {"maybe", "n", "n", 1, 0, 0, "FOUNDATION: \"maybe\" is not YES or NO (Y or N will do)"},
        {"y", "1", "n", 1, 0, 0, "HORIZONTAL RESTRAINT REMOVED: \"1\" is not YES or NO"},
        {"y", "n", "YESS", 1, 0, 0, "CANTILEVER FREE END: \"YESS\" is not YES or NO"},
    };
    // The rows run in order on joint 3. An empty field keeps what the row before stored, and each
    // refused row keeps the third row's values, so its expected SC, RH and CANTFRE match that row.
    // Surrounding spaces, as in " Y ", are accepted.
    for (const auto& c : yesNo) {
        form.number = "3";
        form.foundation = c.foundation;
        form.horizontalRemoved = c.horizontal;
        form.cantilever = c.cantilever;
        dialogs.messages.clear();
        form.update();
        EXPECT_EQ(job->SC[3], c.sc) << c.foundation;
        EXPECT_EQ(job->RH[3], c.rh) << c.horizontal;
        EXPECT_EQ(job->CANTFRE[3], c.cantfre) << c.cantilever;
        if (c.named) {
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.named;
            EXPECT_NE(dialogs.messages[0].find(c.named), std::string::npos) << dialogs.messages[0];
            EXPECT_EQ(form.foundation, c.foundation) << "what was typed stays";
            EXPECT_EQ(form.cantilever, c.cantilever);
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
            EXPECT_EQ(form.cantilever, c.cantfre == 1 ? "YES" : "NO") << "shown as stored";
            EXPECT_EQ(form.cantileverChoice.text, form.cantilever);
        }
    }
    form.rotationalRemoved = "YES";
    form.update();

    // Joint 3 is a foundation with its rotational restraint removed, and the report prints that as
    // two lines before the coordinates.
    form.print();
    EXPECT_EQ(dialogs.report().text(), "\nJOINT NO.3\n------------\nJOINT IS AN ENVIRONMENT SUPPORT\n"
                                       " ROTATIONAL  RESTRAINT REMOVED\nX-COORDINATE(M)12\nYCOORDINATE(M)3.25");
    // The joints form saves as an existing job, so saves holds a single false; the fixture is
    // built fresh for each test.
    form.save();
    form.drawStructure();
    EXPECT_EQ(saves, std::vector<bool>{false});
    ASSERT_EQ(draws.size(), 1u);
    // Drawing from the joints form asks for the plot type, calculates first and needs the job
    // stored.
    EXPECT_TRUE(draws[0].askPlotType && draws[0].calculateFirst && draws[0].needsStoredJob);

    // CONCD 1 makes member inputs open the concrete member form in place of the joints form.
    form.memberInputs();
    EXPECT_EQ(shownForms(), std::vector<FormKind>{FormKind::ConcreteMembers});
}

TEST_F(FormsTest, ConcreteMemberFormNavigatesAndUpdates)
{
    forms.show(FormKind::ConcreteMembers);
    MemberForm& form = forms.concreteMembers;
    // The left joint choices run from 1 to NJ. The depth list has 41 entries ending at 2000, which
    // matches 50 mm steps from 0.
    EXPECT_EQ(form.leftChoice.entries, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(form.depthChoice.entries.size(), 41u);
    EXPECT_EQ(form.depthChoice.entries.back(), "2000");
    // The form opens at member 1.
    EXPECT_EQ(form.number, "1");
    form.previous();
    EXPECT_EQ(form.number, "1") << "PREVIOUS MEMBER at member 1 stays";
    form.next();
    EXPECT_EQ(form.jobName, "Concrete portal frame, fixed bases");
    EXPECT_EQ(form.length, "6");
    EXPECT_EQ(form.slope, "0");
    EXPECT_EQ(form.depth, "500");
    EXPECT_EQ(form.topFlangeWidth, "1200");
    form.last();
    form.next();
    EXPECT_EQ(form.number, "3") << "NEXT MEMBER at the last member stays";
    EXPECT_EQ(form.leftJoint, "4");
    EXPECT_EQ(form.slope, "90");

    // A load that is no number, or too many point loads, stores nothing and stays typed.
    for (const auto& [load, loads, named] :
         {std::tuple{"15x", "2", "UNIFORMLYDIST. LOAD(KN/M): \"15x\" is not a number"},
          std::tuple{"7.5", "11", "TOTAL NUMBER OF POINT LOADS IN MEMBER: \"11\" is not a whole number from 0 to 10"}}) {
        form.load = load;
        form.pointLoads = loads;
        dialogs.messages.clear();
        form.update();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].find(named), std::string::npos) << dialogs.messages[0];
        EXPECT_EQ(form.load, load);
        EXPECT_EQ(job->W[3], 0);
    }

    // Lists at their captions keep the joints; the shown length and slope go back unchanged.
    form.load = "7.5";
    form.topFlangeDepth = "";
    form.depthChoice.choose("550");
    form.ribChoice.choose("rib width-mm");
    form.directionChoice.choose("HORIZONTAL");
    EXPECT_EQ(form.depth, "550") << "a list fills its field at once";
    // "rib width-mm" is the rib list's caption, so choosing it leaves the rib field at 300.
    EXPECT_EQ(form.ribWidth, "300") << "a list at its caption leaves it";
    EXPECT_EQ(form.direction, "2");
    form.pointLoads = "2";
    form.update();
    // Member 3 keeps its 4000 mm length and 90 degree slope through update.
    EXPECT_EQ(job->LJ[3], 4);
    EXPECT_EQ(job->RJ[3], 3);
    EXPECT_EQ(job->LENMM[3], 4000);
    EXPECT_EQ(job->AMSDEG[3], 90);
    EXPECT_EQ(job->W[3], 7.5f);
    EXPECT_EQ(job->HCDA[3], 550);
    EXPECT_EQ(job->BRDA[3], 300);
    EXPECT_EQ(job->DLW[3], 2);
    EXPECT_EQ(job->NP[3], 2);
    EXPECT_EQ(form.direction, "2");
    EXPECT_EQ(form.depthChoice.text, "550") << "the lists show what was stored";
    EXPECT_EQ(form.directionChoice.text, "HORIZONTAL");

    // Joints, sizes and the direction typed: sizes in any whole millimetre up to
    // the calculation's limit, not only the lists' 50 mm steps.
    const struct {
        const char *left, *depth, *rib, *flange, *direction;
        int lj;
        float hcda, brda, tfwda;
        int dlw;
        const char* named; ///< the refusal; none when stored
    } typed[] = {
        {"2", "325", "310", "1234", "1", 2, 325, 310, 1234, 1, nullptr},
        {" 4 ", "99999", "0", "0", "2", 4, 99999, 0, 0, 2, nullptr},
        {"", "", "", "", "", 4, 99999, 0, 0, 2, nullptr}, // empty fields change nothing
        {"5", "300", "300", "0", "1", 4, 99999, 0, 0, 2, "LEFT JOINT NO.: \"5\" is not a whole number from 1 to 4"},
        {"0", "300", "300", "0", "1", 4, 99999, 0, 0, 2, "LEFT JOINT NO.: \"0\" is not a whole number from 1 to 4"},
        {"4", "100001", "300", "0", "1", 4, 99999, 0, 0, 2,
         "MEMBER DEPTH(mm): \"100001\" is not a whole number of millimetres from 0 to 100000"},
        {"4", "300", "-50", "0", "1", 4, 99999, 0, 0, 2, "RIB WIDTH(mm): \"-50\" is not a whole number"},
        {"4", "300", "300", "wide", "1", 4, 99999, 0, 0, 2, "TOP FLANGE WIDTH(mm): \"wide\" is not a whole number"},
        {"4", "300", "300", "0", "3", 4, 99999, 0, 0, 2,
         "DIRECTION OF UNIFORM LOAD: \"3\" is not a whole number from 1 to 2"},
    };
    // The rows build on each other: the empty row keeps the second row's values, and every refused
    // row keeps them too. Spaces around a number are trimmed, depth 99999 passes while 100001 is
    // over the 100000 limit, and left joint 0 or 5 falls outside 1 to NJ.
    for (const auto& c : typed) {
        form.leftJoint = c.left;
        form.depth = c.depth;
        form.ribWidth = c.rib;
        form.topFlangeWidth = c.flange;
        form.direction = c.direction;
        dialogs.messages.clear();
        form.update();
        EXPECT_EQ(job->LJ[3], c.lj) << c.left;
        EXPECT_EQ(job->HCDA[3], c.hcda) << c.depth;
        EXPECT_EQ(job->BRDA[3], c.brda) << c.rib;
        EXPECT_EQ(job->TFWDA[3], c.tfwda) << c.flange;
        EXPECT_EQ(job->DLW[3], c.dlw) << c.direction;
        if (c.named) {
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.named;
            EXPECT_NE(dialogs.messages[0].find(c.named), std::string::npos) << dialogs.messages[0];
            EXPECT_EQ(form.depth, c.depth) << "what was typed stays";
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
        }
    }
    form.depth = "550";
    form.ribWidth = "300";
    form.update();

    // previous moves to member 2, whose left joint is chosen from the list and then stored by
    // update.
    form.previous();
    form.leftChoice.choose("1");
    form.update();
    EXPECT_EQ(job->LJ[2], 1);
    EXPECT_EQ(form.leftJoint, "1");

    // The report is for member 2, whose other values are still those of the sample job.
    form.print();
    EXPECT_EQ(dialogs.report().text(),
              "\nMEMBER NUMBER2\n-------------------\nMEMBER LENGTH(M)6\nMEMBER SLOPE(DEG)0\nLEFT JOINT NUMBER1\n"
              "RIGHT JOINT NUMBER3\nMEMBER DEPTH(MM)500\nRIB WIDTH(MM)300\nTOP FLANGE WIDTH(MM)1200\n"
              "TOP FLANGE DEPTH(MM)150\nUNIFORMLY DISTRIBUTED  LOAD25\n UNIFORM LOAD VERTICAL\n"
              "LEFT JOINT AN ENVIRONMENT SUPPORT");
    // Drawing from the concrete member form uses plot type 2 without asking, unlike the steel form
    // below.
    form.drawStructure();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FALSE(draws[0].askPlotType);
    EXPECT_EQ(draws[0].plotType, 2);

    form.pointLoadsForm();
    EXPECT_EQ(shownForms(), std::vector<FormKind>{FormKind::PointLoads});
}

TEST_F(FormsTest, SteelSectionsChosenByTheEngineer)
{
    // CONCD 3 is the option that goes with the steel-by-user form, as in the general data cases.
    job->CONCD = 3;
    forms.show(FormKind::SteelMembersByUser);
    MemberForm& form = forms.steelMembersByUser;
    ASSERT_EQ(form.sectionChoice.entries.size(), 75u);
    const std::string name = sectionAt(*job, 2, 6).name;
    // The 75 entries come 25 to a group, so the section at group 2, position 6 is entry (2 - 1) *
    // 25 + (6 - 1) = 30.
    EXPECT_EQ(form.sectionChoice.entries[25 + 5], name);

    form.sectionChoice.text = name;
    form.depthChoice.choose("800"); // no depth on a steel form
    // A listed section stores its group in OPT and its position in ITE. The depth list is ignored,
    // so HCDA[1] stays 300 and does not become 800.
    form.update();
    EXPECT_EQ(job->OPT[1], 2);
    EXPECT_EQ(job->ITE[1], 6);
    EXPECT_EQ(job->HCDA[1], 300);
    EXPECT_EQ(form.existingSection, name);

    form.sectionChoice.text = "NOT A SECTION";
    // An unknown name leaves OPT and ITE as they were, but it is kept as the member's section name
    // and shown back.
    form.update();
    EXPECT_EQ(job->OPT[1], 2);
    EXPECT_EQ(job->ITE[1], 6);
    EXPECT_EQ(job->SectionName[1], "NOT A SECTION");
    EXPECT_EQ(form.existingSection, "NOT A SECTION");

    // changeOption switches between options 3 and 2 and shows the matching steel form.
    form.changeOption();
    EXPECT_EQ(job->CONCD, 2);
    EXPECT_EQ(shownForms(), std::vector<FormKind>{FormKind::SteelMembersBySystem});
    forms.steelMembersBySystem.changeOption();
    EXPECT_EQ(job->CONCD, 3);
    EXPECT_EQ(shownForms(), std::vector<FormKind>{FormKind::SteelMembersByUser});
    form.drawStructure();
    EXPECT_TRUE(draws.at(0).askPlotType);
}

TEST_F(FormsTest, PointLoadsFormHoldsMetresAsMillimetres)
{
    // CurrentMember and CurrentPointLoad pick what the form shows first: the sample's 50 kN load
    // at 3 m on member 2.
    job->CurrentMember = 2;
    job->CurrentPointLoad = 1;
    forms.show(FormKind::PointLoads);
    PointLoadsForm& form = forms.pointLoads;
    EXPECT_EQ(form.member, "2");
    EXPECT_EQ(form.value, "50");
    EXPECT_EQ(form.distance, "3");
    EXPECT_EQ(form.direction, "1");
    EXPECT_EQ(form.jobName, "Concrete portal frame, fixed bases");

    form.value = "fifty";
    form.update();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("VALUE(KN): \"fifty\" is not a number"), std::string::npos);
    EXPECT_EQ(form.value, "fifty");
    dialogs.messages.clear();

    // The distance is typed in metres and stored in millimetres, so 2.5 becomes C50 2500. The
    // empty value keeps LX at 50.
    form.distance = "2.5";
    form.value = "";
    form.directionChoice.choose("HORIZONTAL");
    form.update();
    EXPECT_EQ(job->C50(2, 1), 2500);
    EXPECT_EQ(job->LX(2, 1), 50);
    EXPECT_EQ(job->DLP(2, 1), 2);
    EXPECT_EQ(form.distance, "2.5");

    // Member 3 has no loads: NEXT POINT LOAD still moves from 1 to 2; members keep P.
    form.nextMember();
    EXPECT_EQ(form.member, "3");
    EXPECT_EQ(form.pointLoad, "1");
    form.nextPointLoad();
    EXPECT_EQ(form.pointLoad, "2");
    form.previousMember();
    EXPECT_EQ(form.pointLoad, "2");
    // lastPointLoad goes to the current member's own last load, which is 1 for member 2, and
    // nextPointLoad then stays there.
    form.lastPointLoad();
    EXPECT_EQ(form.pointLoad, "1") << "member 2 carries one load";
    form.nextPointLoad();
    EXPECT_EQ(form.pointLoad, "1");

    // A load number beyond the ten a member holds is refused, not dropped unseen.
    form.pointLoad = "11";
    form.value = "5";
    form.update();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // The refused number is shown as 10, the highest a member holds, and nothing is stored at load
    // 10.
    EXPECT_EQ(form.pointLoad, "10");
    EXPECT_EQ(job->LX(2, 10), 0);

    form.firstPointLoad();
    form.print();
    EXPECT_EQ(dialogs.report().text(), "\nMEMBER NO.2\n-------------\nPOINTLOAD NO.1\n--------------\n"
                                       "POINTLOAD VALUE(KN)50\nDISTANCE OF PTLOAD FROM LEFT JT(M)2.5\n"
                                       "POINT LOADS HORIZONTAL");
    // Drawing from the point loads form needs neither a calculation nor a stored job.
    form.drawStructure();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FALSE(draws[0].calculateFirst);
    EXPECT_FALSE(draws[0].needsStoredJob);

    // With CONCD 2, member inputs leave the point loads form in place and open no member form.
    job->CONCD = 2;
    form.memberInputs();
    EXPECT_EQ(shownForms(), std::vector<FormKind>{FormKind::PointLoads}) << "only for a concrete job";
    form.generalData();
    EXPECT_EQ(shownForms(), std::vector<FormKind>{FormKind::GeneralData});
}
