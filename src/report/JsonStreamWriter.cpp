#include "report/JsonStreamWriter.h"

namespace kestro {
namespace {

constexpr int IndentStep = 2;

void indent(std::ostream& out, std::size_t depth)
{
    static const std::string spaces(64, ' ');
    for (std::size_t n = depth * IndentStep; n > 0;) {
        const std::size_t part = std::min(n, spaces.size());
        out.write(spaces.data(), static_cast<std::streamsize>(part));
        n -= part;
    }
}

} // namespace

void JsonStreamWriter::beginItem()
{
    if (path_.empty()) return;
    Open& open = path_.back();
    if (!open.empty) out_.put(',');
    open.empty = false;
    out_.put('\n');
    indent(out_, path_.size());
}

void JsonStreamWriter::writeKey(std::string_view key)
{
    beginItem();
    // Keys go through the same escaping as every other string of the dump.
    out_ << nlohmann::ordered_json(std::string(key)).dump() << ": ";
}

void JsonStreamWriter::openObject()
{
    beginItem();
    out_.put('{');
    path_.push_back({'}'});
}

void JsonStreamWriter::openObject(std::string_view key)
{
    writeKey(key);
    out_.put('{');
    path_.push_back({'}'});
}

void JsonStreamWriter::openArray(std::string_view key)
{
    writeKey(key);
    out_.put('[');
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
        out_.put('\n');
        indent(out_, path_.size());
    }
    out_.put(open.closing);
}

void JsonStreamWriter::writeIndented(const std::string& text)
{
    // A dump holds no raw newline inside a string: every newline starts a line of the layout.
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        out_.write(text.data() + from, static_cast<std::streamsize>(at + 1 - from));
        indent(out_, path_.size());
        from = at + 1;
    }
    out_.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
}

} // namespace kestro
