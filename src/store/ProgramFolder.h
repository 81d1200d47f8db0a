#pragma once
#include <string>

namespace kestro {

/// The folder of the running executable.
std::string programFolder();
/// The job store: "resultlever" in the program's folder when one is there
/// (portable use), otherwise in the user's data folder
/// ($XDG_DATA_HOME/kestro, by default ~/.local/share/kestro), which is created.
std::string defaultStorePath();
/// Whether the store at path and its folder (for the journal) can be written.
bool storeWritable(const std::string& path);

} // namespace kestro
