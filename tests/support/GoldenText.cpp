#include "support/GoldenText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace kestro::test {
namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string goldenPath(const std::string& file) { return std::string(KESTRO_GOLDEN_DIR) + "/" + file; }

} // namespace

std::string goldenText(const std::string& file)
{
    std::ifstream in(goldenPath(file), std::ios::binary);
    EXPECT_TRUE(in) << "no golden text " << goldenPath(file) << "; run with KESTRO_UPDATE_GOLDEN=1 to write it";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void compareWithGolden(const std::string& file, const std::string& text)
{
    if (std::getenv("KESTRO_UPDATE_GOLDEN")) {
        std::ofstream(goldenPath(file), std::ios::binary) << text;
        return;
    }
    const auto expected = lines(goldenText(file)), actual = lines(text);
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << file << " line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size()) << file;
}

} // namespace kestro::test
