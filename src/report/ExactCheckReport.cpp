/*
 * Compares the run's forces with an exact analysis held in an ExactCheck and writes the comparison
 * as report lines, a plain-text table, a one-line summary and JSON. exactCheckLines decides what
 * is said: nothing when the check did not run or the run was itself exact, only an amplification
 * line for a second-order run, and otherwise the largest moment difference plus, past the warning
 * limit, a warning with its likely cause. appendExactCheck and exactCheckTable reuse those lines,
 * and approximateForcesLine repeats their gating. The table sets each member end's method value
 * beside the exact one and ends with the critical-load lines.
 */
#include "report/ExactCheckReport.h"

#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "model/ReportText.h"
#include "report/CriticalLoadReport.h"

#include <cmath>
#include <cstdio>

namespace kestro {
namespace {

/// Percentages to two decimals: the check is read for its order, not its last digit.
std::string percentText(double percent)
{
    // Rounded to two decimals through a float, so 3.14159 shows as 3.14.
    return formatNumber(static_cast<float>(std::round(percent * 100) / 100));
}

// Table values pass through float before they are formatted.
std::string value(double v) { return formatNumber(static_cast<float>(v)); }

const char* kindName(ResultKind kind)
{
    switch (kind) {
    case ResultKind::Moment: return "end moments";
    case ResultKind::Shear: return "end shears";
    case ResultKind::Axial: return "axial forces";
    case ResultKind::Reaction: return "reactions";
    }
    // A kind not listed gets an empty name.
    return "";
}

std::string placeOf(ResultKind kind, const KindDifference& d)
{
    // A reaction belongs to a supported joint; every other kind belongs to a member.
    if (kind == ResultKind::Reaction) return "the support of joint " + formatNumber(d.joint);
    return "member " + formatNumber(d.member);
}

std::string padded(std::string text, std::size_t width)
{
    // Shorter text is padded to the width, and every cell gains one separating space; longer text
    // is kept whole and pushes the later columns right.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text + ' ';
}

std::string row(const std::vector<std::string>& cells)
{
    std::string line;
    // Cells are 12 characters wide; the trailing padding of the last cell is trimmed.
    for (const auto& cell : cells) line += padded(cell, 12);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

nlohmann::ordered_json number(double v)
{
    // JSON has no NaN or infinity, so non-finite values become null.
    if (!std::isfinite(v)) return nullptr;
    return v;
}

/// A second-order run set beside the first-order exact analysis.
std::string amplificationText(const ExactCheck& check)
{
    // Without a solved first-order analysis there is nothing to compare, so the failure is given
    // instead.
    if (!check.exact.solved) return "no first-order exact analysis of this frame: " + check.exact.failure;
    const Amplification& a = check.amplification;
    // Member 0 means no end moment qualified for comparison.
    if (a.member == 0) return "the frame carries no end moments for the second order to amplify";
    char ratio[48];
    // The ratio is shown to three decimals, e.g. 1.234.
    std::snprintf(ratio, sizeof ratio, "%.3f", a.ratio);
    return std::string("second-order end moments up to ") + ratio +
           " times the first-order exact ones (member " + formatNumber(a.member) + " at joint " +
           formatNumber(a.joint) + "; of the end moments of at least " + percentText(AmplifiedPercent) +
           " % of the largest)";
}

} // namespace

std::vector<std::string> exactCheckLines(const ExactCheck& check)
{
    if (!check.ran) return {};
    // Of several sets of loads the first is checked, and named.
    const std::string heading =
        check.loadSet.empty() ? "EXACT CHECK: " : "EXACT CHECK (combination " + check.loadSet + "): ";
    // A second-order run gets only the amplification line, with no difference or warning lines.
    if (check.secondOrder) return {heading + amplificationText(check)};
    // A run that was itself calculated exactly has nothing to be compared with and gets no lines
    // here.
    if (check.calculatedExactly) return {};
    if (!check.exact.solved) return {heading + "no exact analysis of this frame: " + check.exact.failure};
    const KindDifference& moment = check.of(ResultKind::Moment);
    std::vector<std::string> lines{heading + "end moments within " + percentText(moment.percent) +
                                   " % of an exact analysis (largest difference at member " +
                                   formatNumber(moment.member) + ")"};
    // When the check does not warn, only the end-moment line is written.
    if (!check.warns()) return lines;

    std::string differs;
    for (ResultKind kind : AllResultKinds) {
        const KindDifference& d = check.of(kind);
        // Only kinds above WarningPercent are named, each with its place, e.g. "end shears by 7.5
        // % at member 4".
        if (d.percent <= WarningPercent) continue;
        if (!differs.empty()) differs += ", ";
        differs += std::string(kindName(kind)) + " by " + percentText(d.percent) + " % at " + placeOf(kind, d);
    }
    std::string cause;
    // Both sway and changed sections can appear, joined by "; "; when neither holds, the statics
    // cause is given instead.
    if (check.sways)
        cause = "the frame sways " + value(std::round(check.exact.largestMoveMm * 100) / 100) + " mm at joint " +
                formatNumber(check.exact.largestMoveJoint) + ", which moment distribution here does not follow";
    if (check.sectionsChanged)
        cause += std::string(cause.empty() ? "" : "; ") + "the sections changed after the distribution";
    if (cause.empty()) cause = "the forces found by statics along the support lines do not follow the frame's stiffness";
    lines.push_back("WARNING: results differ from an exact analysis by more than 5 % of the job's largest value of "
                    "their kind: " + differs + "; likely cause: " + cause + "; the results of this frame are approximate" +
                    "; choose the exact analysis for this job to design from exact forces");
    return lines;
}

std::string approximateForcesLine(const ExactCheck& check)
{
    // Empty unless exactCheckLines would warn: the check ran, the run was not itself exact, and
    // the exact analysis was solved and warns.
    if (!check.ran || check.calculatedExactly || !check.exact.solved || !check.warns()) return {};
    std::string differs;
    for (ResultKind kind : AllResultKinds) {
        const KindDifference& d = check.of(kind);
        if (d.percent <= WarningPercent) continue;
        // The kinds are joined by commas, e.g. "end moments 6.2 %, reactions 8 %".
        differs += std::string(differs.empty() ? "" : ", ") + kindName(kind) + " " + percentText(d.percent) + " %";
    }
    return "Forces approximate: " + differs +
           " from the exact analysis; choose the exact analysis for this job to design from exact forces";
}

void appendExactCheck(ReportText& report, const ExactCheck& check)
{
    for (const auto& line : exactCheckLines(check)) report.append(line);
}

std::vector<std::string> exactCheckTable(const FrameJob& job, const ExactCheck& check)
{
    std::vector<std::string> out;
    if (check.exact.solved) {
        // A second-order run is set beside first order.
        const std::string method = check.secondOrder ? "SECOND ORDER" : "METHOD";
        const std::string exactName = check.secondOrder ? "FIRST ORDER" : "EXACT";
        const auto section = [&](const char* title, ResultKind kind) {
            out.push_back(title);
            out.push_back(row({"MEMBER", "JOINT", method, exactName, "DIFFERENCE"}));
            for (const ExactMember& e : check.exact.members) {
                // Members the exact analysis did not analyse get no rows.
                if (!e.analysed) continue;
                const int joints[2] = {job.LJ[e.m], job.RJ[e.m]};
                for (int end = 0; end < 2; ++end) {
                    const double exact = kind == ResultKind::Moment  ? e.endMomentKNm[end]
                                         : kind == ResultKind::Shear ? e.endShearKN[end]
                                                                     : e.axialKN[end];
                    const double method = methodValue(job, kind, e.m, joints[end]);
                    // The calculation takes one axial force, at the member's AxialEnd.
                    if (kind == ResultKind::Axial && job.results().AxialEnd[e.m] != joints[end]) {
                        // At the other end only the exact value is shown, with the method and
                        // difference columns blank.
                        out.push_back(row({formatNumber(e.m), formatNumber(joints[end]), "", value(exact), ""}));
                        continue;
                    }
                    // DIFFERENCE is method minus exact: 52.1 against 50 shows 2.1.
                    out.push_back(row({formatNumber(e.m), formatNumber(joints[end]), value(method), value(exact),
                                       value(method - exact)}));
                }
            }
        };
        section("END MOMENTS (kNm, clockwise positive)", ResultKind::Moment);
        section("END SHEARS (kN)", ResultKind::Shear);
        section("AXIAL FORCES (kN, compression negative)", ResultKind::Axial);
        out.push_back("SUPPORT REACTIONS (kN; horizontal positive towards the left, vertical negative upwards)");
        out.push_back(row({"JOINT", "DIRECTION", method, exactName, "DIFFERENCE"}));
        for (const ExactSupport& s : check.exact.supports) {
            out.push_back(row({formatNumber(s.j), "H", value(job.results().ReactionH[s.j]), value(s.reactionH),
                               value(job.results().ReactionH[s.j] - s.reactionH)}));
            out.push_back(row({formatNumber(s.j), "V", value(job.results().ReactionV[s.j]), value(s.reactionV),
                               value(job.results().ReactionV[s.j] - s.reactionV)}));
            // The moment row leaves the method and difference columns blank.
            out.push_back(row({formatNumber(s.j), "M (kNm)", "", value(s.reactionM), ""}));
        }
    }
    // These lines follow the table; when the exact analysis was not solved, they are all that is
    // written.
    for (const auto& line : exactCheckLines(check)) out.push_back(line);
    // A run calculated exactly gets CalculatedExactlyLine instead of the difference lines; a
    // second-order run is left out because it already has its amplification line.
    if (check.ran && check.calculatedExactly && !check.secondOrder) out.push_back(CalculatedExactlyLine);
    // The critical load factor: the run's, or the check's own of a job by moment distribution.
    std::vector<std::string> critical = criticalLoadLines(job);
    // Only when the run holds no factor of its own is the check's factor used, named by the
    // checked set.
    if (critical.empty() && check.critical) critical.push_back(criticalLoadLine(*check.critical, check.loadSet));
    for (auto& line : critical) out.push_back(std::move(line));
    return out;
}

nlohmann::ordered_json exactJson(const ExactCheck& check)
{
    const ExactAnalysis& r = check.exact;
    // An unsolved analysis gives a document holding the failure alone.
    if (!r.solved) return {{"failure", r.failure}};
    nlohmann::ordered_json doc;
    auto& members = doc["members"] = nlohmann::ordered_json::array();
    for (const ExactMember& e : r.members) {
        if (!e.analysed) continue;
        // Each analysed member's values are pairs, in the order of its left and right ends.
        members.push_back({{"M", e.m},
                           {"EndMomentKNm", {number(e.endMomentKNm[0]), number(e.endMomentKNm[1])}},
                           {"EndShear", {number(e.endShearKN[0]), number(e.endShearKN[1])}},
                           {"AxialForceKN", {number(e.axialKN[0]), number(e.axialKN[1])}}});
    }
    auto& joints = doc["joints"] = nlohmann::ordered_json::array();
    for (const ExactJoint& j : r.joints)
        joints.push_back({{"J", j.j}, {"DispX", number(j.dispX)}, {"DispY", number(j.dispY)}, {"Rotation", number(j.rotation)}});
    auto& supports = doc["supports"] = nlohmann::ordered_json::array();
    for (const ExactSupport& s : r.supports)
        supports.push_back({{"J", s.j},
                            {"ReactionH", number(s.reactionH)},
                            {"ReactionV", number(s.reactionV)},
                            {"ReactionM", number(s.reactionM)}});
    doc["equilibrium"] = {{"sumH", number(r.sumH)}, {"sumV", number(r.sumV)}, {"residual", number(r.residual)}};
    // The largest percentage difference of each kind, null where it is not finite.
    doc["largestDifference"] = {{"moment", number(check.of(ResultKind::Moment).percent)},
                                {"shear", number(check.of(ResultKind::Shear).percent)},
                                {"axial", number(check.of(ResultKind::Axial).percent)},
                                {"reaction", number(check.of(ResultKind::Reaction).percent)}};
    // A second-order run set beside first order: its largest ratio of end moments, and where.
    if (check.secondOrder)
        doc["amplification"] = {{"ratio", number(check.amplification.ratio)},
                                {"M", check.amplification.member},
                                {"J", check.amplification.joint}};
    return doc;
}

} // namespace kestro
