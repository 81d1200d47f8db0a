#include "report/ExactJsonStream.h"

#include "analysis/exact/ExactCheck.h"
#include "report/ExactCheckReport.h"
#include "report/JsonFields.h"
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
        out.write(JsonFields(4)
                      .add("M", e.m)
                      .add("EndMomentKNm", jsonPair(number(e.endMomentKNm[0]), number(e.endMomentKNm[1])))
                      .add("EndShear", jsonPair(number(e.endShearKN[0]), number(e.endShearKN[1])))
                      .add("AxialForceKN", number(e.axialKN))
                      .done());
    }
    out.close();
    out.openArray("joints");
    for (const ExactJoint& j : r.joints)
        out.write(JsonFields(4)
                      .add("J", j.j)
                      .add("DispX", number(j.dispX))
                      .add("DispY", number(j.dispY))
                      .add("Rotation", number(j.rotation))
                      .done());
    out.close();
    out.openArray("supports");
    for (const ExactSupport& s : r.supports)
        out.write(JsonFields(4)
                      .add("J", s.j)
                      .add("ReactionH", number(s.reactionH))
                      .add("ReactionV", number(s.reactionV))
                      .add("ReactionM", number(s.reactionM))
                      .done());
    out.close();
    out.write("equilibrium", Json{{"sumH", number(r.sumH)}, {"sumV", number(r.sumV)}, {"residual", number(r.residual)}});
    out.write("largestDifference", Json{{"moment", number(check.of(ResultKind::Moment).percent)},
                                        {"shear", number(check.of(ResultKind::Shear).percent)},
                                        {"axial", number(check.of(ResultKind::Axial).percent)},
                                        {"reaction", number(check.of(ResultKind::Reaction).percent)}});
    out.close();
}

} // namespace kestro
