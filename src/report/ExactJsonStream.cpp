#include "report/ExactJsonStream.h"

#include "analysis/exact/ExactCheck.h"
#include "report/ExactCheckReport.h"
#include "report/JsonFields.h"
#include "model/JsonStreamWriter.h"

#include <cmath>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;

// The items below are those of exactJson, written without a tree.
Json number(double v)
{
    if (!std::isfinite(v)) return nullptr;
    return v;
}

void writeNumbers(JsonStreamWriter& out, const char* key, double first, double second)
{
    out.openArray(key);
    out.item(first);
    out.item(second);
    out.close();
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
        out.openObject();
        out.field("M", e.m);
        writeNumbers(out, "EndMomentKNm", e.endMomentKNm[0], e.endMomentKNm[1]);
        writeNumbers(out, "EndShear", e.endShearKN[0], e.endShearKN[1]);
        writeNumbers(out, "AxialForceKN", e.axialKN[0], e.axialKN[1]);
        out.close();
    }
    out.close();
    out.openArray("joints");
    for (const ExactJoint& j : r.joints) {
        out.openObject();
        out.field("J", j.j);
        out.field("DispX", j.dispX);
        out.field("DispY", j.dispY);
        out.field("Rotation", j.rotation);
        out.close();
    }
    out.close();
    out.openArray("supports");
    for (const ExactSupport& s : r.supports) {
        out.openObject();
        out.field("J", s.j);
        out.field("ReactionH", s.reactionH);
        out.field("ReactionV", s.reactionV);
        out.field("ReactionM", s.reactionM);
        out.close();
    }
    out.close();
    out.write("equilibrium", Json{{"sumH", number(r.sumH)}, {"sumV", number(r.sumV)}, {"residual", number(r.residual)}});
    out.write("largestDifference", Json{{"moment", number(check.of(ResultKind::Moment).percent)},
                                        {"shear", number(check.of(ResultKind::Shear).percent)},
                                        {"axial", number(check.of(ResultKind::Axial).percent)},
                                        {"reaction", number(check.of(ResultKind::Reaction).percent)}});
    out.close();
}

} // namespace kestro
