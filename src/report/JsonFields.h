#pragma once
// Small JSON objects made field by field, for documents written member by member.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <utility>

namespace kestro {

/// An object of fields in the order added; the keys must differ. nlohmann's
/// initializer lists cost several allocations and a search of the keys so far
/// for every field: most of the time of a large results document.
class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonFields(std::size_t count) { fields_.reserve(count); }
    JsonFields& add(const char* key, Json value)
    {
        fields_.emplace_back(key, std::move(value));
        return *this;
    }
    Json done() { return Json(std::move(fields_)); }

private:
    Json::object_t fields_;
};

/// [first, second] without an initializer list.
inline nlohmann::ordered_json jsonPair(nlohmann::ordered_json first, nlohmann::ordered_json second)
{
    nlohmann::ordered_json::array_t both;
    both.reserve(2);
    both.push_back(std::move(first));
    both.push_back(std::move(second));
    return nlohmann::ordered_json(std::move(both));
}

} // namespace kestro
