#include "BatchMain.h"

#include "BatchOptions.h"
#include "BatchRun.h"
#include "app/CloseSignals.h"
#include "app/HelpText.h"
#include "app/InterfaceTranslations.h"
#include "app/StartupNoteFilter.h"
#include "platform/quickreport/output/QtPlatformChoice.h"

#include <QApplication>

#include <iostream>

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

    CloseSignals::catchEarly();
    installStartupNoteFilter();
    keepFreedMemoryForTheNextDocument();
    qr::chooseQtPlatformForDisplay();
    int qtArgumentCount = 1; // the arguments are the batch's, not Qt's
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("单封打印"));
    const InterfaceTranslations translations(QLocale(), InterfaceTranslations::programFolder());

    BatchRun run(options);
    CloseSignals closeSignals;
    QObject::connect(&closeSignals, &CloseSignals::closeRequested, [&run] { run.stop(); });
    return run.exec();
}
