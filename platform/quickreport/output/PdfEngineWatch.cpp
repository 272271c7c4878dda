#include "PdfEngineWatch.h"

#include "platform/Exception.h"

#include <QString>
#include <QtGlobal>

#include <mutex>

namespace qr {

namespace {

// Qt calls the message handler on the thread that writes the message.
thread_local bool streamLost = false;
QtMessageHandler passOn = nullptr;

void noteLostStreams(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The document fails with a message of its own.
    if (type == QtWarningMsg && message.startsWith(QLatin1StringView("QPdfStream::writeCompressed:"))) {
        streamLost = true;
        return;
    }
    passOn(type, context, message);
}

} // namespace

PdfEngineWatch::PdfEngineWatch()
{
    static std::once_flag installed;
    std::call_once(installed, [] { passOn = qInstallMessageHandler(noteLostStreams); });
    streamLost = false;
}

void PdfEngineWatch::check() const
{
    if (streamLost)
        throw Exception(QStringLiteral("Not enough memory to build the document."));
}

} // namespace qr
