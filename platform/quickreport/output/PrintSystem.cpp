/*
 * Holds one libcups connection to the print server with a deadline for answers. The constructor
 * connects and arms the deadline, and requireAnswer re-arms it and sends a CUPS-Get-Default
 * request. While a call waits, libcups calls onSilence, which gives up once the deadline passes or
 * keepWaiting says stop. failure() and unreachable() then turn the reason into an Exception that
 * names the server.
 */
#include "PrintSystem.h"

#include "platform/Exception.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstring>

namespace qr {

namespace {

constexpr int ConnectTimeoutMs = 5000;
// How often a waiting call looks at its deadline and asks whether to go on.
constexpr double SilenceStepSeconds = 0.25;

QString unreachableMessage(const QString &server, const QString &reason)
{
    return QStringLiteral("The print system cannot be reached (%1): %2").arg(server, reason);
}

QString serverName()
{
    // A path is the local socket and is shown as it is; a host gets its port, e.g. "CUPS at
    // localhost:631".
    const QString server = QString::fromLocal8Bit(cupsServer());
    return QStringLiteral("CUPS at %1")
        .arg(server.startsWith(QLatin1Char('/')) ? server : QStringLiteral("%1:%2").arg(server).arg(ippPort()));
}

} // namespace

PrintServerConnection::PrintServerConnection(std::function<bool()> keepWaiting)
    : keepWaiting_(std::move(keepWaiting)), server_(serverName())
{
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ConnectTimeoutMs,
                         nullptr);
    if (!http_)
        throw Exception(unreachableMessage(server_, QStringLiteral("no connection")));
    // Also bounds a send() that blocks on a full socket: libcups asks
    // onSilence whether to go on each time.
    httpSetTimeout(http_, SilenceStepSeconds, &PrintServerConnection::onSilence, this);
    expectAnswer();
}

PrintServerConnection::~PrintServerConnection()
{
    httpClose(http_);
}

void PrintServerConnection::expectAnswer()
{
    // Re-armed for every request, so each one gets the full time rather than what an earlier one
    // left.
    answerDeadline_.setRemainingTime(AnswerTimeoutSeconds * 1000);
    givenUp_ = GivenUp::No;
}

int PrintServerConnection::onSilence(http_t *, void *data)
{
    auto *connection = static_cast<PrintServerConnection *>(data);
    // A stop asked for by the caller wins over an expired deadline, and an empty keepWaiting never
    // stops. Returning 0 makes libcups abandon the call, and givenUp_ records why for failure().
    if (connection->keepWaiting_ && !connection->keepWaiting_())
        connection->givenUp_ = GivenUp::Stopped;
    else if (connection->answerDeadline_.hasExpired())
        connection->givenUp_ = GivenUp::NoAnswer;
    return connection->givenUp_ == GivenUp::No ? 1 : 0;
}

QString PrintServerConnection::failure() const
{
    switch (givenUp_) {
    case GivenUp::NoAnswer: return QStringLiteral("no answer within %1 seconds").arg(AnswerTimeoutSeconds);
    case GivenUp::Stopped: return QStringLiteral("the run was stopped while waiting for it");
    case GivenUp::No: break;
    }
    // When neither reason applies, a socket error is shown by its errno text, and otherwise
    // libcups's last error is used.
    const int error = httpError(http_);
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString::fromUtf8(cupsLastErrorString());
}

Exception PrintServerConnection::unreachable() const
{
    return Exception(unreachableMessage(server_, failure()));
}

void PrintServerConnection::requireAnswer()
{
    expectAnswer();
    ipp_t *answer = cupsDoRequest(http_, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    if (!answer)
        throw unreachable();
    ippDelete(answer);
}

} // namespace qr
