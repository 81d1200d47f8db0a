// Steel design report: one block per member of the range, a line in place of
// the blocks when selection ran off the end of the catalogue, then fixed notes.
#include "report/SteelReport.h"

#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "model/ReportText.h"

#include <algorithm>
#include <string>

namespace kestro {
namespace {

/// The report's own line break, as between appended lines.
const std::string LineBreak = "\n";

void writeMemberBlock(const FrameJob& job, ReportText& report, int m)
{
    report.append("MEMBER NUMBER:" + formatNumber(m) + LineBreak + "------------------");
    if (!job.results().MissingSection[m].empty())
        report.append("member is inadequate: " + job.results().MissingSection[m]);
    else if (job.designOption() == DesignOption::SteelChecked)
        report.append(job.results().Inadequate[m] == 1 ? "member is inadequate, try another size"
                                                       : "member is  adequate");
    else if (job.results().Inadequate[m] == 1)
        report.append("member is inadequate, try another size"); // a selection that ended on a failing section
    report.append("section name" + job.SectionName[m]);
    report.append("section depth(mm)" + formatNumber(job.SectionDepth[m]));
    report.append("section width(mm)" + formatNumber(job.SectionWidth[m]));
    report.append("section modulus(mm^3)" + formatNumber(job.SectionModulus[m]));
    report.append("section moment of inertia(mm^4)" + formatNumber(job.SectionInertia[m]));
    report.append("section cross section area(mm^2)" + formatNumber(job.AREM[m]));
    report.append("section thickness(mm)" + formatNumber(job.SectionThickness[m]));
    report.append("radius of gyration of section(mm)" + formatNumber(job.SectionRadius[m]));
}

} // namespace

void writeSteelReport(const FrameJob& job, MemberSpan members, ReportText& report)
{
    if (job.designOption() != DesignOption::SteelChosen && job.designOption() != DesignOption::SteelChecked) return;
    const bool selected = job.designOption() == DesignOption::SteelChosen;
    // Only members that exist are listed, so a bound outside 1..NM never reaches past the job.
    const int first = std::max(members.first, 1);
    const int last = std::min(members.last, static_cast<int>(job.NM));
    for (int m = first; m <= last; ++m)
        if (!selected || job.LoadsBeyondScope == 0) writeMemberBlock(job, report, m);

    if (selected && job.LoadsBeyondScope == 1)
        report.append(" LOADS ARE BEYOND SCOPE OF THIS SOFTWARE,CHANGE FRAME SPACING TO REDUCE LOADS");

    report.append("allowable maximum tensile stress=125N/mm^2");
    report.append("load factor=1.0 applied by software");
    report.append("shs=square hollow section steel");
    report.append("ub=universal beam steel");
    report.append("uc=universal column steel");
    report.append(" for uc and ub bending about x-x axis(AXIS PARALLEL TO FLANGE)");
    report.append("torsional design to be done by user");
    report.append("bearing design and joint design to be done by user ");
}

} // namespace kestro
