#include "app/batch/ListReader.h"

#include "errors/Error.h"
#include "platform/FileNames.h"
#include "platform/SystemErrors.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype ReadBytes = 64 * 1024;

bool isStandardInput(const QByteArray &path)
{
    return path == "-";
}

} // namespace

ListReader::ListReader(QByteArray path, std::function<void()> readable)
    : path_(std::move(path)),
      // O_NONBLOCK: a FIFO is opened without waiting for its writer, whom the
      // notifier waits for instead.
      fd_(isStandardInput(path_) ? STDIN_FILENO
                                 : ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
{
    // A closed standard input would never be announced.
    if (fd_ < 0 || ::fcntl(fd_, F_GETFL) < 0)
        throw Error(ErrorKind::CannotReadList, {FileNames::readable(path_), systemError(errno)});
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
    // Quiet until what it announced has been read: the announcement waits in
    // the batch's queue meanwhile, and one read per announcement never blocks.
    QObject::connect(notifier_, &QSocketNotifier::activated, [this, readable = std::move(readable)] {
        notifier_->setEnabled(false);
        readable();
    });
}

ListReader::~ListReader()
{
    delete notifier_;
    if (!isStandardInput(path_))
        ::close(fd_);
}

bool ListReader::readMore()
{
    char buffer[ReadBytes];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno != EINTR && errno != EAGAIN)
        throw Error(ErrorKind::CannotReadList, {FileNames::readable(path_), systemError(errno)});
    if (got == 0)
        return true;
    if (got > 0)
        list_.append(buffer, got);
    notifier_->setEnabled(true);
    return false;
}
