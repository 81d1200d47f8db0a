#include "report/ResultsJson.h"

#include "model/FrameJob.h"
#include "report/ExactCheckReport.h"
#include "report/ExactJsonStream.h"
#include "report/JsonFields.h"
#include "model/JsonStreamWriter.h"
#include "report/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;

Json jobObject(const FrameJob& job)
{
    JsonFields fields(9);
    fields.add("code", job.JobCode)
        .add("name", job.Description)
        .add("NM", job.NM)
        .add("NJ", job.NJ)
        .add("CONCD", job.CONCD)
        .add("LoadsBeyondScope", job.LoadsBeyondScope);
    // An exact run solves and designs again until the sections stay.
    if (job.DesignRounds > 0) {
        fields.add("rounds", job.DesignRounds).add("settled", job.DesignSettled);
        if (!job.DesignSettled) fields.add("stillChanging", stillChangingMembers(job));
    }
    return fields.done();
}

// Members and joints are written field by field, without a tree: most of the
// time of a large document went to building and freeing the trees.

template <class T>
void writePair(JsonStreamWriter& out, const char* key, const T& first, const T& second)
{
    out.openArray(key);
    out.item(first);
    out.item(second);
    out.close();
}

void writeMember(JsonStreamWriter& out, const FrameJob& job, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    out.openObject();
    out.field("M", m);
    out.field("LJ", j1);
    out.field("RJ", j2);
    out.field("LENMM", job.LENMM[m]);
    out.field("AMSDEG", job.AMSDEG[m]);
    out.field("AREM", job.AREM[m]);
    out.field("KR", job.KR[m]);
    out.field("KS", job.KS[m]);
    writePair(out, "EndMomentKNm", job.results().EndMomentKNm(m, j1), job.results().EndMomentKNm(m, j2));
    out.field("AxialForceKN", job.results().AxialForceKN[m]);
    out.field("AxialEnd", job.results().AxialEnd[m]);
    out.field("AxialSignNote", job.results().AxialSignNote[m]);
    writePair(out, "EndShear", job.results().EndShear(m, j1), job.results().EndShear(m, j2));
    out.field("SpanMoment", job.results().SpanMoment[m]);
    out.field("SpanMomentPos", job.results().SpanMomentPos[m]);
    out.field("DesignMoment", job.results().DesignMoment[m]);
    out.field("DesignShear", job.results().DesignShear[m]);
    out.field("HCDA", job.HCDA[m]);
    out.field("BRDA", job.BRDA[m]);
    out.field("TFWDA", job.TFWDA[m]);
    out.field("TFDDA", job.TFDDA[m]);
    out.field("BFWDA", job.BFWDA[m]);
    out.field("BFDDA", job.BFDDA[m]);
    out.field("OPT", job.OPT[m]);
    out.field("ITE", job.ITE[m]);
    out.field("SectionName", job.SectionName[m]);
    out.field("Inadequate", job.results().Inadequate[m]);
    out.field("MissingSection", job.results().MissingSection[m]);
    out.field("Undersize", job.results().Undersize[m]);
    writePair(out, "TopSteelArea", job.results().TopSteelArea(m, j1), job.results().TopSteelArea(m, j2));
    writePair(out, "BottomSteelArea", job.results().BottomSteelArea(m, j1), job.results().BottomSteelArea(m, j2));
    out.field("SpanTopSteelArea", job.results().SpanTopSteelArea[m]);
    out.field("SpanBottomSteelArea", job.results().SpanBottomSteelArea[m]);
    writePair(out, "TopBarsText", job.results().TopBarsText(m, j1), job.results().TopBarsText(m, j2));
    writePair(out, "BottomBarsText", job.results().BottomBarsText(m, j1), job.results().BottomBarsText(m, j2));
    out.field("SpanTopBarsText", job.results().SpanTopBarsText[m]);
    out.field("SpanBottomBarsText", job.results().SpanBottomBarsText[m]);
    out.field("LinksText", job.results().LinksText[m]);
    out.close();
}

void writeJoint(JsonStreamWriter& out, const FrameJob& job, int j)
{
    out.openObject();
    out.field("J", j);
    out.field("X", job.X[j]);
    out.field("Y", job.Y[j]);
    out.field("SC", job.SC[j]);
    out.field("TotalDispX", job.results().TotalDispX[j]);
    out.field("TotalDispY", job.results().TotalDispY[j]);
    out.field("TotalRotation", job.results().TotalRotation[j]);
    if (job.SC[j] == 1) {
        out.field("ReactionH", job.results().ReactionH[j]);
        out.field("ReactionV", job.results().ReactionV[j]);
        out.field("ReactionM", job.results().ReactionM[j]);
        out.field("ReactionHWord", job.results().ReactionHWord[j]);
        out.field("ReactionVWord", job.results().ReactionVWord[j]);
    }
    out.close();
}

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

void checkTexts(const FrameJob& job, const ExactCheck* exact)
{
    checkText(job.Description, nullptr, 0, "the job's name");
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        checkText(job.results().AxialSignNote[m], "member", m, "AxialSignNote");
        checkText(job.SectionName[m], "member", m, "SectionName");
        checkText(job.results().MissingSection[m], "member", m, "MissingSection");
        checkText(job.results().TopBarsText(m, j1), "member", m, "TopBarsText");
        checkText(job.results().TopBarsText(m, j2), "member", m, "TopBarsText");
        checkText(job.results().BottomBarsText(m, j1), "member", m, "BottomBarsText");
        checkText(job.results().BottomBarsText(m, j2), "member", m, "BottomBarsText");
        checkText(job.results().SpanTopBarsText[m], "member", m, "SpanTopBarsText");
        checkText(job.results().SpanBottomBarsText[m], "member", m, "SpanBottomBarsText");
        checkText(job.results().LinksText[m], "member", m, "LinksText");
    }
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        checkText(job.results().ReactionHWord[j], "joint", j, "ReactionHWord");
        checkText(job.results().ReactionVWord[j], "joint", j, "ReactionVWord");
    }
    if (exact) checkExactTexts(*exact);
}

} // namespace

namespace {

void writeDocument(std::ostream& out, const FrameJob& job, const std::function<const ExactCheck*()>& exactWhenDue)
{
    try {
        JsonStreamWriter writer(out);
        writer.openObject();
        writer.write("job", jobObject(job));
        writer.openArray("members");
        for (int m = 1; m <= job.NM; ++m) writeMember(writer, job, m);
        writer.close();
        writer.openArray("joints");
        for (int j = 1; j <= job.NJ; ++j) writeJoint(writer, job, j);
        writer.close();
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

void writeResultsJson(std::ostream& out, const FrameJob& job, const std::function<const ExactCheck*()>& exactWhenDue)
{
    checkTexts(job, nullptr);
    writeDocument(out, job, exactWhenDue);
}

void writeResultsJson(std::ostream& out, const FrameJob& job, const ExactCheck* exact)
{
    // Every text before the first byte, the exact check's too.
    checkTexts(job, exact);
    writeDocument(out, job, [exact] { return exact; });
}

} // namespace kestro
