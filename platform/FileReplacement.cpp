#include "platform/FileReplacement.h"

#include "errors/Error.h"
#include "platform/FileNames.h"
#include "platform/SystemErrors.h"

#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int NewFileMode = 0666; // less the umask, as any new file

// A name of the folder's own for a file being written: hidden, so that taking
// a folder's files passes it by, and random, so that runs side by side differ.
QByteArray workingName()
{
    return ".billprint-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// False with errno set when a write fails; a write that meets a full disk may
// first write part of its bytes, and the next one then says why.
bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes = bytes.sliced(written);
    }
    return true;
}

} // namespace

int OutputFolder::open(const QByteArray &path)
{
    if (path.contains('\0')) {
        errno = EINVAL;
        return -1;
    }
    return ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

OutputFolder::OutputFolder(QByteArray path) : path_(std::move(path)), fd_(open(path_))
{
    if (fd_ < 0)
        throw Error(ErrorKind::CannotWriteIntoFolder, {FileNames::readable(path_), systemError(errno)});
}

OutputFolder::~OutputFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArray OutputFolder::pathOf(const QByteArray &name) const
{
    return path_.endsWith('/') ? path_ + name : path_ + '/' + name;
}

std::optional<struct stat> OutputFolder::entryAt(const QByteArray &name) const
{
    struct stat status = {};
    if (name.contains('\0') || ::fstatat(fd_, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return status;
}

struct stat OutputFolder::status() const
{
    struct stat status = {};
    ::fstat(fd_, &status);
    return status;
}

void OutputFolder::cannotWrite(const QByteArray &name, const QString &reason) const
{
    throw Error(ErrorKind::CannotWriteFile, {FileNames::readable(pathOf(name)), reason});
}

int OutputFolder::newFileOnItsOwn() const
{
    // A file without a name until it is whole: nothing is left behind if the
    // program is killed while writing it.
    const int fd = ::openat(fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    return -2; // not on this file system (network file systems among others)
}

bool OutputFolder::giveName(int fd, QByteArray &working) const
{
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        working = workingName();
        if (::linkat(fd, "", fd_, working.constData(), AT_EMPTY_PATH) == 0
            || ::linkat(AT_FDCWD, procPath.constData(), fd_, working.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    working.clear();
    return false;
}

void OutputFolder::replaceFile(const QByteArray &name, QByteArrayView bytes) const
{
    if (name.isEmpty() || name.contains('/') || name.contains('\0'))
        cannotWrite(name, QStringLiteral("not a file name"));
    if (const std::optional<struct stat> existing = entryAt(name); existing && !S_ISREG(existing->st_mode))
        cannotWrite(name, S_ISLNK(existing->st_mode) ? QStringLiteral("it is a symbolic link")
                                                     : QStringLiteral("it is not a regular file"));

    QByteArray working; // the file's own name until it is renamed over `name`
    int fd = newFileOnItsOwn();
    for (int attempt = 0; fd == -2 || (fd < 0 && errno == EEXIST && attempt < 100); ++attempt) {
        working = workingName();
        fd = ::openat(fd_, working.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                      NewFileMode);
    }
    if (fd < 0)
        cannotWrite(name, systemError(errno));

    const auto giveUp = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        if (!working.isEmpty())
            ::unlinkat(fd_, working.constData(), 0);
        cannotWrite(name, systemError(error));
    };
    if (!writeAll(fd, bytes) || ::fdatasync(fd) != 0)
        giveUp(errno);
    if (working.isEmpty() && !giveName(fd, working))
        giveUp(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        giveUp(errno);
    // The rename replaces whatever is at `name` itself, a symlink that
    // appeared meanwhile included, and never follows it.
    if (::renameat(fd_, working.constData(), fd_, name.constData()) != 0)
        giveUp(errno);
}

void replaceFile(const QByteArray &path, QByteArrayView bytes)
{
    const int fd = OutputFolder::open(FileNames::folderOf(path));
    if (fd < 0)
        throw Error(ErrorKind::CannotWriteFile, {FileNames::readable(path), systemError(errno)});
    OutputFolder(FileNames::folderOf(path), fd).replaceFile(FileNames::lastComponentOf(path), bytes);
}
