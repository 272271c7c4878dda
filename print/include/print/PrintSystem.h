#pragma once

#include "errors/Error.h"

#include <QDeadlineTimer>
#include <QString>

#include <functional>

typedef struct _http_s http_t;

namespace print {

// Opens what printing needs of the print system (libcups), as the first print
// would: a run that waits anyway can pay for it then. Its failure is the
// Error that print would raise.
void loadPrintSystem();

// A connection of its own to the CUPS server that printing would use
// (CUPS_SERVER, client.conf or the local socket), on which no call waits
// longer than its deadline: libcups on its own waits minutes for a server that
// accepted the connection and stopped answering.
class PrintServerConnection {
public:
    // How long a server that is there may keep a call waiting.
    static constexpr int AnswerTimeoutSeconds = 10;

    // `keepWaiting` is asked about every quarter second while a call waits; it
    // returns false to give the call up. A server that cannot be connected to
    // is PrintSystemUnreachable.
    explicit PrintServerConnection(std::function<bool()> keepWaiting = {});
    ~PrintServerConnection();
    PrintServerConnection(const PrintServerConnection &) = delete;
    PrintServerConnection &operator=(const PrintServerConnection &) = delete;

    http_t *http() const { return http_; }

    // The calls from now on have AnswerTimeoutSeconds between them and the
    // server's answer.
    void expectAnswer();

    // Whether the last call that waited was given up, and why: the server did
    // not answer in time, or `keepWaiting` said to stop.
    enum class GivenUp { No, NoAnswer, Stopped };
    GivenUp givenUp() const { return givenUp_; }
    // Whether the last call got no HTTP answer at all: the connection broke
    // and could not be made again (a server that died). An IPP refusal is
    // an answer.
    bool connectionLost() const;

    // "CUPS at /run/cups/cups.sock" or "CUPS at host:631", for messages.
    QString server() const { return server_; }
    // The reason of the last failed call, for messages.
    QString failure() const;
    // PrintSystemUnreachable, for the last failed call.
    Error unreachable() const;

    // Asks the server for its default queue, giving it AnswerTimeoutSeconds to
    // answer. A server that refuses, or accepts and never answers, is
    // unreachable(), so that it is never taken for one without the printer
    // asked for. Whether the server has a default is for the caller to find out.
    void requireAnswer();

private:
    static int onSilence(http_t *http, void *connection);

    std::function<bool()> keepWaiting_;
    QString server_;
    http_t *http_ = nullptr;
    QDeadlineTimer answerDeadline_;
    GivenUp givenUp_ = GivenUp::No;
};

} // namespace print
