/*
 * Gathers picture text in one string and hands it to the sink whenever a string append brings it
 * to the chunk size, and once more at finish. Chars and numbers only append, so the buffer can run
 * past the chunk until the next string arrives.
 */
#include "drawing/ChunkedText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kestro {

ChunkedText::ChunkedText(Sink sink, std::size_t chunk) : sink_(std::move(sink)), chunk_(chunk)
{
    // The extra room lets the appends made after a pass reach the chunk size without regrowing the
    // string.
    text_.reserve(chunk_ + 4096);
}

ChunkedText& ChunkedText::operator<<(long long value)
{
    char digits[24];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
}

ChunkedText& ChunkedText::decimal(double value, int places)
{
    static constexpr double Powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    static constexpr std::int64_t Whole[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const int p = places < 0 ? 0 : places > 6 ? 6 : places;
    const double scaled = value * Powers[p];
    // Below 9e15 the scaled value still fits an int64 after rounding; NaN and infinities fail this
    // test and are written by to_chars.
    if (!(std::fabs(scaled) < 9e15)) {
        char digits[32];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        return *this;
    }
    // For example, 0.0625 at 3 places scales to 62.5, rounds away from zero to 63, and splits into
    // whole 0 and fraction 63, written as 0.063.
    std::int64_t units = std::llround(scaled);
    // A value that rounds to nothing is written 0, never -0.
    if (units == 0) {
        text_.push_back('0');
        return *this;
    }
    if (units < 0) {
        text_.push_back('-');
        units = -units;
    }
    const std::int64_t whole = units / Whole[p];
    std::int64_t fraction = units % Whole[p];
    char digits[24];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
    if (fraction == 0) return *this;
    int shown = p;
    while (fraction % 10 == 0) fraction /= 10, --shown;
    // The fraction's digits, with the zeros that lead them.
    char tail[8];
    for (int i = shown - 1; i >= 0; --i, fraction /= 10) tail[i] = static_cast<char>('0' + fraction % 10);
    text_.push_back('.');
    text_.append(tail, static_cast<std::size_t>(shown));
    return *this;
}

void ChunkedText::pass()
{
    // After one failed write, later pieces are dropped, but the buffer is still emptied.
    if (!failed_ && !text_.empty() && !sink_(text_)) failed_ = true;
    text_.clear();
}

bool ChunkedText::finish()
{
    pass();
    return !failed_;
}

} // namespace kestro
