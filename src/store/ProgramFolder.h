#pragma once
#include <string>

namespace kestro {

/// The folder of the running executable.
std::string programFolder();
/// The job store: "resultlever" in the program's folder, or in the user's data
/// folder when the program's folder cannot be written.
std::string defaultStorePath();

} // namespace kestro
