#include "model/JsonStreamWriter.h"
#include "model/EscapedText.h"

#include <algorithm>

namespace kestro {
namespace {

constexpr int IndentStep = 2;

void indent(std::string& out, std::size_t depth) { out.append(depth * IndentStep, ' '); }

/// Written to the stream in pieces of about this size: one write per item costs more than the item.
constexpr std::size_t FlushSize = 1 << 16;

} // namespace

JsonStreamWriter::~JsonStreamWriter() { flush(); }

void JsonStreamWriter::flush()
{
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void JsonStreamWriter::beginItem()
{
    if (path_.empty()) return;
    Open& open = path_.back();
    if (!open.empty) buffer_.push_back(',');
    open.empty = false;
    buffer_.push_back('\n');
    indent(buffer_, path_.size());
}

void JsonStreamWriter::writeKey(std::string_view key)
{
    beginItem();
    writeText(key);
    buffer_ += ": ";
}

void JsonStreamWriter::writeNumber(double value)
{
    if (!std::isfinite(value)) {
        buffer_ += "null";
        return;
    }
    // The dump's own shortest round-trip form, so that the bytes are those of a dumped tree.
    char text[64];
    const char* end = nlohmann::detail::to_chars(text, text + sizeof text, value);
    buffer_.append(text, static_cast<std::size_t>(end - text));
}

void JsonStreamWriter::writeText(std::string_view text)
{
    // Only the quote, the backslash and control characters are escaped by the dump;
    // a text without them, in ASCII, is written as it stands.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        buffer_.push_back('"');
        buffer_.append(text);
        buffer_.push_back('"');
    } else {
        buffer_ += jsonWithEscapedMarks(nlohmann::ordered_json(std::string(text)).dump());
    }
}

void JsonStreamWriter::openObject()
{
    beginItem();
    buffer_.push_back('{');
    path_.push_back({'}'});
}

void JsonStreamWriter::openObject(std::string_view key)
{
    writeKey(key);
    buffer_.push_back('{');
    path_.push_back({'}'});
}

void JsonStreamWriter::openArray()
{
    beginItem();
    buffer_.push_back('[');
    path_.push_back({']'});
}

void JsonStreamWriter::openArray(std::string_view key)
{
    writeKey(key);
    buffer_.push_back('[');
    path_.push_back({']'});
}

void JsonStreamWriter::write(const nlohmann::ordered_json& value)
{
    // Dumped before anything is written, so that a text it refuses leaves no half item.
    const std::string text = jsonWithEscapedMarks(value.dump(IndentStep));
    beginItem();
    writeIndented(text);
}

void JsonStreamWriter::write(std::string_view key, const nlohmann::ordered_json& value)
{
    const std::string text = jsonWithEscapedMarks(value.dump(IndentStep));
    writeKey(key);
    writeIndented(text);
}

void JsonStreamWriter::close()
{
    const Open open = path_.back();
    path_.pop_back();
    // An empty container stays on one line, as "[]" or "{}".
    if (!open.empty) {
        buffer_.push_back('\n');
        indent(buffer_, path_.size());
    }
    buffer_.push_back(open.closing);
    if (path_.empty() || buffer_.size() >= FlushSize) flush();
}

void JsonStreamWriter::writeIndented(const std::string& text)
{
    // A dump holds no raw newline inside a string: every newline starts a line of the layout.
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        buffer_.append(text, from, at + 1 - from);
        indent(buffer_, path_.size());
        from = at + 1;
    }
    buffer_.append(text, from, std::string::npos);
    if (buffer_.size() >= FlushSize) flush();
}

} // namespace kestro
