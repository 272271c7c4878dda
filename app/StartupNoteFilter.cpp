/*
 * Drops Qt warnings that match a known start-up note and passes every other message on to the
 * handler that was installed before this one.
 */
#include "app/StartupNoteFilter.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace {

QtMessageHandler passOn = nullptr;

bool isStartupNote(QtMsgType type, const QString &message)
{
    // How the notes begin, as Qt writes them.
    static const QLatin1StringView notes[] = {
        // No XDG_RUNTIME_DIR: Qt makes and uses /tmp/runtime-<user>.
        QLatin1StringView("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to "),
    };
    // The match is on the start of the message only, because Qt appends the folder it chose to the
    // note's fixed text.
    return type == QtWarningMsg
           && std::any_of(std::begin(notes), std::end(notes),
                          [&message](QLatin1StringView note) { return message.startsWith(note); });
}

void dropStartupNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isStartupNote(type, message))
        passOn(type, context, message);
}

} // namespace

void installStartupNoteFilter()
{
    passOn = qInstallMessageHandler(dropStartupNotes);
}
