#include "model/OutputFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <vector>
#include <unistd.h>

namespace kestro {
namespace fs = std::filesystem;
namespace {

const char* const PartMark = ".part";

/// The file a path names once its links are followed (a link to nothing yet
/// names the file it would make). Gives up after as many links as the system does.
fs::path followedLinks(fs::path path)
{
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    const fs::path x = fs::weakly_canonical(followedLinks(a), ec);
    if (ec) return false;
    const fs::path y = fs::weakly_canonical(followedLinks(b), ec);
    return !ec && x == y;
}

bool processRuns(long pid)
{
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

/// Temporaries of this target whose writer was killed before it could remove them.
void removeStaleTemporaries(const fs::path& target)
{
    const std::string prefix = target.filename().string() + PartMark;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec) return;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        if (pid == static_cast<long>(getpid()) || !processRuns(pid)) {
            std::error_code ignored;
            if (entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
        }
    }
}

/// Copies a finished file into a device, every byte checked.
std::string copyInto(const std::string& from, const fs::path& device, const std::string& shownPath)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return "cannot write " + shownPath;
    const int out = ::open(device.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return "cannot write " + shownPath + ": " + std::strerror(error);
    }
    std::vector<char> buffer(64 * 1024);
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        for (ssize_t done = 0; done < got && !error;) {
            const ssize_t wrote = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) error = wrote < 0 ? errno : ENOSPC;
            else done += wrote;
        }
        if (error) break;
    }
    ::close(in);
    if (::close(out) != 0 && !error) error = errno;
    return error ? "cannot write " + shownPath + ": " + std::strerror(error) : std::string();
}

std::string writeThroughCopy(const fs::path& device, const std::string& shownPath, const FileFiller& fill)
{
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    const fs::path beside = folder / ("kestro-output-" + device.filename().string());
    removeStaleTemporaries(beside);
    const std::string temporary = temporaryOutputPath(beside.string(), static_cast<long>(getpid()));
    std::string error = fill(temporary);
    if (error.empty()) error = copyInto(temporary, device, shownPath);
    fs::remove(temporary, ec);
    return error;
}

} // namespace

std::string temporaryOutputPath(const std::string& path, long pid) { return path + PartMark + std::to_string(pid); }

std::string writeOutputFile(const std::string& path, const FileFiller& fill)
{
    if (path.empty()) return "no file was named to write";
    const fs::path target = followedLinks(path);
    std::error_code ec;
    const auto status = fs::status(target, ec);
    if (fs::is_directory(status)) return "cannot write " + path + ": it is a folder";
    // A FIFO or a terminal stays what it is: the output is made whole beside
    // the other temporaries first, then copied into it.
    if (fs::is_fifo(status) || fs::is_character_file(status)) return writeThroughCopy(target, path, fill);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "cannot write " + path + ": it is not a regular file";

    removeStaleTemporaries(target);
    const std::string temporary = temporaryOutputPath(target.string(), static_cast<long>(getpid()));
    std::string error = fill(temporary);
    if (error.empty() && !fs::is_regular_file(temporary, ec)) error = "cannot write " + path;
    if (error.empty()) {
        fs::rename(temporary, target, ec);
        if (ec) error = "cannot write " + path + ": " + ec.message();
    }
    if (!error.empty()) fs::remove(temporary, ec);
    return error;
}

std::string outputOntoStore(const std::string& path, const std::string& storePath)
{
    if (path.empty() || storePath.empty() || path == "-") return {};
    if (sameFile(path, storePath)) return path + " is the job database itself";
    for (const char* beside : {"-journal", "-wal", "-shm"})
        if (sameFile(path, storePath + beside)) return path + " is a file the job database keeps beside it";
    return {};
}

} // namespace kestro
