#include "app/ProgramStart.h"

#include "app/CloseSignals.h"
#include "app/ErrorBox.h"
#include "app/InterfaceTranslations.h"
#include "app/PrivateFontCache.h"
#include "app/StartupNoteFilter.h"
#include "errors/CurrentException.h"
#include "preview/QtPlatformChoice.h"

#include <QApplication>

#include <cstdio>
#include <iostream>

#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// glibc gives each thread that allocates an arena of its own, each reserving
// 64 MiB of address space, and Qt starts threads of its own besides the
// workers. One arena shared by all threads keeps a run's address space close
// to the memory it uses; the threads' own caches of small blocks keep them
// from waiting on it.
void shareMallocArenas()
{
    mallopt(M_ARENA_MAX, 1);
}

// A thread's stack is reserved whole, 8 MiB by default, for the workers and
// Qt's threads alike; none of them needs more than a small part of that.
void reserveSmallerThreadStacks()
{
    constexpr std::size_t ThreadStack = 2 * 1024 * 1024;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, ThreadStack) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

// Ends the process once the run is over, its files written and closed and its
// font cache removed, without taking Qt, fontconfig and some fifty libraries
// apart object by object: that costs every run a few milliseconds for nothing
// the kernel does not do at exit anyway.
[[noreturn]] void endProcess(int status)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(status);
}

[[noreturn]] void runApplication(char *programPath, const std::function<int(CloseSignals &)> &run,
                                 PrivateFontCache &fontCache)
{
    // Qt reads options such as "-platform" from the arguments it is given, but
    // every argument belongs to the caller: arguments 2 and 3 may say anything.
    int qtArgumentCount = 1;
    char *qtArguments[] = {programPath, nullptr};
    QApplication application(qtArgumentCount, qtArguments);
    // The application title: the title of the error box. (Not the display
    // name, which Qt would append to every window title.)
    QApplication::setApplicationName(QStringLiteral("单封打印"));
    const InterfaceTranslations translations(QLocale(), InterfaceTranslations::programFolder());
    CloseSignals closeSignals;
    const int status = run(closeSignals);
    fontCache.remove();
    endProcess(status);
}

} // namespace

void startProgram(char *programPath, const std::function<int(CloseSignals &)> &run)
{
    CloseSignals::catchEarly();
    installStartupNoteFilter();
    shareMallocArenas();
    reserveSmallerThreadStacks();
    preview::chooseQtPlatformForDisplay();
    try {
        PrivateFontCache fontCache;
        runApplication(programPath, run, fontCache);
    } catch (...) {
        ErrorBox::writeLine(messageOfCurrentException());
    }
    endProcess(1);
}
