#include "input/qt/InputFormWindows.h"

#include "dialogs/UserDialogs.h"
#include "input/qt/FormWindow.h"

#include <QPushButton>
#include <QWidget>

namespace kestro {
namespace {

using Access = FormWindow::Access;

const char* const UpdateNote = "NOTE: FOR EVERY NEW INPUT CLICKING ON UPDATE TO RETAIN CHANGES. EVENTUALLY CLICK ON SAVE "
                               "TO SAVE CHANGES IN  DATABASE. YOU CANNOT SAVE WITHOUT UPDATE AT EVERY INPUT";

FormWindow* generalDataWindow(GeneralDataForm& f, QWidget* owner)
{
    auto* w = new FormWindow(FormKind::GeneralData, "GENERALDATA", owner);
    w->addText("JOBNAME", f.jobName);
    w->addText("TOTAL NO. OF MEMBERS", f.members);
    w->addText("TOTAL NO OF JOINTS", f.joints);
    w->addText("OPTION-INPUT 1 FOR REINF.CONCRETE,2 FOR SOFTWARE TO SELECT STRUCTURAL STEEL SECTIONS, 3 TO CHECK "
               "SUITABILITY OF YOUR SELECTED STEEL SECTIONS",
               f.option);
    w->addChoice("ANALYSIS", f.analysis);
    w->addNote(UpdateNote);
    w->addButton("UPDATE", [&f] { f.update(); });
    w->addButton("SAVE", [&f] { f.save(); });
    w->addButton("PRINT", [&f] { f.print(); });
    w->addButton("CONTINUE", [&f] { f.close(); });
    w->addButton("MEMBER INPUTS", [&f] { f.memberInputs(); });
    w->addButton("POINT  LOADS INPUT", [&f] { f.pointLoadsInput(); });
    w->addButton("JOINTS  INPUT", [&f] { f.jointsInput(); });
    w->addButton("LOAD CASES", [&f] { f.loadCasesInput(); });
    w->addButton("COMBINATIONS", [&f] { f.combinationsInput(); });
    return w;
}

FormWindow* jointsWindow(JointsForm& f, QWidget* owner)
{
    auto* w = new FormWindow(FormKind::Joints, "JOINTS", owner);
    w->addText("JOINT NO.", f.number);
    w->addText("FOUNDATION (YES OR NO)", f.foundation);
    w->addChoice("SELECT IF FOUNDATION OR ENVIRONMENT SUPPORT", f.foundationChoice);
    w->addText("HORIZONTAL RESTRAINT REMOVED( YES OR NO)", f.horizontalRemoved);
    w->addChoice("SELECT IF HORIZONTAL RESTRAINT IS REMOVED", f.horizontalChoice);
    w->addText("VERTICAL RESTRAINT REMOVED( YES OR NO)", f.verticalRemoved);
    w->addChoice("SELECT IF VERTICAL RESTRAINT IS REMOVED", f.verticalChoice);
    w->addText("ROTATIONAL RESTRAINT REMOVED(  YES OR NO)", f.rotationalRemoved);
    w->addChoice("SELECT IF ROTATIONAL RESTRAINT IS REMOVED BELOW", f.rotationalChoice);
    w->addText("X-COORDINATE (Metres) e.g 5.5", f.x);
    w->addText("Y-COORDINATE(M)", f.y);
    w->addText("IS JOINT A CANTILEVER FREE END  YES OR NO", f.cantilever);
    w->addChoice("SELECT IF CANTILEVER FREE END BELOW", f.cantileverChoice);
    w->addButton("FIRST JOINT", [&f] { f.first(); });
    w->addButton("NEXT JOINT", [&f] { f.next(); });
    w->addButton("PREVIOUS JOINT ", [&f] { f.previous(); });
    w->addButton("LAST JOINT", [&f] { f.last(); });
    w->addButton("UPDATE", [&f] { f.update(); });
    w->addButton("SAVE", [&f] { f.save(); });
    w->addButton("CONTINUE", [&f] { f.close(); });
    w->addButton("PRINT", [&f] { f.print(); });
    w->addButton("GENERAL DATA", [&f] { f.generalData(); });
    w->addButton("MEMBER INPUTS", [&f] { f.memberInputs(); });
    w->addButton("POINT LOADS INPUTS", [&f] { f.pointLoadsInputs(); });
    w->addButton("Draw structure", [&f] { f.drawStructure(); });
    return w;
}

FormWindow* memberWindow(MemberForm& f, QWidget* owner)
{
    using Kind = MemberForm::Kind;
    const Kind kind = f.kind();
    const char* caption = kind == Kind::Concrete        ? "MEMBERS"
                          : kind == Kind::SteelBySystem ? "MEMBERS STEEL SECTIONS CHOSEN BY SOFTWARE"
                                                        : "MEMBERS CHOOSE STEEL SECTIONS TO TEST";
    auto* w = new FormWindow(f.formKind(), caption, owner);
    w->addText("JOBNAME", f.jobName, Access::ReadOnly);
    w->addText("MEMBER NO.", f.number);
    w->addText("LENGTH(m)- calculated by software", f.length, Access::Disabled);
    w->addText("SLOPE OF MEM. TO HORIZONTAL(DEG) calcuted by software", f.slope, Access::Disabled);
    w->addText("LEFT JOINT NO.(BOTTOM IF VERTICAL)", f.leftJoint);
    w->addChoice("SELECT LEFT(OR BOTTOM) JOINT NUMBER", f.leftChoice);
    w->addText("RIGHTJOINT NO(TOP IF VERTICAL)", f.rightJoint);
    w->addChoice("SELECT RIGHT (OR TOP)JOINT NO ", f.rightChoice);
    if (kind == Kind::Concrete) {
        w->addText("MEMBER DEPTH(mm) -concretecase", f.depth);
        w->addChoice("SELECT NEW DEPTH BELOW", f.depthChoice);
        w->addText("RIB WIDTH(mm) OR MEMBER WIDTH", f.ribWidth);
        w->addChoice("SELECT RIB WIDTH -mm", f.ribChoice);
        w->addText("TOP FLANGE WIDTH(mm) -concretecase", f.topFlangeWidth);
        w->addText("TOP FLANGE DEPTH(mm)", f.topFlangeDepth);
    }
    if (kind == Kind::SteelByUser) {
        w->addText("EXISTING STEEL SECTION", f.existingSection, Access::ReadOnly);
        w->addChoice("CHOOSE STEEL SECTION TO TEST BELOW", f.sectionChoice);
    }
    w->addText("LOAD CASE (the loads below are this case's)", f.loadCase);
    w->addChoice("SELECT THE LOAD CASE", f.caseChoice);
    w->addText("UNIFORMLYDIST. LOAD(KN/M)-  positive=down or towards right", f.load);
    w->addText(kind == Kind::Concrete        ? "DIRECTION OF UNIF. LOAD(1, FOR VERTICAL,2 HOR )"
               : kind == Kind::SteelBySystem ? "DIRECTION OF UNIFORM LOAD, 1 FOR VERTICAL, 2 FOR HORIZONTAL"
                                             : "DIRECTION OF UNIFORM  LOAD(1, FOR VERTICAL,2 HOR )",
               f.direction);
    w->addChoice("DIRECTION OF UNIFORM  LOAD", f.directionChoice);
    w->addText(kind == Kind::Concrete ? "TOTAL NUMBER OF POINT LOADS IN MEMBER<11" : "TOTAL NUMBER OF POINT LOADS IN MEMBER",
               f.pointLoads);
    w->addNote("NOTE: FOR A CONTINUOUS BEAM ALL JOINTS ARE ENVIRONMENTAL SUPPORTS");
    w->addNote(UpdateNote);
    w->addButton("FIRST MEMBER", [&f] { f.first(); });
    w->addButton("NEXT MEMBER", [&f] { f.next(); });
    w->addButton("PREVIOUS MEMBER", [&f] { f.previous(); });
    w->addButton("LAST MEMBER", [&f] { f.last(); });
    w->addButton("UPDATE", [&f] { f.update(); });
    w->addButton("SAVE", [&f] { f.save(); });
    w->addButton(kind == Kind::SteelByUser ? "CLOSE" : "CONTINUE", [&f] { f.close(); });
    w->addButton("PRINT", [&f] { f.print(); });
    w->addButton("POINT LOADS", [&f] { f.pointLoadsForm(); });
    w->addButton("JOINTS", [&f] { f.jointsForm(); });
    w->addButton("GENERAL DATA", [&f] { f.generalData(); });
    w->addButton("DRAW STRUCTURE", [&f] { f.drawStructure(); });
    if (kind == Kind::SteelBySystem)
        w->addButton("CHANGE OPTION TO CHOOSE MEMBER TO TRY MYSELF", [&f] { f.changeOption(); });
    if (kind == Kind::SteelByUser)
        w->addButton("CHANGE OPTION FOR SOFTWARE TO CHOOSE MEMBERS", [&f] { f.changeOption(); });
    return w;
}

FormWindow* pointLoadsWindow(PointLoadsForm& f, QWidget* owner)
{
    auto* w = new FormWindow(FormKind::PointLoads, "POINTLOADS", owner);
    w->addText("JOBNAME", f.jobName, Access::ReadOnly);
    w->addText("MEMBER NO.", f.member);
    w->addText("POINT LOAD NO.", f.pointLoad);
    w->addText("LOAD CASE", f.loadCase);
    w->addChoice("SELECT THE LOAD CASE", f.caseChoice);
    w->addText("VALUE(KN)", f.value);
    w->addText("DISTANCE OF POINT LOAD. FROM LEFT JOINT(m)", f.distance);
    w->addText("DIRECTION(1 FOR VERTICAL 2 FOR HORIZONTAL)", f.direction);
    w->addChoice("DIRECTION OF POINT LOAD", f.directionChoice);
    w->addButton("FIRST POINT LOAD", [&f] { f.firstPointLoad(); });
    w->addButton("NEXT POINT LOAD", [&f] { f.nextPointLoad(); });
    w->addButton("PREVIOUS POINT LOAD", [&f] { f.previousPointLoad(); });
    w->addButton("LAST POINT LOAD", [&f] { f.lastPointLoad(); });
    w->addButton("FIRST MEMBER", [&f] { f.firstMember(); });
    w->addButton("NEXT MEMBER", [&f] { f.nextMember(); });
    w->addButton("PREVIOUS MEMBER", [&f] { f.previousMember(); });
    w->addButton("LAST MEMBER", [&f] { f.lastMember(); });
    w->addButton("UPDATE", [&f] { f.update(); });
    w->addButton("SAVE", [&f] { f.save(); });
    w->addButton("CONTINUE", [&f] { f.close(); })->setObjectName("CONTINUE 1");
    w->addButton("PRINT", [&f] { f.print(); });
    w->addButton("JOINT INPUTS", [&f] { f.jointInputs(); });
    w->addButton("MEMBER INPUTS", [&f] { f.memberInputs(); });
    w->addButton("GENERAL DATA", [&f] { f.generalData(); });
    w->addButton("Draw Structure", [&f] { f.drawStructure(); });
    w->addButton("CONTINUE", [&f] { f.close(); })->setObjectName("CONTINUE 2");
    return w;
}

FormWindow* loadCasesWindow(LoadCasesForm& f, QWidget* owner)
{
    auto* w = new FormWindow(FormKind::LoadCases, "LOAD CASES", owner);
    w->addText("CASE NO.", f.number);
    w->addText("NAME (UP TO 20 CHARACTERS)", f.name);
    w->addText("KIND (PERMANENT, IMPOSED, WIND OR OTHER)", f.kind);
    w->addChoice("SELECT THE KIND OF LOAD", f.kindChoice);
    w->addText("PATTERNED (YES OR NO) - imposed load placed span by span", f.patterned);
    w->addChoice("SELECT IF PATTERNED", f.patternedChoice);
    w->addNote("NOTE: THE FIRST CASE HOLDS THE LOADS OF THE MEMBER AND POINT-LOAD FORMS AS TYPED WITHOUT A CASE. "
               "A CASE NUMBER ONE BEYOND THE LAST ADDS A CASE.");
    w->addNote(UpdateNote);
    w->addButton("FIRST CASE", [&f] { f.first(); });
    w->addButton("NEXT CASE", [&f] { f.next(); });
    w->addButton("PREVIOUS CASE", [&f] { f.previous(); });
    w->addButton("LAST CASE", [&f] { f.last(); });
    w->addButton("UPDATE", [&f] { f.update(); });
    w->addButton("DELETE CASE", [&f] { f.deleteCase(); });
    w->addButton("SAVE", [&f] { f.save(); });
    w->addButton("CLOSE", [&f] { f.close(); });
    w->addButton("PRINT", [&f] { f.print(); });
    w->addButton("COMBINATIONS", [&f] { f.combinations(); });
    w->addButton("GENERAL DATA", [&f] { f.generalData(); });
    return w;
}

FormWindow* combinationsWindow(CombinationsForm& f, QWidget* owner)
{
    auto* w = new FormWindow(FormKind::Combinations, "COMBINATIONS", owner);
    w->addText("COMBINATION NO.", f.number);
    w->addText("NAME (UP TO 20 CHARACTERS)", f.name);
    w->addText("LIMIT STATE (ULTIMATE OR SERVICEABILITY)", f.limitState);
    w->addChoice("SELECT THE LIMIT STATE", f.limitStateChoice);
    w->addText("PATTERN (NONE, ALTERNATE OR ADJACENT)", f.pattern);
    w->addChoice("SELECT THE PATTERN OF IMPOSED LOAD", f.patternChoice);
    w->addText("FACTORS e.g. G 1.4, Q 1.6", f.factors);
    w->addText("FACTORS ON UNLOADED SPANS e.g. G 1.0 (default: the factor)", f.unloadedFactors);
    w->addNote("NOTE: GENERATE REPLACES THE COMBINATIONS WITH THOSE THE DESIGN RULES GIVE FOR THE JOB'S CASES. "
               "A COMBINATION NUMBER ONE BEYOND THE LAST ADDS A COMBINATION.");
    w->addNote(UpdateNote);
    w->addButton("FIRST COMBINATION", [&f] { f.first(); });
    w->addButton("NEXT COMBINATION", [&f] { f.next(); });
    w->addButton("PREVIOUS COMBINATION", [&f] { f.previous(); });
    w->addButton("LAST COMBINATION", [&f] { f.last(); });
    w->addButton("UPDATE", [&f] { f.update(); });
    w->addButton("DELETE COMBINATION", [&f] { f.deleteCombination(); });
    w->addButton("GENERATE", [&f] { f.generate(); });
    w->addButton("SAVE", [&f] { f.save(); });
    w->addButton("CLOSE", [&f] { f.close(); });
    w->addButton("PRINT", [&f] { f.print(); });
    w->addButton("LOAD CASES", [&f] { f.loadCases(); });
    w->addButton("GENERAL DATA", [&f] { f.generalData(); });
    return w;
}

} // namespace

InputFormWindows::InputFormWindows(InputForms& forms, QWidget* owner) : QObject(owner), forms_(forms), owner_(owner)
{
    build();
    forms_.changed = [this] {
        if (!syncing_) sync();
    };
}

// The session, and with it the forms, goes before the windows: nothing to undo here.
InputFormWindows::~InputFormWindows() = default;

void InputFormWindows::build()
{
    windows_ = {generalDataWindow(forms_.generalData, owner_),        jointsWindow(forms_.joints, owner_),
                memberWindow(forms_.concreteMembers, owner_),         memberWindow(forms_.steelMembersBySystem, owner_),
                memberWindow(forms_.steelMembersByUser, owner_),      pointLoadsWindow(forms_.pointLoads, owner_),
                loadCasesWindow(forms_.loadCases, owner_),            combinationsWindow(forms_.combinations, owner_)};
    for (FormWindow* w : windows_) {
        w->runAction = [this, w](const std::function<void()>& action) { run(w, action); };
        w->closed = [this, kind = w->kind()] {
            if (syncing_) return true;
            bool closedNow = false;
            run(nullptr, [&] { closedNow = forms_.close(kind); });
            return closedNow;
        };
    }
}

void InputFormWindows::run(const FormWindow* acting, const std::function<void()>& action)
{
    try {
        action();
    } catch (const EndProgram&) {
        // Cancel in a "try again?" box stops the command, not the program: the forms stay as they are.
        sync(acting);
        if (commandStopped) commandStopped();
        return;
    }
    sync(acting);
    if (afterCommand) afterCommand();
}

void InputFormWindows::sync(const FormWindow* acting)
{
    syncing_ = true;
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        FormWindow* w = windows_[i];
        const int filled = forms_.timesShown(w->kind());
        if (w == acting || filled != pulledAt_[i]) {
            w->pull();
            pulledAt_[i] = filled;
        }
        const bool shown = forms_.visible(w->kind());
        if (shown && !w->isVisible()) {
            w->show();
            w->raise();
        } else if (!shown && w->isVisible()) {
            w->hide();
        }
    }
    syncing_ = false;
}

} // namespace kestro
