#include "drawing/LabelLayout.h"

namespace kestro {

const std::vector<WindowLabel>& windowLabels()
{
    static const std::vector<WindowLabel> labels = [] {
        std::vector<WindowLabel> all;
        all.push_back({"Label1", 4445, 45, 0, 0, {}});
        // The drawings' own labels wait in a row along the bottom.
        for (int i = 0; i < 13; ++i)
            all.push_back({"Label" + std::to_string(i + 2), 120 + 460 * i, i % 2 == 0 ? 6120 : 6360, 1215, 495, {}});
        all.push_back({"Label15", 13680, 0, 2415, 615, "Note \"F\"=foundation or environmental support"});
        all.push_back({"Label16", 13800, 120, 1215, 495, {}});
        all.push_back({"Label40", 8280, 0, 1215, 495, {}});
        all.push_back({"Label41", 10080, 0, 1215, 495, {}});
        return all;
    }();
    return labels;
}

std::vector<ShownLabel> shownLabels(const DrawingSurface& surface)
{
    std::vector<ShownLabel> shown;
    for (const auto& layout : windowLabels()) {
        ShownLabel label{layout.name, static_cast<double>(layout.left), static_cast<double>(layout.top), layout.caption};
        if (const auto* placed = surface.label(layout.name)) {
            if (placed->left) label.left = *placed->left;
            if (placed->top) label.top = *placed->top;
            if (placed->text) label.text = *placed->text;
        }
        shown.push_back(std::move(label));
    }
    return shown;
}

} // namespace kestro
