#include "report/ResultsJson.h"

#include "model/FrameJob.h"
#include "report/ExactCheckReport.h"
#include "report/ExactJsonStream.h"
#include "report/JsonStreamWriter.h"
#include "report/Utf8Text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;

/// A stored 32-bit float exactly; a value that is not a number is written as null.
Json number(float v)
{
    if (!std::isfinite(v)) return nullptr;
    return static_cast<double>(v);
}

Json jobObject(const FrameJob& job)
{
    return {{"code", job.JobCode}, {"name", job.Description}, {"NM", job.NM}, {"NJ", job.NJ},
            {"CONCD", job.CONCD}, {"LoadsBeyondScope", job.LoadsBeyondScope}};
}

Json memberObject(const FrameJob& job, int m)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    return {{"M", m},
            {"LJ", j1},
            {"RJ", j2},
            {"LENMM", number(job.LENMM[m])},
            {"AMSDEG", number(job.AMSDEG[m])},
            {"AREM", number(job.AREM[m])},
            {"KR", number(job.KR[m])},
            {"KS", number(job.KS[m])},
            {"EndMomentKNm", {number(job.EndMomentKNm(m, j1)), number(job.EndMomentKNm(m, j2))}},
            {"AxialForceKN", number(job.AxialForceKN[m])},
            {"AxialEnd", job.AxialEnd[m]},
            {"AxialSignNote", job.AxialSignNote[m]},
            {"EndShear", {number(job.EndShear(m, j1)), number(job.EndShear(m, j2))}},
            {"SpanMoment", number(job.SpanMoment[m])},
            {"SpanMomentPos", number(job.SpanMomentPos[m])},
            {"DesignMoment", number(job.DesignMoment[m])},
            {"DesignShear", number(job.DesignShear[m])},
            {"HCDA", number(job.HCDA[m])},
            {"BRDA", number(job.BRDA[m])},
            {"TFWDA", number(job.TFWDA[m])},
            {"TFDDA", number(job.TFDDA[m])},
            {"BFWDA", number(job.BFWDA[m])},
            {"BFDDA", number(job.BFDDA[m])},
            {"OPT", job.OPT[m]},
            {"ITE", job.ITE[m]},
            {"SectionName", job.SectionName[m]},
            {"Inadequate", job.Inadequate[m]},
            {"MissingSection", job.MissingSection[m]},
            {"Undersize", job.Undersize[m]},
            {"TopSteelArea", {number(job.TopSteelArea(m, j1)), number(job.TopSteelArea(m, j2))}},
            {"BottomSteelArea", {number(job.BottomSteelArea(m, j1)), number(job.BottomSteelArea(m, j2))}},
            {"SpanTopSteelArea", number(job.SpanTopSteelArea[m])},
            {"SpanBottomSteelArea", number(job.SpanBottomSteelArea[m])},
            {"TopBarsText", {job.TopBarsText(m, j1), job.TopBarsText(m, j2)}},
            {"BottomBarsText", {job.BottomBarsText(m, j1), job.BottomBarsText(m, j2)}},
            {"SpanTopBarsText", job.SpanTopBarsText[m]},
            {"SpanBottomBarsText", job.SpanBottomBarsText[m]},
            {"LinksText", job.LinksText[m]}};
}

Json jointObject(const FrameJob& job, int j)
{
    Json joint = {{"J", j},
                  {"X", number(job.X[j])},
                  {"Y", number(job.Y[j])},
                  {"SC", job.SC[j]},
                  {"TotalDispX", number(job.TotalDispX[j])},
                  {"TotalDispY", number(job.TotalDispY[j])},
                  {"TotalRotation", number(job.TotalRotation[j])}};
    if (job.SC[j] == 1) {
        joint["ReactionH"] = number(job.ReactionH[j]);
        joint["ReactionV"] = number(job.ReactionV[j]);
        joint["ReactionHWord"] = job.ReactionHWord[j];
        joint["ReactionVWord"] = job.ReactionVWord[j];
    }
    return joint;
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

void checkTexts(const FrameJob& job, const ExactCheck* exact)
{
    checkText(job.Description, nullptr, 0, "the job's name");
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        checkText(job.AxialSignNote[m], "member", m, "AxialSignNote");
        checkText(job.SectionName[m], "member", m, "SectionName");
        checkText(job.MissingSection[m], "member", m, "MissingSection");
        checkText(job.TopBarsText(m, j1), "member", m, "TopBarsText");
        checkText(job.TopBarsText(m, j2), "member", m, "TopBarsText");
        checkText(job.BottomBarsText(m, j1), "member", m, "BottomBarsText");
        checkText(job.BottomBarsText(m, j2), "member", m, "BottomBarsText");
        checkText(job.SpanTopBarsText[m], "member", m, "SpanTopBarsText");
        checkText(job.SpanBottomBarsText[m], "member", m, "SpanBottomBarsText");
        checkText(job.LinksText[m], "member", m, "LinksText");
    }
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        checkText(job.ReactionHWord[j], "joint", j, "ReactionHWord");
        checkText(job.ReactionVWord[j], "joint", j, "ReactionVWord");
    }
    if (exact && exact->ran && !exact->exact.solved) checkText(exact->exact.failure, nullptr, 0, "the exact check's failure");
}

} // namespace

Json resultsJson(const FrameJob& job, const ExactCheck* exact)
{
    Json doc;
    doc["job"] = jobObject(job);
    auto& members = doc["members"] = Json::array();
    for (int m = 1; m <= job.NM; ++m) members.push_back(memberObject(job, m));
    auto& joints = doc["joints"] = Json::array();
    for (int j = 1; j <= job.NJ; ++j) joints.push_back(jointObject(job, j));
    if (exact && exact->ran) doc["exact"] = exactJson(*exact);
    return doc;
}

void writeResultsJson(std::ostream& out, const FrameJob& job, const ExactCheck* exact)
{
    checkTexts(job, exact);
    try {
        JsonStreamWriter writer(out);
        writer.openObject();
        writer.write("job", jobObject(job));
        writer.openArray("members");
        for (int m = 1; m <= job.NM; ++m) writer.write(memberObject(job, m));
        writer.close();
        writer.openArray("joints");
        for (int j = 1; j <= job.NJ; ++j) writer.write(jointObject(job, j));
        writer.close();
        if (exact && exact->ran) writeExactJson(writer, *exact);
        writer.close();
        out.put('\n');
    } catch (const nlohmann::json::type_error& e) {
        // A text the check above does not know of.
        throw ResultsTextNotUtf8(std::string("the results cannot be written as JSON: ") + e.what());
    }
}

} // namespace kestro
