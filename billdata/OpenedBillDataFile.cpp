#include "OpenedBillDataFile.h"

#include "platform/Exception.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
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

OpenedBillDataFile::OpenedBillDataFile(QByteArray path) : path_(std::move(path))
{
    const Exception cannotOpen(QStringLiteral("Cannot open file %1").arg(displayPath()));
    if (path_.isEmpty() || path_.contains('\0'))
        throw cannotOpen;
    // O_NONBLOCK: opening a FIFO without a writer must not wait for one. Only
    // a regular file is read, so the flag changes nothing else.
    fd_ = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0)
        throw cannotOpen;
    struct stat status = {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        throw cannotOpen;
    }
    read_ = identityOf(status);
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        if (error == EWOULDBLOCK)
            throw Exception(QStringLiteral("The file %1 is being printed by another run").arg(displayPath()));
        throw cannotOpen;
    }
}

OpenedBillDataFile::~OpenedBillDataFile()
{
    ::close(fd_); // releases the lock
}

QString OpenedBillDataFile::displayPath() const
{
    return QFile::decodeName(path_);
}

bool OpenedBillDataFile::isFileAt(const QByteArray &path) const
{
    struct stat named = {};
    return ::stat(path.constData(), &named) == 0 && named.st_dev == read_.device
           && named.st_ino == read_.inode;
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
            throw Exception(QStringLiteral("Cannot open file %1").arg(displayPath()));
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
        throw Exception(QStringLiteral("Cannot open file %1").arg(displayPath()));
    read_ = identityOf(status);
    // Bytes added after the end was reached were not read.
    changedWhileReading_ = toTheEnd && status.st_size != total;
}

std::optional<QString> OpenedBillDataFile::deleteIfUnchanged()
{
    if (deleted_)
        return std::nullopt;
    const QString notDeleted = QStringLiteral("The file %1 was not deleted: %2").arg(displayPath());
    struct stat named = {};
    if (::stat(path_.constData(), &named) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return notDeleted.arg(reason(errno));
    }
    struct stat held = {};
    if (changedWhileReading_ || ::fstat(fd_, &held) != 0 || !(identityOf(held) == read_)
        || !(identityOf(named) == read_))
        return notDeleted.arg(QStringLiteral("it changed after it was read"));
    if (::unlink(path_.constData()) != 0)
        return notDeleted.arg(reason(errno));
    deleted_ = true;
    return std::nullopt;
}
