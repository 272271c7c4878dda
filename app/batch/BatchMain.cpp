#include "BatchMain.h"

#include "BatchOptions.h"
#include "BatchRun.h"
#include "app/CloseSignals.h"
#include "app/ErrorBox.h"
#include "app/HelpText.h"
#include "app/InterfaceTranslations.h"
#include "app/ProgramStart.h"

#include <QApplication>

#include <iostream>
#include <new>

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

int runBatch(int argc, char **argv)
{
    const BatchOptions options = BatchOptions::parse(argc, argv);
    if (options.showHelp) {
        std::cout << HelpText::batch().toStdString();
        return 0;
    }
    if (!options.rejection.isEmpty()) {
        std::cerr << options.rejection.toStdString() << '\n' << HelpText::batchUsage().toStdString();
        return 2;
    }

    const ProgramStart start;
    keepFreedMemoryForTheNextDocument();
    // Short of memory where the run cannot catch it (Qt's start-up, the run
    // between documents): the files not finished yet are kept.
    try {
        int qtArgumentCount = 1; // the arguments are the batch's, not Qt's
        QApplication application(qtArgumentCount, argv);
        QApplication::setApplicationName(QStringLiteral("单封打印"));
        const InterfaceTranslations translations(QLocale(), InterfaceTranslations::programFolder());

        BatchRun run(options);
        CloseSignals closeSignals;
        QObject::connect(&closeSignals, &CloseSignals::closeRequested, [&run] { run.stop(); });
        return run.exec();
    } catch (const std::bad_alloc &) {
        ErrorBox::writeLine(QStringLiteral("Not enough memory to build the document."));
        return 1;
    }
}
