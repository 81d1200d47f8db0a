#include "model/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <vector>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

/// Every temporary this program makes carries this attribute, holding the
/// writer's process id, for as long as it is a temporary; the writer also
/// holds an exclusive lock on it. A file named like a temporary but without
/// the mark (a store, another program's file) is never removed.
const char* const OwnerMark = "user.kestro.output-temporary";

bool isSqliteFile(int fd)
{
    static const char header[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char start[sizeof header] = {};
    const ssize_t got = ::pread(fd, start, sizeof start, 0);
    return got == static_cast<ssize_t>(sizeof start) && std::memcmp(start, header, sizeof header) == 0;
}

/// A temporary of ours whose writer is gone: a regular file with one name,
/// not a link, marked by this program with the process id of its name, and
/// locked by nobody (a writer that still runs holds its lock).
bool staleTemporaryOfOurs(const fs::path& candidate, const std::string& pidDigits)
{
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool stale = false;
    struct stat seen {};
    char mark[32] = {};
    if (::fstat(fd, &seen) == 0 && S_ISREG(seen.st_mode) && seen.st_nlink == 1) {
        const ssize_t length = ::fgetxattr(fd, OwnerMark, mark, sizeof mark - 1);
        stale = length > 0 && std::string(mark, static_cast<std::size_t>(length)) == pidDigits &&
                ::flock(fd, LOCK_EX | LOCK_NB) == 0 && !isSqliteFile(fd);
    }
    // The name must still be the file that was judged when it is removed.
    struct stat now {};
    if (stale)
        stale = ::lstat(candidate.c_str(), &now) == 0 && now.st_dev == seen.st_dev && now.st_ino == seen.st_ino;
    if (stale) ::unlink(candidate.c_str());
    ::close(fd);
    return stale;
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
        staleTemporaryOfOurs(entry.path(), digits);
    }
}

/// The temporary this process fills: made new (never an existing file),
/// marked and locked until it is renamed or removed.
class OwnTemporary {
public:
    explicit OwnTemporary(std::string path) : path_(std::move(path))
    {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        error_ = fd_ < 0 ? errno : 0;
        // Our own earlier temporary of this name (a process with our id killed earlier) may go.
        if (error_ == EEXIST && staleTemporaryOfOurs(path_, std::to_string(getpid()))) {
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            error_ = fd_ < 0 ? errno : 0;
        }
        if (fd_ < 0) return;
        ::flock(fd_, LOCK_EX | LOCK_NB);
        const std::string pid = std::to_string(getpid());
        ::fsetxattr(fd_, OwnerMark, pid.data(), pid.size(), 0); // a file system without marks only keeps its leftovers
    }
    ~OwnTemporary()
    {
        if (fd_ < 0) return;
        if (!kept_) ::unlink(path_.c_str());
        ::close(fd_);
    }
    OwnTemporary(const OwnTemporary&) = delete;
    OwnTemporary& operator=(const OwnTemporary&) = delete;

    bool made() const { return fd_ >= 0; }
    std::string whyNot(const std::string& shownPath) const
    {
        if (error_ == EEXIST)
            return "cannot write " + shownPath + ": " + path_ + " is in the way and was not made by this program";
        return "cannot write " + shownPath + ": " + std::strerror(error_);
    }
    const std::string& path() const { return path_; }
    /// The finished file loses its mark before it takes the target's name.
    std::string renameOnto(const fs::path& target, const std::string& shownPath)
    {
        ::fremovexattr(fd_, OwnerMark);
        std::error_code ec;
        fs::rename(path_, target, ec);
        if (ec) return "cannot write " + shownPath + ": " + ec.message();
        kept_ = true;
        return {};
    }

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool kept_ = false;
};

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
    OwnTemporary temporary(temporaryOutputPath(beside.string(), static_cast<long>(getpid())));
    if (!temporary.made()) return temporary.whyNot(shownPath);
    std::string error = fill(temporary.path());
    if (error.empty()) error = copyInto(temporary.path(), device, shownPath);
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
    OwnTemporary temporary(temporaryOutputPath(target.string(), static_cast<long>(getpid())));
    if (!temporary.made()) return temporary.whyNot(path);
    std::string error = fill(temporary.path());
    if (error.empty() && !fs::is_regular_file(temporary.path(), ec)) error = "cannot write " + path;
    if (error.empty()) error = temporary.renameOnto(target, path);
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
