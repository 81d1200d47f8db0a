#include "dialogs/TextPagesPdf.h"

#include "dialogs/LineWrap.h"
#include "dialogs/PdfWriting.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestro {
namespace {

using pdf::appendString;
using pdf::deflated;
using pdf::nextCodePoint;
using pdf::number;
using pdf::toStandardFont;

// A4 in points, and margins of 20 mm on the left and 15 mm elsewhere.
constexpr double PageWidth = 595.276, PageHeight = 841.890;
constexpr double MarginLeft = 56.693, MarginOther = 42.520;
constexpr double TextWidth = PageWidth - MarginLeft - MarginOther;
constexpr double TextHeight = PageHeight - 2 * MarginOther;
// 9 pt Courier: every character 0.6 em wide; lines 10.5 pt apart, the
// baseline 8 pt below a line's top.
constexpr double FontSize = 9, Advance = 0.6 * FontSize, LineSpacing = 10.5, Baseline = 8;
constexpr int Columns = static_cast<int>(TextWidth / Advance);
// Two lines above the text for the header, two below for the page number.
constexpr int LinesPerPage = static_cast<int>((TextHeight - 4 * LineSpacing) / LineSpacing);



/// Each line of the UTF-8 text as printed, in the font's encoding: split at
/// line ends, carriage returns dropped, wrapped at the page's width. Calls
/// `take` with each; a line at a time, so that no copy of the whole text is made.
template <typename Take>
void forEachPrintedLine(std::string_view text, Take take)
{
    std::string line;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view raw = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        line = toStandardFont(raw);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        // Cut at blanks, never inside a word that fits a line.
        for (const auto& [from, count] :
             wrapAtBlanks(line.size(), Columns, [&line](std::size_t i) { return line[i] == ' '; }))
            take(std::string_view(line).substr(from, count));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}




/// Text shown at a point of the page, in page coordinates from the top left of the text area.
void appendTextAt(std::string& out, double x, double yFromTop, std::string_view text)
{
    out += "BT /F1 9 Tf " + number(MarginLeft + x) + ' ' + number(PageHeight - MarginOther - yFromTop) + " Td ";
    appendString(out, text);
    out += " Tj ET\n";
}

double widthOf(std::string_view text) { return static_cast<double>(text.size()) * Advance; }


} // namespace

bool fitsStandardFont(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const long point = nextCodePoint(utf8, at);
        if (point < 0 || point > 0xFF) return false;
    }
    return true;
}

std::string writeTextPagesPdf(std::FILE* file, std::string_view utf8, const TextPagesHeading& heading,
                              const TextPageProgress& onPage)
{
    const std::string_view text = utf8;
    const std::string jobName = toStandardFont(heading.jobName).substr(0, Columns);
    const std::string date = toStandardFont(heading.date);

    long lineCount = 0;
    forEachPrintedLine(text, [&](std::string_view) { ++lineCount; });
    const int pages = static_cast<int>(std::max(1L, (lineCount + LinesPerPage - 1) / LinesPerPage));

    // Objects: 1 catalogue, 2 page tree, 3 font, 4 document information,
    // then each page and its content.
    constexpr int Catalogue = 1, PageTree = 2, Font = 3, Information = 4, FirstPage = 5;
    pdf::File pdf(file);
    pdf.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    pdf.beginObject(Catalogue);
    pdf.write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    pdf.beginObject(PageTree);
    std::string kids = "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [";
    for (int p = 0; p < pages; ++p) kids += (p % 10 == 0 ? "\n" : " ") + std::to_string(FirstPage + 2 * p) + " 0 R";
    pdf.write(kids + "\n] >>\nendobj\n");
    pdf.beginObject(Font);
    pdf.write("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>\nendobj\n");
    pdf.beginObject(Information);
    std::string information = "<< /Title ";
    appendString(information, jobName);
    pdf.write(information + " /Creator (KESTRO-7QX) /Producer (KESTRO-7QX) >>\nendobj\n");

    std::string content;
    int page = 0, onThisPage = 0;
    const auto startPage = [&] {
        content.clear();
        appendTextAt(content, 0, Baseline, jobName);
        appendTextAt(content, TextWidth - widthOf(date), Baseline, date);
        const std::string rule = number(PageHeight - MarginOther - 1.3 * LineSpacing);
        content += "0.5 w " + number(MarginLeft) + ' ' + rule + " m " + number(MarginLeft + TextWidth) + ' ' + rule +
                   " l S\n";
        // The first line's baseline, then one line spacing further for each.
        content += "BT /F1 9 Tf " + number(LineSpacing) + " TL " + number(MarginLeft) + ' ' +
                   number(PageHeight - MarginOther - 2 * LineSpacing - Baseline + LineSpacing) + " Td\n";
    };
    bool givenUp = false;
    const auto finishPage = [&] {
        content += "ET\n";
        const std::string footer = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages);
        appendTextAt(content, (TextWidth - widthOf(footer)) / 2, TextHeight - LineSpacing + Baseline, footer);
        const std::string packed = deflated(content);
        const int pageObject = FirstPage + 2 * page;
        pdf.beginObject(pageObject);
        pdf.write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(PageWidth) + ' ' + number(PageHeight) +
                  "] /Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(pageObject + 1) +
                  " 0 R >>\nendobj\n");
        pdf.beginObject(pageObject + 1);
        const std::string& stream = packed.empty() ? content : packed;
        pdf.write("<< /Length " + std::to_string(stream.size()) + (packed.empty() ? "" : " /Filter /FlateDecode") +
                  " >>\nstream\n");
        pdf.write(stream);
        pdf.write("\nendstream\nendobj\n");
        ++page;
        onThisPage = 0;
    };
    const auto beginPage = [&] {
        if (onPage && !onPage(page + 1, pages)) return false;
        startPage();
        return true;
    };

    if (!beginPage()) return "the writing was given up";
    forEachPrintedLine(text, [&](std::string_view line) {
        if (givenUp) return;
        if (onThisPage == LinesPerPage) {
            finishPage();
            if (!beginPage()) {
                givenUp = true;
                return;
            }
        }
        appendString(content, line);
        content += " '\n";
        ++onThisPage;
    });
    if (givenUp) return "the writing was given up";
    finishPage();
    pdf.writeCrossReference(Catalogue, Information);
    return pdf.failed() ? "the file could not be written" : std::string();
}

TextPageGeometry textPageGeometry() { return {Columns, LinesPerPage}; }

} // namespace kestro
