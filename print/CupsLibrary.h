#pragma once

#include <cups/cups.h>

namespace print {

// The libcups calls the program makes, as `X(name)`.
#define QR_CUPS_FUNCTIONS(X)                                                                                   \
    X(cupsAddOption)                                                                                           \
    X(cupsCancelDestJob)                                                                                       \
    X(cupsCopyDestInfo)                                                                                        \
    X(cupsCreateDestJob)                                                                                       \
    X(cupsDoRequest)                                                                                           \
    X(cupsEncryption)                                                                                          \
    X(cupsFinishDestDocument)                                                                                  \
    X(cupsFreeDestInfo)                                                                                        \
    X(cupsFreeDests)                                                                                           \
    X(cupsFreeOptions)                                                                                         \
    X(cupsGetNamedDest)                                                                                        \
    X(cupsLastErrorString)                                                                                     \
    X(cupsServer)                                                                                              \
    X(cupsStartDestDocument)                                                                                   \
    X(cupsWriteRequestData)                                                                                    \
    X(httpClose)                                                                                               \
    X(httpConnect2)                                                                                            \
    X(httpError)                                                                                               \
    X(httpGetStatus)                                                                                           \
    X(httpSetTimeout)                                                                                          \
    X(ippAddString)                                                                                            \
    X(ippDelete)                                                                                               \
    X(ippFindAttribute)                                                                                        \
    X(ippFindNextAttribute)                                                                                    \
    X(ippGetInteger)                                                                                           \
    X(ippGetStatusCode)                                                                                        \
    X(ippNewRequest)                                                                                           \
    X(ippPort)

// libcups, opened the first time the process prints rather than linked: it
// brings some twenty libraries of its own (TLS, Kerberos, Avahi, systemd),
// whose loading cost every start of the program about 7 ms, a run that
// writes a PDF included. The members have the names of the calls.
struct CupsLibrary {
#define QR_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
    QR_CUPS_FUNCTIONS(QR_CUPS_MEMBER)
#undef QR_CUPS_MEMBER
};

// Opens libcups once per process, from any thread. A system without it, or
// with one that lacks a call, is PrintSystemUnreachable.
const CupsLibrary &cups();

} // namespace print
