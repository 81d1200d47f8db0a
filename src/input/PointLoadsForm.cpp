#include "input/PointLoadsForm.h"

#include "dialogs/UserDialogs.h"
#include "input/CaseLoadEditing.h"
#include "input/InputForms.h"
#include "model/FrameJob.h"
#include "store/JobCheck.h"

#include <algorithm>

namespace kestro {

PointLoadsForm::PointLoadsForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs) : FormBase(forms, job, dialogs)
{
    directionChoice.caption = "DIRECTION OF POINT LOAD";
    directionChoice.text = directionChoice.caption;
    directionChoice.field = &direction;
    directionChoice.fieldTexts = {"1", "2"};
    caseChoice.caption = "SELECT THE LOAD CASE";
    caseChoice.text = caseChoice.caption;
    caseChoice.field = &loadCase;
}

void PointLoadsForm::show()
{
    directionChoice.fill({"VERTICAL", "HORIZONTAL"});
    caseChoice.fill(caseNames(job_));
    display();
}

void PointLoadsForm::display()
{
    // Member 0 and load 0 hold nothing: the form starts at member 1, load 1.
    if (job_.CurrentMember == 0) job_.CurrentMember = 1;
    if (job_.CurrentPointLoad == 0) job_.CurrentPointLoad = 1;
    const int m = job_.CurrentMember, p = job_.CurrentPointLoad;
    member = shown(m);
    pointLoad = shown(p);
    value = shown(job_.LX(m, p));
    distance = shown(static_cast<float>(job_.C50(m, p) / 1000.0));
    // Only 1 and 2 are directions; a load without one shows none.
    const int dlp = job_.DLP(m, p);
    direction = dlp == 1 || dlp == 2 ? shown(dlp) : "";
    jobName = job_.Description;
    const std::vector<std::string> names = caseNames(job_);
    forms_.currentCase = std::clamp(forms_.currentCase, 1, static_cast<int>(names.size()));
    loadCase = names[static_cast<std::size_t>(forms_.currentCase - 1)];
    if (forms_.currentCase > 1) {
        // A later case's load p, or empty fields for the one that would be added.
        const std::vector<std::size_t> loads = casePointLoads(job_, forms_.currentCase, m);
        const bool held = p >= 1 && static_cast<std::size_t>(p) <= loads.size();
        const CaseLoad* load = held ? &job_.Loading.loads[loads[static_cast<std::size_t>(p - 1)]] : nullptr;
        value = load ? shown(load->value) : "";
        distance = load ? shown(static_cast<float>(load->distance / 1000.0)) : "";
        direction = load && (load->direction == 1 || load->direction == 2) ? shown(load->direction) : "";
    }
    directionChoice.follow();
    caseChoice.follow();
}

int PointLoadsForm::loadCount(int m) const
{
    if (forms_.currentCase <= 1) return pointLoadCount(job_, m);
    return static_cast<int>(casePointLoads(job_, forms_.currentCase, m).size());
}

void PointLoadsForm::firstPointLoad()
{
    job_.CurrentPointLoad = 1;
    display();
}

void PointLoadsForm::nextPointLoad()
{
    // P is compared for equality with NP: a member without loads still moves on,
    // though never beyond the loads a member holds.
    const int p = job_.CurrentPointLoad;
    if (forms_.currentCase > 1) {
        // A later case moves on to the load after its last, which UPDATE adds.
        if (p <= loadCount(job_.CurrentMember) && p < MaxPointLoads) ++job_.CurrentPointLoad;
    } else if (static_cast<float>(p) != job_.NP[job_.CurrentMember] && p < MaxPointLoads) {
        ++job_.CurrentPointLoad;
    }
    display();
}

void PointLoadsForm::previousPointLoad()
{
    if (job_.CurrentPointLoad != 1) --job_.CurrentPointLoad;
    display();
}

void PointLoadsForm::lastPointLoad()
{
    job_.CurrentPointLoad = std::max(loadCount(job_.CurrentMember), forms_.currentCase > 1 ? 1 : 0);
    display();
}

void PointLoadsForm::firstMember()
{
    job_.CurrentMember = 1;
    display();
}

void PointLoadsForm::nextMember()
{
    if (job_.CurrentMember != job_.NM) ++job_.CurrentMember;
    display();
}

void PointLoadsForm::previousMember()
{
    if (job_.CurrentMember != 1) --job_.CurrentMember;
    display();
}

void PointLoadsForm::lastMember()
{
    job_.CurrentMember = job_.NM;
    display();
}

void PointLoadsForm::update()
{
    // The case first: the load fields belong to it.
    const auto chosenCase = typedCase(job_, dialogs_, loadCase, forms_.currentCase);
    if (!chosenCase) return;
    {
        // The number fields first: a value goes to the member and load they name, or nowhere.
        TypedNumbers typed(dialogs_);
        const auto memberNumber = typed.whole(member, "MEMBER NO.", 1, std::max<int>(job_.NM, 1));
        const auto loadNumber = typed.whole(pointLoad, "POINT LOAD NO.", -32768, 32767);
        typed.decimal(value, "VALUE(KN)", -MaxPointLoadKN, MaxPointLoadKN);
        typed.decimal(distance, "DISTANCE OF POINT LOAD. FROM LEFT JOINT(m)", 0, MaxCoordinateM);
        typed.whole(direction, "DIRECTION", 1, 2);
        if (!typed.accepted()) return;
        if (memberNumber) job_.CurrentMember = *memberNumber;
        if (loadNumber) job_.CurrentPointLoad = *loadNumber;
    }
    const int m = job_.CurrentMember, p = job_.CurrentPointLoad;
    if (p < 1 || p > MaxPointLoads) {
        // The model holds ten loads a member: a load beyond them would be dropped unseen.
        dialogs_.messageBox("A member carries at most " + std::to_string(MaxPointLoads) + " point loads: POINT LOAD NO. " +
                                std::to_string(p) + " was not changed.",
                            Buttons::OkOnly, {});
        job_.CurrentPointLoad = p < 1 ? 1 : MaxPointLoads;
        display();
        return;
    }
    if (*chosenCase > 1) {
        forms_.currentCase = *chosenCase;
        const auto v = decimalFrom(value);
        if (!v ||
            !setCasePointLoad(job_, *chosenCase, m, p, *v, decimalFrom(distance, 1000).value_or(0),
                              wholeFrom(direction).value_or(1))) {
            dialogs_.messageBox("Case " + loadCase + " holds " + std::to_string(loadCount(m)) +
                                    " point load(s) on member " + std::to_string(m) + ": POINT LOAD NO. " +
                                    std::to_string(p) + " needs a VALUE and may be at most one beyond them.",
                                Buttons::OkOnly, {});
            display();
            return;
        }
        if (!jobName.empty()) job_.Description = jobName;
        display();
        forms_.unsavedChanges = true;
        return;
    }
    forms_.currentCase = 1;
    if (const auto v = decimalFrom(value)) job_.LX.set(m, p, *v);
    if (const auto v = decimalFrom(distance, 1000)) job_.C50.set(m, p, *v);
    if (const auto v = wholeFrom(direction)) job_.DLP.set(m, p, *v);
    if (!jobName.empty()) job_.Description = jobName;
    display();
    // The model holds what no save has stored yet.
    forms_.unsavedChanges = true;
}

void PointLoadsForm::save() { FormBase::save(/*asNew=*/false); }

void PointLoadsForm::print()
{
    const int m = job_.CurrentMember, p = job_.CurrentPointLoad;
    std::vector<std::string> lines{"MEMBER NO." + shown(m),
                                   "-------------",
                                   "POINTLOAD NO." + shown(p),
                                   "--------------",
                                   "POINTLOAD VALUE(KN)" + shown(job_.LX(m, p)),
                                   "DISTANCE OF PTLOAD FROM LEFT JT(M)" +
                                       shown(static_cast<float>(job_.C50(m, p) / 1000.0))};
    if (job_.DLP(m, p) == 1) lines.emplace_back("POINT LOADS VERTICAL");
    if (job_.DLP(m, p) == 2) lines.emplace_back("POINT LOADS HORIZONTAL");
    printLines(lines);
}

void PointLoadsForm::close() { forms_.close(FormKind::PointLoads); }
void PointLoadsForm::jointInputs() { forms_.switchTo(FormKind::PointLoads, FormKind::Joints); }
void PointLoadsForm::generalData() { forms_.switchTo(FormKind::PointLoads, FormKind::GeneralData); }

void PointLoadsForm::memberInputs()
{
    if (job_.designOption() != DesignOption::Concrete) return;
    forms_.hide(FormKind::SteelMembersBySystem);
    forms_.switchTo(FormKind::PointLoads, FormKind::ConcreteMembers);
}

void PointLoadsForm::drawStructure()
{
    FormDrawRequest request{FormKind::PointLoads};
    request.calculateFirst = false;
    request.needsStoredJob = false;
    draw(request);
}

} // namespace kestro
