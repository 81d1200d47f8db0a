#pragma once
// The pieces of a PDF file the program writes itself: objects numbered as
// they go out with their offsets for the cross-reference, strings in the
// standard fonts' encoding, numbers, deflated streams, and the widths of the
// standard Helvetica fonts, which every reader has (nothing is embedded).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::pdf {

/// The code point at `at`, moving past it; -1 when the bytes are not UTF-8.
long nextCodePoint(std::string_view text, std::size_t& at);

/// The text in the standard fonts' encoding (Latin-1 as WinAnsi shows it); controls become '?'.
std::string toStandardFont(std::string_view utf8);

/// A PDF file written as it goes.
class File {
public:
    explicit File(std::FILE* file) : file_(file) {}

    void write(std::string_view text);
    /// Starts object `number`, noting where it begins.
    void beginObject(int number);
    void writeCrossReference(int root, int info);
    bool failed() const { return failed_; }

private:
    std::FILE* file_;
    std::uint64_t offset_ = 0;
    std::vector<std::uint64_t> offsets_;
    bool failed_ = false;
};

/// A PDF string: the bytes with \, ( and ) escaped.
void appendString(std::string& out, std::string_view text);

/// A number with two decimals, as the pages' coordinates are written.
std::string number(double value);
/// The same, appended without a string made for it.
void appendNumber(std::string& out, double value);

/// Deflates a stream; empty when zlib fails.
std::string deflated(const std::string& content);

/// The width of a text in the standard font's encoding, in ems of Helvetica
/// (or Helvetica-Bold).
double helveticaWidth(std::string_view latin1, bool bold);

} // namespace kestro::pdf
