// Steel design report: one block per member of the range, a line in place of
// the blocks when selection ran off the end of the catalogue, then fixed notes.
#include "report/SteelReport.h"

#include "design/GoverningDesign.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "model/ReportText.h"

#include <algorithm>
#include <string>

namespace kestro {
namespace {

/// The report's own line break, as between appended lines.
const std::string LineBreak = "\n";

void writeMemberBlock(const FrameJob& job, ReportText& report, int m, const MemberGoverning* governing)
{
    // For the envelope: the verdict of every set, the forces of the one whose stress ratio is largest.
    const FrameResults& r = governing ? job.resultsOf(governing->stressRatio.set) : job.results();
    const bool inadequate = governing ? governing->inadequate : r.Inadequate[m] == 1;
    report.append("MEMBER NUMBER:" + formatNumber(m) + LineBreak + "------------------");
    if (!r.MissingSection[m].empty())
        report.append("member is inadequate: " + r.MissingSection[m]);
    else if (job.designOption() == DesignOption::SteelChecked)
        report.append(inadequate ? "member is inadequate, try another size" : "member is  adequate");
    else if (inadequate)
        report.append("member is inadequate, try another size"); // a selection that ended on a failing section
    if (governing)
        report.append("largest stress ratio " + formatNumber(r.StressRatio[m]) + "  (" +
                      job.loadSetName(governing->stressRatio.set) + ")");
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

void writeSteelReport(const FrameJob& job, MemberSpan members, ReportText& report,
                      const std::vector<MemberGoverning>* governing)
{
    if (job.designOption() != DesignOption::SteelChosen && job.designOption() != DesignOption::SteelChecked) return;
    const bool selected = job.designOption() == DesignOption::SteelChosen;
    // Only members that exist are listed, so a bound outside 1..NM never reaches past the job.
    const int first = std::max(members.first, 1);
    const int last = std::min(members.last, static_cast<int>(job.NM));
    for (int m = first; m <= last; ++m)
        if (!selected || job.LoadsBeyondScope == 0)
            writeMemberBlock(job, report, m, governing ? &(*governing)[static_cast<std::size_t>(m)] : nullptr);

    if (selected && job.LoadsBeyondScope == 1)
        report.append(" LOADS ARE BEYOND SCOPE OF THIS SOFTWARE,CHANGE FRAME SPACING TO REDUCE LOADS");

    report.append("allowable maximum tensile stress=125N/mm^2");
    // A job of its own cases is factored by its combinations.
    report.append(job.Loading.cases.empty() ? "load factor=1.0 applied by software"
                                            : "load factors of the job's combinations applied by software");
    report.append("shs=square hollow section steel");
    report.append("ub=universal beam steel");
    report.append("uc=universal column steel");
    report.append(" for uc and ub bending about x-x axis(AXIS PARALLEL TO FLANGE)");
    report.append("torsional design to be done by user");
    report.append("bearing design and joint design to be done by user ");
}

} // namespace kestro
