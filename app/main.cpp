#include "CommandLine.h"
#include "DocumentWarmUp.h"
#include "CloseSignals.h"
#include "DumpCommand.h"
#include "HelpText.h"
#include "InterfaceTranslations.h"
#include "StartupNoteFilter.h"
#include "untBillPrintQZMW.h"
#include "batch/BatchMain.h"
#include "batch/BatchOptions.h"
#include "platform/quickreport/output/QtPlatformChoice.h"

#include <QApplication>

#include <iostream>

int main(int argc, char **argv)
{
    if (BatchOptions::isBatch(argc, argv))
        return runBatch(argc, argv);
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        std::cout << HelpText::full().toStdString();
        return 0;
    case CommandLine::Action::ShowVersion:
        std::cout << CommandLine::version().toStdString();
        return 0;
    case CommandLine::Action::Reject:
        std::cerr << commandLine.rejection.toStdString() << '\n';
        return 2;
    case CommandLine::Action::Dump:
        return DumpCommand::run(commandLine, std::cout, std::cerr);
    case CommandLine::Action::Run:
        break;
    }

    CloseSignals::catchEarly();
    installStartupNoteFilter();
    qr::chooseQtPlatformForDisplay();
    // Qt reads options such as "-platform" from the arguments it is given, but
    // every argument belongs to the caller: arguments 2 and 3 may say anything.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    // The application title: the title of the error box. (Not the display
    // name, which Qt would append to every window title.)
    QApplication::setApplicationName(QStringLiteral("单封打印"));
    // The preview window closing must not end the program before the run has
    // deleted the bill data file.
    QApplication::setQuitOnLastWindowClosed(false);
    const InterfaceTranslations translations(QLocale(), InterfaceTranslations::programFolder());

    TfrmBillPrintQZMW frmBillPrintQZMW(commandLine);
    // Its timer is running: the first use of the fonts and the PDF engine is
    // paid while the run waits for it.
    warmUpDocumentOutput();
    CloseSignals closeSignals;
    QObject::connect(&closeSignals, &CloseSignals::closeRequested, &frmBillPrintQZMW,
                     &TfrmBillPrintQZMW::closeRequested);
    return QApplication::exec();
}
