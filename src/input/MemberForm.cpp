#include "input/MemberForm.h"

#include "dialogs/UserDialogs.h"
#include "input/CaseLoadEditing.h"
#include "input/InputForms.h"
#include "model/FrameJob.h"
#include "model/SteelSectionTable.h"
#include "store/JobCheck.h"

#include <algorithm>

namespace kestro {
namespace {

std::vector<std::string> steps(int from, int to, int step)
{
    std::vector<std::string> values;
    for (int v = from; v <= to; v += step) values.push_back(shown(v));
    return values;
}

} // namespace

MemberForm::MemberForm(InputForms& forms, FrameJob& job, UserDialogs& dialogs, Kind kind)
    : FormBase(forms, job, dialogs), kind_(kind)
{
    leftChoice.caption = "left joint no";
    rightChoice.caption = "right joint no";
    depthChoice.caption = "DEPTH-mm ";
    ribChoice.caption = "rib width-mm";
    directionChoice.caption = "DIRECTION UNIFORM LOAD";
    sectionChoice.caption = "CHOOSE STEEL SECTION TO TEST BELOW";
    caseChoice.caption = "SELECT THE LOAD CASE";
    caseChoice.field = &loadCase;
    leftChoice.field = &leftJoint;
    rightChoice.field = &rightJoint;
    depthChoice.field = &depth;
    ribChoice.field = &ribWidth;
    directionChoice.field = &direction;
    directionChoice.fieldTexts = {"1", "2"};
    for (ChoiceField* c :
         {&leftChoice, &rightChoice, &depthChoice, &ribChoice, &directionChoice, &sectionChoice, &caseChoice})
        c->text = c->caption;
}

FormKind MemberForm::formKind() const
{
    switch (kind_) {
    case Kind::Concrete: return FormKind::ConcreteMembers;
    case Kind::SteelBySystem: return FormKind::SteelMembersBySystem;
    case Kind::SteelByUser: return FormKind::SteelMembersByUser;
    }
    return FormKind::ConcreteMembers;
}

int MemberForm::member()
{
    // Member 0 holds nothing: the form starts at member 1.
    if (job_.CurrentMember == 0) job_.CurrentMember = 1;
    return job_.CurrentMember;
}

void MemberForm::show()
{
    for (std::string* field : {&jobName, &number, &length, &slope, &leftJoint, &rightJoint, &depth, &ribWidth,
                               &topFlangeWidth, &topFlangeDepth, &load, &direction, &pointLoads, &existingSection,
                               &loadCase})
        field->clear();
    caseChoice.fill(caseNames(job_));
    leftChoice.fill(steps(1, job_.NJ, 1));
    rightChoice.fill(steps(1, job_.NJ, 1));
    depthChoice.fill(steps(0, 2000, 50));
    ribChoice.fill(steps(0, 2000, 50));
    directionChoice.fill({"VERTICAL", "HORIZONTAL"});
    if (kind_ == Kind::SteelByUser) {
        std::vector<std::string> names;
        for (int option = 1; option <= SteelOptionsUsed; ++option)
            for (int item = 1; item <= SteelItemsUsed; ++item) names.push_back(sectionAt(job_, option, item).name);
        sectionChoice.fill(std::move(names));
    }
    display();
}

void MemberForm::display()
{
    const int m = member();
    sectionChoice.text = sectionChoice.caption;
    if (!job_.Description.empty()) jobName = job_.Description;
    number = shown(m);
    length = shown(static_cast<float>(job_.LENMM[m] / 1000.0));
    slope = shown(job_.AMSDEG[m]);
    // A member not yet joined shows empty joint fields, which UPDATE leaves as they are.
    leftJoint = job_.LJ[m] == 0 ? "" : shown(job_.LJ[m]);
    rightJoint = job_.RJ[m] == 0 ? "" : shown(job_.RJ[m]);
    if (kind_ == Kind::Concrete) {
        depth = shown(job_.HCDA[m]);
        ribWidth = shown(job_.BRDA[m]);
        topFlangeWidth = shown(job_.TFWDA[m]);
        topFlangeDepth = shown(job_.TFDDA[m]);
    }
    load = shown(job_.W[m]);
    // Only 1 and 2 are directions; a member without one shows none.
    direction = job_.DLW[m] == 1 || job_.DLW[m] == 2 ? shown(job_.DLW[m]) : "";
    pointLoads = shown(job_.NP[m]);
    showCaseLoads(m);
    if (kind_ == Kind::SteelByUser) {
        const std::string& own = job_.SectionName[m];
        existingSection = own.empty() ? sectionAt(job_, job_.OPT[m], job_.ITE[m]).name : own;
    }
    for (ChoiceField* c : {&leftChoice, &rightChoice, &depthChoice, &ribChoice, &directionChoice, &caseChoice})
        c->follow();
}

void MemberForm::showCaseLoads(int m)
{
    const std::vector<std::string> names = caseNames(job_);
    forms_.currentCase = std::clamp(forms_.currentCase, 1, static_cast<int>(names.size()));
    loadCase = names[static_cast<std::size_t>(forms_.currentCase - 1)];
    if (forms_.currentCase == 1) return;
    // A later case's loads are its own; its point loads are counted, not typed.
    const CaseLoad* uniform = caseUniformLoad(job_, forms_.currentCase, m);
    load = shown(uniform ? uniform->value : 0.0f);
    direction = uniform && (uniform->direction == 1 || uniform->direction == 2) ? shown(uniform->direction) : "";
    pointLoads = shown(static_cast<int>(casePointLoads(job_, forms_.currentCase, m).size()));
}

void MemberForm::first()
{
    job_.CurrentMember = 1;
    display();
}

void MemberForm::next()
{
    if (job_.CurrentMember != job_.NM) ++job_.CurrentMember;
    display();
}

void MemberForm::previous()
{
    if (job_.CurrentMember != 1) --job_.CurrentMember;
    display();
}

void MemberForm::last()
{
    job_.CurrentMember = job_.NM;
    display();
}

void MemberForm::update()
{
    // The case first: the load fields belong to it.
    const auto chosenCase = typedCase(job_, dialogs_, loadCase, forms_.currentCase);
    if (!chosenCase) return;
    TypedNumbers typed(dialogs_);
    const auto member = typed.whole(number, "MEMBER NO.", 1, std::max<int>(job_.NM, 1));
    const long joints = std::max<int>(job_.NJ, 1);
    const auto left = typed.whole(leftJoint, "LEFT JOINT NO.", 1, joints);
    const auto right = typed.whole(rightJoint, "RIGHT JOINT NO.", 1, joints);
    std::optional<float> memberDepth, rib, flangeWidth, flangeDepth;
    if (kind_ == Kind::Concrete) {
        memberDepth = typed.wholeMillimetres(depth, "MEMBER DEPTH(mm)", MaxSectionMm);
        rib = typed.wholeMillimetres(ribWidth, "RIB WIDTH(mm)", MaxSectionMm);
        flangeWidth = typed.wholeMillimetres(topFlangeWidth, "TOP FLANGE WIDTH(mm)", MaxSectionMm);
        flangeDepth = typed.wholeMillimetres(topFlangeDepth, "TOP FLANGE DEPTH(mm)", MaxSectionMm);
    }
    const auto uniform = typed.decimal(load, "UNIFORMLYDIST. LOAD(KN/M)", -MaxUniformLoadKNm, MaxUniformLoadKNm);
    const auto uniformDirection = typed.whole(direction, "DIRECTION OF UNIFORM LOAD", 1, 2);
    const auto loads = typed.whole(pointLoads, "TOTAL NUMBER OF POINT LOADS IN MEMBER", 0, MaxPointLoads);
    if (!typed.accepted()) return;
    if (member) job_.CurrentMember = *member;
    const long m = job_.CurrentMember;
    if (const auto v = decimalFrom(length, 1000)) job_.LENMM.set(m, *v);
    if (const auto v = decimalFrom(slope)) job_.AMSDEG.set(m, *v);
    job_.AMS.set(m, static_cast<float>(job_.AMSDEG[m] / 180.0 * Pi));
    if (left) job_.LJ.set(m, *left);
    if (right) job_.RJ.set(m, *right);
    if (kind_ == Kind::Concrete) {
        if (memberDepth) job_.HCDA.set(m, *memberDepth);
        if (flangeWidth) job_.TFWDA.set(m, *flangeWidth);
        if (flangeDepth) job_.TFDDA.set(m, *flangeDepth);
    }
    if (*chosenCase == 1) {
        if (uniform) job_.W.set(m, *uniform);
        if (uniformDirection) job_.DLW.set(m, *uniformDirection);
        if (loads) job_.NP.set(m, *loads);
    } else if (uniform) {
        setCaseUniformLoad(job_, *chosenCase, static_cast<int>(m), *uniform, uniformDirection.value_or(1));
    }
    forms_.currentCase = *chosenCase;
    if (rib) job_.BRDA.set(m, *rib);
    if (kind_ == Kind::SteelByUser && sectionChoice.text != sectionChoice.caption && !sectionChoice.text.empty()) {
        // A name the catalogue does not hold renames the member's section only.
        job_.SectionName.set(m, sectionChoice.text);
        const auto [option, item] = findSectionByName(job_, sectionChoice.text);
        if (option > 0 && item > 0) {
            job_.OPT.set(m, static_cast<std::int16_t>(option));
            job_.ITE.set(m, static_cast<std::int16_t>(item));
        }
    }
    display();
    // The model holds what no save has stored yet.
    forms_.unsavedChanges = true;
}

void MemberForm::save() { FormBase::save(/*asNew=*/false); }

void MemberForm::print()
{
    const int m = job_.CurrentMember;
    std::vector<std::string> lines{"MEMBER NUMBER" + shown(m) + "\n-------------------",
                                   "MEMBER LENGTH(M)" + length,
                                   "MEMBER SLOPE(DEG)" + shown(job_.AMSDEG[m]),
                                   "LEFT JOINT NUMBER" + shown(job_.LJ[m]),
                                   "RIGHT JOINT NUMBER" + shown(job_.RJ[m])};
    if (job_.designOption() == DesignOption::Concrete) {
        lines.push_back("MEMBER DEPTH(MM)" + shown(job_.HCDA[m]));
        lines.push_back("RIB WIDTH(MM)" + shown(job_.BRDA[m]));
        lines.push_back("TOP FLANGE WIDTH(MM)" + shown(job_.TFWDA[m]));
        lines.push_back("TOP FLANGE DEPTH(MM)" + shown(job_.TFDDA[m]));
    }
    lines.push_back("UNIFORMLY DISTRIBUTED  LOAD" + shown(job_.W[m]));
    if (job_.DLW[m] == 1) lines.emplace_back(" UNIFORM LOAD VERTICAL");
    if (job_.DLW[m] == 2) lines.emplace_back(" UNIFORM LOAD HORIZONTAL");
    if (job_.SC[job_.LJ[m]] == 1) lines.emplace_back("LEFT JOINT AN ENVIRONMENT SUPPORT");
    if (job_.SC[job_.RJ[m]] == 1) lines.emplace_back("RIGHT JOINT AN ENVIRONMENT SUPPORT");
    printLines(lines);
}

void MemberForm::close() { forms_.close(formKind()); }
void MemberForm::pointLoadsForm() { forms_.switchTo(formKind(), FormKind::PointLoads); }
void MemberForm::jointsForm() { forms_.switchTo(formKind(), FormKind::Joints); }
void MemberForm::generalData() { forms_.switchTo(formKind(), FormKind::GeneralData); }

void MemberForm::drawStructure()
{
    FormDrawRequest request{formKind()};
    if (kind_ == Kind::Concrete) {
        request.askPlotType = false;
        request.plotType = 2;
    }
    draw(request);
}

void MemberForm::changeOption()
{
    if (kind_ == Kind::SteelBySystem) {
        job_.CONCD = 3;
        forms_.switchTo(formKind(), FormKind::SteelMembersByUser);
    } else if (kind_ == Kind::SteelByUser) {
        job_.CONCD = 2;
        forms_.switchTo(formKind(), FormKind::SteelMembersBySystem);
    }
}

} // namespace kestro
