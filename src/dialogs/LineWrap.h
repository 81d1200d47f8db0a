#pragma once
// Long lines of a printed text cut into lines that fit the page: at a blank,
// never inside a word unless the word alone is longer than a line.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace kestro {

/// The pieces (start, length) of a line of `length` characters cut to at
/// most `columns` each: after the last blank that fits (the blank itself is
/// dropped), or at the width where no blank does. An empty line is one empty piece.
std::vector<std::pair<std::size_t, std::size_t>> wrapAtBlanks(std::size_t length, std::size_t columns,
                                                               const std::function<bool(std::size_t)>& blankAt);

} // namespace kestro
