// Concrete design of every member: a member without axial force is designed in
// bending at its two ends and in its span (flanged limit-state section, with
// compression steel above the balanced moment); a member with axial force takes
// a total steel percentage from a table of N/bh and M/bh^2. Then the 5 % steel
// limit, the link area from the design shear, and last the link texts.
#include "design/concrete/ConcreteDesign.h"

#include "design/concrete/BarCount.h"
#include "model/EachLoadSet.h"
#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kestro {
namespace {

constexpr double BalancedLeverArm = 0.77;       // z / d of the balanced moment
constexpr double MaximumLeverArm = 0.95;        // z / d of the lightest moment
constexpr double NominalCompressionSteel = 226; // two 12 mm bars, mm^2
constexpr double SteelLimit = 0.05;             // of the gross section area

/// Results of statements that a failure skips; the next statements, also in
/// later members, go on with the value they held before.
struct CarriedValues {
    double k = 0;           // M / (fcu b d^2)
    double shearStress = 0; // V / A, N/mm^2
};

/// One steel area of a member: an end cell or a span cell.
struct AreaCell {
    MemberEndArray<float>* end = nullptr;
    Array1<float>* span = nullptr;
    long member = 0, joint = 0;

    float value() const { return end ? (*end)(member, joint) : (*span)[member]; }
    void store(double area) const
    {
        if (end) put(*end, member, joint, area);
        else put(*span, member, area);
    }
    void store(std::optional<double> area) const
    {
        if (area) store(*area);
    }
};

AreaCell endCell(MemberEndArray<float>& a, long m, long j) { return {&a, nullptr, m, j}; }
AreaCell spanCell(Array1<float>& a, long m) { return {nullptr, &a, m, 0}; }

struct SectionShape {
    double rib, effectiveDepth;
    double topFlangeWidth, topFlangeDepth, bottomFlangeWidth, bottomFlangeDepth;
};

/// A hogging moment puts the tension steel at the top face and the bottom
/// flange in compression; a sagging one the reverse. A zero moment leaves the
/// section's areas as they are.
void designBendingSection(double momentKNm, bool hogging, const AreaCell& top, const AreaCell& bottom,
                          const SectionShape& s, CarriedValues& carried)
{
    if (momentKNm == 0) return;
    const double flangeWidth = hogging ? s.bottomFlangeWidth : s.topFlangeWidth;
    const double flangeDepth = hogging ? s.bottomFlangeDepth : s.topFlangeDepth;
    const AreaCell& tension = hogging ? top : bottom;
    const AreaCell& compression = hogging ? bottom : top;

    const double m6 = std::fabs(momentKNm) * 1e6;
    const double b = s.rib, d = s.effectiveDepth;
    const bool flanged = flangeWidth > b;
    const double flangeCapacity = flanged ? LimitingFactor * CubeStrength * (flangeWidth - b) * d * d : 0;
    const double webCapacity = LimitingFactor * CubeStrength * b * d * d;
    if (const auto k = ratio(m6, d * d * CubeStrength * (flanged ? flangeWidth : b))) carried.k = *k;
    // The absolute value keeps the lever arm real when K exceeds 0.223; the
    // design code allows a lever arm of at most 0.95 d however light the moment.
    const double z = std::min((std::sqrt(std::fabs(0.25 - 1.12 * carried.k)) + 0.5) * d, MaximumLeverArm * d);
    // A compression block reaching exactly to the underside of the flange still has the whole flange.
    const double capacity = d - z <= flangeDepth ? flangeCapacity + webCapacity : webCapacity;

    // A moment exactly at the capacity needs no compression steel.
    if (m6 <= capacity) {
        tension.store(ratio(m6, SteelDesignStress * z));
        compression.store(NominalCompressionSteel);
    } else {
        compression.store(ratio(m6 - capacity, SteelDesignStress * (d - CompressionSteelDepth)));
        if (const auto balanced = ratio(capacity, SteelDesignStress * BalancedLeverArm * d))
            tension.store(static_cast<double>(compression.value()) + *balanced);
    }
}

void designInBending(FrameJob& job, long m, CarriedValues& carried)
{
    const long j1 = job.LJ[m], j2 = job.RJ[m];
    const SectionShape shape{job.BRDA[m],  job.HCDA[m] - TensionCover, job.TFWDA[m],
                             job.TFDDA[m], job.BFWDA[m],               job.BFDDA[m]};
    // Hogging is a negative moment at the left end and in the span, a positive one at the right end.
    const float left = job.results().EndMomentKNm(m, j1);
    designBendingSection(left, left < 0, endCell(job.results().TopSteelArea, m, j1),
                         endCell(job.results().BottomSteelArea, m, j1), shape, carried);
    const float right = job.results().EndMomentKNm(m, j2);
    designBendingSection(right, right > 0, endCell(job.results().TopSteelArea, m, j2),
                         endCell(job.results().BottomSteelArea, m, j2), shape, carried);
    const float span = job.results().SpanMoment[m];
    designBendingSection(span, span < 0, spanCell(job.results().SpanTopSteelArea, m),
                         spanCell(job.results().SpanBottomSteelArea, m), shape, carried);
}

/// The rows are tested in order and the last matching one decides. An N/bh of
/// exactly 5 and an M/bh^2 of exactly 1 belong to the lower band, as every
/// other band limit of the table does.
void designFromAxialTable(FrameJob& job, long m)
{
    const double h = job.HCDA[m];
    const double axialForce = std::fabs(job.results().AxialForceKN[m]) * 1000;
    put(job.results().AxialStressRatio, m, ratio(axialForce, h * job.BRDA[m]));
    put(job.results().MomentStressRatio, m, ratio(std::fabs(job.results().DesignMoment[m]) * 1e6, h * h * job.BRDA[m]));
    const double n = job.results().AxialStressRatio[m];
    const double mr = job.results().MomentStressRatio[m];

    double total = 0;
    // Each row takes the rib as it is when the row is reached.
    auto percent = [&](double p) { total = p / 100 * job.BRDA[m] * h; };
    auto undersize = [&] { job.results().Undersize.set(m, 1); };

    if (n <= 5 && mr <= 1) percent(0.4);
    if (n <= 5 && mr > 1) percent(0.8);
    if (n <= 5 && mr > 2) percent(2);
    if (n <= 5 && mr > 3) undersize();
    if (n > 5 && mr <= 1) percent(0.4);
    if (n > 5 && mr > 1) percent(1.5);
    if (n > 5 && mr > 2) percent(3);
    if (n > 5 && mr > 3) {
        put(job.BRDA, m, 1.1 * job.BRDA[m]);
        undersize();
    }
    if (n > 10 && mr <= 1) percent(2);
    if (n > 10 && mr > 1) percent(3);
    if (n > 10 && mr > 2) undersize();
    if (n > 15) undersize();

    const long j1 = job.LJ[m], j2 = job.RJ[m];
    const double face = total / 2;
    put(job.results().TopSteelArea, m, j1, face);
    put(job.results().BottomSteelArea, m, j1, face);
    put(job.results().TopSteelArea, m, j2, face);
    put(job.results().BottomSteelArea, m, j2, face);
    put(job.results().SpanTopSteelArea, m, face);
    put(job.results().SpanBottomSteelArea, m, face);
}

void checkSteelLimit(FrameJob& job, long m, float top, float bottom)
{
    const auto share = ratio(static_cast<double>(top) + bottom, job.AREM[m]);
    if (share && *share > SteelLimit) job.results().Undersize.set(m, 1);
}

void formLinkArea(FrameJob& job, long m, CarriedValues& carried)
{
    // The design shear keeps its sign: a negative shear needs more links than a positive one.
    if (const auto v = ratio(job.results().DesignShear[m] * 1000.0, job.AREM[m])) carried.shearStress = *v;
    put(job.results().LinkAreaRequired, m,
        std::fabs(carried.shearStress - ConcreteShearStress) * LinkSpacing * job.BRDA[m] / SteelDesignStress);
}

/// Two legs of 8, 10, 12 or 16 mm bars up to 402 mm^2; then four legs of
/// 12 mm (452 mm^2) or 16 mm (804 mm^2) bars so that every area up to 804 is
/// provided; above that as many 16 mm legs as the area holds, to the nearest.
std::optional<std::string> linkText(float area)
{
    if (area >= 0 && area < 101) return "2legs y8 at 150";
    if (area >= 101 && area < 157) return "2legs y10 at 150";
    if (area >= 157 && area < 226) return "2legs y12 at 150";
    if (area >= 226 && area < 402) return "2legs y16 at 150";
    if (area >= 402 && area < 452) return "4legs y12 at 150";
    if (area >= 452 && area <= 804) return "4legs y16 at 150";
    if (area > 804) {
        // The whole millimetres over 201, rounded half to even; 201 being odd, no
        // remainder is a half and those from 101 on round up.
        const BarCount whole = wholeMillimetres(area);
        BarCount legs = whole / 201 + (whole % 201 >= 101 ? 1 : 0);
        if (legs < 1) legs = 1;
        return formatBarCount(legs) + "legs y16 at 150";
    }
    return std::nullopt;
}

} // namespace

bool designedAsAxiallyLoaded(const FrameJob& job, long m) { return designedAsAxiallyLoaded(job, job.results(), m); }

bool designedAsAxiallyLoaded(const FrameJob& job, const FrameResults& results, long m)
{
    const double axialN = std::fabs(static_cast<double>(results.AxialForceKN[m])) * 1000;
    if (!byStiffness(job.Analysis)) return axialN > 0;
    return axialN >= 0.1 * CubeStrength * job.BRDA[m] * job.HCDA[m];
}

void designConcreteMembers(FrameJob& job)
{
    CarriedValues carried;
    for (long m = 1; m <= job.NM; ++m) {
        if (designedAsAxiallyLoaded(job, m)) designFromAxialTable(job, m);
        else designInBending(job, m, carried);

        const long j1 = job.LJ[m], j2 = job.RJ[m];
        checkSteelLimit(job, m, job.results().TopSteelArea(m, j1), job.results().BottomSteelArea(m, j1));
        checkSteelLimit(job, m, job.results().TopSteelArea(m, j2), job.results().BottomSteelArea(m, j2));
        checkSteelLimit(job, m, job.results().SpanTopSteelArea[m], job.results().SpanBottomSteelArea[m]);

        formLinkArea(job, m, carried);
    }
    for (long m = 1; m <= job.NM; ++m)
        if (auto text = linkText(job.results().LinkAreaRequired[m])) job.results().LinksText.set(m, std::move(*text));
}

void designConcreteForEveryLoadSet(FrameJob& job)
{
    std::vector<float> before(static_cast<std::size_t>(std::max<long>(job.BRDA.size(), 0)));
    for (long m = 0; m < job.BRDA.size(); ++m) before[static_cast<std::size_t>(m)] = job.BRDA[m];
    std::vector<float> widest = before;
    forEachLoadSet(job, [&] {
        for (long m = 0; m < job.BRDA.size(); ++m) job.BRDA.set(m, before[static_cast<std::size_t>(m)]);
        designConcreteMembers(job);
        for (long m = 0; m < job.BRDA.size(); ++m)
            widest[static_cast<std::size_t>(m)] = std::max(widest[static_cast<std::size_t>(m)], job.BRDA[m]);
    });
    for (long m = 0; m < job.BRDA.size(); ++m) job.BRDA.set(m, widest[static_cast<std::size_t>(m)]);
}

} // namespace kestro
