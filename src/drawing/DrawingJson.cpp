#include "drawing/DrawingJson.h"
#include "model/EscapedText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <string_view>

namespace kestro {
namespace {

/// The document's text as nlohmann's dump(2) of the whole tree writes it,
/// made piece by piece into a buffer that goes to the stream when full: the
/// drawing's structure is fixed, so each piece knows its own indentation.
/// A full buffer is written on a thread of its own while the next is made:
/// the JSON of a large drawing is hundreds of megabytes, and the system's
/// copying of them takes as long as making them.
class DrawingJsonText {
public:
    explicit DrawingJsonText(std::ostream& out) : out_(out)
    {
        text_.reserve(Chunk + 4096);
        writing_.reserve(Chunk + 4096);
    }
    ~DrawingJsonText()
    {
        finishWriting();
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    }
    DrawingJsonText(const DrawingJsonText&) = delete;
    DrawingJsonText& operator=(const DrawingJsonText&) = delete;

    void raw(std::string_view piece) { text_.append(piece); }
    void indent(int depth) { text_.append(static_cast<std::size_t>(2 * depth), ' '); }
    /// `"key": ` at its place in an object at depth - 1.
    void key(std::string_view name, int depth, bool first)
    {
        raw(first ? "\n" : ",\n");
        indent(depth);
        string(name);
        raw(": ");
    }
    void integer(long long value)
    {
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    /// A double in the dump's own shortest round-trip form; not a number as null.
    void number(double value)
    {
        if (!std::isfinite(value)) {
            raw("null");
            return;
        }
        // A diagram's lines share their ends and their rows: the same numbers
        // come again within a few lines, and are written from what was made.
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Cached& slot = cache_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - CacheBits)];
        if (slot.length == 0 || slot.bits != bits) {
            slot.bits = bits;
            slot.length = static_cast<std::uint8_t>(
                nlohmann::detail::to_chars(slot.text, slot.text + sizeof slot.text, value) - slot.text);
        }
        text_.append(slot.text, slot.length);
    }
    /// A text as the dump writes it: quoted, only '"', '\' and control
    /// characters escaped; a text that is not UTF-8 is refused as the dump refuses it.
    void string(std::string_view value)
    {
        bool plain = true;
        for (const char c : value) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
                plain = false;
                break;
            }
        }
        if (!plain) {
            raw(jsonWithEscapedMarks(nlohmann::ordered_json(std::string(value)).dump()));
            return;
        }
        text_.push_back('"');
        text_.append(value);
        text_.push_back('"');
    }
    /// A whole value dumped and moved in to the depth of its place.
    void dumped(const nlohmann::ordered_json& value, int depth)
    {
        const std::string dump = jsonWithEscapedMarks(value.dump(2));
        std::size_t from = 0;
        for (std::size_t at = dump.find('\n'); at != std::string::npos; at = dump.find('\n', from)) {
            text_.append(dump, from, at + 1 - from);
            indent(depth);
            from = at + 1;
        }
        text_.append(dump, from, std::string::npos);
    }
    void maybeFlush()
    {
        if (text_.size() >= Chunk) flush();
    }
    void flush()
    {
        finishWriting();
        std::swap(text_, writing_);
        text_.clear();
        pending_ = std::async(std::launch::async,
                              [this] { out_.write(writing_.data(), static_cast<std::streamsize>(writing_.size())); });
    }

private:
    void finishWriting()
    {
        if (pending_.valid()) pending_.wait();
    }

    static constexpr std::size_t Chunk = 4 << 20;
    static constexpr int CacheBits = 9;
    struct Cached {
        std::uint64_t bits = 0;
        std::uint8_t length = 0;
        char text[32];
    };
    std::ostream& out_;
    std::string text_, writing_;
    std::future<void> pending_;
    Cached cache_[1 << CacheBits];
};

template <class T>
void orNull(DrawingJsonText& out, const std::optional<T>& value)
{
    if (!value) out.raw("null");
    else if constexpr (std::is_floating_point_v<T>) out.number(*value);
    else if constexpr (std::is_integral_v<T>) out.integer(*value);
    else out.string(*value);
}

void writeAnnotations(DrawingJsonText& out, const std::vector<Annotation>& annotations)
{
    if (annotations.empty()) {
        out.raw("[]");
        return;
    }
    out.raw("[");
    bool firstValue = true;
    for (const auto& a : annotations) {
        out.raw(firstValue ? "\n" : ",\n");
        firstValue = false;
        out.indent(2);
        out.raw("{");
        bool first = true;
        if (a.joint > 0) {
            out.key("joint", 3, first);
            out.integer(a.joint);
            first = false;
        }
        out.key("kind", 3, first);
        out.string(a.kind);
        // A load's arrowheads, a support's symbol: [x1, y1, x2, y2] in twips.
        if (!a.marks.empty()) {
            out.key("marks", 3, false);
            out.raw("[");
            bool firstMark = true;
            for (const auto& m : a.marks) {
                out.raw(firstMark ? "\n" : ",\n");
                firstMark = false;
                out.indent(4);
                out.raw("[");
                bool firstEnd = true;
                for (const double v : {m.x1, m.y1, m.x2, m.y2}) {
                    out.raw(firstEnd ? "\n" : ",\n");
                    firstEnd = false;
                    out.indent(5);
                    out.number(v);
                }
                out.raw("\n");
                out.indent(4);
                out.raw("]");
            }
            out.raw("\n");
            out.indent(3);
            out.raw("]");
        }
        if (a.member > 0) {
            out.key("member", 3, false);
            out.integer(a.member);
        }
        out.key("text", 3, false);
        out.string(a.text);
        out.key("x", 3, false);
        out.number(a.x);
        out.key("y", 3, false);
        out.number(a.y);
        out.raw("\n");
        out.indent(2);
        out.raw("}");
        out.maybeFlush();
    }
    out.raw("\n");
    out.indent(1);
    out.raw("]");
}

void writeLabels(DrawingJsonText& out, const std::map<std::string, PlacedLabel>& labels)
{
    if (labels.empty()) {
        out.raw("{}");
        return;
    }
    out.raw("{");
    bool first = true;
    for (const auto& [name, label] : labels) {
        out.key(name, 2, first);
        first = false;
        out.raw("{");
        out.key("left", 3, true);
        orNull(out, label.left);
        out.key("text", 3, false);
        orNull(out, label.text);
        out.key("top", 3, false);
        orNull(out, label.top);
        out.raw("\n");
        out.indent(2);
        out.raw("}");
    }
    out.raw("\n");
    out.indent(1);
    out.raw("}");
}

void writeLines(DrawingJsonText& out, const std::vector<DrawnLine>& lines)
{
    if (lines.empty()) {
        out.raw("[]");
        return;
    }
    out.raw("[");
    bool first = true;
    for (const auto& l : lines) {
        out.raw(first ? "\n    {\n      \"color\": [\n        " : ",\n    {\n      \"color\": [\n        ");
        first = false;
        out.integer(l.color.r);
        out.raw(",\n        ");
        out.integer(l.color.g);
        out.raw(",\n        ");
        out.integer(l.color.b);
        out.raw("\n      ],\n      \"x1\": ");
        out.number(l.x1);
        out.raw(",\n      \"x2\": ");
        out.number(l.x2);
        out.raw(",\n      \"y1\": ");
        out.number(l.y1);
        out.raw(",\n      \"y2\": ");
        out.number(l.y2);
        out.raw("\n    }");
        out.maybeFlush();
    }
    out.raw("\n  ]");
}

} // namespace

// Keys in the order of a sorted tree, as the document had them when it was
// one: a large drawing is written line by line instead of held whole.
void writeDrawingJson(std::ostream& stream, const DrawingSurface& surface, const DrawingSummary& summary)
{
    DrawingJsonText out(stream);
    out.raw("{");
    out.key("annotations", 1, true);
    writeAnnotations(out, surface.annotations());
    out.key("first", 1, false);
    orNull(out, summary.first);
    out.key("labels", 1, false);
    writeLabels(out, surface.labels());
    out.key("last", 1, false);
    orNull(out, summary.last);
    out.key("lines", 1, false);
    writeLines(out, surface.lines());
    out.key("messages", 1, false);
    out.dumped(nlohmann::ordered_json(summary.messages), 1);
    out.key("plot", 1, false);
    out.dumped(nlohmann::ordered_json(summary.plot), 1);
    out.key("scale", 1, false);
    out.number(summary.scale);
    out.raw("\n}\n");
}

} // namespace kestro
