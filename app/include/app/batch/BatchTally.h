#pragma once

#include "app/batch/DocumentOutcome.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

// The counts of a batch as it goes, and what the operator is told at its end.
class BatchTally {
public:
    explicit BatchTally(std::size_t total);

    void count(const QByteArray &inputPath, const DocumentOutcome &outcome);
    // An input found to be no bill data file of the batch (DocumentOutcome::notBillData).
    void leaveOut() { --total_; }

    std::size_t total() const { return total_; }
    std::size_t finished() const;
    std::size_t failed() const { return of(DocumentOutcome::Status::Failed); }
    // Documents finished per second since the batch started.
    double rate() const;
    // Every input done, naming no document, a duplicate of an earlier one or
    // held by another run, which prints it: the batch succeeded.
    bool allDone() const;

    // "N documents: D done, F failed, S skipped, E without a document", and
    // ", U duplicates" when there are any.
    QString summary() const;
    // "PATH: message" for each failed, skipped or duplicate input, and for a
    // file that was kept although its document was done; in input order.
    const QStringList &problems() const { return problems_; }

private:
    std::size_t of(DocumentOutcome::Status status) const { return counts_[std::size_t(status)]; }

    std::size_t total_;
    std::array<std::size_t, 6> counts_ = {};
    QStringList problems_;
    QElapsedTimer clock_;
};
