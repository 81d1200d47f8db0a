#include "core/ResultsJson.h"

#include "core/FrameJob.h"

namespace kestro {
namespace {

/// A stored 32-bit float exactly; a value that is not a number is written as null.
nlohmann::ordered_json number(float v)
{
    if (!std::isfinite(v)) return nullptr;
    return static_cast<double>(v);
}

} // namespace

nlohmann::ordered_json resultsJson(const FrameJob& job)
{
    nlohmann::ordered_json doc;
    doc["job"] = {{"code", job.JobCode}, {"name", job.Description}, {"NM", job.NM}, {"NJ", job.NJ},
                  {"CONCD", job.CONCD}};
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
                           {"AxialSignNote", job.AxialSignNote[m]}});
    }
    auto& joints = doc["joints"] = nlohmann::ordered_json::array();
    for (int j = 1; j <= job.NJ; ++j)
        joints.push_back({{"J", j},
                          {"X", number(job.X[j])},
                          {"Y", number(job.Y[j])},
                          {"SC", job.SC[j]},
                          {"TotalDispX", number(job.TotalDispX[j])},
                          {"TotalDispY", number(job.TotalDispY[j])},
                          {"TotalRotation", number(job.TotalRotation[j])}});
    return doc;
}

} // namespace kestro
