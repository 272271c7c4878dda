/*
 * Counts a batch's outcomes by status and keeps a line for each outcome that came with a message.
 * From those counts it derives the rate, whether the batch is complete, and the closing summary.
 * The clock that rate() reads starts when the tally is made.
 */
#include "app/batch/BatchTally.h"

#include "platform/FileNames.h"

#include <numeric>

using Status = DocumentOutcome::Status;

BatchTally::BatchTally(std::size_t total) : total_(total)
{
    clock_.start();
}

void BatchTally::count(const QByteArray &inputPath, const DocumentOutcome &outcome)
{
    // The status itself is the index, so counts_ needs a slot for every status.
    ++counts_[std::size_t(outcome.status)];
    if (!outcome.message.isEmpty())
        problems_.append(FileNames::readable(inputPath) + QStringLiteral(": ") + outcome.message);
}

std::size_t BatchTally::finished() const
{
    return std::accumulate(counts_.begin(), counts_.end(), std::size_t(0));
}

double BatchTally::rate() const
{
    const double seconds = double(clock_.nsecsElapsed()) / 1e9;
    return seconds > 0 ? double(finished()) / seconds : 0;
}

bool BatchTally::allDone() const
{
    // Failed and Skipped inputs keep this false; a file held by another run does not.
    return of(Status::Done) + of(Status::NoDocument) + of(Status::Duplicate) + of(Status::HeldByAnotherRun)
           == total_;
}

QString BatchTally::summary() const
{
    const QString summary = QStringLiteral("%1 documents: %2 done, %3 failed, %4 skipped, %5 without a document")
                                .arg(total_)
                                .arg(of(Status::Done))
                                .arg(of(Status::Failed))
                                .arg(of(Status::Skipped) + of(Status::HeldByAnotherRun))
                                .arg(of(Status::NoDocument));
    if (of(Status::Duplicate) == 0)
        return summary;
    return summary + QStringLiteral(", %1 duplicates").arg(of(Status::Duplicate));
}
