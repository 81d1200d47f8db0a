#include "report/CalcSheet.h"

#include "analysis/exact/ExactCheck.h"
#include "model/FrameJob.h"
#include "model/MemberLoadWalk.h"
#include "report/CombinedSheet.h"
#include "report/CriticalLoadReport.h"
#include "report/DesignBasis.h"
#include "report/ExactCheckReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <cstdio>

namespace kestro {
namespace {

std::string whole(long long v) { return std::to_string(v); }

const char* directionWord(int direction) { return direction == 2 ? "horizontal" : "vertical"; }

std::string yesNo(bool released) { return released ? "released" : "held"; }

std::string designName(DesignOption option)
{
    switch (option) {
    case DesignOption::SteelChosen: return "steel, sections chosen by the program";
    case DesignOption::SteelChecked: return "steel, sections chosen by the engineer and checked";
    default: return "reinforced concrete";
    }
}

std::string sectionText(const FrameJob& job, int m)
{
    if (job.designOption() != DesignOption::Concrete) return job.SectionName[m].empty() ? "-" : job.SectionName[m];
    std::string text = sheetNumber(job.HCDA[m], 0) + " x " + sheetNumber(job.BRDA[m], 0);
    if (job.TFWDA[m] > 0 && job.TFDDA[m] > 0)
        text += ", top flange " + sheetNumber(job.TFWDA[m], 0) + " x " + sheetNumber(job.TFDDA[m], 0);
    if (job.BFWDA[m] > 0 && job.BFDDA[m] > 0)
        text += ", bottom flange " + sheetNumber(job.BFWDA[m], 0) + " x " + sheetNumber(job.BFDDA[m], 0);
    return text;
}

SheetSection inputSection(const FrameJob& job)
{
    SheetSection s{"1  Input", {}, {}, {}, {}, false};
    // A job of its own cases is factored by its combination, not by the load factor.
    const LoadSet* set = job.activeLoadSet();
    const std::string factoring = job.Loading.cases.empty() || !set ? "load factor " + sheetNumber(job.LoadFactor, 2)
                                  : job.severalLoadSets()
                                      ? "loads of " + whole(static_cast<long long>(job.loadSetCount())) + " combinations"
                                      : "loads of combination " + set->name;
    s.lines.push_back("Design: " + designName(job.designOption()) + "; " + factoring + "; analysis: " +
                      (job.Analysis == AnalysisKind::Exact         ? "exact (direct stiffness)"
                       : job.Analysis == AnalysisKind::SecondOrder ? "second order (P-Delta)"
                                                                   : "moment distribution") +
                      ".");
    s.lines.push_back(whole(job.NM) + " members, " + whole(job.NJ) + " joints.");
    s.lines.push_back(std::string("Moduli of elasticity: ") + ModuliText + ".");
    for (const auto& note : heldAloneNotes(job)) s.lines.push_back("Note: " + note + ".");
    s.figures.push_back({2, "The frame with its supports and loads as typed (kN, kN/m)"});

    SheetTable joints{"Joints", "X to the right, Y upwards; a support's restraints held or released.",
                      {{"Joint"}, {"X (m)"}, {"Y (m)"}, {"Support", false}, {"Horizontal", false},
                       {"Vertical", false}, {"Rotation", false}},
                      {}};
    for (int j = 1; j <= job.NJ; ++j) {
        const bool support = job.SC[j] == 1;
        joints.rows.push_back({whole(j), sheetNumber(job.X[j], 3), sheetNumber(job.Y[j], 3), support ? "yes" : "",
                               support ? yesNo(job.RH[j] == 1) : "", support ? yesNo(job.RV[j] == 1) : "",
                               support ? yesNo(job.RR[j] == 1) : ""});
    }
    s.tables.push_back(std::move(joints));

    SheetTable members{"Members", "From the left (bottom) joint to the right (top) joint; slope anticlockwise from X.",
                       {{"Member"}, {"Left joint"}, {"Right joint"}, {"Length (m)"}, {"Slope (deg)"},
                        {job.designOption() == DesignOption::Concrete ? "Section depth x width (mm)" : "Section",
                         false}},
                       {}};
    for (int m = 1; m <= job.NM; ++m)
        members.rows.push_back({whole(m), whole(job.LJ[m]), whole(job.RJ[m]), sheetNumber(job.LENMM[m] / 1000.0, 3),
                                sheetNumber(job.AMSDEG[m], 2), sectionText(job, m)});
    s.tables.push_back(std::move(members));
    s.tables.push_back(sectionPropertiesTable(job));

    SheetTable loads{"Loads (unfactored)",
                     "Vertical loads downwards positive, horizontal loads to the right positive; point loads at their "
                     "distance from the left (bottom) joint.",
                     {{"Member"}, {"Load", false}, {"Value"}, {"Unit", false}, {"At (m)"}, {"Direction", false}},
                     {}};
    for (int m = 1; m <= job.NM; ++m)
        forEachLoad(job, m, [&](const MemberLoad& load) {
            if (load.value == 0) return;
            if (load.uniform)
                loads.rows.push_back(
                    {whole(m), "uniform", sheetNumber(load.value, 3), "kN/m", "", directionWord(load.direction)});
            else
                loads.rows.push_back({whole(m), "point", sheetNumber(load.value, 3), "kN",
                                      sheetNumber(load.distance / 1000.0, 3), directionWord(load.direction)});
        });
    // A job of its own cases lists each load with its case, then the cases and combinations.
    if (!job.Loading.cases.empty()) loads = caseLoadsTable(job);
    if (loads.rows.empty()) s.lines.push_back("The frame carries no load.");
    else s.tables.push_back(std::move(loads));
    if (!job.Loading.cases.empty()) addCasesAndCombinations(job, s);
    return s;
}

SheetSection resultsSection(const FrameJob& job)
{
    SheetSection s{"2  Analysis results (factored loads)", {}, {}, {}, {}, false};
    SheetTable forces{"Member end forces",
                      "End moments clockwise positive: negative is hogging at the left (bottom) end, positive at the "
                      "right (top) end; span moment negative hogging, at its distance from the left (bottom) joint; "
                      "axial force negative in compression.",
                      {{"Member"}, {"M left (kNm)"}, {"M right (kNm)"}, {"V left (kN)"}, {"V right (kN)"},
                       {"N (kN)"}, {"M span (kNm)"}, {"at (m)"}},
                      {}};
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        forces.rows.push_back(
            {whole(m), sheetNumber(job.results().EndMomentKNm(m, j1), 2),
             sheetNumber(job.results().EndMomentKNm(m, j2), 2), sheetNumber(job.results().EndShear(m, j1), 2),
             sheetNumber(job.results().EndShear(m, j2), 2), sheetNumber(job.results().AxialForceKN[m], 2),
             sheetNumber(job.results().SpanMoment[m], 2), sheetNumber(job.results().SpanMomentPos[m] / 1000.0, 2)});
    }
    s.tables.push_back(std::move(forces));

    SheetTable joints{"Joint displacements", "X to the right and Y upwards positive; rotation clockwise positive.",
                      {{"Joint"}, {"dX (mm)"}, {"dY (mm)"}, {"Rotation (rad)"}},
                      {}};
    for (int j = 1; j <= job.NJ; ++j)
        joints.rows.push_back({whole(j), sheetNumber(job.results().TotalDispX[j], 4),
                               sheetNumber(job.results().TotalDispY[j], 4),
                               sheetNumber(job.results().TotalRotation[j], 6)});
    s.tables.push_back(std::move(joints));

    SheetTable reactions{"Support reactions", "H positive to the left, V positive upwards; M as the report gives it.",
                         {{"Joint"}, {"H (kN)"}, {"V (kN)"}, {"M (kNm)"}},
                         {}};
    double sumH = 0, sumV = 0;
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        sumH += job.results().ReactionH[j];
        sumV -= job.results().ReactionV[j];
        reactions.rows.push_back({whole(j), sheetNumber(job.results().ReactionH[j], 3),
                                  sheetNumber(-job.results().ReactionV[j], 3),
                                  sheetNumber(job.results().ReactionM[j], 3)});
    }
    reactions.rows.push_back({"Sum", sheetNumber(sumH, 3), sheetNumber(sumV, 3), ""});
    s.tables.push_back(std::move(reactions));

    // The factored loads the reactions carry: one load factor times the loads,
    // or each case's loads times its factor.
    const bool ownCases = !job.Loading.cases.empty();
    double loadH = 0, loadV = 0;
    for (int m = 1; m <= job.NM; ++m)
        forEachLoad(job, m, [&](const MemberLoad& load) {
            const double total =
                load.uniform ? static_cast<double>(load.value) * job.LENMM[m] / 1000.0 : static_cast<double>(load.value);
            (load.direction == 2 ? loadH : loadV) += ownCases ? total * load.factor : total;
        });
    if (!ownCases) {
        loadH *= job.LoadFactor;
        loadV *= job.LoadFactor;
    }
    s.lines.push_back("Sum of the factored loads: " + sheetNumber(loadH, 3) + " kN to the right, " +
                      sheetNumber(loadV, 3) + " kN downwards. Sum of the reactions: " + sheetNumber(sumH, 3) +
                      " kN to the left, " + sheetNumber(sumV, 3) + " kN upwards.");
    s.lines.push_back(momentBalanceLine(job));
    s.figures.push_back({3, "Bending moments (kNm), with the end and span moments"});
    s.figures.push_back({4, "Shear forces (kN), with end shears and the points of no shear"});
    s.figuresLast = true;
    return s;
}

SheetSection designSection(const FrameJob& job, const ExactCheck* exact)
{
    SheetSection s{"3  Design", {}, {}, {}, {}, false};
    s.attention = needingAttention(job, exact);
    if (job.DesignRounds > 0)
        s.lines.push_back("The design took " + whole(job.DesignRounds) +
                          (job.DesignRounds == 1 ? " round" : " rounds") +
                          " of exact analysis and design; the forces are those of the sections shown.");
    const bool concrete = job.designOption() == DesignOption::Concrete;
    if (concrete) {
        SheetTable steel{"Reinforcement",
                         "Design moment and shear signed as the report gives them; areas in mm2 at the left (bottom) "
                         "and right (top) ends and in the span.",
                         {{"Member"}, {"M design (kNm)"}, {"V design (kN)"}, {"Top left"}, {"Top right"},
                          {"Bottom left"}, {"Bottom right"}, {"Span top"}, {"Span bottom"}},
                         {}};
        SheetTable bars{"Bars and links", "",
                        {{"Member"}, {"Top left", false}, {"Top right", false}, {"Bottom left", false},
                         {"Bottom right", false}, {"Span top", false}, {"Span bottom", false}, {"Links", false}},
                        {}};
        for (int m = 1; m <= job.NM; ++m) {
            const int j1 = job.LJ[m], j2 = job.RJ[m];
            steel.rows.push_back(
                {whole(m), sheetNumber(job.results().DesignMoment[m], 2), sheetNumber(job.results().DesignShear[m], 2),
                 sheetNumber(job.results().TopSteelArea(m, j1), 0), sheetNumber(job.results().TopSteelArea(m, j2), 0),
                 sheetNumber(job.results().BottomSteelArea(m, j1), 0),
                 sheetNumber(job.results().BottomSteelArea(m, j2), 0),
                 sheetNumber(job.results().SpanTopSteelArea[m], 0),
                 sheetNumber(job.results().SpanBottomSteelArea[m], 0)});
            bars.rows.push_back({whole(m), job.results().TopBarsText(m, j1), job.results().TopBarsText(m, j2),
                                 job.results().BottomBarsText(m, j1), job.results().BottomBarsText(m, j2),
                                 job.results().SpanTopBarsText[m], job.results().SpanBottomBarsText[m],
                                 job.results().LinksText[m]});
        }
        s.tables.push_back(std::move(steel));
        s.tables.push_back(std::move(bars));
    } else {
        SheetTable steel{"Steel sections", "Design moment and shear signed as the report gives them.",
                         {{"Member"}, {"Section", false}, {"M design (kNm)"}, {"V design (kN)"}, {"Adequate", false}},
                         {}};
        for (int m = 1; m <= job.NM; ++m) {
            const bool fails = job.results().Inadequate[m] == 1 || job.results().Undersize[m] == 1 ||
                               !job.results().MissingSection[m].empty();
            steel.rows.push_back({whole(m), job.SectionName[m].empty() ? "-" : job.SectionName[m],
                                  sheetNumber(job.results().DesignMoment[m], 2),
                                  sheetNumber(job.results().DesignShear[m], 2), fails ? "NO" : "yes"});
        }
        s.tables.push_back(std::move(steel));
    }
    if (s.attention.empty()) s.lines.push_back("Every member is designed; none needs attention.");
    return s;
}

SheetSection exactSection(const ExactCheck* exact)
{
    SheetSection s{"4  Exact check", {}, {}, {}, {}, false};
    if (!exact || !exact->ran) {
        s.lines.push_back("No exact check was run.");
        return s;
    }
    s.lines = exactCheckLines(*exact);
    return s;
}

} // namespace

std::vector<std::string> needingAttention(const FrameJob& job, const ExactCheck* exact)
{
    std::vector<std::string> out;
    if (exact) {
        if (std::string approximate = approximateForcesLine(*exact); !approximate.empty())
            out.push_back(std::move(approximate));
    }
    if (std::string critical = criticalLoadAttention(job); !critical.empty()) out.push_back(std::move(critical));
    // Of several sets of loads, the first ultimate one in which a member fails is named.
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    const auto ultimate = [&](std::size_t i) {
        return i >= job.loadSetCount() || job.loadSets()[i].limitState == LimitState::Ultimate;
    };
    const auto firstWhere = [&](auto&& fails) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < sets; ++i)
            if (ultimate(i) && fails(job.resultsOf(i))) return i;
        return std::nullopt;
    };
    const auto of = [&](std::size_t i) {
        return job.severalLoadSets() ? " (" + job.loadSetName(i) + ")" : std::string();
    };
    for (int m = 1; m <= job.NM; ++m) {
        const std::string member = "member " + whole(m) + ": ";
        if (job.StillChanging[m] == 1)
            out.push_back(member + "the design did not settle; its section still changed in the last of " +
                          whole(job.DesignRounds) + " rounds");
        if (const auto i = firstWhere([m](const FrameResults& r) { return !r.MissingSection[m].empty(); }))
            out.push_back(member + job.resultsOf(*i).MissingSection[m] + of(*i));
        if (const auto i = firstWhere([m](const FrameResults& r) { return r.Undersize[m] == 1; }))
            out.push_back(member + "the section is too small for its forces" + of(*i));
        if (const auto i = firstWhere([m](const FrameResults& r) { return r.Inadequate[m] == 1; }))
            out.push_back(member + "the section " + job.SectionName[m] + " is inadequate" + of(*i));
    }
    return out;
}

std::string sheetNumber(double value, int decimals)
{
    if (!std::isfinite(value)) return "-";
    // As printf's "%.*f" writes it, correctly rounded, without its locale and format parsing:
    // a large frame's sheet writes millions.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string out = written.ec == std::errc() ? std::string(text, written.ptr) : std::to_string(value);
    // -0.00 reads as 0.00.
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

CalcSheet calcSheet(const FrameJob& job, const ExactCheck* exact, const SheetHeading& heading)
{
    CalcSheet sheet;
    sheet.heading = heading;
    sheet.analysis = analysisWords(job.Analysis);
    sheet.sections.push_back(designBasisSection(job));
    sheet.sections.push_back(inputSection(job));
    if (job.severalLoadSets()) {
        sheet.sections.push_back(combinedResultsSection(job));
        sheet.sections.push_back(combinedDesignSection(job, exact));
    } else {
        sheet.sections.push_back(resultsSection(job));
        sheet.sections.push_back(designSection(job, exact));
    }
    sheet.sections.push_back(exactSection(exact));
    return sheet;
}

} // namespace kestro
