#include "drawing/DrawingSurface.h"

namespace kestro {

void DrawingSurface::show()
{
    visible_ = true;
    ++revision_;
    if (onShow) onShow();
}

void DrawingSurface::widenToScreen()
{
    widened_ = true;
    ++revision_;
}

void DrawingSurface::line(double x1, double y1, double x2, double y2)
{
    lines_.push_back({x1, y1, x2, y2, color_});
    ++revision_;
}

void DrawingSurface::moveLabel(const std::string& name, double left, double top)
{
    auto& label = labels_[name];
    label.left = left;
    label.top = top;
    ++revision_;
}

void DrawingSurface::setLabelText(const std::string& name, std::string text)
{
    labels_[name].text = std::move(text);
    ++revision_;
}

std::string DrawingSurface::labelText(const std::string& name) const
{
    const auto* placed = label(name);
    return placed && placed->text ? *placed->text : std::string();
}

const PlacedLabel* DrawingSurface::label(const std::string& name) const
{
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : &it->second;
}

void DrawingSurface::setAnnotations(std::vector<Annotation> annotations)
{
    annotations_ = std::move(annotations);
    unitSamples_ = false;
    ++revision_;
}

void DrawingSurface::close()
{
    lines_.clear();
    annotations_.clear();
    labels_.clear();
    color_ = colors::Black;
    visible_ = false;
    widened_ = false;
    unitSamples_ = false;
    ++revision_;
}

void DrawingSurface::rollBack(const Mark& mark)
{
    if (mark.lineCount < lines_.size()) lines_.resize(mark.lineCount);
    labels_ = mark.labels;
    ++revision_;
}

} // namespace kestro
