#include "ReportLines.h"

#include "platform/Exception.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString statusName(DocumentOutcome::Status status)
{
    switch (status) {
    case DocumentOutcome::Status::Done: return QStringLiteral("done");
    case DocumentOutcome::Status::Failed: return QStringLiteral("failed");
    case DocumentOutcome::Status::Skipped: return QStringLiteral("skipped");
    case DocumentOutcome::Status::NoDocument: return QStringLiteral("no-document");
    }
    return {};
}

} // namespace

ReportLines::ReportLines(const QByteArray &path) : file_(QFile::decodeName(path))
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw Exception(QStringLiteral("Cannot write the report %1: %2").arg(file_.fileName(), file_.errorString()));
}

void ReportLines::write(const QByteArray &inputPath, const DocumentOutcome &outcome)
{
    QJsonObject line{{QStringLiteral("file"), QFile::decodeName(inputPath)},
                     {QStringLiteral("status"), statusName(outcome.status)},
                     {QStringLiteral("pages"), outcome.pages}};
    if (outcome.status == DocumentOutcome::Status::Done)
        line.insert(QStringLiteral("output"),
                    outcome.jobId > 0 ? QJsonValue(outcome.jobId) : QJsonValue(outcome.pdfPath));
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
            throw Exception(QStringLiteral("Cannot write the report %1: %2").arg(file_.fileName(), reason));
        }
        written += now;
    }
}
