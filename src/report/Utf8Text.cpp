/*
 * Walks the text one code point at a time: a byte below 0x80 stands alone, and a lead byte fixes a
 * sequence of two to four bytes whose later bytes must lie in 0x80..0xbf. The start of the first
 * sequence that breaks these rules is returned.
 */
#include "report/Utf8Text.h"

namespace kestro {

std::size_t firstNonUtf8Byte(std::string_view text)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // Leads 0xc0, 0xc1 and 0xf5 and above are refused here, as is a stray continuation byte.
        if (lead >= 0xc2 && lead <= 0xdf) length = 2;
        else if (lead >= 0xe0 && lead <= 0xef) length = 3;
        else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
        else return i;
        // A narrower second byte shuts out overlong forms, surrogates and code points beyond U+10FFFF.
        unsigned char low = 0x80, high = 0xbf;
        if (lead == 0xe0) low = 0xa0;
        else if (lead == 0xed) high = 0x9f;
        else if (lead == 0xf0) low = 0x90;
        else if (lead == 0xf4) high = 0x8f;
        // A sequence cut short by the text's end is refused at its lead byte.
        if (i + length > text.size()) return i;
        if (byte(i + 1) < low || byte(i + 1) > high) return i;
        for (std::size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return i;
        i += length;
    }
    return std::string_view::npos;
}

} // namespace kestro
