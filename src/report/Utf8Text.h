#pragma once
// Whether a text is UTF-8 as JSON writers take it.
#include <cstddef>
#include <string_view>

namespace kestro {

/// Where the first byte sequence that is not UTF-8 starts, or npos. Overlong
/// forms, surrogates and code points beyond U+10FFFF are refused, as nlohmann's
/// dump refuses them.
std::size_t firstNonUtf8Byte(std::string_view text);

} // namespace kestro
