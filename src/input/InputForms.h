#pragma once
// The input forms of one job and which of them are shown. The forms work on
// the model in place and share its current member, joint and point-load
// numbers with the calculation; the windows mirror what this holds.
#include "input/FormCommon.h"
#include "input/CombinationsForm.h"
#include "input/GeneralDataForm.h"
#include "input/JointsForm.h"
#include "input/LoadCasesForm.h"
#include "input/MemberForm.h"
#include "input/PointLoadsForm.h"

#include <array>

namespace kestro {

class InputForms {
public:
    InputForms(FrameJob& job, UserDialogs& dialogs);
    InputForms(const InputForms&) = delete;
    InputForms& operator=(const InputForms&) = delete;

    GeneralDataForm generalData;
    JointsForm joints;
    MemberForm concreteMembers;
    MemberForm steelMembersBySystem;
    MemberForm steelMembersByUser;
    PointLoadsForm pointLoads;
    LoadCasesForm loadCases;
    CombinationsForm combinations;
    /// The load case the member and point-load forms show and change (1: the member tables').
    int currentCase = 1;
    FormHooks hooks;
    /// An UPDATE changed the model since the last save.
    bool unsavedChanges = false;
    /// Called after the set of shown forms or a form's fields changed.
    std::function<void()> changed;

    bool visible(FormKind kind) const { return visible_[index(kind)]; }
    /// Counts the times a form was filled from the model by show().
    int timesShown(FormKind kind) const { return shown_[index(kind)]; }
    /// Fills the form from the model and shows it (modeless: nothing waits).
    void show(FormKind kind);
    void hide(FormKind kind);
    /// Close or the window button: the last form open with records updated but
    /// not saved asks first (Save, Discard, Cancel). False when the form stays.
    bool close(FormKind kind);
    /// Leaving the job being edited (another job is loaded, the program ends):
    /// with records updated but not saved, the same question. False: stay.
    bool mayLeaveJob();
    /// A switching button: the current form goes, the target comes.
    void switchTo(FormKind from, FormKind to);
    /// The member form of a design option; none for another value.
    static std::optional<FormKind> memberFormFor(int designOption);

private:
    static std::size_t index(FormKind kind) { return static_cast<std::size_t>(kind); }
    void notify()
    {
        if (changed) changed();
    }
    UserDialogs& dialogs_;
    std::array<bool, FormKindCount> visible_{};
    std::array<int, FormKindCount> shown_{};
};

} // namespace kestro
