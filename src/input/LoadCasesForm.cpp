#include "input/LoadCasesForm.h"

#include "dialogs/UserDialogs.h"
#include "input/CaseLoadEditing.h"
#include "input/InputForms.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"

#include <algorithm>

namespace kestro {
namespace {

/// Another case than the c-th has the name, case aside.
bool namedElsewhere(const std::vector<std::string>& names, const std::string& name, int c)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (static_cast<int>(i) + 1 != c && sameLoadName(names[i], name)) return true;
    return false;
}

} // namespace

LoadCasesForm::LoadCasesForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs) : FormBase(forms, job, dialogs)
{
    kindChoice.caption = "SELECT THE KIND OF LOAD";
    kindChoice.field = &kind;
    patternedChoice.caption = "SELECT IF PATTERNED";
    patternedChoice.field = &patterned;
}

void LoadCasesForm::show()
{
    kindChoice.fill({"permanent", "imposed", "wind", "other"});
    patternedChoice.fill({"YES", "NO"});
    current_ = 1;
    display();
}

void LoadCasesForm::display()
{
    const JobLoading loading = effectiveLoading(job_.Loading, job_.designOption() == DesignOption::Concrete ? 1.6 : 1.0);
    current_ = std::clamp(current_, 1, static_cast<int>(loading.cases.size()) + 1);
    number = shown(current_);
    if (current_ <= static_cast<int>(loading.cases.size())) {
        const LoadCase& c = loading.cases[static_cast<std::size_t>(current_ - 1)];
        name = c.name;
        kind = caseKindName(c.kind);
        patterned = c.patterned ? "YES" : "NO";
    } else {
        // One beyond the last: a new case, typed and stored by UPDATE.
        name.clear();
        kind = "imposed";
        patterned = "NO";
    }
    kindChoice.follow();
    patternedChoice.follow();
}

void LoadCasesForm::first()
{
    current_ = 1;
    display();
}

void LoadCasesForm::next()
{
    ++current_;
    display();
}

void LoadCasesForm::previous()
{
    if (current_ > 1) --current_;
    display();
}

void LoadCasesForm::last()
{
    current_ = static_cast<int>(caseNames(job_).size());
    display();
}

void LoadCasesForm::update()
{
    TypedNumbers typed(dialogs_);
    const int cases = static_cast<int>(caseNames(job_).size());
    const auto caseNumber = typed.whole(number, "CASE NO.", 1, cases + 1);
    const auto isPatterned = typed.yesNo(patterned, "PATTERNED (YES OR NO)");
    if (!typed.accepted()) return;
    const int c = caseNumber.value_or(current_);
    const std::string typedName(trimBlanks(name));
    const auto caseKind = caseKindNamed(trimBlanks(kind));
    std::string problem;
    if (typedName.empty() || typedName.size() > 20) problem = "NAME must have 1 to 20 characters";
    else if (namedElsewhere(caseNames(job_), typedName, c))
        problem = "the job has a case named " + typedName + " already";
    else if (!caseKind) problem = "KIND is permanent, imposed, wind or other";
    if (!problem.empty()) {
        dialogs_.messageBox(problem + ": the case was not changed.", Buttons::OkOnly, {});
        return;
    }
    JobLoading& loading = ownLoading(job_);
    if (c > static_cast<int>(loading.cases.size())) loading.cases.push_back({});
    LoadCase& stored = loading.cases[static_cast<std::size_t>(c - 1)];
    stored = {typedName, *caseKind, isPatterned.value_or(stored.patterned) && *caseKind == CaseKind::Imposed};
    current_ = c;
    display();
    forms_.unsavedChanges = true;
}

void LoadCasesForm::deleteCase()
{
    if (current_ <= 1 || current_ > static_cast<int>(job_.Loading.cases.size())) {
        dialogs_.messageBox("The first case holds the loads of the member tables and cannot be deleted.",
                            Buttons::OkOnly, {});
        return;
    }
    if (dialogs_.messageBox("Delete the case " + job_.Loading.cases[static_cast<std::size_t>(current_ - 1)].name +
                                " with its loads and its factors in the combinations?",
                            Buttons::YesNo, {}) != Answer::Yes)
        return;
    kestro::deleteCase(job_, current_);
    display();
    forms_.unsavedChanges = true;
}

void LoadCasesForm::save() { FormBase::save(/*asNew=*/false); }

void LoadCasesForm::print()
{
    std::vector<std::string> lines{"LOAD CASES OF " + job_.Description};
    const JobLoading loading = effectiveLoading(job_.Loading, job_.designOption() == DesignOption::Concrete ? 1.6 : 1.0);
    for (std::size_t i = 0; i < loading.cases.size(); ++i) {
        const LoadCase& c = loading.cases[i];
        lines.push_back("CASE " + std::to_string(i + 1) + " " + c.name + " " + caseKindName(c.kind) +
                        (c.patterned ? " patterned" : ""));
    }
    printLines(lines);
}

void LoadCasesForm::close() { forms_.close(FormKind::LoadCases); }
void LoadCasesForm::combinations() { forms_.switchTo(FormKind::LoadCases, FormKind::Combinations); }
void LoadCasesForm::generalData() { forms_.switchTo(FormKind::LoadCases, FormKind::GeneralData); }

} // namespace kestro
