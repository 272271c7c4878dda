#include "TerminalProgress.h"

#include "BatchTally.h"

#include <QString>

#include <cmath>

#include <unistd.h>

namespace {

// Carriage return, then erase to the end of the line.
constexpr const char *StartOfLine = "\r\033[K";

QString timeLeft(const BatchTally &tally)
{
    const double rate = tally.rate();
    if (rate <= 0)
        return QStringLiteral("-:--");
    const long seconds = std::lround(double(tally.total() - tally.finished()) / rate);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

bool TerminalProgress::wantedOn(std::FILE *stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

TerminalProgress::TerminalProgress(std::FILE *stream) : stream_(stream) {}

void TerminalProgress::show(const BatchTally &tally)
{
    drawn_ = true;
    const QString line = QStringLiteral("%1/%2 documents  %3/s  %4 left  %5 failed")
                             .arg(tally.finished())
                             .arg(tally.total())
                             .arg(tally.rate(), 0, 'f', 1)
                             .arg(timeLeft(tally))
                             .arg(tally.failed());
    std::fprintf(stream_, "%s%s", StartOfLine, line.toLocal8Bit().constData());
    std::fflush(stream_);
}

void TerminalProgress::finish()
{
    if (drawn_)
        std::fprintf(stream_, "%s", StartOfLine);
    std::fflush(stream_);
}
