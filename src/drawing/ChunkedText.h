#pragma once
// Text for a large picture file, made into a buffer and handed on in large
// pieces: a picture of a large frame holds millions of numbers, and a write
// or a stream call for each would cost more than making them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kestro {

class ChunkedText {
public:
    /// Takes a piece of the text; false when it could not be written.
    using Sink = std::function<bool(std::string_view)>;
    explicit ChunkedText(Sink sink, std::size_t chunk = std::size_t{1} << 20);
    ChunkedText(const ChunkedText&) = delete;
    ChunkedText& operator=(const ChunkedText&) = delete;

    ChunkedText& operator<<(std::string_view text)
    {
        text_.append(text);
        if (text_.size() >= chunk_) pass();
        return *this;
    }
    ChunkedText& operator<<(char c)
    {
        text_.push_back(c);
        return *this;
    }
    ChunkedText& operator<<(long long value);
    ChunkedText& operator<<(int value) { return *this << static_cast<long long>(value); }
    /// A number rounded to `places` decimals, without the zeros a decimal
    /// ends in or a point with none after it: 12.5, -3, 0.125. One too large
    /// to round so is written whole, in the shortest form that reads back.
    ChunkedText& decimal(double value, int places);

    /// Hands on what is still held; false when any piece could not be written.
    bool finish();
    bool failed() const { return failed_; }

private:
    void pass();

    Sink sink_;
    std::size_t chunk_;
    std::string text_;
    bool failed_ = false;
};

} // namespace kestro
