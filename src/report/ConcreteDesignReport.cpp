// Asks the member range, writes one block per member in the wording of a
// horizontal or a vertical member (or the resize line of an undersize member),
// then the fixed notes. Only concrete jobs have this report.
#include "report/ConcreteDesignReport.h"

#include "design/GoverningDesign.h"
#include "design/concrete/ConcreteDesign.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "model/ReportText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestro {
namespace {

/// A line break inside one entry; the entry then shows as two lines.
const std::string LineBreak = "\n";

/// The labels that differ between a beam and a column: a column's top face is
/// its left face and its bottom joint is its left joint.
struct Wording {
    const char* topFlangeWidth;
    const char* topFlangeDepth;
    const char* bottomFlangeWidth;
    const char* bottomFlangeDepth;
    const char* leftTop;
    const char* leftBottom;
    const char* rightTop;
    const char* rightBottom;
    const char* spanTop;
    const char* spanBottom;
};

constexpr Wording Horizontal{
    "TOP FLANGE WIDTH(MM)",
    "TOP FLANGE DEPTH(mm)",
    "BOTTOM FLANGE WIDTH(mm)",
    "BOTTOM FLANGE DEPTH(mm)",
    "LEFT SUPPORT TOP REINFORCEMENT",
    "LEFT SUPPORT BOTTOM REINFORCEMENT",
    "RIGHT SUPPORT TOP REINFORCEMENT",
    "RIGHT SUPPORT BOTTOM REINFORCEMENT",
    " SPAN TOP REINFORCEMENT",
    " SPAN BOTTOM  REINFORCEMENT",
};

constexpr Wording Vertical{
    "LEFT FACE FLANGE WIDTH(MM)",
    "LEFT FACE FLANGE DEPTH(mm)",
    "RIGHT FACE FLANGE WIDTH(mm)",
    "RIGHT FACE FLANGE DEPTH(mm)",
    "BOTTOM SUPPORT LEFT FACE REINFORCEMENT",
    "BOTTOM SUPPORT RIGHT FACE REINFORCEMENT",
    "TOP SUPPORT LEFT FACE REINFORCEMENT",
    "TOP SUPPORT RIGHT FACE  REINFORCEMENT",
    " SPAN LEFT FACE REINFORCEMENT",
    " SPAN RIGHT FACE  REINFORCEMENT",
};

/// Where a member's design is read: the active set's, or for the envelope the
/// set that governs each value, named after it.
struct DesignSource {
    const FrameJob& job;
    const MemberGoverning* governing = nullptr;

    const FrameResults& of(const Governed& g) const { return governing ? job.resultsOf(g.set) : job.results(); }
    std::string named(const Governed& g) const
    {
        return governing ? "  (" + job.loadSetName(g.set) + ")" : std::string();
    }
};

void writeMemberBlock(const DesignSource& source, ReportText& report, int m, const Wording& w)
{
    const FrameJob& job = source.job;
    const MemberGoverning none;
    const MemberGoverning& g = source.governing ? *source.governing : none;
    const long j1 = job.LJ[m], j2 = job.RJ[m];
    report.append("MEMBER NUMBER:" + formatNumber(m) + LineBreak + "----------------");
    report.append("MEMBER DEPTH(mm)" + formatNumber(job.HCDA[m]));
    report.append("RIB WIDTH(mm)" + formatNumber(job.BRDA[m]));
    report.append(w.topFlangeWidth + formatNumber(job.TFWDA[m]));
    report.append(w.topFlangeDepth + formatNumber(job.TFDDA[m]));
    report.append(w.bottomFlangeWidth + formatNumber(job.BFWDA[m]));
    report.append(w.bottomFlangeDepth + formatNumber(job.BFDDA[m]));
    const FrameResults& design = source.of(g.design);
    if (designedAsAxiallyLoaded(job, design, m)) {
        report.append("axially loaded design moment=" + formatNumber(design.DesignMoment[m]) + source.named(g.design));
        report.append("M/bh2=" + formatNumber(design.MomentStressRatio[m]));
        report.append("N/bh=" + formatNumber(design.AxialStressRatio[m]));
    }
    report.append(w.leftTop + source.of(g.topLeft).TopBarsText(m, j1) + source.named(g.topLeft));
    report.append(w.leftBottom + source.of(g.bottomLeft).BottomBarsText(m, j1) + source.named(g.bottomLeft));
    report.append(w.rightTop + source.of(g.topRight).TopBarsText(m, j2) + source.named(g.topRight));
    report.append(w.rightBottom + source.of(g.bottomRight).BottomBarsText(m, j2) + source.named(g.bottomRight));
    report.append(w.spanTop + source.of(g.spanTop).SpanTopBarsText[m] + source.named(g.spanTop));
    report.append(w.spanBottom + source.of(g.spanBottom).SpanBottomBarsText[m] + source.named(g.spanBottom));
    report.append("SHEAR LINKS" + source.of(g.links).LinksText[m] + source.named(g.links));
}

void writeNotes(const FrameJob& job, ReportText& report)
{
    report.append("y12=12mm diameter bar of yield strength 425 N/mm^2");
    report.append("expected lap length=52* bar diameter");
    report.append("concrete cube  strength=25N/mm^2 at 28 days");
    // A job of its own cases is factored by its combinations.
    report.append(job.Loading.cases.empty() ? "load factor=1.6 applied by software"
                                            : "load factors of the job's combinations applied by software");
    report.append("torsional design to be done by user");
    report.append("USER TO ADJUST DIMENSIONS AND RERUN " + LineBreak +
                  "TO CONFORM TO STEEL PERCENTAGE REQUIREMENT FOR THEIR CODE");
    report.append("EXPECTED MAXIMUM NO. OF LAYERS OF BARS AT TOP OR BOTTOM=2(FOR EACH FACE)");
    report.append("MINIMUM SPACING OF BARS TO BE 25  mm");
    report.append("maximum  percentage of steel in concrete should be not be" + LineBreak +
                  "more than 5% except in laps(adjust section if this is not met)");
    report.append("TOP MEANS LEFT SIDE IF MEMBER IS VERTICAL ");
    report.append("BOTTOM MEANS RIGHT SIDE IF MEMBER IS VERTICAL");
    report.append("missing member results ,if requested, are for undersize members" + LineBreak +
                  "resize & redesign");
}

} // namespace

void writeConcreteDesignReport(const FrameJob& job, MemberSpan members, ReportText& report,
                               const std::vector<MemberGoverning>* governing)
{
    if (job.designOption() != DesignOption::Concrete) return;
    // A range reaching beyond the job is cut to the members that exist.
    const int first = std::max(members.first, 1);
    const int last = std::min(members.last, static_cast<int>(job.NM));
    for (int m = first; m <= last; ++m) {
        const MemberGoverning* g = governing ? &(*governing)[static_cast<std::size_t>(m)] : nullptr;
        const bool fits = g ? !g->undersize : job.results().Undersize[m] == 0;
        const bool resize = g ? g->undersize : job.results().Undersize[m] == 1;
        // A member at exactly 45 degrees reads as a beam; every steeper one, up or down, as a column.
        if (fits) writeMemberBlock({job, g}, report, m, std::fabs(job.AMSDEG[m]) <= 45 ? Horizontal : Vertical);
        if (resize) report.append("member no." + formatNumber(m) + "resize and recalculate");
    }
    writeNotes(job, report);
}

} // namespace kestro
