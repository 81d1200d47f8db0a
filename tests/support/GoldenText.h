#pragma once
// A text compared line by line with its golden copy in tests/golden/.
//
// To regenerate the golden texts after an intended change of the output, run
// the test with KESTRO_UPDATE_GOLDEN=1 set and review the difference in
// tests/golden/ before committing it.
#include <string>

namespace kestro::test {

/// Fails at the first line that differs from tests/golden/<file>, or writes
/// the file when KESTRO_UPDATE_GOLDEN is set.
void compareWithGolden(const std::string& file, const std::string& text);

/// The golden text itself; empty (and a failure) when there is none.
std::string goldenText(const std::string& file);

} // namespace kestro::test
