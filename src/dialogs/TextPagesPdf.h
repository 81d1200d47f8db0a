#pragma once
// A long plain text as printed A4 pages in a PDF file, written page by page:
// the standard Courier font (every reader has it, nothing is embedded), the
// job's name and the date in a header, "Page n of N" below. Thousands of
// pages take a fraction of a second and memory of one page.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace kestro {

struct TextPagesHeading {
    std::string jobName; ///< UTF-8
    std::string date;    ///< as printed
};

/// Whether the UTF-8 text shows in the standard font: valid UTF-8 of Latin-1
/// characters only. Other texts need a font of their own.
bool fitsStandardFont(std::string_view utf8);

/// The pages' text block: characters a line and lines a page. A printer
/// lays the same text out on the same pages, so that a print and the file
/// have one page count.
struct TextPageGeometry {
    int columns, linesPerPage;
};
TextPageGeometry textPageGeometry();

/// Told of each page before it is written (1-based, of pages); false gives the writing up.
using TextPageProgress = std::function<bool(int page, int pages)>;

/// Writes the UTF-8 text (which fitsStandardFont) to the open file as pages:
/// lines longer than the page wraps; an empty text makes one empty page.
/// Returns an error text, empty on success.
std::string writeTextPagesPdf(std::FILE* file, std::string_view utf8, const TextPagesHeading& heading,
                              const TextPageProgress& onPage = {});

} // namespace kestro
