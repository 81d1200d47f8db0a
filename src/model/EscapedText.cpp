#include "model/EscapedText.h"

namespace kestro {
namespace {

const char Hex[] = "0123456789abcdef";

/// U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069, and the separators
/// U+2028 and U+2029 that break a line where none is seen.
bool turnsText(unsigned codePoint)
{
    return codePoint == 0x061c || codePoint == 0x200e || codePoint == 0x200f ||
           (codePoint >= 0x2028 && codePoint <= 0x202e) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

/// The length of the UTF-8 sequence at i that holds a character to escape, with it; 0 for none.
std::size_t markAt(std::string_view text, std::size_t i, unsigned& codePoint)
{
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (c >= 0xc2 && c <= 0xdf && i + 1 < text.size() && (next(1) & 0xc0) == 0x80) {
        codePoint = ((c & 0x1fu) << 6) | (next(1) & 0x3fu);
        return codePoint <= 0x9f || turnsText(codePoint) ? 2 : 0;
    }
    if (c >= 0xe0 && c <= 0xef && i + 2 < text.size() && (next(1) & 0xc0) == 0x80 && (next(2) & 0xc0) == 0x80) {
        codePoint = ((c & 0x0fu) << 12) | ((next(1) & 0x3fu) << 6) | (next(2) & 0x3fu);
        return turnsText(codePoint) ? 3 : 0;
    }
    return 0;
}

void appendCodePoint(std::string& out, unsigned codePoint)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(codePoint >> shift) & 15];
}

} // namespace

std::string escapedControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
            ++i;
            continue;
        }
        // Two- and three-byte sequences hold the characters looked for; others pass as they are.
        const auto next = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (c >= 0xc2 && c <= 0xdf && i + 1 < text.size() && (next(1) & 0xc0) == 0x80) {
            const unsigned codePoint = ((c & 0x1fu) << 6) | (next(1) & 0x3fu);
            if (codePoint <= 0x9f || turnsText(codePoint)) appendCodePoint(out, codePoint);
            else out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (c >= 0xe0 && c <= 0xef && i + 2 < text.size() && (next(1) & 0xc0) == 0x80 && (next(2) & 0xc0) == 0x80) {
            const unsigned codePoint = ((c & 0x0fu) << 12) | ((next(1) & 0x3fu) << 6) | (next(2) & 0x3fu);
            if (turnsText(codePoint)) appendCodePoint(out, codePoint);
            else out.append(text.substr(i, 3));
            i += 3;
            continue;
        }
        out += static_cast<char>(c);
        ++i;
    }
    return out;
}

std::string jsonWithEscapedMarks(std::string text)
{
    // Any byte of such a character is 0xc2 or above: most documents have none.
    std::size_t i = 0;
    unsigned codePoint = 0;
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0xc2 && markAt(text, i, codePoint) > 0) break;
    if (i == text.size()) return text;
    std::string out(text, 0, i);
    out.reserve(text.size() + 16);
    while (i < text.size()) {
        if (const std::size_t length = markAt(text, i, codePoint); length > 0) {
            appendCodePoint(out, codePoint);
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace kestro
