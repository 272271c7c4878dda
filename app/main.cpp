#include "CommandLine.h"
#include "DocumentWarmUp.h"
#include "CloseSignals.h"
#include "DocumentRoom.h"
#include "DumpCommand.h"
#include "ErrorBox.h"
#include "HelpText.h"
#include "InterfaceTranslations.h"
#include "ProgramStart.h"
#include "untBillPrintQZMW.h"
#include "batch/BatchMain.h"
#include "batch/BatchOptions.h"
#include "platform/Exception.h"

#include <QApplication>

#include <iostream>
#include <new>

namespace {

int runOnce(const CommandLine &commandLine, char **argv)
{
    const ProgramStart start;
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
    // paid while the run waits for it. Short of memory it is left undone: the
    // run then meets the shortage itself and says so.
    try {
        const DocumentRoom room;
        warmUpDocumentOutput();
    } catch (const Exception &) {
    } catch (const std::bad_alloc &) {
    }
    CloseSignals closeSignals;
    QObject::connect(&closeSignals, &CloseSignals::closeRequested, &frmBillPrintQZMW,
                     &TfrmBillPrintQZMW::closeRequested);
    return QApplication::exec();
}

} // namespace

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

    // Short of memory where the run cannot catch it (Qt's start-up, its event
    // loop): a failed run, the bill data file kept.
    try {
        return runOnce(commandLine, argv);
    } catch (const std::bad_alloc &) {
        ErrorBox::writeLine(QStringLiteral("Not enough memory to build the document."));
        return 1;
    }
}
