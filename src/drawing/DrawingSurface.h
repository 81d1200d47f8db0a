#pragma once
// The drawing window's picture without the window: a display list of lines in
// twips (origin top left, y downwards) and the labels placed on the window.
// A drawing only adds to it; it is emptied when the window is closed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

/// A byte a channel keeps a line of the display list at five words: a large
/// drawing holds millions of them.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// The colours of the drawings.
namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Magenta{128, 0, 128};
inline constexpr Rgb LightGrey{192, 192, 192};
inline constexpr Rgb LightBlue{0, 0, 255};
} // namespace colors

struct DrawnLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; ///< twips
    Rgb color;
};

/// A label as the drawings left it: a position once one was given, a text
/// once one was set; a label never touched keeps its place on the window.
struct PlacedLabel {
    std::optional<double> left, top; ///< twips
    std::optional<std::string> text;
};

/// A stroke drawn with a value: part of a load's arrow or a support's symbol.
struct MarkLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; ///< twips
};

/// A value written beside the drawing, apart from its display list: a number
/// of a joint or member, a load, an end moment or shear. Placed by its top left.
struct Annotation {
    std::string kind; ///< "joint", "member", "load", "support", "moment", "shear", "shearZero", "deflection"
    std::string text;
    double x = 0, y = 0; ///< twips
    int member = 0, joint = 0; ///< what it belongs to; 0 where none
    /// The arrowheads of a load, the symbol of a support: shown with the values.
    std::vector<MarkLine> marks;
};

class DrawingSurface {
public:
    /// Size of the window when it opens, twips.
    static constexpr int Width = 12800;
    static constexpr int Height = 7200;
    /// Line width on the screen, pixels.
    static constexpr int LineWidth = 2;

    /// Opens the window (or brings it forward) without clearing it.
    void show();
    bool visible() const { return visible_; }
    /// The drawing wants the window at the left edge of the screen, as wide as the screen.
    void widenToScreen();
    bool widened() const { return widened_; }

    void setColor(Rgb color) { color_ = color; }
    /// A line in the current colour.
    void line(double x1, double y1, double x2, double y2);
    /// Room for `more` lines beyond those drawn, so that a large drawing
    /// grows its list once instead of copying it as it doubles.
    void reserveLines(std::size_t more) { lines_.reserve(lines_.size() + more); }

    void moveLabel(const std::string& name, double left, double top);
    void setLabelText(const std::string& name, std::string text);
    /// The label's text so far ("" when it has none).
    std::string labelText(const std::string& name) const;
    const PlacedLabel* label(const std::string& name) const;

    const std::vector<DrawnLine>& lines() const { return lines_; }
    /// The values of the drawing, in place of those of the drawing before.
    void setAnnotations(std::vector<Annotation> annotations);
    const std::vector<Annotation>& annotations() const { return annotations_; }
    const std::map<std::string, PlacedLabel>& labels() const { return labels_; }

    /// The picture is the repeated-unit samples, which belong to no job and
    /// have no one scale; a job's drawing, setting its values, ends that.
    void markUnitSamples() { unitSamples_ = true; }
    bool unitSamples() const { return unitSamples_; }

    /// The window was closed: the next drawing starts on an empty one.
    void close();

    /// The content so far, to go back to when a drawing step is tried again.
    struct Mark {
        std::size_t lineCount = 0;
        std::map<std::string, PlacedLabel> labels;
    };
    Mark mark() const { return {lines_.size(), labels_}; }
    void rollBack(const Mark& mark);

    /// Grows with every change, so that a window knows when to repaint.
    std::uint64_t revision() const { return revision_; }

    /// Called when a drawing opens the window; the program shows its window here.
    std::function<void()> onShow;

private:
    std::vector<DrawnLine> lines_;
    std::vector<Annotation> annotations_;
    std::map<std::string, PlacedLabel> labels_;
    Rgb color_ = colors::Black;
    bool visible_ = false;
    bool widened_ = false;
    bool unitSamples_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace kestro
