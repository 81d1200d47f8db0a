#pragma once
// The text of a job file read into JSON values, with the limits the format
// needs: nesting no deeper than a job file goes, and every number a number.
#include <nlohmann/json.hpp>

#include <string>

namespace kestro {

/// A job file nests four levels; anything much deeper is no job file.
constexpr std::size_t DeepestJobFileNesting = 64;

/// Reads the text into `into`; returns what is wrong with it, empty when it reads.
/// Nesting beyond DeepestJobFileNesting is refused before its values are built;
/// a number beyond the range of a number is named by its place in the file.
std::string parseJobText(const std::string& text, nlohmann::ordered_json& into);

/// A float as the shortest decimal that reads back as the same float, so the
/// file shows 0.1 and not 0.100000001490116.
double fileDecimal(float value);
/// "horizontal" for 2, "vertical" for anything else.
const char* directionWord(int direction);

} // namespace kestro
