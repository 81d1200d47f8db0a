/*
 * Drives the main window's input forms through the shared fixture, the way a user would. It checks
 * each form's title, captions and buttons, and opens forms from MODIFY INPUT and NEWJOB INPUT. It
 * enters a portal frame both by choosing from lists and by typing, saves it to the store,
 * calculates it, and compares the report RESULT adds. It also covers the question about records
 * updated but not saved, load cases and combinations, Tab and Alt+Down, and how forms fit the
 * screen. Fields, lists and buttons are looked up by an object name equal to their caption. The
 * fixture's dialogs hand out queued answers and buttons in order and record every message shown.
 */
#include "MainWindowFixture.h"

#include "input/qt/FormWindow.h"
#include "input/qt/InputFormWindows.h"
#include "model/CombinationRules.h"
#include "store/JobAnalysis.h"
#include "store/JobLoadingTables.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <gtest/gtest.h>

using namespace kestro;

namespace {

struct InputFormWindowsTest : test::MainWindowFixture {
    // The form is looked up afresh from the main window on every call, so helpers always act on
    // the window currently bound to that kind.
    FormWindow* form(FormKind kind) const { return window->inputForms()->window(kind); }
    QLineEdit* field(FormKind kind, const char* label) const
    {
        // findChild matches objectName, so the caption text passed in must equal the field's
        // object name exactly, including double spaces.
        auto* edit = form(kind)->findChild<QLineEdit*>(label);
        // ASSERT cannot be used in a function that returns a value, so a missing field is recorded
        // as a failure and nullptr is returned to the caller.
        EXPECT_NE(edit, nullptr) << label;
        return edit;
    }
    void type(FormKind kind, const char* label, const char* text) const { field(kind, label)->setText(text); }
    void choose(FormKind kind, const char* label, const char* entry) const
    {
        auto* box = form(kind)->findChild<QComboBox*>(label);
        ASSERT_NE(box, nullptr) << label;
        // findText gives -1 for a missing entry. Requiring at least 1 also refuses index 0, which
        // holds the list's own caption and is not a real choice.
        const int at = box->findText(entry);
        ASSERT_GE(at, 1) << label << ": " << entry;
        box->setCurrentIndex(at);
    }
    void click(FormKind kind, const char* caption) const
    {
        auto* button = form(kind)->findChild<QPushButton*>(caption);
        ASSERT_NE(button, nullptr) << caption;
        button->click();
    }
    // Forms are gathered in this fixed order of the eight kinds, so comparing with a vector such
    // as {Joints} does not depend on the order they were opened.
    std::vector<FormKind> shown() const
    {
        std::vector<FormKind> kinds;
        for (auto k : {FormKind::GeneralData, FormKind::Joints, FormKind::ConcreteMembers,
                       FormKind::SteelMembersBySystem, FormKind::SteelMembersByUser, FormKind::PointLoads,
                       FormKind::LoadCases, FormKind::Combinations})
            if (form(k)->isVisible()) kinds.push_back(k);
        return kinds;
    }
    /// RESULT for every member, with the reactions; the text it adds.
    std::string result()
    {
        // The report length is noted before the click, so the substring returned holds only the
        // text this RESULT appended. Earlier output from calculating is left out.
        const auto before = window->session().report().text().size();
        // These answers and the Yes button are consumed by the questions RESULT asks. They must be
        // queued before the click.
        dialogs->answers = {"1", "3"};
        dialogs->buttons = {Answer::Yes};
        window->button("RESULT")->click();
        return window->session().report().text().substr(before);
    }
};

// Collects the texts of every label and button in the widget, so a caption can be found whichever
// kind of widget carries it.
std::vector<QString> texts(const QWidget* w)
{
    std::vector<QString> all;
    for (auto* label : w->findChildren<QLabel*>()) all.push_back(label->text());
    for (auto* button : w->findChildren<QPushButton*>()) all.push_back(button->text());
    return all;
}

bool has(const std::vector<QString>& all, const char* text)
{
    // The match is on the whole text, so a caption that differs by a space or a case does not
    // count.
    return std::find(all.begin(), all.end(), QString(text)) != all.end();
}

} // namespace

TEST_F(InputFormWindowsTest, FormsCarryTheirCaptionsLabelsListsAndButtons)
{
    const struct {
        FormKind kind;
        const char* caption;
        std::vector<const char*> texts;
    } forms[] = {
        {FormKind::GeneralData, "GENERALDATA",
         {"JOBNAME", "TOTAL NO. OF MEMBERS", "TOTAL NO OF JOINTS", "ANALYSIS", "UPDATE", "SAVE", "PRINT", "CONTINUE",
          "MEMBER INPUTS", "POINT  LOADS INPUT", "JOINTS  INPUT",
          "NOTE: FOR EVERY NEW INPUT CLICKING ON UPDATE TO RETAIN CHANGES. EVENTUALLY CLICK ON SAVE TO SAVE CHANGES "
          "IN  DATABASE. YOU CANNOT SAVE WITHOUT UPDATE AT EVERY INPUT"}},
        {FormKind::Joints, "JOINTS",
         {"JOINT NO.", "FOUNDATION (YES OR NO)", "SELECT IF FOUNDATION OR ENVIRONMENT SUPPORT",
          "ROTATIONAL RESTRAINT REMOVED(  YES OR NO)", "X-COORDINATE (Metres) e.g 5.5", "Y-COORDINATE(M)",
          "IS JOINT A CANTILEVER FREE END  YES OR NO", "FIRST JOINT", "PREVIOUS JOINT ", "POINT LOADS INPUTS",
          "Draw structure"}},
        {FormKind::ConcreteMembers, "MEMBERS",
         {"MEMBER NO.", "LENGTH(m)- calculated by software", "SELECT NEW DEPTH BELOW", "TOP FLANGE WIDTH(mm) -concretecase",
          "TOTAL NUMBER OF POINT LOADS IN MEMBER<11", "NOTE: FOR A CONTINUOUS BEAM ALL JOINTS ARE ENVIRONMENTAL SUPPORTS",
          "DRAW STRUCTURE", "CONTINUE"}},
        {FormKind::SteelMembersBySystem, "MEMBERS STEEL SECTIONS CHOSEN BY SOFTWARE",
         {"TOTAL NUMBER OF POINT LOADS IN MEMBER", "DIRECTION OF UNIFORM LOAD, 1 FOR VERTICAL, 2 FOR HORIZONTAL",
          "CHANGE OPTION TO CHOOSE MEMBER TO TRY MYSELF", "CONTINUE"}},
        {FormKind::SteelMembersByUser, "MEMBERS CHOOSE STEEL SECTIONS TO TEST",
         {"EXISTING STEEL SECTION", "CHOOSE STEEL SECTION TO TEST BELOW",
          "DIRECTION OF UNIFORM  LOAD(1, FOR VERTICAL,2 HOR )", "CHANGE OPTION FOR SOFTWARE TO CHOOSE MEMBERS", "CLOSE"}},
        {FormKind::PointLoads, "POINTLOADS",
         {"MEMBER NO.", "POINT LOAD NO.", "VALUE(KN)", "DISTANCE OF POINT LOAD. FROM LEFT JOINT(m)",
          "DIRECTION(1 FOR VERTICAL 2 FOR HORIZONTAL)", "DIRECTION OF POINT LOAD", "JOBNAME", "NEXT POINT LOAD",
          "JOINT INPUTS", "Draw Structure"}},
    };
    // For each form, the title must equal the caption and every listed text must appear on some
    // label or button.
    for (const auto& f : forms) {
        EXPECT_EQ(form(f.kind)->windowTitle(), f.caption);
        const auto all = texts(form(f.kind));
        for (const char* text : f.texts) EXPECT_TRUE(has(all, text)) << f.caption << ": " << text;
    }
    // The point-loads form carries exactly 17 push buttons, so an extra or lost button fails here.
    EXPECT_EQ(form(FormKind::PointLoads)->findChildren<QPushButton*>().size(), 17);
    // The depth list belongs to the concrete members form only, not to the steel form whose
    // sections are chosen by the program.
    EXPECT_FALSE(has(texts(form(FormKind::SteelMembersBySystem)), "SELECT NEW DEPTH BELOW"));

    // MODIFY INPUT opens the general-data form of the selected job; a list shows its caption first.
    chooseJob("Concrete portal frame, fixed bases");
    window->button("MODIFY INPUT")->click();
    EXPECT_EQ(shown(), std::vector<FormKind>{FormKind::GeneralData});
    EXPECT_EQ(field(FormKind::GeneralData, "JOBNAME")->text(), "Concrete portal frame, fixed bases");
    // The sample portal has 4 joints, and the general-data form shows that count once the job is
    // opened.
    EXPECT_EQ(field(FormKind::GeneralData, "TOTAL NO OF JOINTS")->text(), "4");
    auto* analysis = form(FormKind::GeneralData)->findChild<QComboBox*>("ANALYSIS");
    ASSERT_NE(analysis, nullptr);
    // ANALYSIS offers 4 entries, and this job opens on MOMENT DISTRIBUTION.
    EXPECT_EQ(analysis->count(), 4);
    EXPECT_EQ(analysis->currentText(), "MOMENT DISTRIBUTION");
    // Pressing JOINTS  INPUT swaps forms: general data is hidden and only the joints form is
    // shown.
    click(FormKind::GeneralData, "JOINTS  INPUT");
    EXPECT_EQ(shown(), std::vector<FormKind>{FormKind::Joints});
    auto* foundation = form(FormKind::Joints)->findChild<QComboBox*>("SELECT IF FOUNDATION OR ENVIRONMENT SUPPORT");
    ASSERT_NE(foundation, nullptr);
    EXPECT_EQ(foundation->count(), 3);
    EXPECT_EQ(foundation->currentText(), "a foundation?");
    click(FormKind::Joints, "LAST JOINT");
    // LAST JOINT moves to joint 4, whose X-coordinate is 6.
    EXPECT_EQ(field(FormKind::Joints, "X-COORDINATE (Metres) e.g 5.5")->text(), "6");

    // Enter in a field neither closes the form nor presses a button.
    QLineEdit* x = field(FormKind::Joints, "X-COORDINATE (Metres) e.g 5.5");
    x->setText("7");
    // Return is sent straight to the field, as a key press there would be.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(x, &press);
    EXPECT_EQ(shown(), std::vector<FormKind>{FormKind::Joints});
    // X[4] keeps 6 although 7 was typed before Enter, so Enter stored nothing. Only UPDATE stores.
    EXPECT_EQ(window->session().job().X[4], 6);

    // The title bar's close hides the form in the model too.
    form(FormKind::Joints)->close();
    EXPECT_FALSE(window->session().inputForms().visible(FormKind::Joints));
}

TEST_F(InputFormWindowsTest, NewPortalThroughTheFormsIsSavedCalculatedAndReported)
{
    // NEWJOB INPUT: the counts, then the name of the new job.
    dialogs->answers = {"3", "4", "2", "Portal from the forms"};
    window->button("NEWJOB INPUT")->click();
    EXPECT_EQ(shown(), std::vector<FormKind>{FormKind::GeneralData});
    const std::int32_t code = window->session().job().JobCode;
    // The new job gets a code greater than 220. The sample job used elsewhere in this file has
    // code 217.
    EXPECT_GT(code, 220);
    EXPECT_EQ(field(FormKind::GeneralData, "JOBNAME")->text(), "Portal from the forms");
    // The option field's object name is its whole long caption. A 1 here picks reinforced
    // concrete, which leads to the concrete members form further on.
    type(FormKind::GeneralData, "OPTION-INPUT 1 FOR REINF.CONCRETE,2 FOR SOFTWARE TO SELECT STRUCTURAL STEEL SECTIONS, "
                                "3 TO CHECK SUITABILITY OF YOUR SELECTED STEEL SECTIONS", "1");
    click(FormKind::GeneralData, "UPDATE");
    click(FormKind::GeneralData, "JOINTS  INPUT");

    // The joints of the sample portal: fixed bases at 1 and 4, a 6 m span, 4 m high.
    const struct {
        const char *x, *y, *foundation;
    } joints[] = {{"0", "0", "YES"}, {"0", "4", "NO"}, {"6", "4", "NO"}, {"6", "0", "YES"}};
    // FIRST JOINT starts at joint 1. Each pass stores its joint with UPDATE and then moves on with
    // NEXT JOINT, so the rows below go to joints 1 to 4 in order.
    click(FormKind::Joints, "FIRST JOINT");
    for (const auto& j : joints) {
        type(FormKind::Joints, "X-COORDINATE (Metres) e.g 5.5", j.x);
        type(FormKind::Joints, "Y-COORDINATE(M)", j.y);
        choose(FormKind::Joints, "SELECT IF FOUNDATION OR ENVIRONMENT SUPPORT", j.foundation);
        // All four restraint and free-end lists are set to NO, so every joint keeps all its
        // restraints and none is a free end.
        for (const char* list : {"SELECT IF HORIZONTAL RESTRAINT IS REMOVED", "SELECT IF VERTICAL RESTRAINT IS REMOVED",
                                 "SELECT IF ROTATIONAL RESTRAINT IS REMOVED BELOW", "SELECT IF CANTILEVER FREE END BELOW"})
            choose(FormKind::Joints, list, "NO");
        click(FormKind::Joints, "UPDATE");
        click(FormKind::Joints, "NEXT JOINT");
    }
    click(FormKind::Joints, "MEMBER INPUTS");
    EXPECT_EQ(shown(), std::vector<FormKind>{FormKind::ConcreteMembers});

    const struct {
        const char *left, *right, *depth, *rib, *flangeWidth, *flangeDepth, *load, *loads;
    } members[] = {{"1", "2", "300", "300", "0", "0", "0", "1"},
                   {"2", "3", "500", "300", "1200", "150", "25", "1"},
                   {"4", "3", "300", "300", "0", "0", "0", "0"}};
    // FIRST MEMBER starts at member 1, and NEXT MEMBER after each UPDATE moves on to the next row.
    click(FormKind::ConcreteMembers, "FIRST MEMBER");
    for (const auto& m : members) {
        choose(FormKind::ConcreteMembers, "SELECT LEFT(OR BOTTOM) JOINT NUMBER", m.left);
        choose(FormKind::ConcreteMembers, "SELECT RIGHT (OR TOP)JOINT NO ", m.right);
        choose(FormKind::ConcreteMembers, "SELECT NEW DEPTH BELOW", m.depth);
        choose(FormKind::ConcreteMembers, "SELECT RIB WIDTH -mm", m.rib);
        choose(FormKind::ConcreteMembers, "DIRECTION OF UNIFORM  LOAD", "VERTICAL");
        type(FormKind::ConcreteMembers, "TOP FLANGE WIDTH(mm) -concretecase", m.flangeWidth);
        type(FormKind::ConcreteMembers, "TOP FLANGE DEPTH(mm)", m.flangeDepth);
        type(FormKind::ConcreteMembers, "UNIFORMLYDIST. LOAD(KN/M)-  positive=down or towards right", m.load);
        type(FormKind::ConcreteMembers, "TOTAL NUMBER OF POINT LOADS IN MEMBER<11", m.loads);
        click(FormKind::ConcreteMembers, "UPDATE");
        click(FormKind::ConcreteMembers, "NEXT MEMBER");
    }
    click(FormKind::ConcreteMembers, "POINT LOADS");
    EXPECT_EQ(shown(), std::vector<FormKind>{FormKind::PointLoads});

    const struct {
        const char *member, *value, *distance, *direction;
    } loads[] = {{"2", "50", "3", "VERTICAL"}, {"1", "20", "4", "HORIZONTAL"}};
    for (const auto& l : loads) {
        type(FormKind::PointLoads, "MEMBER NO.", l.member);
        type(FormKind::PointLoads, "POINT LOAD NO.", "1");
        type(FormKind::PointLoads, "VALUE(KN)", l.value);
        type(FormKind::PointLoads, "DISTANCE OF POINT LOAD. FROM LEFT JOINT(m)", l.distance);
        choose(FormKind::PointLoads, "DIRECTION OF POINT LOAD", l.direction);
        click(FormKind::PointLoads, "UPDATE");
    }
    // After HORIZONTAL was chosen for the last load, the direction field shows the code 2 rather
    // than the word.
    EXPECT_EQ(field(FormKind::PointLoads, "DIRECTION(1 FOR VERTICAL 2 FOR HORIZONTAL)")->text(), "2");

    // SAVE updates the job stored by NEWJOB INPUT.
    dialogs->answers = {"Portal from the forms"};
    click(FormKind::PointLoads, "SAVE");
    EXPECT_EQ(window->session().job().JobCode, code);
    EXPECT_EQ(store.countRows(Table::Members, code), 3);
    // Thirty point-load rows are stored for the job's 3 members, ten for each.
    EXPECT_EQ(store.countRows(Table::PointLoads, code), 30);
    // CONTINUE 1 closes every form, leaving none shown.
    click(FormKind::PointLoads, "CONTINUE 1");
    EXPECT_TRUE(shown().empty());

    // Calculate and RESULT: the same report as the sample portal it copies.
    chooseJob("Portal from the forms");
    window->button("Calculate &Selected Job")->click();
    ASSERT_TRUE(window->session().calculated()) << window->session().report().text();
    const std::string entered = result();
    // The report runs each label into its value with no space, for example "number of members3".
    EXPECT_NE(entered.find("number of members3\nnumber of joints4\nMEMBER NO.1"), std::string::npos);
    EXPECT_NE(entered.find("SPAN MOMENT 261.1517"), std::string::npos) << entered;

    // The sample portal holds the same data, so its RESULT text must match what was entered
    // through the forms character for character.
    chooseJob("Concrete portal frame, fixed bases");
    window->button("Calculate &Selected Job")->click();
    EXPECT_EQ(result(), entered);
}

TEST_F(InputFormWindowsTest, TheAnalysisChosenInGeneralDataIsSavedAndShownAgain)
{
    chooseJob("Concrete portal frame, fixed bases");
    window->button("MODIFY INPUT")->click();
    // Choosing EXACT and pressing UPDATE only changes the job being edited. SAVE below is what
    // writes it.
    choose(FormKind::GeneralData, "ANALYSIS", "EXACT");
    click(FormKind::GeneralData, "UPDATE");
    dialogs->answers = {"Portal, exact"};
    // Saving under a new name stores a copy with a new code. The job it was opened from, 217, is
    // not changed.
    click(FormKind::GeneralData, "SAVE");
    const std::int32_t code = window->session().job().JobCode;
    EXPECT_GT(code, 220);
    EXPECT_EQ(storedAnalysis(store, code), AnalysisKind::Exact);
    EXPECT_EQ(storedAnalysis(store, 217), AnalysisKind::Method) << "the job it was copied from keeps its choice";
    // The list entry reads the code, an em dash, the name, and the analysis in brackets.
    EXPECT_EQ(window->jobList()->currentText().toStdString(),
              std::to_string(code) + " \u2014 Portal, exact (exact)") << "the saved job stays selected";
    click(FormKind::GeneralData, "CONTINUE");

    // Opening each job again must show the analysis saved with that job, not the one chosen last.
    for (const auto& [name, shown] : {std::pair{"Portal, exact", "EXACT"},
                                      std::pair{"Concrete portal frame, fixed bases", "MOMENT DISTRIBUTION"}}) {
        chooseJob(name);
        window->button("MODIFY INPUT")->click();
        EXPECT_EQ(form(FormKind::GeneralData)->findChild<QComboBox*>("ANALYSIS")->currentText(), shown) << name;
    }
}

TEST_F(InputFormWindowsTest, AListFillsItsFieldAtOnceAndKeepsItsChoiceAfterUpdate)
{
    chooseJob("Concrete portal frame, fixed bases");
    window->button("MODIFY INPUT")->click();
    click(FormKind::GeneralData, "JOINTS  INPUT");
    click(FormKind::Joints, "FIRST JOINT");
    const struct {
        FormKind kind;
        const char *field, *list, *entry, *fieldText;
    } pairs[] = {
        {FormKind::Joints, "FOUNDATION (YES OR NO)", "SELECT IF FOUNDATION OR ENVIRONMENT SUPPORT", "NO", "NO"},
        {FormKind::Joints, "FOUNDATION (YES OR NO)", "SELECT IF FOUNDATION OR ENVIRONMENT SUPPORT", "YES", "YES"},
        {FormKind::Joints, "HORIZONTAL RESTRAINT REMOVED( YES OR NO)", "SELECT IF HORIZONTAL RESTRAINT IS REMOVED", "YES",
         "YES"},
        {FormKind::Joints, "VERTICAL RESTRAINT REMOVED( YES OR NO)", "SELECT IF VERTICAL RESTRAINT IS REMOVED", "YES", "YES"},
        {FormKind::Joints, "ROTATIONAL RESTRAINT REMOVED(  YES OR NO)", "SELECT IF ROTATIONAL RESTRAINT IS REMOVED BELOW",
         "YES", "YES"},
        {FormKind::Joints, "IS JOINT A CANTILEVER FREE END  YES OR NO", "SELECT IF CANTILEVER FREE END BELOW", "YES", "YES"},
        {FormKind::ConcreteMembers, "LEFT JOINT NO.(BOTTOM IF VERTICAL)", "SELECT LEFT(OR BOTTOM) JOINT NUMBER", "3", "3"},
        {FormKind::ConcreteMembers, "RIGHTJOINT NO(TOP IF VERTICAL)", "SELECT RIGHT (OR TOP)JOINT NO ", "4", "4"},
        {FormKind::ConcreteMembers, "MEMBER DEPTH(mm) -concretecase", "SELECT NEW DEPTH BELOW", "650", "650"},
        {FormKind::ConcreteMembers, "RIB WIDTH(mm) OR MEMBER WIDTH", "SELECT RIB WIDTH -mm", "250", "250"},
        {FormKind::ConcreteMembers, "DIRECTION OF UNIF. LOAD(1, FOR VERTICAL,2 HOR )", "DIRECTION OF UNIFORM  LOAD",
         "HORIZONTAL", "2"},
        {FormKind::PointLoads, "DIRECTION(1 FOR VERTICAL 2 FOR HORIZONTAL)", "DIRECTION OF POINT LOAD", "HORIZONTAL", "2"},
    };
    for (const auto& p : pairs) {
        // Forms not reached by a button are shown straight through the session's input forms.
        // Events are then handled so that the form is visible before its widgets are used.
        if (!form(p.kind)->isVisible()) {
            window->session().inputForms().show(p.kind);
            QApplication::processEvents();
        }
        // Something typed elsewhere in the form stays as it is when a list is chosen.
        QLineEdit* other = field(p.kind, p.kind == FormKind::Joints ? "Y-COORDINATE(M)" : "MEMBER NO.");
        const QString typedElsewhere = other->text();
        other->setText(typedElsewhere + " ");
        choose(p.kind, p.list, p.entry);
        // Lists of directions fill their field with a code, as HORIZONTAL gives 2. The yes/no and
        // number lists copy the entry as it is.
        EXPECT_EQ(field(p.kind, p.field)->text(), p.fieldText) << p.list << ": filled at once";
        EXPECT_EQ(other->text(), typedElsewhere + " ") << p.list;
        // UPDATE must raise no message, keep the field's text, and leave the list on the entry
        // chosen, not back at its caption.
        click(p.kind, "UPDATE");
        EXPECT_TRUE(dialogs->messages.empty()) << p.list << ": " << dialogs->messages.front();
        EXPECT_EQ(field(p.kind, p.field)->text(), p.fieldText) << p.list << ": stored";
        EXPECT_EQ(form(p.kind)->findChild<QComboBox*>(p.list)->currentText(), p.entry) << p.list << ": not reset";
    }
    // The job now holds the last choice of each pair. Joint 1 ends as YES for the foundation
    // because YES was chosen after NO.
    const FrameJob& job = window->session().job();
    EXPECT_EQ(job.SC[1], 1);
    EXPECT_EQ(job.RH[1], 1);
    EXPECT_EQ(job.RR[1], 1);
    EXPECT_EQ(job.CANTFRE[1], 1);
    // The member and point-load values are read at the job's current member and current point
    // load, where the forms stored them.
    const int m = job.CurrentMember;
    EXPECT_EQ(job.LJ[m], 3);
    EXPECT_EQ(job.RJ[m], 4);
    EXPECT_EQ(job.HCDA[m], 650);
    EXPECT_EQ(job.BRDA[m], 250);
    EXPECT_EQ(job.DLW[m], 2);
    EXPECT_EQ(job.DLP(m, job.CurrentPointLoad), 2);

    // Typed in place of chosen; a value the field cannot take is refused on UPDATE.
    type(FormKind::Joints, "FOUNDATION (YES OR NO)", "n");
    click(FormKind::Joints, "UPDATE");
    EXPECT_EQ(job.SC[1], 0);
    EXPECT_EQ(field(FormKind::Joints, "FOUNDATION (YES OR NO)")->text(), "NO");
    // A value that is neither yes nor no gives exactly one message. The typed text stays in the
    // field and the stored value is left as it was.
    type(FormKind::Joints, "FOUNDATION (YES OR NO)", "perhaps");
    click(FormKind::Joints, "UPDATE");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_NE(dialogs->messages[0].find("FOUNDATION: \"perhaps\" is not YES or NO"), std::string::npos);
    EXPECT_EQ(field(FormKind::Joints, "FOUNDATION (YES OR NO)")->text(), "perhaps") << "the typed text stays";
    EXPECT_EQ(job.SC[1], 0) << "nothing stored";
}

TEST_F(InputFormWindowsTest, ANewUserTypesAPortalIntoTheFormsAndCalculatesIt)
{
    // Everything typed: the questions of NEWJOB INPUT, the forms' fields, the job's name in the job list.
    // No list box is touched.
    dialogs->answers = {"3", "4", "2", "Portal typed in"};
    window->button("NEWJOB INPUT")->click();
    type(FormKind::GeneralData, "OPTION-INPUT 1 FOR REINF.CONCRETE,2 FOR SOFTWARE TO SELECT STRUCTURAL STEEL SECTIONS, "
                                "3 TO CHECK SUITABILITY OF YOUR SELECTED STEEL SECTIONS", "1");
    click(FormKind::GeneralData, "UPDATE");
    click(FormKind::GeneralData, "JOINTS  INPUT");

    // Two columns 4 m high on fixed bases at joints 1 and 4, a beam of 6 m between joints 2 and 3.
    const struct {
        const char *number, *x, *y, *foundation, *removed;
    } joints[] = {{"1", "0", "0", "y", "n"}, {"2", "0", "4", "n", ""}, {"3", "6", "4", "N", ""}, {"4", "6", "0", "YES", "no"}};
    for (const auto& j : joints) {
        // Typing the joint number, rather than pressing NEXT JOINT, chooses the joint the row is
        // stored for.
        type(FormKind::Joints, "JOINT NO.", j.number);
        type(FormKind::Joints, "X-COORDINATE (Metres) e.g 5.5", j.x);
        type(FormKind::Joints, "Y-COORDINATE(M)", j.y);
        type(FormKind::Joints, "FOUNDATION (YES OR NO)", j.foundation);
        for (const char* restraint : {"HORIZONTAL RESTRAINT REMOVED( YES OR NO)", "VERTICAL RESTRAINT REMOVED( YES OR NO)",
                                      "ROTATIONAL RESTRAINT REMOVED(  YES OR NO)"})
            type(FormKind::Joints, restraint, j.removed);
        type(FormKind::Joints, "IS JOINT A CANTILEVER FREE END  YES OR NO", "n");
        click(FormKind::Joints, "UPDATE");
        // ASSERT stops at the first joint refused, and the failure message shows the text the
        // dialog showed.
        ASSERT_TRUE(dialogs->messages.empty()) << "joint " << j.number << ": " << dialogs->messages.front();
    }
    click(FormKind::Joints, "MEMBER INPUTS");

    // Columns 300 by 300 mm, the beam 450 by 300 mm carrying 20 kN/m downwards.
    const struct {
        const char *number, *left, *right, *depth, *load;
    } members[] = {{"1", "1", "2", "300", "0"}, {"2", "2", "3", "450", "20"}, {"3", "4", "3", "300", "0"}};
    for (const auto& m : members) {
        // As with joints, the member number is typed to choose which member UPDATE stores.
        type(FormKind::ConcreteMembers, "MEMBER NO.", m.number);
        type(FormKind::ConcreteMembers, "LEFT JOINT NO.(BOTTOM IF VERTICAL)", m.left);
        type(FormKind::ConcreteMembers, "RIGHTJOINT NO(TOP IF VERTICAL)", m.right);
        type(FormKind::ConcreteMembers, "MEMBER DEPTH(mm) -concretecase", m.depth);
        type(FormKind::ConcreteMembers, "RIB WIDTH(mm) OR MEMBER WIDTH", "300");
        type(FormKind::ConcreteMembers, "TOP FLANGE WIDTH(mm) -concretecase", "0");
        type(FormKind::ConcreteMembers, "TOP FLANGE DEPTH(mm)", "0");
        type(FormKind::ConcreteMembers, "UNIFORMLYDIST. LOAD(KN/M)-  positive=down or towards right", m.load);
        type(FormKind::ConcreteMembers, "DIRECTION OF UNIF. LOAD(1, FOR VERTICAL,2 HOR )", "1");
        type(FormKind::ConcreteMembers, "TOTAL NUMBER OF POINT LOADS IN MEMBER<11", "0");
        click(FormKind::ConcreteMembers, "UPDATE");
        ASSERT_TRUE(dialogs->messages.empty()) << "member " << m.number << ": " << dialogs->messages.front();
    }
    // SAVE asks for the job's name, and this answer keeps the name given at NEWJOB INPUT.
    dialogs->answers = {"Portal typed in"};
    click(FormKind::ConcreteMembers, "SAVE");
    const std::int32_t code = window->session().job().JobCode;
    EXPECT_EQ(window->statusLine()->text().toStdString(), "Job " + std::to_string(code) + " saved");
    click(FormKind::ConcreteMembers, "CONTINUE");

    // The job is picked by typing its name into the editable job list rather than choosing an
    // entry. Calculate must still find the job just saved.
    window->jobList()->setEditText("Portal typed in");
    window->button("Calculate &Selected Job")->click();
    ASSERT_TRUE(window->session().calculated()) << window->session().report().text();
    EXPECT_EQ(window->session().job().JobCode, code);
    EXPECT_EQ(window->statusLine()->text().toStdString(), "Job " + std::to_string(code) + " calculated");

    // A symmetric frame under a symmetric load: each base takes half of 1.6 x 20 kN/m x 6 m.
    const std::string reactions = result();
    const std::string vertical = "VERTICAL REACTION-96KILONewtonsupwards";
    const auto first = reactions.find(vertical);
    ASSERT_NE(first, std::string::npos) << reactions;
    EXPECT_NE(reactions.find(vertical, first + 1), std::string::npos) << reactions;
}

// Records updated but not saved are not dropped by the window button without a
// question: Cancel keeps the form, Save stores them, Discard lets them go.
TEST_F(InputFormWindowsTest, ClosingTheLastFormWithUnsavedRecordsAsks)
{
    chooseJob("Concrete portal frame, fixed bases");
    window->button("MODIFY INPUT")->click();
    click(FormKind::GeneralData, "JOINTS  INPUT");
    ASSERT_EQ(shown(), std::vector<FormKind>{FormKind::Joints});
    click(FormKind::Joints, "FIRST JOINT");
    type(FormKind::Joints, "X-COORDINATE (Metres) e.g 5.5", "0.5");
    click(FormKind::Joints, "UPDATE");
    // UPDATE without SAVE sets unsavedChanges, which is what makes the close below ask its
    // question.
    ASSERT_TRUE(window->session().inputForms().unsavedChanges);

    // Counts how often the exact question was shown, so each close must raise it exactly once
    // more.
    const auto asked = [&] {
        return std::count(dialogs->messages.begin(), dialogs->messages.end(),
                          "The job holds records updated but not saved. Save them? (No discards them)");
    };
    // Cancel to the question leaves the form open and the flag set.
    dialogs->buttons = {Answer::Cancel};
    form(FormKind::Joints)->close();
    QApplication::processEvents();
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(shown(), std::vector<FormKind>{FormKind::Joints}) << "Cancel keeps the form and what it holds";
    EXPECT_TRUE(window->session().inputForms().unsavedChanges);

    // Yes saves before the form closes. Saving asks for a name, which the queued answer gives.
    dialogs->buttons = {Answer::Yes};
    dialogs->answers = {"Portal, joint moved"};
    form(FormKind::Joints)->close();
    QApplication::processEvents();
    EXPECT_EQ(asked(), 2);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(window->session().inputForms().unsavedChanges);
    // Saved: the job reads back with the joint where it was moved to.
    const auto saved = store.findJobByName("Portal, joint moved");
    ASSERT_TRUE(saved) << "the Save of the question stores the job";
}

// Joints entered before any member cannot be stored yet: they stay with the job
// being edited, and leaving it asks about them.
TEST_F(InputFormWindowsTest, JointsSavedBeforeAnyMemberAreAskedAboutWhenTheJobIsLeft)
{
    // A new job with 2 members and 2 joints is started. A joint is updated and saved before any
    // member exists.
    dialogs->answers = {"2", "2", "2", "Joints first"};
    window->button("NEWJOB INPUT")->click();
    click(FormKind::GeneralData, "JOINTS  INPUT");
    click(FormKind::Joints, "FIRST JOINT");
    type(FormKind::Joints, "X-COORDINATE (Metres) e.g 5.5", "3");
    click(FormKind::Joints, "UPDATE");
    // SAVE leaves unsavedChanges set here, so leaving the job later must still ask about the
    // joint.
    click(FormKind::Joints, "SAVE");
    EXPECT_TRUE(window->session().inputForms().unsavedChanges) << "no member stores the joint's place yet";

    // Earlier messages are cleared so that back() below is the question raised by leaving the job.
    dialogs->messages.clear();
    dialogs->buttons = {Answer::Cancel};
    chooseJob("Concrete portal frame, fixed bases");
    // Choosing another job and calculating it means leaving the job being edited, which asks
    // first. Cancel keeps that job and nothing is calculated.
    window->button("Calculate &Selected Job")->click();
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back(), "The job holds records updated but not saved. Save them? (No discards them)");
    EXPECT_FALSE(window->session().calculated()) << "Cancel stays with the job being edited";
    // X[1] still holds the 3 typed before the question.
    EXPECT_EQ(window->session().job().X[1], 3.0f);
}

TEST_F(InputFormWindowsTest, LoadCasesAndCombinationsAreTypedGeneratedAndSaved)
{
    chooseJob("Concrete portal frame, fixed bases");
    window->button("MODIFY INPUT")->click();
    click(FormKind::GeneralData, "LOAD CASES");
    ASSERT_TRUE(form(FormKind::LoadCases)->isVisible());
    EXPECT_EQ(form(FormKind::LoadCases)->windowTitle(), "LOAD CASES");
    // A job with no load cases yet opens the form on one case named LOADS.
    EXPECT_EQ(field(FormKind::LoadCases, "NAME (UP TO 20 CHARACTERS)")->text(), "LOADS");
    type(FormKind::LoadCases, "NAME (UP TO 20 CHARACTERS)", "G");
    choose(FormKind::LoadCases, "SELECT THE KIND OF LOAD", "permanent");
    click(FormKind::LoadCases, "UPDATE");
    // NEXT CASE moves on to case 2. The W case is entered there as a second case, not over G.
    click(FormKind::LoadCases, "NEXT CASE");
    EXPECT_EQ(field(FormKind::LoadCases, "CASE NO.")->text(), "2");
    type(FormKind::LoadCases, "NAME (UP TO 20 CHARACTERS)", "W");
    choose(FormKind::LoadCases, "SELECT THE KIND OF LOAD", "wind");
    click(FormKind::LoadCases, "UPDATE");

    click(FormKind::LoadCases, "COMBINATIONS");
    ASSERT_TRUE(form(FormKind::Combinations)->isVisible());
    // Before generating, the combinations form shows a single combination with G at 1.6.
    EXPECT_EQ(field(FormKind::Combinations, "FACTORS e.g. G 1.4, Q 1.6")->text(), "G 1.6");
    // GENERATE asks a question before it fills the combinations, and Yes lets it go ahead.
    // Afterwards the first generated one, ULS 1 with G 1.4, is shown.
    dialogs->buttons = {Answer::Yes};
    click(FormKind::Combinations, "GENERATE");
    EXPECT_EQ(field(FormKind::Combinations, "NAME (UP TO 20 CHARACTERS)")->text(), "ULS 1");
    EXPECT_EQ(field(FormKind::Combinations, "FACTORS e.g. G 1.4, Q 1.6")->text(), "G 1.4");
    click(FormKind::Combinations, "SAVE");

    // The cases and combinations are stored with job 217, the one opened with MODIFY INPUT. The
    // combinations must equal what combinationRules gives for those cases.
    const JobLoading stored = storedLoading(store, 217);
    ASSERT_EQ(stored.cases.size(), 2u);
    EXPECT_EQ(stored.cases[1], (LoadCase{"W", CaseKind::Wind, false}));
    EXPECT_EQ(stored.combinations, combinationRules(stored, 1));
}

TEST_F(InputFormWindowsTest, TabGoesFromFieldToFieldAndAltDownOpensTheFieldsList)
{
    chooseJob("Concrete portal frame, fixed bases");
    window->button("MODIFY INPUT")->click();
    click(FormKind::GeneralData, "JOINTS  INPUT");
    FormWindow* joints = form(FormKind::Joints);
    ASSERT_TRUE(joints->isVisible());
    // Opened over the main window, its left and top edges on the screen.
    const QRect area = joints->screen()->availableGeometry();
    EXPECT_GE(joints->frameGeometry().left(), area.left());
    EXPECT_GE(joints->frameGeometry().top(), area.top());

    // A list that fills a field is left out of Tab; the ANALYSIS list, which fills none, is not.
    for (auto* box : joints->findChildren<QComboBox*>())
        EXPECT_EQ(box->focusPolicy(), Qt::ClickFocus) << box->objectName().toStdString();
    EXPECT_NE(form(FormKind::GeneralData)->findChild<QComboBox*>("ANALYSIS")->focusPolicy(), Qt::ClickFocus);

    QLineEdit* foundation = field(FormKind::Joints, "FOUNDATION (YES OR NO)");
    auto* list = joints->findChild<QComboBox*>("SELECT IF FOUNDATION OR ENVIRONMENT SUPPORT");
    // Alt+Down is sent to the field, not to the list. The form must open the popup of the list
    // paired with that field.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(foundation, &altDown);
    EXPECT_TRUE(list->view()->isVisible()) << "Alt+Down opens the field's list";
    // The popup is closed again so that it is not left open after the check.
    list->hidePopup();
}

// A 1280 by 800 screen shows every form whole. On a shorter one the form still
// fits: its fields scroll down to the last, its buttons stay in sight.
TEST_F(InputFormWindowsTest, EveryFormFitsTheScreenAndScrollsToItsLastField)
{
    chooseJob("Concrete portal frame, fixed bases");
    window->button("MODIFY INPUT")->click();
    const struct {
        FormKind kind;
        const char* lastField;
    } forms[] = {
        {FormKind::GeneralData, "ANALYSIS"},
        {FormKind::Joints, "SELECT IF CANTILEVER FREE END BELOW"},
        {FormKind::ConcreteMembers, "TOTAL NUMBER OF POINT LOADS IN MEMBER<11"},
        {FormKind::SteelMembersBySystem, "TOTAL NUMBER OF POINT LOADS IN MEMBER"},
        {FormKind::SteelMembersByUser, "TOTAL NUMBER OF POINT LOADS IN MEMBER"},
        {FormKind::PointLoads, "DIRECTION OF POINT LOAD"},
        {FormKind::LoadCases, "SELECT IF PATTERNED"},
        {FormKind::Combinations, "FACTORS ON UNLOADED SPANS e.g. G 1.0 (default: the factor)"},
    };
    // Each form is shown on its own through the session and hidden at the end of its pass, so
    // forms do not overlap.
    InputForms& inputForms = window->session().inputForms();
    for (const auto& f : forms) {
        inputForms.show(f.kind);
        QApplication::processEvents();
        FormWindow* w = form(f.kind);
        const std::string name = w->windowTitle().toStdString();
        // The fields of each form sit inside one QScrollArea, and its buttons are kept outside it.
        auto* fields = w->findChild<QScrollArea*>();
        ASSERT_NE(fields, nullptr) << name;
        auto* last = w->findChild<QWidget*>(f.lastField);
        ASSERT_NE(last, nullptr) << name << ": " << f.lastField;
        // Opened on this screen: whole on it, as tall as the fields ask where it has room for them.
        const QRect screen = w->screen()->availableGeometry();
        const QRect opened = w->frameGeometry();
        EXPECT_TRUE(screen.contains(opened)) << name;
        // The client height is the size hint, capped by the screen height less the frame's own
        // extra height. For example, on a 1000 px screen with a 30 px frame, a hint of 800 gives
        // 800 and a hint of 1100 gives 970.
        EXPECT_EQ(w->height(), std::min(w->sizeHint().height(), screen.height() - (opened.height() - w->height())))
            << name;
        const auto lastInView = [&] {
            // The last field counts as in view only if its whole rect, mapped into the viewport's
            // coordinates, lies inside the viewport.
            return fields->viewport()->rect().contains(QRect(last->mapTo(fields->viewport(), QPoint(0, 0)), last->size()));
        };
        // Every button must be outside the scroll area, so it never scrolls away, and must lie
        // wholly inside the window.
        const auto expectButtonsInSight = [&](const char* screen) {
            for (const QPushButton* button : w->findChildren<QPushButton*>()) {
                EXPECT_FALSE(fields->isAncestorOf(button)) << name << screen << ": " << button->text().toStdString();
                EXPECT_TRUE(w->rect().contains(QRect(button->mapTo(w, QPoint(0, 0)), button->size())))
                    << name << screen << ": " << button->text().toStdString();
            }
        };

        const QRect laptop(0, 0, 1280, 800);
        // After fitWithin, the form's frame is expected to lie inside the rectangle given and to
        // need no scrolling either way.
        fitWithin(w, laptop);
        QApplication::processEvents();
        EXPECT_TRUE(laptop.contains(w->frameGeometry())) << name;
        EXPECT_EQ(fields->verticalScrollBar()->maximum(), 0) << name << ": whole, nothing to scroll";
        EXPECT_EQ(fields->horizontalScrollBar()->maximum(), 0) << name;
        EXPECT_TRUE(lastInView()) << name;
        expectButtonsInSight(" at 1280x800");

        // Shorter than the form, and away from the screen's corner.
        const QRect low(200, 100, 1280, w->frameGeometry().height() - 120);
        fitWithin(w, low);
        QApplication::processEvents();
        EXPECT_TRUE(low.contains(w->frameGeometry())) << name;
        EXPECT_FALSE(lastInView()) << name << ": the short screen hides the last field";
        // ensureWidgetVisible scrolls the fields until the last one is wholly in view, while no
        // sideways scroll bar appears.
        fields->ensureWidgetVisible(last);
        EXPECT_TRUE(lastInView()) << name << ": scrolled into view";
        EXPECT_EQ(fields->horizontalScrollBar()->maximum(), 0) << name << ": no sideways scrolling beside the scroll bar";
        expectButtonsInSight(" on the short screen");
        // The form is hidden and events handled before the next kind is shown, so each pass starts
        // with none open.
        inputForms.hide(f.kind);
        QApplication::processEvents();
    }
}
