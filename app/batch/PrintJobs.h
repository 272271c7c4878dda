#pragma once

#include "platform/Exception.h"
#include "platform/quickreport/output/PrintSystem.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

typedef struct cups_dest_s cups_dest_t;
typedef struct _cups_dinfo_s cups_dinfo_t;

// Sends finished documents to one CUPS destination (a queue or a class), each
// as its own job, in the order they are given: the documents are built as PDF
// elsewhere, so the job ids and the order come from one place. All jobs go
// over one connection of their own, on which no call waits past its deadline.
class PrintJobs {
public:
    // The print system stopped answering, or the wait for it was given up: no
    // job can be sent after this one. When the job had been created its fate
    // is unknown (the server may still print it), and the message names it.
    class ServerLost : public Exception {
    public:
        using Exception::Exception;
    };

    // The destination named `printerName`, or the default one when it is
    // empty; one that is not set up is an Exception. `keepWaiting` is asked
    // about every quarter second while the server keeps a call waiting, and
    // returns false to give the call up.
    PrintJobs(const QString &printerName, std::function<bool()> keepWaiting);

    const QString &destination() const { return destinationName_; }

    // Prints `pdf` as one A4 job named `title`, one copy, one-sided; returns
    // the job id once CUPS has taken the whole document. A refused job is an
    // Exception, and nothing of it stays queued.
    int submit(const QByteArray &pdf, const QString &title);

private:
    struct DestinationDeleter {
        void operator()(cups_dest_t *destination) const;
        void operator()(cups_dinfo_t *information) const;
    };

    void send(int jobId, const QByteArray &title, const QByteArray &pdf);
    bool replied() const;
    ServerLost serverLost(int jobId) const;

    qr::PrintServerConnection connection_;
    // Looked up once: libcups's own calls by name would look them up again
    // on a connection without deadlines.
    std::unique_ptr<cups_dest_t, DestinationDeleter> destination_;
    std::unique_ptr<cups_dinfo_t, DestinationDeleter> information_;
    QString destinationName_;
};
