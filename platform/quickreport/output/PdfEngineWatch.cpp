#include "PdfEngineWatch.h"

#include "platform/Exception.h"

#include <QString>
#include <QtGlobal>

#include <mutex>

namespace qr {

namespace {

// Qt calls the message handler on the thread that writes the message.
thread_local bool watching = false;
thread_local bool streamLost = false;
QtMessageHandler passOn = nullptr;

// How the warnings begin: the page and font streams, and the font files
// embedded in them.
bool isLostStream(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg
           && (message.startsWith(QLatin1StringView("QPdfStream::writeCompressed:"))
               || message.startsWith(QLatin1StringView("qCompress")));
}

void noteLostStreams(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (watching && isLostStream(type, message))
        streamLost = true; // the document fails with a message of its own
    else
        passOn(type, context, message);
}

} // namespace

PdfEngineWatch::PdfEngineWatch()
{
    static std::once_flag installed;
    std::call_once(installed, [] { passOn = qInstallMessageHandler(noteLostStreams); });
    watching = true;
    streamLost = false;
}

PdfEngineWatch::~PdfEngineWatch()
{
    watching = false;
}

void PdfEngineWatch::check() const
{
    if (streamLost)
        throw Exception(QStringLiteral("Not enough memory to build the document."));
}

} // namespace qr
