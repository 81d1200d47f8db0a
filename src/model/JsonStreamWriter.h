#pragma once
// A JSON document written while it is made, byte for byte as nlohmann's dump(2)
// of the whole tree: the open objects and arrays are kept as a path, and each
// value inside them is a small tree dumped in place.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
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
    /// Opens an array as the next item of the open array.
    void openArray();
    /// A whole value: the document, the next item of the open array, or a key's value.
    void write(const nlohmann::ordered_json& value);
    void write(std::string_view key, const nlohmann::ordered_json& value);
    /// Closes the innermost open object or array.
    void close();

    /// A number, flag or text under a key of the open object, or as the next item of
    /// the open array, in the dump's own format: a float or double that is not a
    /// number as null. Texts must be UTF-8 (the dump refuses others).
    template <class T>
    void field(std::string_view key, const T& value)
    {
        writeKey(key);
        scalar(value);
    }
    template <class T>
    void item(const T& value)
    {
        beginItem();
        scalar(value);
    }

private:
    template <class T>
    void scalar(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            buffer_ += value ? "true" : "false";
        } else if constexpr (std::is_integral_v<T>) {
            char text[24];
            const auto end = std::to_chars(text, text + sizeof text, value).ptr;
            buffer_.append(text, end);
        } else if constexpr (std::is_floating_point_v<T>) {
            writeNumber(static_cast<double>(value));
        } else {
            writeText(value);
        }
    }
    void writeNumber(double value);
    void writeText(std::string_view text);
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
