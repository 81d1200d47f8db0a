/*
 * Builds the parts of the calculation sheet for a job with several load sets: unfactored loads by
 * case, the case and combination tables, a results section with envelopes and per-combination
 * reactions, and a design section naming the governing combinations. Each builder reads the job
 * and returns a SheetTable or SheetSection, or appends tables to one it is given. Envelopes and
 * governing values come from the analysis and design helpers, which are queried per member or
 * joint. factoredLoadSums feeds the reaction table, so each combination's reactions sit beside its
 * own factored loads.
 */
#include "report/CombinedSheet.h"

#include "analysis/Envelope.h"
#include "design/GoverningDesign.h"
#include "model/FrameJob.h"
#include "model/MemberLoadWalk.h"

namespace kestro {
namespace {

std::string whole(long long v) { return std::to_string(v); }

// Only 2 is horizontal; every other code prints as vertical.
const char* directionName(int direction) { return direction == 2 ? "horizontal" : "vertical"; }

std::string caseName(const FrameJob& job, int loadCase)
{
    // loadCase is 1-based; anything below 1 or past the last case prints as ?, for example case 3
    // in a job with two cases.
    const auto c = static_cast<std::size_t>(loadCase - 1);
    return loadCase >= 1 && c < job.Loading.cases.size() ? job.Loading.cases[c].name : "?";
}

void addLoadRow(SheetTable& table, int m, const std::string& name, bool uniform, double value, double distance,
                int direction)
{
    // Zero loads are left off the table, so a member whose loads are all zero gets no row.
    if (value == 0) return;
    // Uniform rows leave At empty; point rows convert the distance from mm to m, so 2500 mm prints
    // as 2.500.
    if (uniform)
        table.rows.push_back({whole(m), name, "uniform", sheetNumber(value, 3), "kN/m", "", directionName(direction)});
    else
        table.rows.push_back({whole(m), name, "point", sheetNumber(value, 3), "kN", sheetNumber(distance / 1000.0, 3),
                              directionName(direction)});
}

} // namespace

SheetTable caseLoadsTable(const FrameJob& job)
{
    // Columns marked false are text, left-aligned; the rest are numbers.
    SheetTable loads{"Loads (unfactored), by case",
                     "Vertical loads downwards positive, horizontal loads to the right positive; point loads at their "
                     "distance from the left (bottom) joint.",
                     {{"Member"}, {"Case", false}, {"Load", false}, {"Value"}, {"Unit", false}, {"At (m)"},
                      {"Direction", false}},
                     {}};
    // The loads of the member tables have no case of their own and are listed under the first
    // case's name, as the cases table's caption says.
    const std::string first = caseName(job, 1);
    for (int m = 1; m <= job.NM; ++m) {
        // A factor of 1.0 keeps the table loads unfactored; they come before the member's case
        // loads, so each member's rows stay together.
        forEachTableLoad(job, m, 1.0, [&](const MemberLoad& load) {
            addLoadRow(loads, m, first, load.uniform, load.value, load.distance, load.direction);
        });
        // CaseLoadsByMember gives the indices, into Loading.loads, of the case loads on member m.
        job.CaseLoadsByMember.forMember(m, [&](std::size_t i) {
            const CaseLoad& load = job.Loading.loads[i];
            addLoadRow(loads, m, caseName(job, load.loadCase), load.uniform, load.value, load.distance,
                       load.direction);
        });
    }
    return loads;
}

void addCasesAndCombinations(const FrameJob& job, SheetSection& input)
{
    SheetTable cases{"Load cases", "The loads of the member tables are the first case's.",
                     {{"Case", false}, {"Kind", false}, {"Patterned", false}},
                     {}};
    for (const LoadCase& c : job.Loading.cases)
        cases.rows.push_back({c.name, caseKindName(c.kind), c.patterned ? "yes" : ""});
    input.tables.push_back(std::move(cases));
    SheetTable combinations{"Combinations",
                            "Each case's loads times its factor; an arrangement of a patterned combination names the "
                            "spans it loads, and its unloaded spans carry the factors after the semicolon.",
                            {{"Combination", false}, {"Limit state", false}, {"Factors", false}},
                            {}};
    for (const LoadSet& set : job.loadSets())
        combinations.rows.push_back({set.name, limitStateName(set.limitState), loadSetFactors(set, job.Loading)});
    input.tables.push_back(std::move(combinations));
}

LoadSums factoredLoadSums(const FrameJob& job, std::size_t set)
{
    LoadSums sums;
    // An index past the last set gives zero sums.
    if (set >= job.loadSetCount()) return sums;
    const LoadSet& loads = job.loadSets()[set];
    for (int m = 1; m <= job.NM; ++m) {
        const auto add = [&](bool uniform, double value, int direction, int loadCase) {
            // The factor depends on the member as well as the case; an empty factor means this
            // case's loads on this member add nothing in this set.
            const auto factor = loads.factorOf(loadCase, m);
            if (!factor) return;
            // A uniform load becomes its total over the member length in m: 10 kN/m on a 6000 mm
            // member with factor 1.4 adds 84 kN.
            const double total = (uniform ? value * job.LENMM[m] / 1000.0 : value) * *factor;
            // Direction 2 adds to the rightward sum and 1 to the downward sum; any other direction
            // adds to neither.
            if (direction == 2) sums.right += total;
            if (direction == 1) sums.down += total;
        };
        // Table loads are counted as case 1, matching the name the loads table gives them.
        forEachTableLoad(job, m, 1.0, [&](const MemberLoad& l) { add(l.uniform, l.value, l.direction, 1); });
        job.CaseLoadsByMember.forMember(m, [&](std::size_t i) {
            const CaseLoad& l = job.Loading.loads[i];
            add(l.uniform, l.value, l.direction, l.loadCase);
        });
    }
    return sums;
}

SheetSection combinedResultsSection(const FrameJob& job)
{
    SheetSection s{"2  Analysis results (factored loads)", {}, {}, {}, {}, false};
    s.lines.push_back("The envelope is taken over the ultimate combinations; each extreme names its combination.");
    SheetTable moments{"Envelope of moments and shears",
                       "Largest and smallest values along each member; moments negative hogging; at: distance from "
                       "the left (bottom) joint.",
                       {{"Member"}, {"M max (kNm)"}, {"at (m)"}, {"of", false}, {"M min (kNm)"}, {"at (m)"},
                        {"of", false}, {"V max (kN)"}, {"of", false}, {"V min (kN)"}, {"of", false}},
                       {}};
    for (int m = 1; m <= job.NM; ++m) {
        const MemberEnvelope e = memberEnvelope(job, m);
        // Positions are stored in mm and shown in m, and each extreme's combination is named
        // beside it.
        moments.rows.push_back({whole(m), sheetNumber(e.maxMoment.value, 2), sheetNumber(e.maxMoment.at / 1000.0, 2),
                                job.loadSetName(e.maxMoment.set), sheetNumber(e.minMoment.value, 2),
                                sheetNumber(e.minMoment.at / 1000.0, 2), job.loadSetName(e.minMoment.set),
                                sheetNumber(e.maxShear.value, 2), job.loadSetName(e.maxShear.set),
                                sheetNumber(e.minShear.value, 2), job.loadSetName(e.minShear.set)});
    }
    s.tables.push_back(std::move(moments));

    SheetTable joints{"Largest joint displacements",
                      "From the serviceability combinations (every combination when the job has none); X to the "
                      "right and Y upwards positive; rotation clockwise positive.",
                      {{"Joint"}, {"dX (mm)"}, {"of", false}, {"dY (mm)"}, {"of", false}, {"Rotation (rad)"},
                       {"of", false}},
                      {}};
    for (int j = 1; j <= job.NJ; ++j) {
        const JointDeflection d = jointDeflection(job, j);
        // Displacements are shown to four places and rotations to six, each with the set that
        // gives it.
        joints.rows.push_back({whole(j), sheetNumber(d.dispX.value, 4), job.loadSetName(d.dispX.set),
                               sheetNumber(d.dispY.value, 4), job.loadSetName(d.dispY.set),
                               sheetNumber(d.rotation.value, 6), job.loadSetName(d.rotation.set)});
    }
    s.tables.push_back(std::move(joints));

    // Every combination's reactions, summed beside its own factored loads.
    SheetTable reactions{"Support reactions of every combination",
                         "H positive to the left, V positive upwards; M as the report gives it; each combination's "
                         "sum beside the sum of its factored loads.",
                         {{"Combination", false}, {"Joint", false}, {"H (kN)"}, {"V (kN)"}, {"M (kNm)"}},
                         {}};
    for (std::size_t i = 0; i < job.loadSetCount(); ++i) {
        const FrameResults& r = job.resultsOf(i);
        // The sums restart for each combination.
        double sumH = 0, sumV = 0;
        for (int j = 1; j <= job.NJ; ++j) {
            // Only joints with SC equal to 1 count as supports, here and in the envelope below.
            if (job.SC[j] != 1) continue;
            sumH += r.ReactionH[j];
            // The stored vertical reaction is negated so the table shows V positive upwards, and
            // the sum is built from the same negated values.
            sumV -= r.ReactionV[j];
            reactions.rows.push_back({job.loadSetName(i), whole(j), sheetNumber(r.ReactionH[j], 3),
                                      sheetNumber(-r.ReactionV[j], 3), sheetNumber(r.ReactionM[j], 3)});
        }
        // The Sum and Loads rows follow each other under one combination name with matching
        // conventions (H to the left against loads to the right, V upwards against loads
        // downwards), so in equilibrium 84 kN of factored vertical load gives a V sum of 84. M is
        // left blank on both rows.
        const LoadSums loads = factoredLoadSums(job, i);
        reactions.rows.push_back({job.loadSetName(i), "Sum", sheetNumber(sumH, 3), sheetNumber(sumV, 3), ""});
        reactions.rows.push_back(
            {job.loadSetName(i), "Loads", sheetNumber(loads.right, 3), sheetNumber(loads.down, 3), ""});
    }
    s.tables.push_back(std::move(reactions));

    SheetTable envelope{"Envelope of the support reactions", "H positive to the left, V positive upwards.",
                        {{"Joint"}, {"H max (kN)"}, {"of", false}, {"H min (kN)"}, {"of", false}, {"V max (kN)"},
                         {"of", false}, {"V min (kN)"}, {"of", false}},
                        {}};
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        // Negation swaps the extremes of V: stored values of -120 and -30 print as V max 120 and V
        // min 30.
        const SupportEnvelope e = supportEnvelope(job, j);
        // V upwards positive: the largest upward is the smallest stored value.
        envelope.rows.push_back({whole(j), sheetNumber(e.maxH.value, 3), job.loadSetName(e.maxH.set),
                                 sheetNumber(e.minH.value, 3), job.loadSetName(e.minH.set),
                                 sheetNumber(-e.minV.value, 3), job.loadSetName(e.minV.set),
                                 sheetNumber(-e.maxV.value, 3), job.loadSetName(e.maxV.set)});
    }
    s.tables.push_back(std::move(envelope));
    // Plots 3 and 4 are the moment and shear drawings, and figuresLast places them after the
    // tables.
    s.figures.push_back({3, "Envelope of bending moments (kNm) over the ultimate combinations"});
    s.figures.push_back({4, "Envelope of shear forces (kN) over the ultimate combinations"});
    s.figuresLast = true;
    return s;
}

SheetSection combinedDesignSection(const FrameJob& job, const ExactCheck* exact)
{
    SheetSection s{"3  Design", {}, {}, {}, {}, false};
    // The attention list is filled first; when it stays empty, the closing all-clear line is added
    // at the end.
    s.attention = needingAttention(job, exact);
    s.lines.push_back("Every member is designed for every ultimate combination; each value below is the largest "
                      "required, with the combination that governs it and its forces from that combination.");
    // The rounds line appears only after at least one round, with round or rounds by count.
    if (job.DesignRounds > 0)
        s.lines.push_back("The design took " + whole(job.DesignRounds) +
                          (job.DesignRounds == 1 ? " round" : " rounds") +
                          " of exact analysis and design; the forces are those of the sections shown.");
    // Indexed by member number; of and name map each governed value to its set's results and name.
    const auto governing = governingDesign(job);
    const auto of = [&](const Governed& g) -> const FrameResults& { return job.resultsOf(g.set); };
    const auto name = [&](const Governed& g) { return job.loadSetName(g.set); };
    // Concrete jobs get three tables: forces, bars, and the combinations that govern the bars;
    // every other design option gets one stress-ratio table.
    if (job.designOption() == DesignOption::Concrete) {
        SheetTable forces{"Design forces",
                          "Of the combination whose design of the member needs most steel; design moment and shear "
                          "signed as the report gives them, axial force negative in compression.",
                          {{"Member"}, {"Combination", false}, {"M design (kNm)"}, {"V design (kN)"}, {"N (kN)"}},
                          {}};
        SheetTable bars{"Bars and links", "Each the largest any ultimate combination needs.",
                        {{"Member"}, {"Top left", false}, {"Top right", false}, {"Bottom left", false},
                         {"Bottom right", false}, {"Span top", false}, {"Span bottom", false}, {"Links", false}},
                        {}};
        SheetTable governs{"Governing combinations of the bars and links", "",
                           {{"Member"}, {"Top left", false}, {"Top right", false}, {"Bottom left", false},
                            {"Bottom right", false}, {"Span top", false}, {"Span bottom", false}, {"Links", false}},
                           {}};
        for (int m = 1; m <= job.NM; ++m) {
            const MemberGoverning& g = governing[static_cast<std::size_t>(m)];
            const int j1 = job.LJ[m], j2 = job.RJ[m];
            // The forces row comes entirely from the design set, while each bar cell comes from
            // the set that governs that position, so one member's row can mix combinations.
            const FrameResults& design = of(g.design);
            forces.rows.push_back({whole(m), job.loadSetName(g.design.set), sheetNumber(design.DesignMoment[m], 2),
                                   sheetNumber(design.DesignShear[m], 2), sheetNumber(design.AxialForceKN[m], 2)});
            // The left cells are read at joint j1 and the right cells at j2.
            bars.rows.push_back({whole(m), of(g.topLeft).TopBarsText(m, j1), of(g.topRight).TopBarsText(m, j2),
                                 of(g.bottomLeft).BottomBarsText(m, j1), of(g.bottomRight).BottomBarsText(m, j2),
                                 of(g.spanTop).SpanTopBarsText[m], of(g.spanBottom).SpanBottomBarsText[m],
                                 of(g.links).LinksText[m]});
            governs.rows.push_back({whole(m), name(g.topLeft), name(g.topRight), name(g.bottomLeft),
                                    name(g.bottomRight), name(g.spanTop), name(g.spanBottom), name(g.links)});
        }
        s.tables.push_back(std::move(forces));
        s.tables.push_back(std::move(bars));
        s.tables.push_back(std::move(governs));
    } else {
        SheetTable steel{"Steel sections and their governing combinations",
                         "The largest stress ratio with the combination that gives it, and that combination's "
                         "design moment and axial force.",
                         {{"Member"}, {"Section", false}, {"Stress ratio"}, {"of", false}, {"M design (kNm)"},
                          {"N (kN)"}, {"Adequate", false}},
                         {}};
        for (int m = 1; m <= job.NM; ++m) {
            const MemberGoverning& g = governing[static_cast<std::size_t>(m)];
            const FrameResults& r = of(g.stressRatio);
            // A member fails when the design flags it inadequate or undersize, or when the
            // stress-ratio set reports a missing section.
            const bool fails = g.inadequate || g.undersize || !r.MissingSection[m].empty();
            // An empty section name prints as a dash; the moment and axial force come from the
            // stress-ratio set, not from the design set.
            steel.rows.push_back({whole(m), job.SectionName[m].empty() ? "-" : job.SectionName[m],
                                  sheetNumber(r.StressRatio[m], 3), name(g.stressRatio),
                                  sheetNumber(r.DesignMoment[m], 2), sheetNumber(r.AxialForceKN[m], 2),
                                  fails ? "NO" : "yes"});
        }
        s.tables.push_back(std::move(steel));
    }
    // Appended last, so it follows the rounds line when there is one.
    if (s.attention.empty()) s.lines.push_back("Every member is designed; none needs attention.");
    return s;
}

} // namespace kestro
