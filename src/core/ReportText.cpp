#include "core/ReportText.h"

#include <algorithm>

namespace kestro {

void ReportText::append(std::string_view text, bool replace)
{
    if (text.empty()) return;
    if (replace) {
        set(text);
        return;
    }
    text_ += '\n';
    text_ += text;
}

void ReportText::set(std::string_view text)
{
    text_.assign(text);
    replaced_ = true;
}

std::size_t ReportText::lineCount() const
{
    return static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
}

ReportText::Change ReportText::takeChange()
{
    Change change;
    if (replaced_) {
        change.replaced = true;
        change.tail = text_;
    } else {
        change.tail = std::string_view(text_).substr(std::min(shown_, text_.size()));
    }
    replaced_ = false;
    shown_ = text_.size();
    return change;
}

} // namespace kestro
