#include "design/GoverningDesign.h"

#include "model/FrameJob.h"

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

/// Keeps the larger; the earlier set on a tie.
void keepLarger(Governed& kept, double value, std::size_t set, bool first)
{
    if (first || value > kept.value) kept = {value, set};
}

} // namespace

std::vector<MemberGoverning> governingDesign(const FrameJob& job)
{
    std::vector<MemberGoverning> out(static_cast<std::size_t>(job.NM > 0 ? job.NM : 0) + 1);
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    bool first = true;
    for (std::size_t i = 0; i < sets; ++i) {
        if (i < job.loadSetCount() && job.loadSets()[i].limitState != LimitState::Ultimate) continue;
        const FrameResults& r = job.resultsOf(i);
        for (int m = 1; m <= job.NM; ++m) {
            MemberGoverning& g = out[static_cast<std::size_t>(m)];
            const int j1 = job.LJ[m], j2 = job.RJ[m];
            keepLarger(g.topLeft, r.TopSteelArea(m, j1), i, first);
            keepLarger(g.topRight, r.TopSteelArea(m, j2), i, first);
            keepLarger(g.bottomLeft, r.BottomSteelArea(m, j1), i, first);
            keepLarger(g.bottomRight, r.BottomSteelArea(m, j2), i, first);
            keepLarger(g.spanTop, r.SpanTopSteelArea[m], i, first);
            keepLarger(g.spanBottom, r.SpanBottomSteelArea[m], i, first);
            keepLarger(g.links, r.LinkAreaRequired[m], i, first);
            keepLarger(g.stressRatio, r.StressRatio[m], i, first);
            keepLarger(g.shearStress, std::fabs(r.ShearStress[m]), i, first);
            const double need = r.TopSteelArea(m, j1) + r.TopSteelArea(m, j2) + r.BottomSteelArea(m, j1) +
                                r.BottomSteelArea(m, j2) + r.SpanTopSteelArea[m] + r.SpanBottomSteelArea[m] +
                                r.StressRatio[m];
            keepLarger(g.design, need, i, first);
            g.undersize = g.undersize || r.Undersize[m] == 1;
            g.inadequate = g.inadequate || r.Inadequate[m] == 1;
        }
        first = false;
    }
    return out;
}

} // namespace kestro
