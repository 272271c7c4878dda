#include "X11Windows.h"

#include "ProgramRun.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMap>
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

QString waitForAnotherWindow(const QString &title, const QString &knownId, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QStringList ids = visibleWindowsTitled(title);
        ids.removeAll(knownId);
        if (!ids.isEmpty())
            return ids.last();
        QThread::msleep(100);
    }
    return {};
}

QString waitForWindow(const QString &title, int timeoutMs)
{
    return waitForAnotherWindow(title, QString(), timeoutMs);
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

QString messageBoxText(const QString &boxId)
{
    // The text stands at the top, beside the icon, across the middle.
    QMap<QString, int> geometry;
    const QStringList lines = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), boxId})
                                  .split(QLatin1Char('\n'));
    for (const QString &line : lines)
        geometry[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1).toInt();
    xdotool({QStringLiteral("mousemove"), QString::number(geometry[QStringLiteral("X")] + geometry[QStringLiteral("WIDTH")] / 2),
             QString::number(geometry[QStringLiteral("Y")] + 20), QStringLiteral("click"), QStringLiteral("--repeat"),
             QStringLiteral("3"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("1")});
    QThread::msleep(300);
    return QGuiApplication::clipboard()->text(QClipboard::Selection);
}

} // namespace X11
