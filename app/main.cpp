/*
 * Picks the run from the command line: a batch command line is answered at once when it asks for
 * help or is a usage error, else runs through startProgram and runBatch; any other shows help, the
 * version, a rejection (status 2) or a dump, or starts a single run.
 */
#include "app/CommandLine.h"
#include "app/DumpCommand.h"
#include "app/HelpText.h"
#include "app/ProgramStart.h"
#include "app/SingleRun.h"
#include "app/batch/BatchMain.h"
#include "app/batch/BatchOptions.h"
#include "platform/CoreDumps.h"

#include <iostream>

int main(int argc, char **argv)
{
    if (BatchOptions::isBatch(argc, argv)) {
        const BatchOptions options = BatchOptions::parse(argc, argv);
        if (const std::optional<int> status = answerWithoutRunning(options, std::cout, std::cerr))
            return *status;
        // With --encrypt, core dumps are forbidden before anything is read, so that a crash leaves
        // no memory of an encrypting run on disk.
        if (options.encrypt)
            forbidCoreDumps();
        startProgram(argv[0], [&options](CloseSignals &closeSignals) { return runBatch(options, closeSignals); });
    }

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
    if (commandLine.encrypt)
        forbidCoreDumps();
    startProgram(argv[0], [&commandLine](CloseSignals &closeSignals) {
        return SingleRun::exec(commandLine, closeSignals);
    });
}
