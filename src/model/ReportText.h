#pragma once
// The main window's results text. Appending is amortised O(1); a view keeps
// itself up to date by taking the change since its last look, and reads the
// text line by line through an index of line starts.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

class ReportText {
public:
    ReportText() { reindex(); }

    /// appendReport: a non-empty text replaces the report (replace) or follows
    /// the old content after a line break; an empty text changes nothing.
    void append(std::string_view text, bool replace = false);
    /// "report := text", as the commands set it (a blank or the empty text).
    void set(std::string_view text);
    const std::string& text() const { return text_; }

    std::size_t lineCount() const { return starts_.size(); }
    std::string_view line(std::size_t i) const;
    /// Length of the longest line, in bytes.
    std::size_t widestLine() const { return widest_; }

    /// What a view must do to show the report: show it afresh, or add the
    /// lines from firstNewLine on (the lines before are unchanged).
    struct Change {
        bool replaced = false;
        std::size_t firstNewLine = 0;
        bool any = false;
    };
    Change takeChange();

private:
    void reindex();
    void indexFrom(std::size_t offset);

    std::string text_;
    std::vector<std::size_t> starts_;
    std::size_t widest_ = 0;
    std::size_t shownLines_ = 1;
    bool replaced_ = true;
};

} // namespace kestro
