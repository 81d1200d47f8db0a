#include "report/ResultsJson.h"

#include "model/FrameJob.h"
#include "report/ExactCheckReport.h"
#include "report/ExactJsonStream.h"
#include "report/JsonFields.h"
#include "report/ResultsJsonParts.h"
#include "report/CombinationsJson.h"
#include "report/CriticalLoadReport.h"
#include "model/JsonStreamWriter.h"
#include "report/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;

Json jobObject(const FrameJob& job, std::optional<std::size_t> loadSet)
{
    JsonFields fields(11);
    fields.add("code", job.JobCode)
        .add("name", job.Description)
        .add("analysis", job.Analysis == AnalysisKind::Exact         ? "exact"
                         : job.Analysis == AnalysisKind::SecondOrder ? "second-order"
                                                                     : "method")
        .add("NM", job.NM)
        .add("NJ", job.NJ)
        .add("CONCD", job.CONCD)
        .add("LoadsBeyondScope", job.LoadsBeyondScope);
    // An exact run solves and designs again until the sections stay.
    if (job.DesignRounds > 0) {
        fields.add("rounds", job.DesignRounds).add("settled", job.DesignSettled);
        if (!job.DesignSettled) fields.add("stillChanging", stillChangingMembers(job));
    }
    if (job.severalLoadSets()) fields.add("combination", loadSet ? job.loadSetName(*loadSet) : "envelope");
    return fields.done();
}

// Members and joints are written field by field, without a tree: most of the
// time of a large document went to building and freeing the trees.

} // namespace

void writeMemberPlace(JsonStreamWriter& out, const FrameJob& job, int m)
{
    out.field("M", m);
    out.field("LJ", job.LJ[m]);
    out.field("RJ", job.RJ[m]);
    out.field("LENMM", job.LENMM[m]);
    out.field("AMSDEG", job.AMSDEG[m]);
    out.field("AREM", job.AREM[m]);
    out.field("KR", job.KR[m]);
    out.field("KS", job.KS[m]);
}

void writeMemberSection(JsonStreamWriter& out, const FrameJob& job, int m)
{
    out.field("HCDA", job.HCDA[m]);
    out.field("BRDA", job.BRDA[m]);
    out.field("TFWDA", job.TFWDA[m]);
    out.field("TFDDA", job.TFDDA[m]);
    out.field("BFWDA", job.BFWDA[m]);
    out.field("BFDDA", job.BFDDA[m]);
    out.field("OPT", job.OPT[m]);
    out.field("ITE", job.ITE[m]);
    out.field("SectionName", job.SectionName[m]);
}

void writeMember(JsonStreamWriter& out, const FrameJob& job, const FrameResults& r, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    out.openObject();
    writeMemberPlace(out, job, m);
    writePair(out, "EndMomentKNm", r.EndMomentKNm(m, j1), r.EndMomentKNm(m, j2));
    out.field("AxialForceKN", r.AxialForceKN[m]);
    out.field("AxialEnd", r.AxialEnd[m]);
    out.field("AxialSignNote", r.AxialSignNote[m]);
    writePair(out, "EndShear", r.EndShear(m, j1), r.EndShear(m, j2));
    out.field("SpanMoment", r.SpanMoment[m]);
    out.field("SpanMomentPos", r.SpanMomentPos[m]);
    out.field("DesignMoment", r.DesignMoment[m]);
    out.field("DesignShear", r.DesignShear[m]);
    writeMemberSection(out, job, m);
    out.field("Inadequate", r.Inadequate[m]);
    out.field("MissingSection", r.MissingSection[m]);
    out.field("Undersize", r.Undersize[m]);
    writePair(out, "TopSteelArea", r.TopSteelArea(m, j1), r.TopSteelArea(m, j2));
    writePair(out, "BottomSteelArea", r.BottomSteelArea(m, j1), r.BottomSteelArea(m, j2));
    out.field("SpanTopSteelArea", r.SpanTopSteelArea[m]);
    out.field("SpanBottomSteelArea", r.SpanBottomSteelArea[m]);
    writePair(out, "TopBarsText", r.TopBarsText(m, j1), r.TopBarsText(m, j2));
    writePair(out, "BottomBarsText", r.BottomBarsText(m, j1), r.BottomBarsText(m, j2));
    out.field("SpanTopBarsText", r.SpanTopBarsText[m]);
    out.field("SpanBottomBarsText", r.SpanBottomBarsText[m]);
    out.field("LinksText", r.LinksText[m]);
    out.close();
}

void writeJoint(JsonStreamWriter& out, const FrameJob& job, const FrameResults& r, int j)
{
    out.openObject();
    out.field("J", j);
    out.field("X", job.X[j]);
    out.field("Y", job.Y[j]);
    out.field("SC", job.SC[j]);
    out.field("TotalDispX", r.TotalDispX[j]);
    out.field("TotalDispY", r.TotalDispY[j]);
    out.field("TotalRotation", r.TotalRotation[j]);
    if (job.SC[j] == 1) {
        out.field("ReactionH", r.ReactionH[j]);
        out.field("ReactionV", r.ReactionV[j]);
        out.field("ReactionM", r.ReactionM[j]);
        out.field("ReactionHWord", r.ReactionHWord[j]);
        out.field("ReactionVWord", r.ReactionVWord[j]);
    }
    out.close();
}

namespace {

/// Refuses a text of the document that is not UTF-8, naming its place
/// ("member 12's SectionName"), before nlohmann's dump refuses it halfway through the output.
void checkText(const std::string& text, const char* owner, int number, const char* field)
{
    const std::size_t at = firstNonUtf8Byte(text);
    if (at == std::string::npos) return;
    std::string place = field;
    if (owner) place = std::string(owner) + " " + std::to_string(number) + "'s " + field;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(text[at]));
    throw ResultsTextNotUtf8("the results cannot be written as JSON: " + place + " is not UTF-8 text (byte " + byte +
                             " at " + std::to_string(at) + ")");
}

void checkExactTexts(const ExactCheck& exact)
{
    if (exact.ran && !exact.exact.solved) checkText(exact.exact.failure, nullptr, 0, "the exact check's failure");
}

void checkResultTexts(const FrameJob& job, const FrameResults& r)
{
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        checkText(r.AxialSignNote[m], "member", m, "AxialSignNote");
        checkText(r.MissingSection[m], "member", m, "MissingSection");
        checkText(r.TopBarsText(m, j1), "member", m, "TopBarsText");
        checkText(r.TopBarsText(m, j2), "member", m, "TopBarsText");
        checkText(r.BottomBarsText(m, j1), "member", m, "BottomBarsText");
        checkText(r.BottomBarsText(m, j2), "member", m, "BottomBarsText");
        checkText(r.SpanTopBarsText[m], "member", m, "SpanTopBarsText");
        checkText(r.SpanBottomBarsText[m], "member", m, "SpanBottomBarsText");
        checkText(r.LinksText[m], "member", m, "LinksText");
    }
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        checkText(r.ReactionHWord[j], "joint", j, "ReactionHWord");
        checkText(r.ReactionVWord[j], "joint", j, "ReactionVWord");
    }
}

void checkTexts(const FrameJob& job, const ExactCheck* exact)
{
    checkText(job.Description, nullptr, 0, "the job's name");
    for (int m = 1; m <= job.NM; ++m) checkText(job.SectionName[m], "member", m, "SectionName");
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    for (std::size_t i = 0; i < sets; ++i) checkResultTexts(job, job.resultsOf(i));
    for (const LoadCase& c : job.Loading.cases) checkText(c.name, nullptr, 0, "a load case's name");
    for (const LoadSet& set : job.loadSets()) checkText(set.name, nullptr, 0, "a combination's name");
    if (exact) checkExactTexts(*exact);
}

} // namespace

namespace {

void writeDocument(std::ostream& out, const FrameJob& job, const std::function<const ExactCheck*()>& exactWhenDue,
                   std::optional<std::size_t> loadSet)
{
    if (loadSet && *loadSet >= job.loadSetCount()) loadSet.reset();
    try {
        JsonStreamWriter writer(out);
        writer.openObject();
        writer.write("job", jobObject(job, loadSet));
        if (job.severalLoadSets() && !loadSet) {
            writeCombinedResults(writer, job);
        } else {
            const FrameResults& r = loadSet ? job.resultsOf(*loadSet) : job.results();
            writer.openArray("members");
            for (int m = 1; m <= job.NM; ++m) writeMember(writer, job, r, m);
            writer.close();
            writer.openArray("joints");
            for (int j = 1; j <= job.NJ; ++j) writeJoint(writer, job, r, j);
            writer.close();
            writeCriticalLoadJson(writer, job, r);
        }
        const ExactCheck* exact = exactWhenDue();
        if (exact && exact->ran) {
            checkExactTexts(*exact);
            writeExactJson(writer, *exact);
        }
        writer.close();
        out.put('\n');
    } catch (const nlohmann::json::type_error& e) {
        // A text the check above does not know of.
        throw ResultsTextNotUtf8(std::string("the results cannot be written as JSON: ") + e.what());
    }
}

} // namespace

void writeResultsJson(std::ostream& out, const FrameJob& job, const std::function<const ExactCheck*()>& exactWhenDue,
                      std::optional<std::size_t> loadSet)
{
    checkTexts(job, nullptr);
    writeDocument(out, job, exactWhenDue, loadSet);
}

void writeResultsJson(std::ostream& out, const FrameJob& job, const ExactCheck* exact, std::optional<std::size_t> loadSet)
{
    // Every text before the first byte, the exact check's too.
    checkTexts(job, exact);
    writeDocument(out, job, [exact] { return exact; }, loadSet);
}

} // namespace kestro
