#pragma once
// A JSON document written while it is made, byte for byte as nlohmann's dump(2)
// of the whole tree: the open objects and arrays are kept as a path, and each
// value inside them is a small tree dumped in place.
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

class JsonStreamWriter {
public:
    explicit JsonStreamWriter(std::ostream& out) : out_(out) {}
    /// Writes what is still held; the document is written whole when its last container closes.
    ~JsonStreamWriter();
    JsonStreamWriter(const JsonStreamWriter&) = delete;
    JsonStreamWriter& operator=(const JsonStreamWriter&) = delete;

    /// Opens the document's object, or an object as the next item of the open array.
    void openObject();
    /// Opens an object or an array under a key of the open object.
    void openObject(std::string_view key);
    void openArray(std::string_view key);
    /// A whole value: the document, the next item of the open array, or a key's value.
    void write(const nlohmann::ordered_json& value);
    void write(std::string_view key, const nlohmann::ordered_json& value);
    /// Closes the innermost open object or array.
    void close();

private:
    void flush();
    void beginItem();
    void writeKey(std::string_view key);
    /// A dump with its lines moved in to the depth of the open path.
    void writeIndented(const std::string& text);

    struct Open {
        char closing;
        bool empty = true;
    };
    std::ostream& out_;
    std::string buffer_;
    std::vector<Open> path_;
};

} // namespace kestro
