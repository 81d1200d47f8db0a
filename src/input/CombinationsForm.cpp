/*
 * Edits the job's load combinations one at a time through text fields. Reads come from the loading
 * that shownLoading returns, and writes go to the loading that ownLoading returns. current_ is a
 * 1-based position kept between calls: display clamps it and refills every field, and the position
 * one past the end is a blank slot. update checks all typed text before anything is written and
 * stores nothing on any problem. generate replaces the whole list after a Yes, and each change
 * sets the shared unsavedChanges flag.
 */
#include "input/CombinationsForm.h"

#include "dialogs/UserDialogs.h"
#include "input/CaseLoadEditing.h"
#include "input/InputForms.h"
#include "model/CombinationRules.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"

#include <algorithm>

namespace kestro {
namespace {

// The loading every read uses is effectiveLoading of the job's loading, called with 1.6 for a
// concrete design option and 1.0 for any other.
JobLoading shownLoading(const FrameJob& job)
{
    return effectiveLoading(job.Loading, job.designOption() == DesignOption::Concrete ? 1.6 : 1.0);
}

} // namespace

CombinationsForm::CombinationsForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs)
    : FormBase(forms, job, dialogs)
{
    // Each choice list points at the text field it fills, so choose writes into that field and
    // follow reads it back; FormBase forbids copying, which would leave these pointers aimed at
    // another form's fields.
    limitStateChoice.caption = "SELECT THE LIMIT STATE";
    limitStateChoice.field = &limitState;
    patternChoice.caption = "SELECT THE PATTERN OF IMPOSED LOAD";
    patternChoice.field = &pattern;
}

void CombinationsForm::show()
{
    limitStateChoice.fill({"ultimate", "serviceability"});
    patternChoice.fill({"none", "alternate", "adjacent"});
    current_ = 1;
    display();
}

void CombinationsForm::display()
{
    const JobLoading loading = shownLoading(job_);
    // With 3 combinations, a position of 7 becomes 4, the blank slot; with none, any position
    // becomes 1.
    current_ = std::clamp(current_, 1, static_cast<int>(loading.combinations.size()) + 1);
    number = shown(current_);
    if (current_ <= static_cast<int>(loading.combinations.size())) {
        const LoadCombination& c = loading.combinations[static_cast<std::size_t>(current_ - 1)];
        name = c.name;
        limitState = limitStateName(c.limitState);
        pattern = patternName(c.pattern);
        factors = factorsText(loading, c, false);
        unloadedFactors = factorsText(loading, c, true);
    } else {
        name.clear();
        limitState = "ultimate";
        pattern = "none";
        factors.clear();
        unloadedFactors.clear();
    }
    limitStateChoice.follow();
    patternChoice.follow();
}

void CombinationsForm::first()
{
    current_ = 1;
    display();
}

void CombinationsForm::next()
{
    // No upper check is needed here: display clamps a step past the blank slot back onto it.
    ++current_;
    display();
}

void CombinationsForm::previous()
{
    if (current_ > 1) --current_;
    display();
}

void CombinationsForm::last()
{
    // With no combinations this is 0, which display raises to 1.
    current_ = static_cast<int>(shownLoading(job_).combinations.size());
    display();
}

void CombinationsForm::update()
{
    TypedNumbers typed(dialogs_);
    const int count = static_cast<int>(shownLoading(job_).combinations.size());
    // The range runs from 1 to count+1. When the number is blank, the current position is used
    // instead.
    const auto combinationNumber = typed.whole(number, "COMBINATION NO.", 1, count + 1);
    if (!typed.accepted()) return;
    const int c = combinationNumber.value_or(current_);
    const std::string typedName(trimBlanks(name));
    const auto state = limitStateNamed(trimBlanks(limitState));
    const auto arrangement = patternNamed(trimBlanks(pattern));
    const ReadFactors loaded = readFactors(job_, factors);
    const ReadFactors unloaded = readFactors(job_, unloadedFactors);
    std::string problem;
    // Only the first failing check is reported, and the name's length is counted after trimming
    // blanks.
    if (typedName.empty() || typedName.size() > 20) problem = "NAME must have 1 to 20 characters";
    else if (!state) problem = "LIMIT STATE is ultimate or serviceability";
    else if (!arrangement) problem = "PATTERN is none, alternate or adjacent";
    else if (!loaded.problem.empty()) problem = "FACTORS: " + loaded.problem;
    else if (loaded.factors.empty()) problem = "FACTORS name no case";
    else if (!unloaded.problem.empty()) problem = "UNLOADED FACTORS: " + unloaded.problem;
    const JobLoading shownNow = shownLoading(job_);
    // A name already used at any other position is refused; the slot being written is skipped, so
    // a combination may keep its own name.
    for (std::size_t i = 0; problem.empty() && i < shownNow.combinations.size(); ++i)
        if (static_cast<int>(i) + 1 != c && sameLoadName(shownNow.combinations[i].name, typedName))
            problem = "the job has a combination named " + typedName + " already";
    // Every case given an unloaded factor must also appear among the loaded factors.
    for (const auto& [loadCase, factor] : unloaded.factors)
        if (problem.empty() && std::none_of(loaded.factors.begin(), loaded.factors.end(),
                                            [&](const auto& f) { return f.first == loadCase; }))
            problem = "UNLOADED FACTORS name a case FACTORS do not";
    if (!problem.empty()) {
        dialogs_.messageBox(problem + ": the combination was not changed.", Buttons::OkOnly, {});
        return;
    }
    // Writes go to the job's own loading, not to the value shownLoading returned for the checks.
    JobLoading& loading = ownLoading(job_);
    LoadCombination combination{typedName, *state, *arrangement, {}};
    // There is one entry per loaded case, in typed order. Its unloaded factor is the matching
    // UNLOADED FACTORS entry (the last one when a case repeats), or none.
    for (const auto& [loadCase, factor] : loaded.factors) {
        std::optional<double> off;
        for (const auto& [u, value] : unloaded.factors)
            if (u == loadCase) off = value;
        combination.factors.push_back({loadCase, factor, off});
    }
    // Writing at c either appends or overwrites one element, so every other combination keeps its
    // position.
    if (c > static_cast<int>(loading.combinations.size())) loading.combinations.push_back(std::move(combination));
    else loading.combinations[static_cast<std::size_t>(c - 1)] = std::move(combination);
    current_ = c;
    display();
    forms_.unsavedChanges = true;
}

void CombinationsForm::deleteCombination()
{
    JobLoading& loading = ownLoading(job_);
    if (current_ > static_cast<int>(loading.combinations.size())) return;
    if (loading.combinations.size() == 1) {
        dialogs_.messageBox("A job keeps at least one combination: this one cannot be deleted.", Buttons::OkOnly, {});
        return;
    }
    // current_ stays where it was, so display shows the next combination; deleting the third of
    // three leaves position 3 over two entries, which is the blank slot.
    loading.combinations.erase(loading.combinations.begin() + (current_ - 1));
    display();
    forms_.unsavedChanges = true;
}

void CombinationsForm::generate()
{
    const JobLoading loading = shownLoading(job_);
    const std::vector<LoadCombination> rules = combinationRules(loading, job_.CONCD);
    if (rules.empty()) {
        dialogs_.messageBox("The design rules give no combination for these cases.", Buttons::OkOnly, {});
        return;
    }
    // Any answer other than Yes leaves the list as it was.
    if (dialogs_.messageBox("Replace the job's " + std::to_string(loading.combinations.size()) +
                                " combination(s) with the " + std::to_string(rules.size()) +
                                " the design rules give for its cases?",
                            Buttons::YesNo, {}) != Answer::Yes)
        return;
    // The list is replaced whole, and the form returns to the first combination.
    ownLoading(job_).combinations = rules;
    current_ = 1;
    display();
    forms_.unsavedChanges = true;
}

void CombinationsForm::save() { FormBase::save(/*asNew=*/false); }

void CombinationsForm::print()
{
    const JobLoading loading = shownLoading(job_);
    std::vector<std::string> lines{"LOAD COMBINATIONS OF " + job_.Description};
    for (const LoadCombination& c : loading.combinations) {
        // Each line reads name (limit state): factors, followed by the pattern when it is not none
        // and the unloaded factors when there are any.
        std::string line = c.name + " (" + limitStateName(c.limitState) + "): " + factorsText(loading, c, false);
        if (c.pattern != LoadPattern::None) line += "; pattern " + std::string(patternName(c.pattern));
        if (const std::string off = factorsText(loading, c, true); !off.empty()) line += "; unloaded spans " + off;
        lines.push_back(line);
    }
    printLines(lines);
}

// close asks about unsaved changes only when this is the last form open; the switch buttons hide
// this form and fill the target.
void CombinationsForm::close() { forms_.close(FormKind::Combinations); }
void CombinationsForm::loadCases() { forms_.switchTo(FormKind::Combinations, FormKind::LoadCases); }
void CombinationsForm::generalData() { forms_.switchTo(FormKind::Combinations, FormKind::GeneralData); }

} // namespace kestro
