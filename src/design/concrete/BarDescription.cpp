// Each steel area becomes a number of 16 mm bars plus one 12 mm bar: within
// every 201 mm^2 band the first 113 mm^2 are met by the extra 12 mm bar and the
// rest by one more 16 mm bar. Areas above 12000 mm^2 mark the member undersize;
// at the end every member's catalogue section is copied into its section data.
#include "design/concrete/BarDescription.h"

#include "design/concrete/BarCount.h"
#include "model/FrameJob.h"
#include "model/SteelSectionTable.h"

#include <optional>
#include <string>

namespace kestro {
namespace {

constexpr int Bar16Area = 201;         // mm^2
constexpr int Bar12Area = 113;         // mm^2
constexpr float LargestAreaFit = 12000; // mm^2; more than this does not fit the section

/// The bands run on for every area a float can hold, so large areas get their
/// text too. A negative area lies in no band and keeps its old text.
std::optional<std::string> barText(float area)
{
    if (!(area >= 0)) return std::nullopt;
    const BarCount whole = wholeMillimetres(area);
    const BarCount full = whole / Bar16Area;
    // The two spellings differ in their blanks; both are printed and drawn as they are.
    if (whole % Bar16Area < Bar12Area) return formatBarCount(full) + "Y16 + 1Y12";
    return formatBarCount(full + 1) + "Y16+1Y12";
}

void describe(MemberEndArray<std::string>& texts, long m, long j, float area)
{
    if (auto text = barText(area)) texts.set(m, j, std::move(*text));
}

void describe(Array1<std::string>& texts, long m, float area)
{
    if (auto text = barText(area)) texts.set(m, std::move(*text));
}

bool exceedsFit(float area) { return area > LargestAreaFit; }

} // namespace

void describeBars(FrameJob& job)
{
    for (long m = 1; m <= job.NM; ++m) {
        // Only the member's own end joints hold end areas; every other joint
        // reads zero and takes no text, so the ends alone are visited.
        if (job.NJ < 1) continue;
        describe(job.results().SpanTopBarsText, m, job.results().SpanTopSteelArea[m]);
        describe(job.results().SpanBottomBarsText, m, job.results().SpanBottomSteelArea[m]);
        if (exceedsFit(job.results().SpanTopSteelArea[m]) || exceedsFit(job.results().SpanBottomSteelArea[m]))
            job.results().Undersize.set(m, 1);

        const long j1 = job.LJ[m], j2 = job.RJ[m];
        for (const long j : {j1, j2}) {
            if (j < 1 || j > job.NJ) continue;
            describe(job.results().TopBarsText, m, j, job.results().TopSteelArea(m, j));
            describe(job.results().BottomBarsText, m, j, job.results().BottomSteelArea(m, j));
            if (exceedsFit(job.results().TopSteelArea(m, j)) || exceedsFit(job.results().BottomSteelArea(m, j)))
                job.results().Undersize.set(m, 1);
        }
    }
    for (int m = 1; m <= job.NM; ++m) copySectionToMember(job, m);
}

} // namespace kestro
