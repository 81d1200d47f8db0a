#include "dialogs/PdfWriting.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kestro::pdf {

/// The code point at `at`, moving past it; -1 when the bytes are not UTF-8.
long nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) {
        ++at;
        return first;
    }
    int extra = 0;
    long point = 0, least = 0;
    if ((first & 0xE0) == 0xC0) extra = 1, point = first & 0x1F, least = 0x80;
    else if ((first & 0xF0) == 0xE0) extra = 2, point = first & 0x0F, least = 0x800;
    else if ((first & 0xF8) == 0xF0) extra = 3, point = first & 0x07, least = 0x10000;
    else return -1;
    if (at + extra >= text.size()) return -1;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return -1;
        point = point << 6 | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return -1;
    at += extra + 1;
    return point;
}

/// The text in the font's encoding (Latin-1 as WinAnsi shows it); controls become '?'.
std::string toStandardFont(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const long point = nextCodePoint(utf8, at);
        if (point < 0) {
            ++at;
            out += '?';
        } else if (point == '\n' || point == '\r') {
            out += static_cast<char>(point);
        } else if (point == '\t') {
            out += ' ';
        } else if (point < 0x20 || (point >= 0x7F && point < 0xA0) || point > 0xFF) {
            out += '?';
        } else {
            out += static_cast<char>(point);
        }
    }
    return out;
}

void File::write(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    offset_ += text.size();
}

void File::beginObject(int number)
{
    if (offsets_.size() <= static_cast<std::size_t>(number)) offsets_.resize(static_cast<std::size_t>(number) + 1);
    offsets_[static_cast<std::size_t>(number)] = offset_;
    write(std::to_string(number) + " 0 obj\n");
}

void File::writeCrossReference(int root, int info)
{
    const std::uint64_t start = offset_;
    write("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
    char entry[32];
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[i]));
        write(entry);
    }
    write("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(root) +
          " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n");
}

/// A PDF string: the bytes with \, ( and ) escaped.
void appendString(std::string& out, std::string_view text)
{
    out += '(';
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    out += ')';
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void appendNumber(std::string& out, double value)
{
    // Hundredths as a whole number, written by hand: a sheet writes millions of them.
    const double hundredths = std::round(value * 100);
    if (!(std::fabs(hundredths) < 9e15)) {
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%.2f", std::isfinite(value) ? value : 0.0);
        if (length > 0) out.append(text, static_cast<std::size_t>(std::min<int>(length, sizeof text - 1)));
        return;
    }
    auto whole = static_cast<long long>(hundredths);
    if (whole < 0) {
        out += '-';
        whole = -whole;
    }
    char digits[24];
    int n = 0;
    for (long long rest = whole; rest > 0 || n < 3; rest /= 10) digits[n++] = static_cast<char>('0' + rest % 10);
    while (n > 2) out += digits[--n];
    out += '.';
    out += digits[1];
    out += digits[0];
}

/// Deflates a page's content; empty when zlib fails.
std::string deflated(const std::string& content)
{
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
                  static_cast<uLong>(content.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

namespace {

// The widths of the printable ASCII characters, space to tilde, in
// thousandths of an em, as the fonts' metrics give them.
constexpr std::array<short, 95> Regular{
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556, 556, 556, 556, 556,
    556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722,
    778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556,
    278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260,
    334, 584};
constexpr std::array<short, 95> Bold{
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556, 556, 556, 556, 556,
    556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722,
    778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556,
    333, 611, 611, 278, 278, 556, 278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280,
    389, 584};

} // namespace

double helveticaWidth(std::string_view latin1, bool bold)
{
    const auto& widths = bold ? Bold : Regular;
    long total = 0;
    for (const char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        // Beyond ASCII, a letter's width at most (accented letters are their letter's).
        total += code >= 32 && code < 127 ? widths[code - 32] : 722;
    }
    return static_cast<double>(total) / 1000;
}

} // namespace kestro::pdf
