/*
 * Writes through a raw descriptor, holding bytes in held_ until 64 KiB gather, and keeps the first
 * error's text so that finish() tells whether every byte reached the file. openForWriting comes
 * first; once anything has failed, every later write returns -1.
 */
#include "dialogs/qt/CheckedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kestro {
namespace {
constexpr std::size_t HeldBytes = 64 * 1024;
}

CheckedFile::CheckedFile(const std::string& path) : path_(path) {}

CheckedFile::~CheckedFile()
{
    if (fd_ >= 0) ::close(fd_);
}

bool CheckedFile::openForWriting()
{
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        fail(errno);
        return false;
    }
    return open(QIODevice::WriteOnly);
}

void CheckedFile::fail(int error)
{
    // Only the first error is kept; a later one never replaces it.
    if (failure_.isEmpty()) failure_ = QString::fromLocal8Bit(std::strerror(error));
}

bool CheckedFile::flushHeld()
{
    std::size_t done = 0;
    while (done < held_.size() && failure_.isEmpty()) {
        const ssize_t wrote = ::write(fd_, held_.data() + done, held_.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write of zero bytes makes no progress, so it counts as a full disk and ends the
            // loop.
            fail(wrote < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    held_.clear();
    return failure_.isEmpty();
}

qint64 CheckedFile::writeData(const char* data, qint64 length)
{
    if (fd_ < 0 || !failure_.isEmpty()) return -1;
    held_.append(data, static_cast<std::size_t>(length));
    if (held_.size() >= HeldBytes && !flushHeld()) return -1;
    return length;
}

bool CheckedFile::finish()
{
    if (fd_ < 0) return false;
    // Its result lands in failure_, as a failed close's does.
    flushHeld();
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    close();
    return failure_.isEmpty();
}

} // namespace kestro
