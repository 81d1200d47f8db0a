/*
 * Checks the writer that lays plain text out as PDF pages. Each test writes into a growing memory
 * stream and reads the result back. It finds every FlateDecode stream, inflates it with zlib and
 * collects the strings shown with the next-line operator. From these it checks paging, headers and
 * page numbers, wrapping and escaping, the cross-reference offsets, giving up part way through
 * from the progress callback, and which texts the standard font can show.
 */
#include "dialogs/TextPagesPdf.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

using namespace kestro;

namespace {

/// The whole PDF as written to a memory file.
std::string pdfOf(const std::string& text, const TextPagesHeading& heading = {"Job", "2026-01-01"},
                  const TextPageProgress& onPage = {}, std::string* error = nullptr)
{
    char* data = nullptr;
    std::size_t size = 0;
    // open_memstream mallocs and grows the buffer itself; data and size only hold the full output
    // once the stream is closed, so fclose must come before the string is built.
    std::FILE* file = open_memstream(&data, &size);
    const std::string failure = writeTextPagesPdf(file, text, heading, onPage);
    std::fclose(file);
    std::string pdf(data, size);
    // The buffer came from open_memstream's allocation, so it is released with free, not delete.
    std::free(data);
    if (error) *error = failure;
    return pdf;
}

/// Each page's content, inflated, in page order.
std::vector<std::string> pageContents(const std::string& pdf)
{
    std::vector<std::string> pages;
    // Captures the declared length of each compressed stream; the packed bytes begin just after
    // the newline that follows "stream".
    static const std::regex stream(R"(<< /Length (\d+) /Filter /FlateDecode >>\nstream\n)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream); it != std::sregex_iterator(); ++it) {
        const std::size_t start = static_cast<std::size_t>(it->position() + it->length());
        const std::string packed = pdf.substr(start, std::stoul((*it)[1]));
        // uncompress needs a destination sized beforehand, so 1 MiB is reserved; size comes back
        // as the inflated length and the string is cut to it. A page larger than this makes
        // uncompress fail and the EXPECT reports it.
        std::string content(1 << 20, '\0');
        uLongf size = content.size();
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(content.data()), &size,
                             reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
                  Z_OK);
        content.resize(size);
        pages.push_back(content);
    }
    return pages;
}

/// The strings shown with the next-line operator: the report's lines.
std::vector<std::string> shownLines(const std::string& content)
{
    std::vector<std::string> lines;
    // Matches a parenthesised PDF string whose body may hold backslash escapes, followed by " '"
    // and a newline; the capture keeps the escapes, so the tests compare escaped text.
    static const std::regex shown(R"(\(((?:[^\\()]|\\.)*)\) '\n)");
    for (auto it = std::sregex_iterator(content.begin(), content.end(), shown); it != std::sregex_iterator(); ++it)
        lines.push_back((*it)[1]);
    return lines;
}

TEST(TextPagesPdf, LinesFillPagesInOrderEachWithItsHeaderAndNumber)
{
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "LINE " + std::to_string(i) + "\n";
    const auto pages = pageContents(pdfOf(text, {"Portal frame", "2026-01-01"}));
    // 200 newline-ended lines give 201 lines; at 68 a page that is 68 + 68 + 65, so three pages.
    ASSERT_EQ(pages.size(), 3u); // 201 lines, the last empty, 68 a page
    std::vector<std::string> all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NE(pages[p].find("(Portal frame) Tj"), std::string::npos);
        EXPECT_NE(pages[p].find("(2026-01-01) Tj"), std::string::npos);
        EXPECT_NE(pages[p].find("(Page " + std::to_string(p + 1) + " of 3) Tj"), std::string::npos);
        const auto lines = shownLines(pages[p]);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    ASSERT_EQ(all.size(), 201u);
    EXPECT_EQ(all.front(), "LINE 1");
    EXPECT_EQ(all[199], "LINE 200");
    EXPECT_EQ(all.back(), "");
}

TEST(TextPagesPdf, LongLinesWrapAndSpecialCharactersAreEscaped)
{
    const std::string longLine(200, 'x');
    // The CRLF counts as one line break. The 200 x's wrap onto three shown lines. The last line
    // mixes a two-byte UTF-8 character, a tab and a control byte.
    const auto pages = pageContents(pdfOf("a (b) \\c\r\n" + longLine + "\n\xC2\xB2\t\x01"));
    ASSERT_EQ(pages.size(), 1u);
    const auto lines = shownLines(pages[0]);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a \\(b\\) \\\\c");
    EXPECT_EQ(lines[1] + lines[2] + lines[3], longLine);
    EXPECT_EQ(lines[1].size(), 91u);
    EXPECT_EQ(lines[4], "\xB2 ?"); // Latin-1 squared, a tab as a blank, a control shown as '?'
}

TEST(TextPagesPdf, AnEmptyTextIsOnePageAndTheCrossReferenceFindsEveryObject)
{
    const std::string pdf = pdfOf("");
    EXPECT_EQ(pageContents(pdf).size(), 1u);
    EXPECT_EQ(pdf.rfind("%%EOF\n"), pdf.size() - 6);
    // The offset after startxref must point exactly at the "xref" keyword.
    const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    // Each in-use entry is a ten-digit byte offset, generation 00000, 'n', a space and a newline.
    // The loop checks that entry k points at "k 0 obj".
    static const std::regex entry(R"((\d{10}) 00000 n \n)");
    int object = 1;
    const std::string table = pdf.substr(xref);
    for (auto it = std::sregex_iterator(table.begin(), table.end(), entry); it != std::sregex_iterator(); ++it, ++object)
        EXPECT_EQ(pdf.compare(std::stoul((*it)[1]), std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"),
                  0)
            << "object " << object;
    // The loop leaves object one past the last entry it saw, so 7 means six entries.
    EXPECT_EQ(object, 7); // catalogue, page tree, font, information, one page and its content
}

TEST(TextPagesPdf, ProgressIsToldOfEachPageAndCanGiveTheWritingUp)
{
    std::string text;
    // 150 lines plus the final empty one make 151, which is three pages at 68 a page.
    for (int i = 0; i < 150; ++i) text += "LINE\n";
    std::vector<std::pair<int, int>> told;
    std::string error;
    pdfOf(text, {"Job", "today"}, [&](int page, int pages) {
        told.emplace_back(page, pages);
        // Returning false while page 2 is reported stops the writing, so page 3 is never reported
        // and an error comes back.
        return page < 2;
    }, &error);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    EXPECT_FALSE(error.empty());
}

TEST(TextPagesPdf, OnlyValidLatin1TextFitsTheStandardFont)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"PLAIN TEXT 1.5 kNm", true},
        {"\xC3\xA9t\xC3\xA9 \xC2\xB2", true},  // été ²
        {"\xCE\xA9", false},                   // Ω
        {"\xE2\x80\x93", false},               // en dash
        {"\xC3", false},                       // cut short
        {"\xC0\x80", false},                   // overlong
        {"", true},
    };
    // Only well-formed UTF-8 whose characters all lie in Latin-1 fits. Truncated or overlong
    // sequences are refused, and an empty text fits.
    for (const auto& [text, fits] : cases) EXPECT_EQ(fitsStandardFont(text), fits) << text;
}

} // namespace
