#include "report/ResultsJson.h"

#include "model/FrameJob.h"
#include "report/ExactCheckReport.h"

namespace kestro {
namespace {

/// A stored 32-bit float exactly; a value that is not a number is written as null.
nlohmann::ordered_json number(float v)
{
    if (!std::isfinite(v)) return nullptr;
    return static_cast<double>(v);
}

} // namespace

nlohmann::ordered_json resultsJson(const FrameJob& job, const ExactCheck* exact)
{
    nlohmann::ordered_json doc;
    doc["job"] = {{"code", job.JobCode}, {"name", job.Description}, {"NM", job.NM}, {"NJ", job.NJ},
                  {"CONCD", job.CONCD}, {"LoadsBeyondScope", job.LoadsBeyondScope}};
    auto& members = doc["members"] = nlohmann::ordered_json::array();
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        members.push_back({{"M", m},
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
                           {"LinksText", job.LinksText[m]}});
    }
    auto& joints = doc["joints"] = nlohmann::ordered_json::array();
    for (int j = 1; j <= job.NJ; ++j) {
        nlohmann::ordered_json joint = {{"J", j},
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
        joints.push_back(std::move(joint));
    }
    if (exact && exact->ran) doc["exact"] = exactJson(*exact);
    return doc;
}

} // namespace kestro
