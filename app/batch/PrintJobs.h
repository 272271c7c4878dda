#pragma once

#include <QByteArray>
#include <QString>

// Sends finished documents to one CUPS destination (a queue or a class), each
// as its own job, in the order they are given: the documents are built as PDF
// elsewhere, so the job ids and the order come from one place.
class PrintJobs {
public:
    // The destination named `printerName`, or the default one when it is
    // empty; one that is not set up is an Exception.
    explicit PrintJobs(const QString &printerName);

    const QString &destination() const { return destination_; }

    // Prints `pdf` as one A4 job named `title`, one copy, one-sided; returns
    // the job id once CUPS has taken the whole document. A refused job is an
    // Exception, and nothing of it stays queued.
    int submit(const QByteArray &pdf, const QString &title);

private:
    QString destination_;
};
