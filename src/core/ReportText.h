#pragma once
// The main window's results text. Appending is amortised O(1); a view keeps
// itself up to date by taking the change since its last look.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestro {

class ReportText {
public:
    /// appendReport: a non-empty text replaces the report (replace) or follows
    /// the old content after a line break; an empty text changes nothing.
    void append(std::string_view text, bool replace = false);
    /// "report := text", as the commands set it (a blank or the empty text).
    void set(std::string_view text);
    const std::string& text() const { return text_; }
    std::size_t lineCount() const;

    /// What a view must do to show the report: replace its whole text, or add
    /// the tail after what it already shows.
    struct Change {
        bool replaced = false;
        std::string_view tail;
    };
    Change takeChange();

private:
    std::string text_;
    std::size_t shown_ = 0;
    bool replaced_ = false;
};

} // namespace kestro
