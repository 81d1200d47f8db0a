#include "input/JobFileText.h"

#include <charconv>
#include <vector>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

/// The value builder of the library, with the place of each value kept and the
/// nesting bounded. The parser calls these by name, not through virtual calls.
class JobTextReader : public DomBuilder {
public:
    explicit JobTextReader(Json& into) : DomBuilder(into, /*allow_exceptions=*/false) {}

    std::string refusal;

    bool null() { return DomBuilder::null() && value(); }
    bool boolean(bool v) { return DomBuilder::boolean(v) && value(); }
    bool number_integer(Json::number_integer_t v) { return DomBuilder::number_integer(v) && value(); }
    bool number_unsigned(Json::number_unsigned_t v) { return DomBuilder::number_unsigned(v) && value(); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return DomBuilder::number_float(v, s) && value(); }
    bool string(Json::string_t& v) { return DomBuilder::string(v) && value(); }
    bool binary(Json::binary_t& v) { return DomBuilder::binary(v) && value(); }
    bool start_object(std::size_t n) { return enter(false) && DomBuilder::start_object(n); }
    bool start_array(std::size_t n) { return enter(true) && DomBuilder::start_array(n); }
    bool end_object() { return DomBuilder::end_object() && leave(); }
    bool end_array() { return DomBuilder::end_array() && leave(); }
    bool key(Json::string_t& k)
    {
        path_.back().key = k;
        return DomBuilder::key(k);
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e)
    {
        // The library's own words name a number beyond range only by its text.
        if (e.id == 406) refusal = "the number " + token + " at " + place() + " is beyond the range of a number";
        else refusal = std::string("the file is not JSON: ") + e.what();
        (void)position;
        return DomBuilder::parse_error(position, token, e);
    }

private:
    struct Level {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };

    bool enter(bool array)
    {
        if (path_.size() >= DeepestJobFileNesting) {
            refusal = "the file nests deeper than " + std::to_string(DeepestJobFileNesting) +
                      " levels at " + place() + ": it is no job file";
            return false;
        }
        path_.push_back({array, 0, {}});
        return true;
    }
    bool leave()
    {
        path_.pop_back();
        return value();
    }
    /// A value ends: the next one in a list is the next item.
    bool value()
    {
        if (!path_.empty() && path_.back().array) ++path_.back().index;
        return true;
    }
    /// The place as a JSON pointer: "/members/2/udl_kN_per_m".
    std::string place() const
    {
        std::string out;
        for (const Level& level : path_) out += "/" + (level.array ? std::to_string(level.index) : level.key);
        return out.empty() ? "the top" : out;
    }

    std::vector<Level> path_;
};

} // namespace

std::string parseJobText(const std::string& text, Json& into)
{
    JobTextReader reader(into);
    const bool read = Json::sax_parse(text, &reader);
    if (read && reader.refusal.empty()) return {};
    into = Json();
    return reader.refusal.empty() ? "the file is not JSON" : reader.refusal;
}

double fileDecimal(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = value;
    std::from_chars(text, end, result);
    return result;
}

const char* directionWord(int direction) { return direction == 2 ? "horizontal" : "vertical"; }

} // namespace kestro
