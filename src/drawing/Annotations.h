#pragma once
// The values an engineer reads off a drawing, set beside its display list:
// joint and member numbers on the structure, the loads on the loads drawing,
// end and span moments on the moment diagram, end shears and the points of
// no shear on the shear diagram. Placed clear of one another.
#include "drawing/DrawDiagram.h"
#include "drawing/DrawingSurface.h"

#include <vector>

namespace kestro {

class FrameJob;

/// The values of the drawing just drawn of the members in its range, at the
/// places its lines were drawn, clear of one another and where they can be of
/// the drawing's lines; none for the detail drawings.
std::vector<Annotation> annotateDrawing(const FrameJob& job, const DrawingState& state,
                                        const std::vector<DrawnLine>& lines = {});

/// A label a drawing sets beside its lines, and the way it may be pushed out.
struct LabelPlace {
    std::string name;
    double x, y;   ///< where the drawing put it, twips
    double dx, dy; ///< away from the lines it belongs to
};
/// Moves each label clear of the surface's lines and of the labels before it:
/// out along its push, else to one side; a label with no clear place keeps its own.
void placeLabelsClear(DrawingSurface& surface, const std::vector<LabelPlace>& labels);

/// A value with its unit as the drawings write it ("-12.5 kNm").
std::string valueText(double value, const char* unit);

/// The box a value's text takes, twips: about 90 a character, 200 a line.
struct TextBox {
    double width, height;
};
TextBox annotationBox(const std::string& text);

} // namespace kestro
