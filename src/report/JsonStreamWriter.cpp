#include "report/JsonStreamWriter.h"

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
    // Keys go through the same escaping as every other string of the dump.
    buffer_ += nlohmann::ordered_json(std::string(key)).dump();
    buffer_ += ": ";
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

void JsonStreamWriter::openArray(std::string_view key)
{
    writeKey(key);
    buffer_.push_back('[');
    path_.push_back({']'});
}

void JsonStreamWriter::write(const nlohmann::ordered_json& value)
{
    // Dumped before anything is written, so that a text it refuses leaves no half item.
    const std::string text = value.dump(IndentStep);
    beginItem();
    writeIndented(text);
}

void JsonStreamWriter::write(std::string_view key, const nlohmann::ordered_json& value)
{
    const std::string text = value.dump(IndentStep);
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
    if (path_.empty()) flush();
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
