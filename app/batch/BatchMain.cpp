#include "app/batch/BatchMain.h"

#include "app/batch/BatchRun.h"
#include "app/CloseSignals.h"
#include "app/HelpText.h"

#include <malloc.h>

namespace {

// Every document allocates and frees the same large buffers (its PDF, the font
// subset); left to itself glibc hands them back to the kernel after each
// document and faults them in again for the next one.
void keepFreedMemoryForTheNextDocument()
{
    constexpr int MiB = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 64 * MiB);
    mallopt(M_TRIM_THRESHOLD, 128 * MiB);
}

} // namespace

std::optional<int> answerWithoutRunning(const BatchOptions &options, std::ostream &output, std::ostream &errors)
{
    if (options.showHelp) {
        output << HelpText::batch().toStdString();
        return 0;
    }
    if (!options.rejection.isEmpty()) {
        errors << options.rejection.toStdString() << '\n' << HelpText::batchUsage().toStdString();
        return 2;
    }
    return std::nullopt;
}

int runBatch(const BatchOptions &options, CloseSignals &closeSignals)
{
    keepFreedMemoryForTheNextDocument();
    BatchSurroundings surroundings;
    surroundings.takeCloseRequest = [&closeSignals] { return closeSignals.takeRequest(); };
    BatchRun run(options, std::move(surroundings));
    QObject::connect(&closeSignals, &CloseSignals::closeRequested, [&run] { run.requestClose(); });
    return run.exec();
}
