/*
 * Parses the argument vector of a --batch run into BatchOptions: argv[1] is --batch, argv[2] and
 * argv[3] are the field-separator and quote-mark format arguments, and the rest are inputs and
 * options in any order. Parsing stops at the first problem and returns the options with rejection
 * set instead of throwing, and "--help" as the sole argument returns with showHelp set. After the
 * loop come the rules between options, then the range checks of the two counts and the shard.
 */
#include "app/batch/BatchOptions.h"

#include "app/CommandLine.h"

#include <QThread>

#include <algorithm>
#include <array>

namespace {

// Beyond this, more workers only cost memory: documents are finished one at a
// time, in input order.
constexpr int MaxJobs = 64;
// Far more than a CUPS queue holds by default (500 active jobs).
constexpr int MostQueued = 10000;

// Options that take the next argument as their value; with the three flags isOption accepts, these
// are every known option.
constexpr std::array<const char *, 7> ValueOptions = {"--pdf-dir", "--printer",    "--jobs",      "--report",
                                                      "--files-from", "--max-queued", "--shard"};

bool isOption(const QByteArray &argument)
{
    for (const char *option : ValueOptions) {
        if (argument == option)
            return true;
    }
    return argument == "--batch" || argument == "--null" || argument == "--encrypt";
}

} // namespace

bool BatchOptions::isBatch(int argc, const char *const *argv)
{
    // Only argv[1] is looked at, so "--batch" anywhere later is rejected by parse instead.
    return argc >= 2 && QByteArrayView(argv[1]) == "--batch";
}

BatchOptions BatchOptions::parse(int argc, const char *const *argv)
{
    BatchOptions options;
    const auto reject = [&options](const QString &message) {
        options.rejection = message;
        return options;
    };
    // With anything after it, "--help" is no longer special and is taken as the separator format
    // argument.
    if (argc == 3 && QByteArrayView(argv[2]) == "--help") {
        options.showHelp = true;
        return options;
    }
    // The program name, --batch, the two format arguments and at least one more argument make
    // four.
    if (argc < 4)
        return reject(QStringLiteral("--batch needs the two format arguments and at least one input"));
    const QByteArray separatorArgument(argv[2]);
    const QByteArray quoteArgument(argv[3]);
    // An option where a format argument belongs is a mistake in the call, not a separator.
    if (isOption(separatorArgument) || isOption(quoteArgument))
        return reject(QStringLiteral("The format arguments are missing before %1")
                          .arg(QString::fromLocal8Bit(isOption(separatorArgument) ? separatorArgument
                                                                                 : quoteArgument)));
    options.fieldSeparator = CommandLine::fieldSeparatorFrom(separatorArgument);
    options.quoteMark = CommandLine::quoteMarkFrom(quoteArgument);

    QByteArray jobs;
    QByteArray printer;
    QByteArray shard;
    QByteArray maxQueued;
    // Inputs and options mix freely after the format arguments; paths keep their command-line
    // order.
    for (int i = 4; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!isOption(argument)) {
            // A path starting with "--" cannot be given here; it is taken as an unknown option.
            if (argument.startsWith("--"))
                return reject(QStringLiteral("Unknown option: %1").arg(QString::fromLocal8Bit(argument)));
            options.paths.append(argument);
            continue;
        }
        if (argument == "--batch")
            return reject(QStringLiteral("--batch must come first"));
        if (argument == "--null") {
            options.nullSeparated = true;
            continue;
        }
        if (argument == "--encrypt") {
            options.encrypt = true;
            continue;
        }
        const QString name = QString::fromLatin1(argument);
        // The value is always consumed, even if it looks like an option: "--jobs --null" stores
        // "--null" as the jobs text, which then fails the number check. A missing value and an
        // empty one are rejected alike.
        const QByteArray value = i + 1 < argc ? QByteArray(argv[++i]) : QByteArray();
        if (value.isEmpty())
            return reject(QStringLiteral("Option %1 needs a value").arg(name));
        // Only --files-from reaches the last branch. Printer, jobs, shard and max-queued go to
        // locals because they are converted after the loop.
        QByteArray &target = argument == "--pdf-dir"    ? options.pdfDirectory
                             : argument == "--printer"  ? printer
                             : argument == "--jobs"     ? jobs
                             : argument == "--report"   ? options.reportPath
                             : argument == "--shard"    ? shard
                             : argument == "--max-queued" ? maxQueued
                                                        : options.filesFrom;
        // The twice-given check relies on an empty target meaning unset, which holds because empty
        // values are rejected above.
        if (!target.isEmpty())
            return reject(QStringLiteral("Option %1 is given twice").arg(name));
        target = value;
    }
    options.printerName = QString::fromLocal8Bit(printer);

    if (!options.pdfDirectory.isEmpty() && !printer.isEmpty())
        return reject(QStringLiteral("--pdf-dir and --printer exclude each other"));
    if (!options.pdfDirectory.isEmpty() && !maxQueued.isEmpty())
        return reject(QStringLiteral("--pdf-dir and --max-queued exclude each other"));
    if (options.encrypt && options.pdfDirectory.isEmpty())
        return reject(QStringLiteral("--encrypt needs --pdf-dir: a print job is never encrypted"));
    if (options.nullSeparated && options.filesFrom.isEmpty())
        return reject(QStringLiteral("--null needs --files-from"));
    if (options.paths.isEmpty() && options.filesFrom.isEmpty())
        return reject(QStringLiteral("No input: give files, folders or --files-from"));
    const struct {
        const char *name;
        const QByteArray &value;
        int most;
        int &target;
    } counts[] = {{"--jobs", jobs, MaxJobs, options.jobs}, {"--max-queued", maxQueued, MostQueued, options.maxQueued}};
    // The jobs default is set first so that a given --jobs overwrites it in the loop below.
    options.jobs = std::min(QThread::idealThreadCount(), MaxJobs);
    for (const auto &count : counts) {
        // An absent value counts as parsed, so a default is range-checked too; "--jobs 0" fails
        // the range and "--jobs 8x" fails toInt.
        bool ok = count.value.isEmpty();
        if (!ok)
            count.target = count.value.toInt(&ok);
        if (!ok || count.target < 1 || count.target > count.most)
            return reject(QStringLiteral("%1 needs a whole number from 1 to %2")
                              .arg(QLatin1StringView(count.name))
                              .arg(count.most));
    }
    // Without --shard, options.shard keeps its default.
    if (!shard.isEmpty()) {
        const std::optional<BatchShard> parsed = BatchShard::parse(shard);
        if (!parsed)
            return reject(QStringLiteral("--shard needs K/N, whole numbers with 0 <= K < N <= %1")
                              .arg(BatchShard::MaxCount));
        options.shard = *parsed;
    }
    return options;
}
