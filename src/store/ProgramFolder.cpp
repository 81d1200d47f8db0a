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
    // Beside the executable only when a store is already there: a fresh build
    // folder never holds the engineer's only copy of the jobs.
    const fs::path beside = fs::path(programFolder()) / "resultlever";
    std::error_code exists;
    if (fs::exists(beside, exists)) return beside.string();

    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) data = fs::path(home) / ".local" / "share";
    else data = fs::temp_directory_path();
    data /= "kestro";
    std::error_code ec;
    fs::create_directories(data, ec);
    return (data / "resultlever").string();
}

bool storeWritable(const std::string& path)
{
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return access(folder.c_str(), W_OK) == 0 && access(file.c_str(), W_OK) == 0;
}

} // namespace kestro
