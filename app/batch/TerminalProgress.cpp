#include "app/batch/TerminalProgress.h"

#include "app/batch/BatchTally.h"

#include <QByteArray>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Back to the start of the line, and erase what is left of the last one.
constexpr const char *StartOfLine = "\r";
constexpr const char *EraseToEndOfLine = "\033[K";
// Plain lines come at each further tenth of the batch, or at least this often.
constexpr qint64 PlainLineIntervalMs = 5000;
constexpr int DefaultColumns = 80;

ProgressFigures figuresOf(const BatchTally &tally, std::size_t queuedJobs)
{
    return {tally.finished(), tally.total(), tally.failed(), tally.rate(), queuedJobs};
}

} // namespace

bool TerminalProgress::wantedOn(std::FILE *stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

TerminalProgress::TerminalProgress(std::FILE *stream)
    : stream_(stream), redrawn_(qgetenv("TERM") != "dumb")
{
}

void TerminalProgress::show(const BatchTally &tally, std::size_t queuedJobs)
{
    const ProgressFigures figures = figuresOf(tally, queuedJobs);
    if (redrawn_)
        redraw(figures);
    else
        writePlainLine(figures);
}

void TerminalProgress::finish()
{
    if (redrawn_ && drawn_)
        std::fprintf(stream_, "%s%s", StartOfLine, EraseToEndOfLine);
    std::fflush(stream_);
}

void TerminalProgress::redraw(const ProgressFigures &figures)
{
    drawn_ = true;
    // Asked each time: the operator may resize the window while it runs.
    const QByteArray line = progressLine(figures, columns()).toLocal8Bit();
    std::fprintf(stream_, "%s%s%s", StartOfLine, line.constData(), EraseToEndOfLine);
    std::fflush(stream_);
}

void TerminalProgress::writePlainLine(const ProgressFigures &figures)
{
    const std::size_t tenth = figures.total > 0 ? figures.finished * 10 / figures.total : 10;
    const bool due = !sincePlainLine_.isValid() || tenth > plainLineTenth_
                     || sincePlainLine_.elapsed() >= PlainLineIntervalMs;
    if (!due)
        return;
    sincePlainLine_.start();
    plainLineTenth_ = tenth;
    std::fprintf(stream_, "%s\n", progressText(figures).toLocal8Bit().constData());
    std::fflush(stream_);
}

int TerminalProgress::columns() const
{
    winsize size{};
    if (::ioctl(::fileno(stream_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("COLUMNS", &ok);
    return ok && fromEnvironment > 0 ? fromEnvironment : DefaultColumns;
}
