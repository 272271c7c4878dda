#include "billdata/OpenedBillDataFile.h"

#include "errors/Error.h"
#include "platform/FileNames.h"
#include "platform/SystemErrors.h"

#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Errors that say the program ran out of something, not that the file is bad.
bool isOutOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM;
}

// Closes on leaving the scope.
struct FolderHandle {
    int fd;
    ~FolderHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// renameat2 with RENAME_NOREPLACE. Where the file system lacks it, a hard
// link and an unlink do the same (a link never replaces), or, to a name that
// only this run uses, a plain rename.
int renameWithoutReplacing(int folder, const char *from, const char *to, bool toIsOurs)
{
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return -1;
    if (toIsOurs)
        return ::renameat(folder, from, folder, to);
    if (::linkat(folder, from, folder, to, 0) != 0)
        return -1;
    return ::unlinkat(folder, from, 0);
}

} // namespace

bool OpenedBillDataFile::Identity::operator==(const Identity &other) const
{
    return device == other.device && inode == other.inode && size == other.size
           && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

OpenedBillDataFile::Identity OpenedBillDataFile::identityOf(const struct stat &status)
{
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

OpenedBillDataFile::OpenedBillDataFile(QByteArray path, Lock lock) : path_(std::move(path)), lock_(lock)
{
    const Error cannotOpen(ErrorKind::CannotOpenFile, {displayPath()});
    if (path_.isEmpty() || path_.contains('\0'))
        throw cannotOpen;
    // O_NONBLOCK: opening a FIFO without a writer must not wait for one. Only
    // a regular file is read, so the flag changes nothing else.
    fd_ = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0 && isOutOfResources(errno))
        throw Error(ErrorKind::CannotOpenFile, {displayPath(), systemError(errno)});
    if (fd_ < 0)
        throw cannotOpen;
    struct stat status = {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        throw cannotOpen;
    }
    if (lock_ == Lock::None) {
        read_ = identityOf(status);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        if (error == EWOULDBLOCK)
            throw Error(ErrorKind::FileHeldByAnotherRun, {displayPath()});
        throw cannotOpen;
    }
    // Another run may have taken the lock first, printed the file and deleted
    // it, or the file may have been replaced, between the open and the lock:
    // the lock counts only if the path still names the locked file.
    struct stat named = {};
    if (::fstat(fd_, &status) != 0 || status.st_nlink == 0 || ::stat(path_.constData(), &named) != 0
        || named.st_dev != status.st_dev || named.st_ino != status.st_ino) {
        ::close(fd_);
        throw Error(ErrorKind::FileReplacedWhileOpening, {displayPath()});
    }
    read_ = identityOf(status);
}

OpenedBillDataFile::~OpenedBillDataFile()
{
    ::close(fd_); // releases the lock
}

QString OpenedBillDataFile::displayPath() const
{
    return FileNames::readable(path_);
}

bool OpenedBillDataFile::isFileAt(const QByteArray &path) const
{
    struct stat named = {};
    return ::stat(path.constData(), &named) == 0 && is(named);
}

bool OpenedBillDataFile::is(const struct stat &status) const
{
    return status.st_dev == read_.device && status.st_ino == read_.inode;
}

void OpenedBillDataFile::read(const std::function<bool(QByteArrayView piece)> &take)
{
    constexpr qsizetype PieceSize = 64 * 1024;
    QByteArray piece(PieceSize, Qt::Uninitialized);
    off_t total = 0;
    bool toTheEnd = true;
    while (true) {
        const ssize_t got = ::pread(fd_, piece.data(), size_t(piece.size()), total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Error(ErrorKind::CannotOpenFile, {displayPath()});
        if (got == 0)
            break;
        total += got;
        if (!take(QByteArrayView(piece).first(got))) {
            toTheEnd = false;
            break;
        }
    }
    struct stat status = {};
    if (::fstat(fd_, &status) != 0)
        throw Error(ErrorKind::CannotOpenFile, {displayPath()});
    read_ = identityOf(status);
    // Bytes added after the end was reached were not read.
    changedWhileReading_ = toTheEnd && status.st_size != total;
}

std::optional<QString> OpenedBillDataFile::deleteIfUnchanged()
{
    if (settled_)
        return std::nullopt;
    settled_ = true;
    const QString notDeleted = QStringLiteral("The file %1 was not deleted: %2").arg(displayPath());
    if (lock_ == Lock::None)
        return notDeleted.arg(QStringLiteral("it was opened without its lock"));
    const QString changed = QStringLiteral("it changed after it was read");
    struct stat named = {};
    if (::stat(path_.constData(), &named) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return notDeleted.arg(systemError(errno));
    }
    struct stat held = {};
    if (changedWhileReading_ || ::fstat(fd_, &held) != 0 || !(identityOf(held) == read_)
        || !(identityOf(named) == read_))
        return notDeleted.arg(changed);

    // The file may still be replaced between that look and an unlink, which
    // would then delete a file nobody printed. So the name is first moved to a
    // hidden name of the same folder (that a folder's files leave out), what
    // was moved is checked, and only then unlinked - or else moved back.
    const FolderHandle folder{::open(FileNames::folderOf(path_).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0)
        return notDeleted.arg(systemError(errno));
    const QByteArray name = FileNames::lastComponentOf(path_);
    const QByteArray hidden = ".billprint-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    if (renameWithoutReplacing(folder.fd, name.constData(), hidden.constData(), true) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(notDeleted.arg(systemError(errno)));
    struct stat moved = {};
    if (::fstatat(folder.fd, hidden.constData(), &moved, 0) == 0 && identityOf(moved) == read_) {
        if (::unlinkat(folder.fd, hidden.constData(), 0) == 0)
            return std::nullopt;
        const QString reason = systemError(errno);
        renameWithoutReplacing(folder.fd, hidden.constData(), name.constData(), false);
        return notDeleted.arg(reason);
    }
    if (renameWithoutReplacing(folder.fd, hidden.constData(), name.constData(), false) != 0)
        return notDeleted.arg(QStringLiteral("it changed after it was read, and a new file took its name: it is kept as %1")
                                  .arg(FileNames::readable(FileNames::folderOf(path_) + '/' + hidden)));
    return notDeleted.arg(changed);
}
