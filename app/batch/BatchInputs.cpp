#include "app/batch/BatchInputs.h"

#include "platform/Exception.h"
#include "platform/FileNames.h"
#include "platform/SystemErrors.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often the reading of a list that keeps it waiting asks whether to go on.
constexpr int ListPollMs = 250;

bool isDirectory(const QByteArray &path)
{
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Appends the folder's files to `inputs`; false when it cannot be listed.
bool appendFolder(const QByteArray &folder, const std::vector<FileIdentity> &leftOut,
                  std::vector<BatchInput> &inputs)
{
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return false;
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    QByteArrayList files;
    while (const dirent *entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        QByteArray path = prefix + entry->d_name;
        struct stat status = {};
        if (::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode)
            && std::ranges::find(leftOut, FileIdentity::of(status)) == leftOut.end())
            files.append(std::move(path));
    }
    ::closedir(directory);
    std::sort(files.begin(), files.end());
    for (QByteArray &file : files)
        inputs.push_back({std::move(file), {}, {}, {}});
    return true;
}

} // namespace

namespace BatchInputs {

std::vector<BatchInput> fromPaths(const QByteArrayList &paths)
{
    std::vector<BatchInput> entries;
    for (const QByteArray &path : paths)
        entries.push_back({path, {}, {}, {}});
    return entries;
}

std::vector<BatchInput> expand(const std::vector<BatchInput> &entries, const std::vector<FileIdentity> &leftOut)
{
    std::vector<BatchInput> inputs;
    for (const BatchInput &entry : entries) {
        if (!entry.refusal.isEmpty() || !isDirectory(entry.path) || !appendFolder(entry.path, leftOut, inputs))
            inputs.push_back(entry);
    }
    return inputs;
}

std::vector<BatchInput> parseList(QByteArrayView list, ListFormat format)
{
    const char end = format == ListFormat::NulSeparated ? '\0' : '\n';
    std::vector<BatchInput> entries;
    qsizetype lineNumber = 0;
    while (!list.isEmpty()) {
        const qsizetype endAt = list.indexOf(end);
        QByteArray line = (endAt < 0 ? list : list.first(endAt)).toByteArray();
        list = endAt < 0 ? QByteArrayView() : list.sliced(endAt + 1);
        ++lineNumber;
        if (format == ListFormat::NulSeparated) {
            if (!line.isEmpty())
                entries.push_back({std::move(line), {}, {}, {}});
            continue;
        }
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QString refusal;
        if (line.contains('\0'))
            refusal = QStringLiteral("line %1 of the list holds a NUL byte (--null reads lists that "
                                     "NUL bytes separate)")
                          .arg(lineNumber);
        entries.push_back({std::move(line), {}, {}, std::move(refusal)});
    }
    return entries;
}

std::optional<QByteArray> readList(const QByteArray &path, const std::function<bool()> &keepReading)
{
    const bool standardInput = path == "-";
    const auto cannotRead = [&path](int error) {
        return Exception(QStringLiteral("Cannot read the list %1: %2")
                             .arg(FileNames::readable(path), systemError(error)));
    };
    // O_NONBLOCK: a FIFO is opened without waiting for its writer, which the
    // poll below waits for instead, so that a close request is heard.
    const int fd = standardInput ? STDIN_FILENO
                                 : ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw cannotRead(errno);
    QByteArray list;
    char buffer[64 * 1024];
    int error = 0;
    bool stopped = false;
    while (true) {
        pollfd waitingFor = {fd, POLLIN, 0};
        const int ready = ::poll(&waitingFor, 1, ListPollMs);
        if (!keepReading()) {
            stopped = true;
            break;
        }
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        const ssize_t got = ready < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        list.append(buffer, got);
    }
    if (!standardInput)
        ::close(fd);
    if (error != 0)
        throw cannotRead(error);
    if (stopped)
        return std::nullopt;
    return list;
}

} // namespace BatchInputs
