#include "CommandLine.h"
#include "DocumentWarmUp.h"
#include "CloseSignals.h"
#include "DumpCommand.h"
#include "ErrorBox.h"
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
    // Short of memory where the run cannot catch it (Qt's start-up, its event
    // loop): a failed run, the bill data file kept.
    try {
        return runOnce(commandLine, argv);
    } catch (const std::bad_alloc &) {
        ErrorBox::writeLine(QStringLiteral("Not enough memory to build the document."));
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (BatchOptions::isBatch(argc, argv))
        return runBatch(argc, argv);
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        std::cout << CommandLine::usage().toStdString();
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
