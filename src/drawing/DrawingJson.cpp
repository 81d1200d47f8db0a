#include "drawing/DrawingJson.h"

namespace kestro {
namespace {

nlohmann::json orNull(const std::optional<double>& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); }

} // namespace

nlohmann::json drawingJson(const DrawingSurface& surface, const DrawingSummary& summary)
{
    nlohmann::json out;
    out["plot"] = summary.plot;
    out["first"] = summary.first ? nlohmann::json(*summary.first) : nlohmann::json(nullptr);
    out["last"] = summary.last ? nlohmann::json(*summary.last) : nlohmann::json(nullptr);
    out["scale"] = summary.scale;
    auto& lines = out["lines"] = nlohmann::json::array();
    for (const auto& l : surface.lines())
        lines.push_back({{"x1", l.x1},
                         {"y1", l.y1},
                         {"x2", l.x2},
                         {"y2", l.y2},
                         {"color", {l.color.r, l.color.g, l.color.b}}});
    auto& labels = out["labels"] = nlohmann::json::object();
    for (const auto& [name, label] : surface.labels())
        labels[name] = {{"left", orNull(label.left)},
                        {"top", orNull(label.top)},
                        {"text", label.text ? nlohmann::json(*label.text) : nlohmann::json(nullptr)}};
    out["messages"] = summary.messages;
    auto& annotations = out["annotations"] = nlohmann::json::array();
    for (const auto& a : surface.annotations()) {
        nlohmann::json item = {{"kind", a.kind}, {"text", a.text}, {"x", a.x}, {"y", a.y}};
        if (a.member > 0) item["member"] = a.member;
        if (a.joint > 0) item["joint"] = a.joint;
        // A load's arrowheads, a support's symbol: [x1, y1, x2, y2] in twips.
        if (!a.marks.empty()) {
            auto& marks = item["marks"] = nlohmann::json::array();
            for (const auto& m : a.marks) marks.push_back({m.x1, m.y1, m.x2, m.y2});
        }
        annotations.push_back(std::move(item));
    }
    return out;
}

} // namespace kestro
