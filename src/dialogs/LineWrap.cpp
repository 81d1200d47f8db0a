#include "dialogs/LineWrap.h"

namespace kestro {

std::vector<std::pair<std::size_t, std::size_t>> wrapAtBlanks(std::size_t length, std::size_t columns,
                                                               const std::function<bool(std::size_t)>& blankAt)
{
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    if (columns == 0) columns = 1;
    std::size_t from = 0;
    while (length - from > columns) {
        // The last blank within reach: a blank just past the width ends a full line.
        std::size_t cut = from + columns;
        while (cut > from && !blankAt(cut)) --cut;
        if (cut > from) {
            pieces.emplace_back(from, cut - from);
            from = cut + 1;
        } else {
            pieces.emplace_back(from, columns);
            from += columns;
        }
    }
    if (from < length || pieces.empty()) pieces.emplace_back(from, length - from);
    return pieces;
}

} // namespace kestro
