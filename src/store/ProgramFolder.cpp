#include "store/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kestro {

std::string programFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

std::string defaultStorePath()
{
    namespace fs = std::filesystem;
    const fs::path folder = programFolder();
    if (access(folder.c_str(), W_OK) == 0) return (folder / "resultlever").string();

    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) data = fs::path(home) / ".local" / "share";
    else data = fs::temp_directory_path();
    data /= "kestro";
    std::error_code ec;
    fs::create_directories(data, ec);
    return (data / "resultlever").string();
}

} // namespace kestro
