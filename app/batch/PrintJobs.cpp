/*
 * Sends each finished PDF to one CUPS destination as a job of its own, over a connection that must
 * first show that the server answers. The constructor looks up the destination and its information
 * once. submit() creates the job with fixed options, then send() streams the document in pieces
 * and closes it. Every server call is preceded by expectAnswer(). replied() after the call tells a
 * silent or given-up server, reported as ServerLost, apart from a refusal, reported as a plain
 * Exception.
 */
#include "PrintJobs.h"

#include <cups/cups.h>

namespace {

// As a single run prints: the report's sheet, one copy, one side.
constexpr struct {
    const char *name;
    const char *value;
} JobOptions[] = {{"media", "iso_a4_210x297mm"}, {"copies", "1"}, {"sides", "one-sided"}};

// The document goes out in pieces, each with the whole answer time: a server
// that takes a large document slowly but steadily is not a silent one.
constexpr qsizetype SendPieceBytes = 64 * 1024;

// The connection for the jobs, once the server has shown that it answers, so
// that one that does not is said as a single run says it.
qr::PrintServerConnection answeringServer(std::function<bool()> keepWaiting)
{
    qr::requirePrintSystemAnswers(keepWaiting);
    return qr::PrintServerConnection(std::move(keepWaiting));
}

} // namespace

void PrintJobs::DestinationDeleter::operator()(cups_dest_t *destination) const
{
    cupsFreeDests(1, destination);
}

void PrintJobs::DestinationDeleter::operator()(cups_dinfo_t *information) const
{
    cupsFreeDestInfo(information);
}

PrintJobs::PrintJobs(const QString &printerName, std::function<bool()> keepWaiting)
    : connection_(answeringServer(std::move(keepWaiting)))
{
    const QByteArray name = printerName.toLocal8Bit();
    // An empty name passes null, which makes libcups look up the default destination.
    destination_.reset(cupsGetNamedDest(connection_.http(), name.isEmpty() ? nullptr : name.constData(), nullptr));
    if (destination_) {
        connection_.expectAnswer();
        information_.reset(cupsCopyDestInfo(connection_.http(), destination_.get()));
    }
    // Checked before the lookup results, so a server that did not answer is not reported as a
    // missing printer.
    if (!replied()) {
        throw Exception(QStringLiteral("The print system cannot be reached (%1): %2")
                            .arg(connection_.server(), connection_.failure()));
    }
    if (!destination_ || !information_) {
        throw Exception(printerName.isEmpty()
                            ? QStringLiteral("No default printer is set up")
                            : QStringLiteral("No printer named %1 is set up").arg(printerName));
    }
    destinationName_ = QString::fromLocal8Bit(destination_->name);
}

bool PrintJobs::replied() const
{
    return connection_.givenUp() == qr::PrintServerConnection::GivenUp::No;
}

int PrintJobs::submit(const QByteArray &pdf, const QString &title)
{
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t *options = nullptr;
    int optionCount = 0;
    for (const auto &option : JobOptions)
        optionCount = cupsAddOption(option.name, option.value, optionCount, &options);
    int jobId = 0;
    connection_.expectAnswer();
    const ipp_status_t created = cupsCreateDestJob(connection_.http(), destination_.get(), information_.get(),
                                                   &jobId, jobTitle.constData(), optionCount, options);
    // The options are freed as soon as the job is created; send() does not need them.
    cupsFreeOptions(optionCount, options);
    // Job id 0 here: no job exists yet, so the message names none.
    if (!replied())
        throw serverLost(0);
    // IPP statuses above the last successful one are refusals, and a zero id means no job was
    // made.
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId == 0)
        throw Exception(QStringLiteral("The printer %1 did not accept the print job: %2")
                            .arg(destinationName_, connection_.failure()));
    send(jobId, jobTitle, pdf);
    return jobId;
}

void PrintJobs::send(int jobId, const QByteArray &title, const QByteArray &pdf)
{
    http_t *http = connection_.http();
    connection_.expectAnswer();
    bool sent = cupsStartDestDocument(http, destination_.get(), information_.get(), jobId, title.constData(),
                                      CUPS_FORMAT_PDF, 0, nullptr, 1)
                == HTTP_STATUS_CONTINUE;
    // Each turn writes at most SendPieceBytes and the loop stops at the first failed write; a 150
    // KiB PDF goes as 64, 64 and 22 KiB.
    for (qsizetype at = 0; sent && at < pdf.size(); at += SendPieceBytes) {
        connection_.expectAnswer();
        sent = cupsWriteRequestData(http, pdf.constData() + at, size_t(qMin(SendPieceBytes, pdf.size() - at)))
               == HTTP_STATUS_CONTINUE;
    }
    if (!replied())
        throw serverLost(jobId);
    connection_.expectAnswer();
    const ipp_status_t finished = cupsFinishDestDocument(http, destination_.get(), information_.get());
    if (!replied())
        throw serverLost(jobId);
    // A refused document has its job cancelled so that nothing of it stays queued; the reason is
    // taken before the cancel call.
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString reason = connection_.failure();
        connection_.expectAnswer();
        cupsCancelDestJob(http, destination_.get(), jobId);
        throw Exception(
            QStringLiteral("The printer %1 did not accept the print job: %2").arg(destinationName_, reason));
    }
}

PrintJobs::ServerLost PrintJobs::serverLost(int jobId) const
{
    // Stopped means the wait was given up through keepWaiting, not that the server went quiet.
    const QString why = connection_.givenUp() == qr::PrintServerConnection::GivenUp::Stopped
                            ? QStringLiteral("The run was stopped while waiting for the print system (%1)")
                                  .arg(connection_.server())
                            : QStringLiteral("The print system stopped answering (%1): %2")
                                  .arg(connection_.server(), connection_.failure());
    if (jobId == 0)
        return ServerLost(why);
    // Once a job exists its fate is unknown, so the message names the job id and the destination
    // for the operator to check.
    return ServerLost(QStringLiteral("%1; print job %2 on %3 may still print: check it before printing this "
                                     "file again")
                          .arg(why)
                          .arg(jobId)
                          .arg(destinationName_));
}
