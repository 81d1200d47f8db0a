/*
 * Builds what the calculation sheet states before its input: a design-basis section of fixed
 * sentences filled in with the design constants, a table of each member's area, second moment and
 * modulus, and a line comparing the moment of the factored loads about the origin with that of the
 * reactions. Concrete and steel jobs get different material sentences. Whether the loads come from
 * the job's own cases or from one load factor changes both the loading sentence and how each load
 * is factored in the balance, which reads the active set's results only.
 */
#include "report/DesignBasis.h"

#include "analysis/SectionProperties.h"
#include "design/concrete/ConcreteDesign.h"
#include "design/steel/SteelDesign.h"
#include "model/FrameJob.h"
#include "model/MemberLoadWalk.h"
#include "report/CriticalLoadReport.h"
#include "report/ExactCheckReport.h"

#include <cmath>

namespace kestro {
namespace {

// Every number on the sheet goes through sheetNumber with a fixed count of decimals.
std::string number(double v, int decimals) { return sheetNumber(v, decimals); }

/// Scientific text for the large section values (mm^4, mm^3).
std::string large(double v)
{
    // Non-finite values show as a dash; others in four significant digits, e.g. 123456789 as
    // 1.235e+08.
    if (!std::isfinite(v)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

} // namespace

SheetSection designBasisSection(const FrameJob& job)
{
    SheetSection s{"Design basis", {}, {}, {}, {}, false};
    const bool ownCases = !job.Loading.cases.empty();
    if (job.designOption() == DesignOption::Concrete) {
        s.lines.push_back("Design: reinforced concrete by limit states (cube strength, characteristic loads times "
                          "partial factors).");
        s.lines.push_back("Concrete: cube strength fcu " + number(CubeStrength, 0) +
                          " N/mm2 at 28 days; shear stress taken by the concrete vc " + number(ConcreteShearStress, 2) +
                          " N/mm2; K' " + number(LimitingFactor, 3) + ".");
        // fy is derived back from the design stress: a design stress of 369.75 gives fy 425.
        s.lines.push_back("Reinforcement: high-yield bars, fy " + number(SteelDesignStress / 0.87, 0) +
                          " N/mm2 (design stress 0.87 fy = " + number(SteelDesignStress, 2) +
                          " N/mm2); tension steel " + number(TensionCover, 0) + " mm and compression steel " +
                          number(CompressionSteelDepth, 0) + " mm from the faces; links of two legs of 8 mm bars at " +
                          number(LinkSpacing, 0) + " mm.");
    } else {
        s.lines.push_back("Design: structural steel by permissible stresses (working loads).");
        std::string allowables = "Allowable stresses (N/mm2) by slenderness L/r: ";
        // Each slenderness range is shown with the allowables at one value: the first two at the
        // steps themselves, the last at one more than the second step.
        const float steps[] = {SlendernessSteps[0], SlendernessSteps[1], SlendernessSteps[1] + 1};
        const char* ranges[] = {"up to 50", "50 to 100", "above 100"};
        for (int i = 0; i < 3; ++i) {
            const AllowableStresses a = allowableStresses(steps[i]);
            allowables += std::string(i ? "; " : "") + ranges[i] + ": axial " + number(a.axial, 0) + ", bending " +
                          number(a.bending, 0);
        }
        s.lines.push_back(allowables + "; tension 125.");
    }
    s.lines.push_back(std::string("Moduli of elasticity: ") + ModuliText + ".");
    // The count of combinations shown is at least 1, even for a job that reports no sets.
    s.lines.push_back(ownCases ? "Loading: the job's load cases and " +
                                     std::to_string(std::max<std::size_t>(job.loadSetCount(), 1)) +
                                     " combination(s), listed with the input."
                               : "Loading: the loads as typed times the load factor " + number(job.LoadFactor, 2) +
                                     ".");
    // Any analysis kind other than exact or second order is worded as moment distribution.
    s.lines.push_back(job.Analysis == AnalysisKind::Exact
                          ? "Analysis: exact (direct stiffness), first order; the design is solved again until no "
                            "section changes."
                      : job.Analysis == AnalysisKind::SecondOrder
                          ? "Analysis: second order (direct stiffness with each member's axial force: P-Delta and "
                            "P-delta), solved again until the end moments settle; the design is solved again until "
                            "no section changes."
                          : "Analysis: moment distribution without sway correction, with an exact check beside it.");
    // The critical-load sentence is added only when criticalLoadBasis finds one to state.
    if (std::string critical = criticalLoadBasis(job); !critical.empty()) s.lines.push_back(std::move(critical));
    return s;
}

SheetTable sectionPropertiesTable(const FrameJob& job)
{
    SheetTable t{"Section properties",
                 "Area A, second moment I and section modulus Z as the analysis and the design take them; a "
                 "concrete section's I about its mid-depth, Z = I / (h/2).",
                 {{"Member"}, {"A (mm2)"}, {"I (mm4)"}, {"Z (mm3)"}},
                 {}};
    const bool concrete = job.designOption() == DesignOption::Concrete;
    for (int m = 1; m <= job.NM; ++m) {
        double inertia = job.SectionInertia[m], modulus = job.SectionModulus[m];
        if (concrete) {
            // KR = E I / L with the modulus the last stage formed it with.
            const double e = job.ConcreteModulus > 0 ? job.ConcreteModulus : SectionConcreteModulus;
            inertia = job.LENMM[m] > 0 ? static_cast<double>(job.KR[m]) * job.LENMM[m] / e : 0;
            modulus = job.HCDA[m] > 0 ? inertia / (job.HCDA[m] / 2.0) : 0;
        }
        t.rows.push_back({std::to_string(m), number(job.AREM[m], 0), large(inertia), large(modulus)});
    }
    return t;
}

std::string momentBalanceLine(const FrameJob& job)
{
    // Forces in kN, coordinates in m; a load's moment is x Fy - y Fx with Fy upwards.
    const bool ownCases = !job.Loading.cases.empty();
    double loads = 0;
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m];
        // A member whose left joint lies outside 1..NJ has no known start point, and its loads are
        // left out of the sum.
        if (j1 < 1 || j1 > job.NJ) continue;
        const double x1 = job.X[j1], y1 = job.Y[j1], length = job.LENMM[m] / 1000.0;
        const double c = std::cos(job.AMSDEG[m] * Pi / 180.0), sn = std::sin(job.AMS[m]);
        forEachLoad(job, m, [&](const MemberLoad& load) {
            // Own cases carry each load's combination factor; otherwise every load takes the job's
            // single factor.
            const double factor = ownCases ? load.factor : job.LoadFactor;
            // A uniform load counts as its total at mid-length: 10 kN/m on a 4 m member at factor
            // 1.5 is 60 kN at 2 m. A point load sits at its distance, converted from mm.
            const double force = (load.uniform ? load.value * length : load.value) * factor;
            const double at = load.uniform ? length / 2 : load.distance / 1000.0;
            const double x = x1 + at * c, y = y1 + at * sn;
            // Direction 1 enters as Fy = -force, giving x·(-force); direction 2 as Fx = force,
            // giving -y·force; any other direction adds nothing.
            if (load.direction == 1) loads += x * -force;
            if (load.direction == 2) loads -= y * force;
        });
    }
    double reactions = 0;
    for (int j = 1; j <= job.NJ; ++j) {
        // Only joints whose SC equals 1 are counted as supports.
        if (job.SC[j] != 1) continue;
        // H positive to the left, V negative upwards, M clockwise positive.
        const double fx = -job.results().ReactionH[j], fy = -job.results().ReactionV[j];
        // The reaction moment is subtracted because it is clockwise positive while the sum is
        // anticlockwise positive.
        reactions += job.X[j] * fy - job.Y[j] * fx - job.results().ReactionM[j];
    }
    return "Moment about the origin (anticlockwise positive) of the factored loads: " + number(loads, 3) +
           " kNm; of the reactions: " + number(reactions, 3) + " kNm.";
}

} // namespace kestro
