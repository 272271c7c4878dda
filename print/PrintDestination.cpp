/*
 * Submits finished PDF documents as CUPS jobs to one destination over a PrintServerConnection,
 * which puts a deadline on every call that waits. The constructor first checks that the server
 * answers, then looks up the destination and its information once. submit() creates a job with IPP
 * options built from JobOptions, sends the PDF through send() and records the job id in
 * notCompleted_. Before each libcups call, expectAnswer() gives that call a fresh deadline. After
 * it, requireServer() turns a given-up wait or a broken connection into one of the errors that
 * isPrintSystemLost() recognises. jobsNotCompleted() trims notCompleted_ against the server's
 * Get-Jobs listing.
 */
#include "print/PrintDestination.h"

#include "CupsLibrary.h"

namespace print {

namespace {

// The document goes out in pieces, each with the whole answer time: a server
// that takes a large document slowly but steadily is not a silent one.
constexpr qsizetype SendPieceBytes = 64 * 1024;

// Maps Sides to its IPP "sides" keyword. OneSided leaves the switch and shares the final return,
// so any value the switch does not name also prints one-sided.
const char *sidesKeyword(JobOptions::Sides sides)
{
    switch (sides) {
    case JobOptions::Sides::TwoSidedLongEdge: return "two-sided-long-edge";
    case JobOptions::Sides::TwoSidedShortEdge: return "two-sided-short-edge";
    case JobOptions::Sides::OneSided: break;
    }
    return "one-sided";
}

// The job's IPP attributes: the report's sheet, always, and the caller's
// copies and sides. Collating only means something for several copies.
int addJobOptions(const JobOptions &options, cups_option_t **cupsOptions)
{
    // cupsAddOption takes option values as text, so the copy count is formatted first; for
    // example, 3 becomes "3".
    const QByteArray copies = QByteArray::number(options.copies);
    // Each cupsAddOption call returns the new option count, which the next call takes as its
    // input. The chain starts from 0 with the null array that submit() passes in.
    int count = cups().cupsAddOption("media", "iso_a4_210x297mm", 0, cupsOptions);
    count = cups().cupsAddOption("copies", copies.constData(), count, cupsOptions);
    count = cups().cupsAddOption("sides", sidesKeyword(options.sides), count, cupsOptions);
    // With a single copy no collation option is sent at all, whatever collateCopies says.
    if (options.copies > 1)
        count = cups().cupsAddOption("multiple-document-handling",
                                     options.collateCopies ? "separate-documents-collated-copies"
                                                           : "separate-documents-uncollated-copies",
                                     count, cupsOptions);
    return count;
}

} // namespace

void PrintDestination::IppDeleter::operator()(ipp_t *message) const
{
    cups().ippDelete(message);
}

void PrintDestination::DestinationDeleter::operator()(cups_dest_t *destination) const
{
    cups().cupsFreeDests(1, destination);
}

void PrintDestination::DestinationDeleter::operator()(cups_dinfo_t *information) const
{
    cups().cupsFreeDestInfo(information);
}

PrintDestination::PrintDestination(const QString &printerName, std::function<bool()> keepWaiting)
    : connection_(std::move(keepWaiting))
{
    // A server that does not answer is said so before anything else.
    connection_.requireAnswer();
    const QByteArray name = printerName.toLocal8Bit();
    // An empty name passes nullptr, which cupsGetNamedDest takes to mean the default destination.
    destination_.reset(
        cups().cupsGetNamedDest(connection_.http(), name.isEmpty() ? nullptr : name.constData(), nullptr));
    if (destination_) {
        // The lookup may have used up the deadline, so the information request gets a fresh one.
        connection_.expectAnswer();
        information_.reset(cups().cupsCopyDestInfo(connection_.http(), destination_.get()));
    }
    // A wait given up during either call is reported as unreachable before a missing destination
    // is, because a null result from a call that was given up says nothing about the printer.
    if (!replied())
        throw connection_.unreachable();
    // An empty printerName means the default was asked for, giving NoDefaultPrinter; otherwise the
    // error is NoSuchPrinter and carries the name.
    if (!destination_ || !information_) {
        throw printerName.isEmpty() ? Error(ErrorKind::NoDefaultPrinter)
                                    : Error(ErrorKind::NoSuchPrinter, {printerName});
    }
    // name_ is the destination's own name, so for an empty printerName it names the default that
    // was found.
    name_ = QString::fromLocal8Bit(destination_->name);
}

bool PrintDestination::replied() const
{
    // This is true only while no wait has been given up since the last expectAnswer().
    return connection_.givenUp() == PrintServerConnection::GivenUp::No;
}

int PrintDestination::submit(const QByteArray &pdf, const QString &title, const JobOptions &jobOptions)
{
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t *options = nullptr;
    const int optionCount = addJobOptions(jobOptions, &options);
    int jobId = 0;
    connection_.expectAnswer();
    const ipp_status_t created = cups().cupsCreateDestJob(connection_.http(), destination_.get(), information_.get(),
                                                          &jobId, jobTitle.constData(), optionCount, options);
    // The options are freed right after the create call, whether it succeeded or not.
    cups().cupsFreeOptions(optionCount, options);
    // A job id of 0 tells serverLost() that no job exists yet, so the error names none.
    requireServer(0);
    // Any status above IPP_STATUS_OK_EVENTS_COMPLETE is an error. A jobId still at 0 also means no
    // job was made, whatever the status said.
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId == 0) {
        // The reason is read before jobsNotCompleted() runs, because that call's expectAnswer()
        // and its own request would replace it.
        const QString reason = connection_.failure();
        // A full queue is refused as not possible, and so is a quota, in
        // words of the server's language: only jobs of our own still on the
        // queue say that room may come.
        if (created == IPP_STATUS_ERROR_NOT_POSSIBLE && jobsNotCompleted() > 0)
            throw notAccepted(ErrorKind::PrintQueueFull, reason);
        throw notAccepted(ErrorKind::JobRefused, reason);
    }
    // send() throws on refusal or loss, so only a fully sent job reaches the next line.
    send(jobId, jobTitle, pdf);
    // The id is recorded only after the whole document went through, so a job that send()
    // cancelled or lost is never counted.
    notCompleted_.insert(jobId);
    return jobId;
}

std::size_t PrintDestination::jobsNotCompleted()
{
    // With no job sent from here there is nothing to check, and no request goes out.
    if (notCompleted_.empty())
        return 0;
    // All jobs the server has not completed, of whatever queue: those sent
    // to a class wait on the class.
    ipp_t *request = cups().ippNewRequest(IPP_OP_GET_JOBS);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    // Only job-id is asked back, since it is the one attribute read below.
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    connection_.expectAnswer();
    const std::unique_ptr<ipp_t, IppDeleter> answer(cups().cupsDoRequest(connection_.http(), request, "/"));
    requireServer(0);
    // A missing answer and an error status both mean the listing cannot be trusted, and both give
    // JobsNotListed.
    if (!answer || cups().ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw Error(ErrorKind::JobsNotListed, {name_, connection_.failure()});
    std::set<int> stillThere;
    for (ipp_attribute_t *job = cups().ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER); job;
         job = cups().ippFindNextAttribute(answer.get(), "job-id", IPP_TAG_INTEGER)) {
        // Ids in the listing that were not sent from here are ignored.
        if (const int jobId = cups().ippGetInteger(job, 0); notCompleted_.contains(jobId))
            stillThere.insert(jobId);
    }
    // Jobs the server no longer lists as not completed are dropped for good. For example,
    // notCompleted_ {4, 7} and a listing of 7 and 9 leave {7}.
    notCompleted_ = std::move(stillThere);
    return notCompleted_.size();
}

void PrintDestination::requireServer(int jobId) const
{
    // A given-up wait or an HTTP status of ERROR counts as lost. An IPP refusal passes here, to be
    // judged by the caller.
    if (!replied() || connection_.connectionLost())
        throw serverLost(jobId);
}

void PrintDestination::send(int jobId, const QByteArray &title, const QByteArray &pdf)
{
    http_t *http = connection_.http();
    connection_.expectAnswer();
    // The last argument, 1, makes this the job's only document. Only HTTP_STATUS_CONTINUE means
    // the server is taking data.
    bool sent = cups().cupsStartDestDocument(http, destination_.get(), information_.get(), jobId, title.constData(),
                                             CUPS_FORMAT_PDF, 0, nullptr, 1)
                == HTTP_STATUS_CONTINUE;
    // Each piece gets its own deadline. For example, a 150 KiB document goes as 64, 64 and 22 KiB
    // pieces. An empty pdf sends no piece, and a refused piece stops the loop.
    for (qsizetype at = 0; sent && at < pdf.size(); at += SendPieceBytes) {
        connection_.expectAnswer();
        sent = cups().cupsWriteRequestData(http, pdf.constData() + at,
                                           size_t(qMin(SendPieceBytes, pdf.size() - at)))
               == HTTP_STATUS_CONTINUE;
    }
    // This check comes before finishing, so a server lost mid-send is reported as lost, naming the
    // job, and not as a refusal.
    requireServer(jobId);
    connection_.expectAnswer();
    const ipp_status_t finished = cups().cupsFinishDestDocument(http, destination_.get(), information_.get());
    requireServer(jobId);
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // The reason is read before the cancel request, which would replace it.
        const QString reason = connection_.failure();
        connection_.expectAnswer();
        // Cancelling means nothing of a refused job stays queued. Its result is not checked,
        // because the refusal is what gets thrown.
        cups().cupsCancelDestJob(http, destination_.get(), jobId);
        throw notAccepted(ErrorKind::JobRefused, reason);
    }
}

Error PrintDestination::notAccepted(ErrorKind kind, const QString &reason) const
{
    return Error(kind, {name_, reason});
}

Error PrintDestination::serverLost(int jobId) const
{
    // Any case the switch does not change keeps this kind, which is how a broken connection with
    // no given-up wait is reported.
    ErrorKind kind = ErrorKind::PrintSystemUnreachable; // the connection was lost
    switch (connection_.givenUp()) {
    case PrintServerConnection::GivenUp::Stopped: kind = ErrorKind::StoppedWaitingForPrintSystem; break;
    case PrintServerConnection::GivenUp::NoAnswer: kind = ErrorKind::PrintSystemSilent; break;
    case PrintServerConnection::GivenUp::No: break;
    }
    QStringList arguments = {connection_.server(), connection_.failure()};
    // The job id and destination are added only when a job exists, so that the message can name a
    // job whose fate is unknown.
    if (jobId != 0)
        arguments << QString::number(jobId) << name_;
    return Error(kind, arguments);
}

// These three kinds are exactly the ones that serverLost() produces.
bool isPrintSystemLost(const Error &error)
{
    switch (error.kind()) {
    case ErrorKind::PrintSystemUnreachable:
    case ErrorKind::PrintSystemSilent:
    case ErrorKind::StoppedWaitingForPrintSystem: return true;
    default: return false;
    }
}

} // namespace print
