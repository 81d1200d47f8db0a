#include "report/ResultText.h"

#include "analysis/Envelope.h"
#include "design/GoverningDesign.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "model/ReportText.h"
#include "report/ConcreteDesignReport.h"
#include "report/CriticalLoadReport.h"
#include "report/ExactCheckReport.h"
#include "report/ReactionListing.h"
#include "report/SteelReport.h"

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

void writeMemberBlock(const FrameJob& job, ReportText& report, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    // A member at exactly 45 degrees, or steeper than -45, is described as horizontal
    // up to 45 degrees either way and as vertical beyond, so that every member gets its block.
    const bool vertical = std::fabs(job.AMSDEG[m]) > 45;
    auto n = [](float v) { return formatNumber(v); };

    report.append("MEMBER NO." + formatNumber(m) + "\n\n" + "----------------");
    report.append("AXIAL FORCE = " + n(job.results().AxialForceKN[m]) + "  " + job.results().AxialSignNote[m] +
                  " (KN) ");
    report.append(std::string(vertical ? "BOTTOM" : "LEFT") + " SUPPORT MOMENT " +
                  n(job.results().EndMomentKNm(m, j1)) + job.results().LeftMomentSignNote[m] + " (KNm)");
    report.append(std::string(vertical ? "TOP" : "RIGHT") + " SUPPORT MOMENT " + n(job.results().EndMomentKNm(m, j2)) +
                  job.results().RightMomentSignNote[m] + " (KNm)");
    report.append("SPAN MOMENT " + n(job.results().SpanMoment[m]) + job.results().LeftMomentSignNote[m] + "(KNm)");
    report.append("span moment measured at " + n(job.results().SpanMomentPos[m]) +
                  (vertical ? "mm from bottom joint along member" : "mm from left bottom along member"));
    report.append(std::string(vertical ? "BOTTOM" : "LEFT") + " SUPPORT, PERPENDICULAR SHEAR " +
                  n(job.results().EndShear(m, j1)) + " (KN)");
    report.append(std::string(vertical ? "TOP" : "RIGHT") + " SUPPORT, PERPENDICULAR SHEAR " +
                  n(job.results().EndShear(m, j2)) + " (KN)");
    report.append("VERTICAL DEFLECTION   " + n(job.results().TotalDispY[j1]) + job.results().DeflectionSignNote[j1] +
                  (vertical ? "  mm (BOTTOM JOINT)  " : "  mm (LEFTJOINT)  "));
    report.append("HORIZONTAL DEFLECTION   " + n(job.results().TotalDispX[j1]) +
                  (vertical ? "mm POSITIVE MEANS TOWARDS RIGHT  (BOTTOM JOINT)   "
                            : " mm POSITIVE MEANS TOWARDS RIGHT (LEFTJOINT)   "));
    report.append("ROTATION IN RADIANS " + n(job.results().TotalRotation[j1]) + job.results().RotationSignNote[j1] +
                  (vertical ? "  (BOTTOM JOINT) " : "  (LEFTJOINT) "));
    report.append("VERTICAL DEFLECTION   " + n(job.results().TotalDispY[j2]) + job.results().DeflectionSignNote[j2] +
                  (vertical ? " mm (TOP JOINT)  " : " mm (RIGHTJOINT)  "));
    report.append("HORIZONTAL DEFLECTION   " + n(job.results().TotalDispX[j2]) +
                  (vertical ? " mm POSITIVE MEANS TOWARDS RIGHT(TOP JOINT)   "
                            : " mm POSITIVE MEANS TOWARDS RIGHT (RIGHTJOINT)   "));
    report.append("ROTATION IN RADIANS " + n(job.results().TotalRotation[j2]) + job.results().RotationSignNote[j2] +
                  (vertical ? "  (TOP JOINT) " : "  (RIGHTJOINT) "));
}

/// Set i's name, as the envelope's lines end.
std::string governedBy(const FrameJob& job, std::size_t set) { return "  (" + job.loadSetName(set) + ")"; }

void writeEnvelopeBlock(const FrameJob& job, ReportText& report, int m)
{
    const MemberEnvelope e = memberEnvelope(job, m);
    auto n = [](double v) { return formatNumber(static_cast<float>(v)); };
    auto at = [&](const Extreme& x) { return " at " + n(x.at) + "mm from left joint" + governedBy(job, x.set); };
    report.append("MEMBER NO." + formatNumber(m) + "\n\n" + "----------------");
    report.append("MAXIMUM AXIAL FORCE = " + n(e.maxAxial.value) + "  TENSION IF POSITIVE (KN)" +
                  governedBy(job, e.maxAxial.set));
    report.append("MINIMUM AXIAL FORCE = " + n(e.minAxial.value) + "  TENSION IF POSITIVE (KN)" +
                  governedBy(job, e.minAxial.set));
    report.append("MAXIMUM MOMENT " + n(e.maxMoment.value) + " (KNm)" + at(e.maxMoment));
    report.append("MINIMUM MOMENT " + n(e.minMoment.value) + " (KNm)" + at(e.minMoment));
    report.append("MAXIMUM SHEAR " + n(e.maxShear.value) + " (KN)" + at(e.maxShear));
    report.append("MINIMUM SHEAR " + n(e.minShear.value) + " (KN)" + at(e.minShear));
    for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
        const JointDeflection d = jointDeflection(job, j);
        report.append("JOINT " + formatNumber(j) + " LARGEST DEFLECTION: HORIZONTAL " + n(d.dispX.value) + " mm" +
                      governedBy(job, d.dispX.set) + ", VERTICAL " + n(d.dispY.value) + " mm" +
                      governedBy(job, d.dispY.set) + ", ROTATION " + n(d.rotation.value) + " RADIANS" +
                      governedBy(job, d.rotation.set));
    }
}

void listEnvelopeReactions(const FrameJob& job, ReportText& report)
{
    auto n = [](double v) { return formatNumber(static_cast<float>(v)); };
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        const SupportEnvelope e = supportEnvelope(job, j);
        report.append("support at");
        report.append("X=" + formatNumber(job.X[j]));
        report.append("Y=" + formatNumber(job.Y[j]));
        report.append("HORIZONTAL REACTION (KILONewtons, NEGATIVE TOWARDS RIGHT) MAXIMUM " + n(e.maxH.value) +
                      governedBy(job, e.maxH.set) + ", MINIMUM " + n(e.minH.value) + governedBy(job, e.minH.set));
        report.append("VERTICAL REACTION (KILONewtons, NEGATIVE UPWARDS) MAXIMUM " + n(e.maxV.value) +
                      governedBy(job, e.maxV.set) + ", MINIMUM " + n(e.minV.value) + governedBy(job, e.minV.set));
        if (job.RR[j] == 0)
            report.append("MOMENT REACTION (KILONewtonmetres, CLOCKWISE POSITIVE) MAXIMUM " + n(e.maxM.value) +
                          governedBy(job, e.maxM.set) + ", MINIMUM " + n(e.minM.value) + governedBy(job, e.minM.set));
    }
}

/// The envelope of the ultimate sets: each member's extremes with the set of
/// each, the design that governs, the reactions' extremes.
void writeEnvelopeResults(const FrameJob& job, MemberSpan members, const ResultRequest& request, ReportText& report)
{
    report.append("ENVELOPE OF THE ULTIMATE COMBINATIONS");
    for (std::size_t i = 0; i < job.loadSetCount(); ++i) {
        const LoadSet& set = job.loadSets()[i];
        report.append("COMBINATION " + set.name + " (" + limitStateName(set.limitState) +
                      "): " + loadSetFactors(set, job.Loading));
    }
    for (int m = members.first; m <= members.last; ++m) writeEnvelopeBlock(job, report, m);
    report.append("rotations greater than 0.5 radians are not allowed");
    const std::vector<MemberGoverning> governing = governingDesign(job);
    writeSteelReport(job, request.design, report, &governing);
    writeConcreteDesignReport(job, request.design, report, &governing);
    if (request.reactions) listEnvelopeReactions(job, report);
}

} // namespace

std::vector<std::string> designRoundLines(const FrameJob& job)
{
    if (job.DesignRounds == 0) return {};
    std::vector<std::string> lines{"number of design rounds" + formatNumber(job.DesignRounds) +
                                   " (exact analysis and design until no section changes)"};
    if (!job.DesignSettled) {
        std::string members;
        for (const int m : stillChangingMembers(job)) members += (members.empty() ? "" : ", ") + formatNumber(m);
        lines.push_back("THE DESIGN DID NOT SETTLE: the section of member(s) " + members +
                        " still changed in the last round; they are not designed");
    }
    return lines;
}

void writeResults(const FrameJob& job, const ResultRequest& request, ReportText& report)
{
    report.append("KESTRO STRUCTURAL ENGINEERING SOFTWARE");
    report.append(analysisLine(job.Analysis));
    report.append("number of members" + formatNumber(job.NM));
    report.append("number of joints" + formatNumber(job.NJ));
    for (const auto& line : designRoundLines(job)) report.append(line);
    // A run by stiffness: the critical load factor of each combination listed, or of the one asked.
    if (!job.severalLoadSets() || !request.loadSet) {
        for (const auto& line : criticalLoadLines(job)) report.append(line);
    } else if (const auto critical = criticalLoadOf(job.resultsOf(*request.loadSet))) {
        report.append(criticalLoadLine(*critical, job.loadSetName(*request.loadSet)));
    }

    // Bounds outside the members that exist are brought back to them.
    const int first = std::max(request.results.first, 1);
    const int last = std::min(request.results.last, static_cast<int>(job.NM));
    if (job.severalLoadSets() && !request.loadSet) {
        writeEnvelopeResults(job, {first, last}, request, report);
        return;
    }
    if (const LoadSet* set = job.severalLoadSets() ? job.activeLoadSet() : nullptr) {
        report.append("COMBINATION " + set->name + " (" + limitStateName(set->limitState) +
                      "): " + loadSetFactors(*set, job.Loading));
    }
    for (int m = first; m <= last; ++m) writeMemberBlock(job, report, m);
    report.append("rotations greater than 0.5 radians are not allowed");

    writeSteelReport(job, request.design, report);
    writeConcreteDesignReport(job, request.design, report);
    if (request.reactions) listReactions(job, report);
}

} // namespace kestro
