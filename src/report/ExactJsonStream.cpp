#include "report/ExactJsonStream.h"

#include "analysis/exact/ExactCheck.h"
#include "report/ExactCheckReport.h"
#include "report/JsonStreamWriter.h"

#include <cmath>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;

// The items below are those of exactJson; ResultsJsonStreamTest holds the two alike.
Json number(double v)
{
    if (!std::isfinite(v)) return nullptr;
    return v;
}

} // namespace

void writeExactJson(JsonStreamWriter& out, const ExactCheck& check)
{
    const ExactAnalysis& r = check.exact;
    if (!r.solved) {
        out.write("exact", exactJson(check));
        return;
    }
    out.openObject("exact");
    out.openArray("members");
    for (const ExactMember& e : r.members) {
        if (!e.analysed) continue;
        out.write(Json{{"M", e.m},
                       {"EndMomentKNm", {number(e.endMomentKNm[0]), number(e.endMomentKNm[1])}},
                       {"EndShear", {number(e.endShearKN[0]), number(e.endShearKN[1])}},
                       {"AxialForceKN", number(e.axialKN)}});
    }
    out.close();
    out.openArray("joints");
    for (const ExactJoint& j : r.joints)
        out.write(Json{{"J", j.j}, {"DispX", number(j.dispX)}, {"DispY", number(j.dispY)}, {"Rotation", number(j.rotation)}});
    out.close();
    out.openArray("supports");
    for (const ExactSupport& s : r.supports)
        out.write(Json{{"J", s.j},
                       {"ReactionH", number(s.reactionH)},
                       {"ReactionV", number(s.reactionV)},
                       {"ReactionM", number(s.reactionM)}});
    out.close();
    out.write("equilibrium", Json{{"sumH", number(r.sumH)}, {"sumV", number(r.sumV)}, {"residual", number(r.residual)}});
    out.write("largestDifference", Json{{"moment", number(check.of(ResultKind::Moment).percent)},
                                        {"shear", number(check.of(ResultKind::Shear).percent)},
                                        {"axial", number(check.of(ResultKind::Axial).percent)},
                                        {"reaction", number(check.of(ResultKind::Reaction).percent)}});
    out.close();
}

} // namespace kestro
