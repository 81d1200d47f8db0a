/*
 * Writes the results of a job with several load sets to a JSON stream, in this order: governed
 * members, largest joint displacements, critical load, loadCases, combinations and envelope.
 * writeCombinedResults is the only entry point. It fetches the governing design once and hands
 * each member to writeGoverningMember; the other helpers query the deflection and envelope
 * functions per member or joint. Each helper closes every object or array it opens, so the
 * writer's nesting stays balanced. Members and joints run from 1 to NM and NJ, and load sets from
 * 0.
 */
#include "report/CombinationsJson.h"

#include "analysis/Envelope.h"
#include "design/GoverningDesign.h"
#include "model/FrameJob.h"
#include "report/CriticalLoadReport.h"
#include "report/ResultsJsonParts.h"

namespace kestro {
namespace {

/// The member's design, each value from the set that governs it.
void writeGoverningMember(JsonStreamWriter& out, const FrameJob& job, const MemberGoverning& g, int m)
{
    // j1 and j2 are the member's end joints, so each end's steel values are looked up at its own
    // joint.
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    // Each Governed names the load set it came from, and of fetches that set's results, so values
    // of one member can come from different combinations.
    auto of = [&](const Governed& q) -> const FrameResults& { return job.resultsOf(q.set); };
    auto name = [&](const Governed& q) { return job.loadSetName(q.set); };
    const FrameResults& design = of(g.design);
    out.openObject();
    writeMemberPlace(out, job, m);
    // The forces the member is designed for, all of one set.
    out.field("AxialForceKN", design.AxialForceKN[m]);
    out.field("AxialSignNote", design.AxialSignNote[m]);
    out.field("DesignMoment", design.DesignMoment[m]);
    out.field("DesignShear", design.DesignShear[m]);
    writeMemberSection(out, job, m);
    // Inadequate and Undersize are the governing summary's flags, written as 0 or 1, while
    // MissingSection is the text of the set that governs the stress ratio.
    out.field("Inadequate", static_cast<int>(g.inadequate));
    out.field("MissingSection", of(g.stressRatio).MissingSection[m]);
    out.field("Undersize", static_cast<int>(g.undersize));
    // writePair writes one key with a left and a right value: the left from the topLeft set at j1,
    // the right from the topRight set at j2, which may be different combinations.
    writePair(out, "TopSteelArea", of(g.topLeft).TopSteelArea(m, j1), of(g.topRight).TopSteelArea(m, j2));
    writePair(out, "BottomSteelArea", of(g.bottomLeft).BottomSteelArea(m, j1),
              of(g.bottomRight).BottomSteelArea(m, j2));
    out.field("SpanTopSteelArea", of(g.spanTop).SpanTopSteelArea[m]);
    out.field("SpanBottomSteelArea", of(g.spanBottom).SpanBottomSteelArea[m]);
    writePair(out, "TopBarsText", of(g.topLeft).TopBarsText(m, j1), of(g.topRight).TopBarsText(m, j2));
    writePair(out, "BottomBarsText", of(g.bottomLeft).BottomBarsText(m, j1), of(g.bottomRight).BottomBarsText(m, j2));
    out.field("SpanTopBarsText", of(g.spanTop).SpanTopBarsText[m]);
    out.field("SpanBottomBarsText", of(g.spanBottom).SpanBottomBarsText[m]);
    out.field("LinksText", of(g.links).LinksText[m]);
    out.field("StressRatio", of(g.stressRatio).StressRatio[m]);
    // GoverningCombination repeats the keys above with set names in place of values, so each value
    // can be traced to its combination.
    out.openObject("GoverningCombination");
    out.field("Design", name(g.design));
    writePair(out, "TopSteelArea", name(g.topLeft), name(g.topRight));
    writePair(out, "BottomSteelArea", name(g.bottomLeft), name(g.bottomRight));
    out.field("SpanTopSteelArea", name(g.spanTop));
    out.field("SpanBottomSteelArea", name(g.spanBottom));
    out.field("LinksText", name(g.links));
    out.field("StressRatio", name(g.stressRatio));
    // The first close ends GoverningCombination, the second the member's object.
    out.close();
    out.close();
}

/// key + unit: the value; key + "Combination": its set's name.
void writeLargest(JsonStreamWriter& out, const FrameJob& job, const std::string& key, const char* unit,
                  const Extreme& e)
{
    // With an empty unit the key stands as it is, giving for example TotalDispX and
    // TotalDispXCombination.
    out.field(key + unit, e.value);
    out.field(key + "Combination", job.loadSetName(e.set));
}

void writeDeflectionJoint(JsonStreamWriter& out, const FrameJob& job, int j)
{
    // Each displacement extreme carries the set it came from; the joint's coordinates and SC are
    // echoed so the entry stands alone.
    const JointDeflection d = jointDeflection(job, j);
    out.openObject();
    out.field("J", j);
    out.field("X", job.X[j]);
    out.field("Y", job.Y[j]);
    out.field("SC", job.SC[j]);
    writeLargest(out, job, "TotalDispX", "", d.dispX);
    writeLargest(out, job, "TotalDispY", "", d.dispY);
    writeLargest(out, job, "TotalRotation", "", d.rotation);
    out.close();
}

void writeLoadCases(JsonStreamWriter& out, const FrameJob& job)
{
    out.openArray("loadCases");
    for (const LoadCase& c : job.Loading.cases) {
        out.openObject();
        out.field("name", c.name);
        out.field("kind", caseKindName(c.kind));
        out.field("patterned", c.patterned);
        out.close();
    }
    out.close();
}

void writeFactors(JsonStreamWriter& out, const FrameJob& job, const char* key, const LoadSet& set, bool unloaded)
{
    out.openObject(key);
    // Both bounds are checked, so only cases known to both the set and the job are written; a case
    // without a loaded factor is left out, its unloaded factor too.
    for (std::size_t c = 0; c < set.loaded.size() && c < job.Loading.cases.size(); ++c)
        if (set.loaded[c]) out.field(job.Loading.cases[c].name, unloaded ? set.unloaded[c] : *set.loaded[c]);
    out.close();
}

void writeCombination(JsonStreamWriter& out, const FrameJob& job, std::size_t i)
{
    const LoadSet& set = job.loadSets()[i];
    // Results are looked up by the same index as the set.
    const FrameResults& r = job.resultsOf(i);
    out.openObject();
    out.field("name", set.name);
    out.field("limitState", limitStateName(set.limitState));
    writeFactors(out, job, "factors", set, false);
    bool arranged = false;
    // A set counts as arranged when any span entry is non-zero; only then are unloadedFactors and
    // unloadedMembers written.
    for (const char span : set.unloadedSpan) arranged = arranged || span != 0;
    if (arranged) {
        writeFactors(out, job, "unloadedFactors", set, true);
        out.openArray("unloadedMembers");
        // Starts at 1 because members are numbered from 1, so entry 0 is never written.
        for (std::size_t m = 1; m < set.unloadedSpan.size(); ++m)
            if (set.unloadedSpan[m] != 0) out.item(static_cast<int>(m));
        out.close();
    }
    out.openArray("members");
    // These members and joints come from this combination's own results, not from the governing
    // design.
    for (int m = 1; m <= job.NM; ++m) writeMember(out, job, r, m);
    out.close();
    out.openArray("joints");
    for (int j = 1; j <= job.NJ; ++j) writeJoint(out, job, r, j);
    out.close();
    writeCriticalLoadJson(out, job, r);
    out.close();
}

void writeEnvelope(JsonStreamWriter& out, const FrameJob& job)
{
    out.openObject("envelope");
    out.openArray("members");
    for (int m = 1; m <= job.NM; ++m) {
        const MemberEnvelope e = memberEnvelope(job, m);
        out.openObject();
        out.field("M", m);
        const std::pair<const char*, const Extreme*> moments[] = {{"MaxMoment", &e.maxMoment},
                                                                  {"MinMoment", &e.minMoment}};
        // Each extreme gives its value, its position along the member in mm and the name of the
        // set that gives it.
        for (const auto& [key, x] : moments) {
            out.field(std::string(key) + "KNm", x->value);
            out.field(std::string(key) + "At_mm", x->at);
            out.field(std::string(key) + "Combination", job.loadSetName(x->set));
        }
        const std::pair<const char*, const Extreme*> shears[] = {{"MaxShear", &e.maxShear}, {"MinShear", &e.minShear}};
        for (const auto& [key, x] : shears) {
            out.field(std::string(key) + "KN", x->value);
            out.field(std::string(key) + "At_mm", x->at);
            out.field(std::string(key) + "Combination", job.loadSetName(x->set));
        }
        // Tension positive, whatever each set's sign note says.
        writeLargest(out, job, "MaxAxial", "KN", e.maxAxial);
        writeLargest(out, job, "MinAxial", "KN", e.minAxial);
        out.close();
    }
    out.close();
    out.openArray("supports");
    for (int j = 1; j <= job.NJ; ++j) {
        // Only joints with SC equal to 1 get a support envelope.
        if (job.SC[j] != 1) continue;
        const SupportEnvelope e = supportEnvelope(job, j);
        out.openObject();
        out.field("J", j);
        writeLargest(out, job, "MaxReactionH", "", e.maxH);
        writeLargest(out, job, "MinReactionH", "", e.minH);
        writeLargest(out, job, "MaxReactionV", "", e.maxV);
        writeLargest(out, job, "MinReactionV", "", e.minV);
        writeLargest(out, job, "MaxReactionM", "", e.maxM);
        writeLargest(out, job, "MinReactionM", "", e.minM);
        out.close();
    }
    out.close();
    out.close();
}

} // namespace

void writeCombinedResults(JsonStreamWriter& out, const FrameJob& job)
{
    // Indexed by member number, so entry m belongs to member m.
    const std::vector<MemberGoverning> governing = governingDesign(job);
    out.openArray("members");
    for (int m = 1; m <= job.NM; ++m) writeGoverningMember(out, job, governing[static_cast<std::size_t>(m)], m);
    out.close();
    out.openArray("joints");
    for (int j = 1; j <= job.NJ; ++j) writeDeflectionJoint(out, job, j);
    out.close();
    // The smallest critical load factor of the combinations, and its buckled shape.
    if (const auto governing = governingCriticalLoad(job))
        writeCriticalLoadJson(out, job, job.resultsOf(*governing), job.loadSetName(*governing));
    else
        writeCriticalLoadJson(out, job, job.resultsOf(0));
    writeLoadCases(out, job);
    out.openArray("combinations");
    // Sets run from 0 to loadSetCount minus one, unlike members and joints.
    for (std::size_t i = 0; i < job.loadSetCount(); ++i) writeCombination(out, job, i);
    out.close();
    writeEnvelope(out, job);
}

} // namespace kestro
