#include "input/JointsForm.h"

#include "dialogs/UserDialogs.h"

#include "input/InputForms.h"
#include "model/FrameJob.h"
#include "store/JobCheck.h"

#include <algorithm>

namespace kestro {
namespace {

const char* yesNo(bool yes) { return yes ? "YES" : "NO"; }

/// YES sets 1, NO sets 0; a field left empty changes nothing.
template <class Array, class Value>
void takeYesNo(const std::optional<bool>& typed, Array& target, long j, Value one)
{
    if (typed) target.set(j, *typed ? one : Value{});
}

} // namespace

JointsForm::JointsForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs) : FormBase(forms, job, dialogs)
{
    foundationChoice.caption = "a foundation?";
    horizontalChoice.caption = "horizontal restraint removed?";
    verticalChoice.caption = "vertical restraint removed ";
    rotationalChoice.caption = "rotation restraint removed";
    cantileverChoice.caption = "cantilever free end?";
    foundationChoice.field = &foundation;
    horizontalChoice.field = &horizontalRemoved;
    verticalChoice.field = &verticalRemoved;
    rotationalChoice.field = &rotationalRemoved;
    cantileverChoice.field = &cantilever;
    for (ChoiceField* c : {&foundationChoice, &horizontalChoice, &verticalChoice, &rotationalChoice, &cantileverChoice})
        c->text = c->caption;
}

void JointsForm::clearFields()
{
    for (std::string* field : {&number, &foundation, &horizontalRemoved, &verticalRemoved, &rotationalRemoved, &x, &y,
                               &cantilever})
        field->clear();
}

void JointsForm::show()
{
    for (ChoiceField* c : {&foundationChoice, &horizontalChoice, &verticalChoice, &rotationalChoice, &cantileverChoice})
        c->fill({"YES", "NO"});
    clearFields();
}

void JointsForm::display()
{
    int& j = job_.CurrentJoint;
    if (j == 0) j = 1;
    clearFields();
    number = shown(j);
    const int support = job_.SC[j];
    if (support == 1 || support == 0) foundation = yesNo(support == 1);
    if (support == 1) {
        const auto restraint = [](float v) { return v == 1 ? "YES" : v == 0 ? "NO" : ""; };
        horizontalRemoved = restraint(job_.RH[j]);
        verticalRemoved = restraint(job_.RV[j]);
        rotationalRemoved = restraint(job_.RR[j]);
    }
    x = shown(job_.X[j]);
    y = shown(job_.Y[j]);
    if (job_.CANTFRE[j] == 1 || job_.CANTFRE[j] == 0) cantilever = yesNo(job_.CANTFRE[j] == 1);
    // Each list shows what its field holds for this joint, not a choice made for another.
    for (ChoiceField* c : {&foundationChoice, &horizontalChoice, &verticalChoice, &rotationalChoice, &cantileverChoice})
        c->follow();
}

void JointsForm::first()
{
    job_.CurrentJoint = 1;
    display();
}

void JointsForm::next()
{
    if (job_.CurrentJoint != job_.NJ) ++job_.CurrentJoint;
    display();
}

void JointsForm::previous()
{
    if (job_.CurrentJoint != 1) --job_.CurrentJoint;
    display();
}

void JointsForm::last()
{
    job_.CurrentJoint = job_.NJ;
    display();
}

void JointsForm::update()
{
    TypedNumbers typed(dialogs_);
    const auto joint = typed.whole(number, "JOINT NO.", 1, std::max<int>(job_.NJ, 1));
    const auto xValue = typed.decimal(x, "X-COORDINATE (Metres)", -MaxCoordinateM, MaxCoordinateM);
    const auto yValue = typed.decimal(y, "Y-COORDINATE(M)", -MaxCoordinateM, MaxCoordinateM);
    const auto isFoundation = typed.yesNo(foundation, "FOUNDATION");
    const auto horizontal = typed.yesNo(horizontalRemoved, "HORIZONTAL RESTRAINT REMOVED");
    const auto vertical = typed.yesNo(verticalRemoved, "VERTICAL RESTRAINT REMOVED");
    const auto rotational = typed.yesNo(rotationalRemoved, "ROTATIONAL RESTRAINT REMOVED");
    const auto freeEnd = typed.yesNo(cantilever, "CANTILEVER FREE END");
    if (!typed.accepted()) return;
    if (joint) job_.CurrentJoint = *joint;
    const long j = job_.CurrentJoint;
    takeYesNo(freeEnd, job_.CANTFRE, j, std::int16_t{1});
    takeYesNo(isFoundation, job_.SC, j, std::int16_t{1});
    takeYesNo(horizontal, job_.RH, j, 1.0f);
    takeYesNo(vertical, job_.RV, j, 1.0f);
    takeYesNo(rotational, job_.RR, j, 1.0f);
    if (xValue) job_.X.set(j, *xValue);
    if (yValue) job_.Y.set(j, *yValue);
    display();
    // The model holds what no save has stored yet.
    forms_.unsavedChanges = true;
}

void JointsForm::save()
{
    // A joint's place is stored on the rows of the members that meet it: with no member
    // joined yet, the joints stay with the job being edited until the members are saved.
    bool anyMember = false;
    for (int m = 1; m <= job_.NM && !anyMember; ++m) anyMember = job_.LJ[m] != 0 && job_.RJ[m] != 0;
    if (!anyMember)
        dialogs_.messageBox("The joints are kept with this job, but a joint's place is stored with the members "
                            "that meet it: enter the members and save them to store the joints.",
                            Buttons::OkOnly, {});
    FormBase::save(/*asNew=*/false);
    // Joints without a member are not stored: leaving the job still asks about them.
    if (!anyMember) forms_.unsavedChanges = true;
}

void JointsForm::print()
{
    const int j = job_.CurrentJoint;
    std::vector<std::string> lines{"JOINT NO." + shown(j) + "\n------------"};
    if (job_.SC[j] == 1) lines.emplace_back("JOINT IS AN ENVIRONMENT SUPPORT");
    if (job_.RH[j] == 1) lines.emplace_back(" HORIZONTAL RESTRAINT REMOVED");
    if (job_.RV[j] == 1) lines.emplace_back(" VERTICAL RESTRAINT REMOVED");
    if (job_.RR[j] == 1) lines.emplace_back(" ROTATIONAL  RESTRAINT REMOVED");
    lines.push_back("X-COORDINATE(M)" + shown(job_.X[j]));
    lines.push_back("YCOORDINATE(M)" + shown(job_.Y[j]));
    printLines(lines);
}

void JointsForm::close() { forms_.close(FormKind::Joints); }
void JointsForm::generalData() { forms_.switchTo(FormKind::Joints, FormKind::GeneralData); }
void JointsForm::pointLoadsInputs() { forms_.switchTo(FormKind::Joints, FormKind::PointLoads); }

void JointsForm::memberInputs()
{
    if (job_.designOption() != DesignOption::Concrete) return;
    forms_.hide(FormKind::SteelMembersBySystem);
    forms_.switchTo(FormKind::Joints, FormKind::ConcreteMembers);
}

void JointsForm::drawStructure() { draw({FormKind::Joints}); }

} // namespace kestro
