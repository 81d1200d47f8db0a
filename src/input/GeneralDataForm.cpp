/*
 * Moves the job's header between the model and the general-data form's text fields. show fills the
 * fields from the model, and update writes back whatever converts and then calls show again, so
 * blank or refused entries revert to the stored values. A change of design option also hides and
 * shows member forms through the forms set. save stores the model as a new job and refreshes the
 * fields.
 */
#include "input/GeneralDataForm.h"

#include "dialogs/UserDialogs.h"
#include "input/InputForms.h"
#include "input/ModelCapacity.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"

namespace kestro {
namespace {

const char* const MomentDistribution = "MOMENT DISTRIBUTION";
const char* const Exact = "EXACT";
const char* const SecondOrder = "SECOND ORDER (P-DELTA)";

/// A count as the store holds it; a negative one is refused with a message.
void takeCount(UserDialogs& dialogs, const std::string& text, const char* label, std::int16_t& target)
{
    // Text that is no whole number leaves the target unchanged without a message; only a negative
    // count is refused with one.
    const auto count = wholeFrom(text);
    if (!count) return;
    if (*count < 0) {
        dialogs.messageBox(std::string(label) + " " + formatNumber(*count) + " is not a count from 0 to " +
                               std::to_string(MaxCount) + "; the number stays " + formatNumber(target) + ".",
                           Buttons::OkOnly, {});
        return;
    }
    target = *count;
}

} // namespace

void GeneralDataForm::show()
{
    jobName = job_.Description;
    members = shown(job_.NM);
    joints = shown(job_.NJ);
    option = shown(job_.CONCD);
    analysis.fill({MomentDistribution, Exact, SecondOrder});
    analysis.text = job_.Analysis == AnalysisKind::Exact         ? Exact
                    : job_.Analysis == AnalysisKind::SecondOrder ? SecondOrder
                                                                 : MomentDistribution;
}

void GeneralDataForm::update()
{
    if (!jobName.empty()) job_.Description = jobName;
    // The counts start from the stored values, so a blank or refused field keeps its count.
    std::int16_t nm = job_.NM, nj = job_.NJ;
    takeCount(dialogs_, members, "TOTAL NO. OF MEMBERS", nm);
    takeCount(dialogs_, joints, "TOTAL NO OF JOINTS", nj);
    // Members and joints beyond the model's arrays would be lost: the arrays grow first.
    ensureRoomFor(job_, nm, nj);
    job_.NM = nm;
    job_.NJ = nj;
    // The design option is taken as typed, with no range check; only 1, 2 and 3 change which
    // member forms are visible below.
    if (const auto designOption = wholeFrom(option)) job_.CONCD = *designOption;
    if (const auto chosen = analysis.chosen())
        job_.Analysis = *chosen == Exact         ? AnalysisKind::Exact
                        : *chosen == SecondOrder ? AnalysisKind::SecondOrder
                                                 : AnalysisKind::Method;

    // Option 1 hides both steel forms but does not show the concrete form. Options 2 and 3 show
    // their own steel form and hide the other two. Any other value leaves visibility as it was.
    switch (job_.CONCD) {
    case 1:
        forms_.hide(FormKind::SteelMembersBySystem);
        forms_.hide(FormKind::SteelMembersByUser);
        break;
    case 2:
        forms_.hide(FormKind::ConcreteMembers);
        forms_.hide(FormKind::SteelMembersByUser);
        forms_.show(FormKind::SteelMembersBySystem);
        break;
    case 3:
        forms_.hide(FormKind::ConcreteMembers);
        forms_.hide(FormKind::SteelMembersBySystem);
        forms_.show(FormKind::SteelMembersByUser);
        break;
    default: break;
    }
    // Refilling from the model shows what was actually stored, so a refused negative count reads
    // back as its old number.
    show();
    // The model holds what no save has stored yet.
    forms_.unsavedChanges = true;
}

void GeneralDataForm::save()
{
    FormBase::save(/*asNew=*/true);
    show();
}

void GeneralDataForm::print()
{
    printLines({"JOB NAME" + jobName, "NUMBER OF MEMBERS" + members, "NUMBER OF JOINTS" + joints});
}

void GeneralDataForm::close() { forms_.close(FormKind::GeneralData); }

void GeneralDataForm::memberInputs()
{
    // For a design option outside 1 to 3 there is no member form, and the button does nothing.
    if (const auto target = InputForms::memberFormFor(job_.CONCD)) forms_.switchTo(FormKind::GeneralData, *target);
}

void GeneralDataForm::pointLoadsInput() { forms_.switchTo(FormKind::GeneralData, FormKind::PointLoads); }
void GeneralDataForm::jointsInput() { forms_.switchTo(FormKind::GeneralData, FormKind::Joints); }
void GeneralDataForm::loadCasesInput() { forms_.switchTo(FormKind::GeneralData, FormKind::LoadCases); }
void GeneralDataForm::combinationsInput() { forms_.switchTo(FormKind::GeneralData, FormKind::Combinations); }

} // namespace kestro
