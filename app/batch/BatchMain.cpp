#include "BatchMain.h"

#include "BatchOptions.h"
#include "BatchRun.h"
#include "app/CloseSignals.h"
#include "app/QtPlatformChoice.h"

#include <QApplication>

#include <iostream>

int runBatch(int argc, char **argv)
{
    const BatchOptions options = BatchOptions::parse(argc, argv);
    if (!options.rejection.isEmpty()) {
        std::cerr << options.rejection.toStdString() << '\n' << BatchOptions::usage().toStdString();
        return 2;
    }

    CloseSignals::catchEarly();
    chooseQtPlatformForDisplay();
    int qtArgumentCount = 1; // the arguments are the batch's, not Qt's
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("单封打印"));

    BatchRun run(options);
    CloseSignals closeSignals;
    QObject::connect(&closeSignals, &CloseSignals::closeRequested, [&run] { run.stop(); });
    return run.exec();
}
