#include "model/ReportText.h"

#include <algorithm>

namespace kestro {

void ReportText::append(std::string_view text, bool replace)
{
    if (text.empty()) return;
    if (replace) {
        set(text);
        return;
    }
    const std::size_t from = text_.size();
    text_ += '\n';
    text_ += text;
    indexFrom(from);
}

void ReportText::set(std::string_view text)
{
    text_.assign(text);
    replaced_ = true;
    reindex();
}

void ReportText::reindex()
{
    starts_.assign(1, 0);
    widest_ = 0;
    indexFrom(0);
}

void ReportText::indexFrom(std::size_t offset)
{
    for (std::size_t at = text_.find('\n', offset); at != std::string::npos; at = text_.find('\n', at + 1)) {
        widest_ = std::max(widest_, at - starts_.back());
        starts_.push_back(at + 1);
    }
    widest_ = std::max(widest_, text_.size() - starts_.back());
}

std::string_view ReportText::line(std::size_t i) const
{
    if (i >= starts_.size()) return {};
    const std::size_t begin = starts_[i];
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : text_.size();
    return std::string_view(text_).substr(begin, end - begin);
}

ReportText::Change ReportText::takeChange()
{
    Change change;
    change.replaced = replaced_;
    change.firstNewLine = replaced_ ? 0 : shownLines_;
    change.any = replaced_ || starts_.size() != shownLines_;
    replaced_ = false;
    shownLines_ = starts_.size();
    return change;
}

} // namespace kestro
