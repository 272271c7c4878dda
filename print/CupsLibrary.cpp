/*
 * Loads libcups at run time and looks up every call the program uses, keeping the outcome for the
 * whole process.
 */
#include "CupsLibrary.h"

#include "errors/Error.h"

#include <QString>

#include <dlfcn.h>

namespace print {

namespace {

constexpr char LibraryName[] = "libcups.so.2";

struct Opened {
    CupsLibrary library;
    QString failure; // empty when every call was found
};

// Never closed: its calls may be made until the process ends.
Opened openLibrary()
{
    Opened opened;
    // RTLD_NOW binds libcups's own symbols at once, so a broken install fails here rather than at
    // a later call.
    void *handle = ::dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        opened.failure = QString::fromLocal8Bit(::dlerror());
        return opened;
    }
#define QR_CUPS_RESOLVE(name)                                                                                  \
    opened.library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                         \
    if (!opened.library.name) {                                                                                \
        opened.failure = QStringLiteral("%1 has no %2").arg(QLatin1String(LibraryName), QLatin1String(#name)); \
        return opened;                                                                                         \
    }
    // Stops at the first missing call; its name goes into the failure.
    QR_CUPS_FUNCTIONS(QR_CUPS_RESOLVE)
#undef QR_CUPS_RESOLVE
    return opened;
}

} // namespace

const CupsLibrary &cups()
{
    // Initialised once even under concurrent first calls; a failure is kept and thrown again on
    // each later call.
    static const Opened opened = openLibrary();
    if (!opened.failure.isEmpty())
        throw Error(ErrorKind::PrintSystemUnreachable, {QLatin1String(LibraryName), opened.failure});
    return opened.library;
}

} // namespace print
