#include "X11Windows.h"

#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

namespace X11 {

namespace {

QString xdotool(const QStringList &arguments)
{
    return outputOf(QStringLiteral("xdotool"), arguments).trimmed();
}

// Compared by the UTF-8 title (_NET_WM_NAME): the legacy one that "search
// --name" reads is garbled when the program runs in a non-UTF-8 locale.
QStringList visibleWindowsTitled(const QString &title)
{
    QStringList ids;
    const QStringList visible = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral(".")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &id : visible) {
        if (xdotool({QStringLiteral("getwindowname"), id}) == title)
            ids << id;
    }
    return ids;
}

} // namespace

QString waitForWindow(const QString &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QStringList ids = visibleWindowsTitled(title);
        if (!ids.isEmpty())
            return ids.last();
        QThread::msleep(100);
    }
    return {};
}

void sendKey(const QString &windowId, const QString &keys)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
    // Give the window a moment to take the focus before the key arrives.
    QThread::msleep(300);
    xdotool({QStringLiteral("key"), keys});
}

bool windowExists(const QString &title)
{
    return !visibleWindowsTitled(title).isEmpty();
}

} // namespace X11
