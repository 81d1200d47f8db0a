#include "drawing/UnitSamples.h"

#include "drawing/DrawDiagram.h"
#include "drawing/DrawingSurface.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"

#include <array>
#include <vector>

namespace kestro {
namespace {

struct SampleLine {
    double u1, v1, u2, v2;
};
struct Sample {
    std::vector<SampleLine> lines;
    const char* label;
    const char* caption;
};

} // namespace

void drawUnitSamples(const FrameJob& job, DrawingSurface& surface, DrawingState& state)
{
    surface.show();
    surface.markUnitSamples();
    state.drawn.scale = 1;
    surface.setLabelText("Label1", job.Description +
                                       "\nin case of approx. discrepancy between graphics and numerical "
                                       "results,use the latter\nRepeated  unit Diagram;length scale =1:" +
                                       formatNumber(40.0f / state.drawn.scale));
    static const std::array<Sample, 3> samples{{
        {{{0, 0, 0, 1}, {0, 1, 1, 0}, {1, 0, 1, 1}, {0, 1, 1, 1}}, "Label2", " vertical\nunit(braced)"},
        {{{3, 0, 3, 1}, {3, 1, 4, 1}, {4, 0, 4, 1}, {4, 1, 5, 1}, {5, 0, 5, 1}}, "Label3", " vertical unit\n 2bay portal"},
        {{{0, 3, 2, 4}, {0, 3, 2, 3}, {2, 3, 2, 4}, {0, 4, 2, 4}}, "Label4", "horizontal\nunit(braced)"},
    }};
    const double s = state.drawn.scale;
    const auto x = [s](double u) { return u * 1000 * s + 2000; };
    const auto y = [s](double v) { return 5000 - v * 1000 * s; };
    for (const auto& sample : samples) {
        bool first = true;
        for (const auto& l : sample.lines) {
            surface.setColor(colors::Magenta);
            surface.line(x(l.u1), y(l.v1), x(l.u2), y(l.v2));
            if (first) {
                surface.moveLabel(sample.label, x(l.u1), y(l.v1) + 50);
                surface.setLabelText(sample.label, sample.caption);
                first = false;
            }
        }
    }
}

} // namespace kestro
