#include "dialogs/TextPagesPdf.h"

#include "dialogs/LineWrap.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestro {
namespace {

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

class PdfFile {
public:
    explicit PdfFile(std::FILE* file) : file_(file) {}

    void write(std::string_view text)
    {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
        offset_ += text.size();
    }
    /// Starts object `number`, noting where it begins.
    void beginObject(int number)
    {
        if (offsets_.size() <= static_cast<std::size_t>(number)) offsets_.resize(static_cast<std::size_t>(number) + 1);
        offsets_[static_cast<std::size_t>(number)] = offset_;
        write(std::to_string(number) + " 0 obj\n");
    }
    void writeCrossReference(int root, int info)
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
    bool failed() const { return failed_; }

private:
    std::FILE* file_;
    std::uint64_t offset_ = 0;
    std::vector<std::uint64_t> offsets_;
    bool failed_ = false;
};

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

/// Text shown at a point of the page, in page coordinates from the top left of the text area.
void appendTextAt(std::string& out, double x, double yFromTop, std::string_view text)
{
    out += "BT /F1 9 Tf " + number(MarginLeft + x) + ' ' + number(PageHeight - MarginOther - yFromTop) + " Td ";
    appendString(out, text);
    out += " Tj ET\n";
}

double widthOf(std::string_view text) { return static_cast<double>(text.size()) * Advance; }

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
    PdfFile pdf(file);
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
