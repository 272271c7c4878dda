#include "app/batch/ReportLines.h"

#include "errors/Error.h"
#include "platform/FileNames.h"
#include "platform/SystemErrors.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The fields every line has; a file whose lines all have them is a report.
const QString FileField = QStringLiteral("file");
const QString StatusField = QStringLiteral("status");
const QString PagesField = QStringLiteral("pages");

QString statusName(DocumentOutcome::Status status)
{
    switch (status) {
    case DocumentOutcome::Status::Done: return QStringLiteral("done");
    case DocumentOutcome::Status::Failed: return QStringLiteral("failed");
    case DocumentOutcome::Status::Skipped:
    case DocumentOutcome::Status::HeldByAnotherRun: return QStringLiteral("skipped");
    case DocumentOutcome::Status::NoDocument: return QStringLiteral("no-document");
    case DocumentOutcome::Status::Duplicate: return QStringLiteral("duplicate");
    }
    return {};
}

// A path as the report gives it: `key` readable (see FileNames::readable),
// and `key`_bytes, the exact bytes in base64, when they are not UTF-8.
void insertPath(QJsonObject &line, const QString &key, const QByteArray &path)
{
    line.insert(key, FileNames::readable(path));
    if (!FileNames::isUtf8(path) || path.contains('\0'))
        line.insert(key + QStringLiteral("_bytes"), QString::fromLatin1(path.toBase64()));
}

} // namespace

ReportLines::ReportLines(const QByteArray &path) : shownPath_(FileNames::readable(path))
{
    const auto cannotWrite = [this](const QString &reason) {
        return Error(ErrorKind::CannotWriteReport, {shownPath_, reason});
    };
    // Not truncated before it is known to be a regular file; O_NONBLOCK: a
    // FIFO put in its place must not make the open wait for a reader.
    // O_NOFOLLOW: a symlink put in its place must not empty its target.
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        throw cannotWrite(systemError(errno));
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::ftruncate(fd, 0) != 0) {
        const QString reason = S_ISREG(status.st_mode) ? systemError(errno) : QStringLiteral("not a regular file");
        ::close(fd);
        throw cannotWrite(reason);
    }
    if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw cannotWrite(file_.errorString());
    }
}

void ReportLines::write(const QByteArray &inputPath, const DocumentOutcome &outcome)
{
    QJsonObject line{{StatusField, statusName(outcome.status)}, {PagesField, outcome.pages}};
    insertPath(line, FileField, inputPath);
    if (outcome.status == DocumentOutcome::Status::Done && outcome.jobId > 0)
        line.insert(QStringLiteral("output"), outcome.jobId);
    else if (outcome.status == DocumentOutcome::Status::Done)
        insertPath(line, QStringLiteral("output"), outcome.pdfPath);
    if (outcome.encrypted)
        line.insert(QStringLiteral("encrypted"), true);
    if (!outcome.message.isEmpty())
        line.insert(QStringLiteral("message"), outcome.message);
    writeWhole(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

void ReportLines::writeWhole(const QByteArray &line)
{
    // One write per line: a run that is killed leaves whole lines. A short
    // write (a full disk) is retried for the rest, which then tells why.
    const qint64 lineStart = file_.pos();
    for (qint64 written = 0; written < line.size();) {
        const qint64 now = file_.write(line.constData() + written, line.size() - written);
        if (now <= 0) {
            const QString reason = file_.errorString();
            file_.resize(lineStart); // no half line for a reader to trip on
            throw Error(ErrorKind::CannotWriteReport, {shownPath_, reason});
        }
        written += now;
    }
}

bool ReportLines::isReport(const QByteArray &content)
{
    if (content.isEmpty())
        return false;
    const QByteArray lines = content.endsWith('\n') ? content.chopped(1) : content;
    for (const QByteArray &line : lines.split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (!object.value(FileField).isString() || !object.value(StatusField).isString()
            || !object.value(PagesField).isDouble())
            return false;
    }
    return true;
}

bool ReportLines::isReportAt(const QByteArray &path)
{
    // O_NONBLOCK: a FIFO put in the place of a regular file must not block.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QFile file;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return isReport(file.readAll());
}
