/*
 * Holds one HTTP connection to the CUPS server and puts a limit on every wait on it. The
 * constructor connects and registers onSilence as libcups's timeout callback. libcups calls it
 * every SilenceStepSeconds while a call waits. onSilence ends the wait when keepWaiting says to
 * stop or when the deadline set by the latest expectAnswer() has passed, and it records why in
 * givenUp_. Callers call expectAnswer() before each request, then read givenUp(), connectionLost()
 * and failure() to learn what went wrong.
 */
#include "print/PrintSystem.h"

#include "CupsLibrary.h"

#include <cerrno>
#include <cstring>

namespace print {

namespace {

// This is the connect timeout, in milliseconds, passed to httpConnect2.
constexpr int ConnectTimeoutMs = 5000;
// How often a waiting call looks at its deadline and asks whether to go on.
constexpr double SilenceStepSeconds = 0.25;

QString serverName()
{
    const QString server = QString::fromLocal8Bit(cups().cupsServer());
    // A server starting with '/' is a local socket path and gets no port. Any other server shows
    // as host and IPP port, such as "CUPS at host:631".
    return QStringLiteral("CUPS at %1")
        .arg(server.startsWith(QLatin1Char('/')) ? server
                                                 : QStringLiteral("%1:%2").arg(server).arg(cups().ippPort()));
}

} // namespace

void loadPrintSystem()
{
    // The result is unused: the call is made only so that cups() does its first-use work now.
    cups();
}

PrintServerConnection::PrintServerConnection(std::function<bool()> keepWaiting)
    : keepWaiting_(std::move(keepWaiting)), server_(serverName())
{
    http_ = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(),
                                1, ConnectTimeoutMs, nullptr);
    if (!http_)
        throw Error(ErrorKind::PrintSystemUnreachable, {server_, QStringLiteral("no connection")});
    // Also bounds a send() that blocks on a full socket: libcups asks
    // onSilence whether to go on each time.
    cups().httpSetTimeout(http_, SilenceStepSeconds, &PrintServerConnection::onSilence, this);
    // This starts a deadline so that onSilence has one before any caller renews it.
    expectAnswer();
}

PrintServerConnection::~PrintServerConnection()
{
    cups().httpClose(http_);
}

void PrintServerConnection::expectAnswer()
{
    answerDeadline_.setRemainingTime(AnswerTimeoutSeconds * 1000);
    givenUp_ = GivenUp::No;
}

int PrintServerConnection::onSilence(http_t *, void *data)
{
    auto *connection = static_cast<PrintServerConnection *>(data);
    // Stopping is checked before the deadline, so a run that was stopped is reported as Stopped
    // even when the deadline has also passed.
    if (connection->keepWaiting_ && !connection->keepWaiting_())
        connection->givenUp_ = GivenUp::Stopped;
    else if (connection->answerDeadline_.hasExpired())
        connection->givenUp_ = GivenUp::NoAnswer;
    // Returning 0 tells libcups to give up the waiting call, and returning 1 tells it to keep
    // waiting.
    return connection->givenUp_ == GivenUp::No ? 1 : 0;
}

bool PrintServerConnection::connectionLost() const
{
    return cups().httpGetStatus(http_) == HTTP_STATUS_ERROR;
}

QString PrintServerConnection::failure() const
{
    switch (givenUp_) {
    case GivenUp::NoAnswer: return QStringLiteral("no answer within %1 seconds").arg(AnswerTimeoutSeconds);
    case GivenUp::Stopped: return QStringLiteral("the run was stopped while waiting for it");
    case GivenUp::No: break;
    }
    // A socket error code from httpError comes first; otherwise libcups's last IPP error text is
    // used.
    const int error = cups().httpError(http_);
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString::fromUtf8(cups().cupsLastErrorString());
}

Error PrintServerConnection::unreachable() const
{
    return Error(ErrorKind::PrintSystemUnreachable, {server_, failure()});
}

void PrintServerConnection::requireAnswer()
{
    expectAnswer();
    // Only a missing answer throws. The content of the answer is not looked at, and it is freed at
    // once.
    ipp_t *answer = cups().cupsDoRequest(http_, cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    if (!answer)
        throw unreachable();
    cups().ippDelete(answer);
}

} // namespace print
