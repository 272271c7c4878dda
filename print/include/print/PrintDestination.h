#pragma once

#include "print/PrintSystem.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <set>

typedef struct cups_dest_s cups_dest_t;
typedef struct _cups_dinfo_s cups_dinfo_t;
typedef struct _ipp_s ipp_t;

namespace print {

// How a job is to be printed, beyond its A4 sheets.
struct JobOptions {
    enum class Sides { OneSided, TwoSidedLongEdge, TwoSidedShortEdge };

    int copies = 1;
    bool collateCopies = true; // whole documents one after the other, or each page N times
    Sides sides = Sides::OneSided;
};

// One CUPS destination (a queue or a class) that takes finished PDF documents,
// each as its own job, in the order they are given. All jobs go over one
// connection of their own, on which no call waits past its deadline.
class PrintDestination {
public:
    // The destination named `printerName`, or the default one when it is
    // empty; one that is not set up is NoSuchPrinter or NoDefaultPrinter, a
    // server that does not answer PrintSystemUnreachable. `keepWaiting` is
    // asked about every quarter second while the server keeps a call waiting,
    // and returns false to give the call up.
    explicit PrintDestination(const QString &printerName, std::function<bool()> keepWaiting = {});

    const QString &name() const { return name_; }

    // Prints `pdf` as one A4 job named `title`; returns the job id once CUPS
    // has taken the whole document. A refused job is JobRefused, or
    // PrintQueueFull when it was refused as not possible while jobs sent from
    // here are still on the queue (it may go again once fewer are), and
    // nothing of it stays queued. A server lost meanwhile is one of the
    // errors that isPrintSystemLost() tells.
    int submit(const QByteArray &pdf, const QString &title, const JobOptions &options = {});

    // How many of the jobs sent from here the server has not completed
    // (pending, held, processing or stopped); asks it (Get-Jobs) when there
    // are any.
    std::size_t jobsNotCompleted();
    // The same without asking: the jobs sent from here that were not yet
    // completed when the server was last asked, and those sent since.
    std::size_t jobsNotKnownCompleted() const { return notCompleted_.size(); }

private:
    struct DestinationDeleter {
        void operator()(cups_dest_t *destination) const;
        void operator()(cups_dinfo_t *information) const;
    };
    struct IppDeleter {
        void operator()(ipp_t *message) const;
    };

    void send(int jobId, const QByteArray &title, const QByteArray &pdf);
    void requireServer(int jobId) const;
    bool replied() const;
    Error notAccepted(ErrorKind kind, const QString &reason) const;
    Error serverLost(int jobId) const;

    PrintServerConnection connection_;
    // Looked up once: libcups's own calls by name would look them up again
    // on a connection without deadlines.
    std::unique_ptr<cups_dest_t, DestinationDeleter> destination_;
    std::unique_ptr<cups_dinfo_t, DestinationDeleter> information_;
    QString name_;
    std::set<int> notCompleted_; // job ids
};

// Whether `error` says that the print system is lost to the caller: it
// stopped answering, can no longer be reached (the connection broke and
// cannot be made again), or the wait for it was given up. No job can be sent
// after it. When the job had been created its fate is unknown (the server may
// still print it), and the message names it.
bool isPrintSystemLost(const Error &error);

} // namespace print
