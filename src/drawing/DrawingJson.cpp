#include "drawing/DrawingJson.h"

#include "model/JsonStreamWriter.h"

namespace kestro {
namespace {

template <class T>
void fieldOrNull(JsonStreamWriter& out, std::string_view key, const std::optional<T>& v)
{
    if (v) out.field(key, *v);
    else out.write(key, nullptr);
}

} // namespace

// Keys in the order of a sorted tree, as the document had them when it was
// one: a large drawing is written line by line instead of held whole.
void writeDrawingJson(std::ostream& stream, const DrawingSurface& surface, const DrawingSummary& summary)
{
    JsonStreamWriter out(stream);
    out.openObject();
    out.openArray("annotations");
    for (const auto& a : surface.annotations()) {
        out.openObject();
        if (a.joint > 0) out.field("joint", a.joint);
        out.field("kind", a.kind);
        // A load's arrowheads, a support's symbol: [x1, y1, x2, y2] in twips.
        if (!a.marks.empty()) {
            out.openArray("marks");
            for (const auto& m : a.marks) {
                out.openArray();
                for (const double v : {m.x1, m.y1, m.x2, m.y2}) out.item(v);
                out.close();
            }
            out.close();
        }
        if (a.member > 0) out.field("member", a.member);
        out.field("text", a.text);
        out.field("x", a.x);
        out.field("y", a.y);
        out.close();
    }
    out.close();
    fieldOrNull(out, "first", summary.first);
    out.openObject("labels");
    for (const auto& [name, label] : surface.labels()) {
        out.openObject(name);
        fieldOrNull(out, "left", label.left);
        fieldOrNull(out, "text", label.text);
        fieldOrNull(out, "top", label.top);
        out.close();
    }
    out.close();
    fieldOrNull(out, "last", summary.last);
    out.openArray("lines");
    for (const auto& l : surface.lines()) {
        out.openObject();
        out.openArray("color");
        out.item(l.color.r);
        out.item(l.color.g);
        out.item(l.color.b);
        out.close();
        out.field("x1", l.x1);
        out.field("x2", l.x2);
        out.field("y1", l.y1);
        out.field("y2", l.y2);
        out.close();
    }
    out.close();
    out.write("messages", nlohmann::ordered_json(summary.messages));
    out.write("plot", nlohmann::ordered_json(summary.plot));
    out.field("scale", summary.scale);
    out.close();
    stream.put('\n');
}

} // namespace kestro
