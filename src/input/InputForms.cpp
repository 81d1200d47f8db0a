/*
 * Owns one instance of each input form and tracks which forms are visible and how often each was
 * filled from the model. show, hide and switchTo change visibility and call the changed callback.
 * close and mayLeaveJob guard the unsavedChanges flag with a Save, Discard or Cancel question
 * before the job is left.
 */
#include "input/InputForms.h"

#include "dialogs/UserDialogs.h"

namespace kestro {

InputForms::InputForms(FrameJob& job, UserDialogs& dialogs)
    : generalData(*this, job, dialogs),
      joints(*this, job, dialogs),
      concreteMembers(*this, job, dialogs, MemberForm::Kind::Concrete),
      steelMembersBySystem(*this, job, dialogs, MemberForm::Kind::SteelBySystem),
      steelMembersByUser(*this, job, dialogs, MemberForm::Kind::SteelByUser),
      pointLoads(*this, job, dialogs),
      loadCases(*this, job, dialogs),
      combinations(*this, job, dialogs),
      dialogs_(dialogs)
{
}

void InputForms::show(FormKind kind)
{
    switch (kind) {
    case FormKind::GeneralData: generalData.show(); break;
    case FormKind::Joints: joints.show(); break;
    case FormKind::ConcreteMembers: concreteMembers.show(); break;
    case FormKind::SteelMembersBySystem: steelMembersBySystem.show(); break;
    case FormKind::SteelMembersByUser: steelMembersByUser.show(); break;
    case FormKind::PointLoads: pointLoads.show(); break;
    case FormKind::LoadCases: loadCases.show(); break;
    case FormKind::Combinations: combinations.show(); break;
    }
    // Visibility and the counter change only after the form is refilled, and listeners are told
    // once.
    visible_[index(kind)] = true;
    ++shown_[index(kind)];
    notify();
}

void InputForms::hide(FormKind kind)
{
    visible_[index(kind)] = false;
    notify();
}

bool InputForms::close(FormKind kind)
{
    int open = 0;
    for (const bool shown : visible_) open += shown ? 1 : 0;
    // Another form still shows the job: nothing is left yet.
    const bool last = open <= 1 || (open == 2 && !visible(kind));
    if (last && !mayLeaveJob()) return false;
    hide(kind);
    return true;
}

bool InputForms::mayLeaveJob()
{
    if (!unsavedChanges) return true;
    const Answer answer =
        dialogs_.messageBox("The job holds records updated but not saved. Save them? (No discards them)",
                            Buttons::YesNoCancel, "Unsaved changes");
    if (answer == Answer::Cancel) return false;
    // Yes saves through the hook and No discards; both clear the flag, so the question is not
    // asked twice.
    if (answer == Answer::Yes && hooks.save) hooks.save(/*asNew=*/false);
    unsavedChanges = false;
    return true;
}

void InputForms::switchTo(FormKind from, FormKind to)
{
    // The source form is hidden without a notification; show(to) then notifies once for both
    // changes.
    visible_[index(from)] = false;
    show(to);
}

std::optional<FormKind> InputForms::memberFormFor(int designOption)
{
    switch (designOption) {
    case 1: return FormKind::ConcreteMembers;
    case 2: return FormKind::SteelMembersBySystem;
    case 3: return FormKind::SteelMembersByUser;
    default: return std::nullopt;
    }
}

} // namespace kestro
