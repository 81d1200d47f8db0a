#include "store/Criteria.h"

#include "model/NumberText.h"

#include <cctype>

namespace kestro {
namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}
    void skipBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    bool accept(char c)
    {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool acceptWord(std::string_view word)
    {
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
        pos_ += word.size();
        return true;
    }
    std::optional<std::string> fieldName()
    {
        if (accept('[')) {
            const auto close = text_.find(']', pos_);
            if (close == std::string_view::npos) return std::nullopt;
            auto name = trimBlanks(text_.substr(pos_, close - pos_));
            pos_ = close + 1;
            if (name.empty()) return std::nullopt;
            return std::string(name);
        }
        const auto start = pos_;
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
        if (pos_ == start) return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }
    std::optional<double> number()
    {
        const auto start = pos_;
        if (!atEnd() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
        while (!atEnd() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) ++pos_;
        return parseNumber(text_.substr(start, pos_ - start));
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<std::vector<Condition>> parseCriteria(std::string_view criteria)
{
    Scanner scan(criteria);
    std::vector<Condition> conditions;
    scan.skipBlanks();
    if (scan.atEnd()) return std::nullopt;
    for (;;) {
        scan.skipBlanks();
        auto field = scan.fieldName();
        if (!field) return std::nullopt;
        scan.skipBlanks();
        if (!scan.accept('=')) return std::nullopt;
        scan.skipBlanks();
        auto value = scan.number();
        if (!value) return std::nullopt;
        conditions.push_back({std::move(*field), *value});
        scan.skipBlanks();
        if (scan.atEnd()) return conditions;
        // The number may run straight into the keyword: "[M]=3AND [JOB CODE]=7".
        if (!scan.acceptWord("AND")) return std::nullopt;
    }
}

} // namespace kestro
