#include "PrintSystem.h"

#include "platform/Exception.h"

#include <QString>

#include <cups/cups.h>

#include <cerrno>
#include <cstring>

namespace qr {

namespace {

constexpr int ConnectTimeoutMs = 5000;
constexpr double AnswerTimeoutSeconds = 10;

int giveUp(http_t *, void *)
{
    return 0;
}

} // namespace

void requirePrintSystemAnswers()
{
    const QString server = QString::fromLocal8Bit(cupsServer());
    const QString where = server.startsWith(QLatin1Char('/')) ? server
                                                              : QStringLiteral("%1:%2").arg(server).arg(ippPort());
    const auto unreachable = [&where](const QString &reason) {
        return Exception(QStringLiteral("The print system cannot be reached (CUPS at %1): %2").arg(where, reason));
    };
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                ConnectTimeoutMs, nullptr);
    if (!http)
        throw unreachable(QStringLiteral("no connection"));
    httpSetTimeout(http, AnswerTimeoutSeconds, &giveUp, nullptr);
    ipp_t *answer = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const int error = httpError(http);
    httpClose(http);
    if (!answer) {
        throw unreachable(error != 0 && error != ETIMEDOUT
                              ? QString::fromLocal8Bit(std::strerror(error))
                              : QStringLiteral("no answer within %1 seconds").arg(AnswerTimeoutSeconds));
    }
    ippDelete(answer);
}

} // namespace qr
