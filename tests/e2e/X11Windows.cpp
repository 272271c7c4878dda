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

} // namespace

QString waitForWindow(const QString &title, int timeoutMs)
{
    const QString pattern = QLatin1Char('^') + title + QLatin1Char('$');
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), pattern})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    return !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QLatin1Char('^') + title + QLatin1Char('$')})
                .isEmpty();
}

} // namespace X11
