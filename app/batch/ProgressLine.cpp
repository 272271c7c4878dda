/*
 * Formats batch progress from ProgressFigures. progressText() gives the full line for a window,
 * and progressLine() fits a bar and the same parts into a terminal width. When the printer queue
 * holds jobs, the rate and time left give way to a note of the wait. Widths are counted in
 * terminal columns by displayColumns(), which skips combining marks and counts wide characters
 * twice; cut() uses it to trim text that still does not fit.
 */
#include "app/batch/ProgressLine.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr int WidestBar = 30;
constexpr int NarrowestBar = 8;
const QString Gap = QStringLiteral("  ");

QString timeLeft(const ProgressFigures &figures)
{
    if (figures.rate <= 0)
        return QStringLiteral("-:--");
    // Time left is the unfinished count over the rate: 60 left at 2.5 per second gives 24 seconds,
    // shown as 0:24, and 3725 seconds shows as 1:02:05.
    const long seconds = std::lround(double(figures.total - figures.finished) / figures.rate);
    const auto twoDigits = [](long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(twoDigits(seconds / 60 % 60), twoDigits(seconds % 60));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(twoDigits(seconds % 60));
}

QString done(const ProgressFigures &figures)
{
    return QStringLiteral("%1/%2").arg(figures.finished).arg(figures.total);
}

QString rate(const ProgressFigures &figures)
{
    return QCoreApplication::translate("ProgressLine", "%1/s").arg(figures.rate, 0, 'f', 1);
}

QString left(const ProgressFigures &figures)
{
    return QCoreApplication::translate("ProgressLine", "%1 left").arg(timeLeft(figures));
}

QString failed(const ProgressFigures &figures)
{
    return QCoreApplication::translate("ProgressLine", "%1 failed").arg(figures.failed);
}

// What the line says between the count and the failures: the rate (when
// asked for) and the time left, or the wait for room on the print queue.
QStringList middle(const ProgressFigures &figures, bool withRate)
{
    if (figures.queuedJobs > 0)
        return {QCoreApplication::translate("ProgressLine", "waiting for the printer: %1 jobs queued")
                    .arg(figures.queuedJobs)};
    return withRate ? QStringList{rate(figures), left(figures)} : QStringList{left(figures)};
}

QString bar(const ProgressFigures &figures, int inside)
{
    // A batch of zero documents shows a full bar.
    const double share = figures.total > 0 ? double(figures.finished) / double(figures.total) : 1.0;
    // Rounded down: 40 of 100 in a 10-column inside fills 4, then a > and 5 spaces; a full bar has
    // no arrow.
    const int filled = int(share * inside);
    QString drawn = QString(filled, QLatin1Char('='));
    if (filled < inside)
        drawn += QLatin1Char('>') + QString(inside - filled - 1, QLatin1Char(' '));
    return QLatin1Char('[') + drawn + QStringLiteral("] ");
}

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
           || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
           || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
           || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The longest start of `text` that takes at most `columns`.
QString cut(const QString &text, int columns)
{
    QString kept;
    int used = 0;
    // Walked by code point, so a surrogate pair is never cut in half.
    for (const char32_t c : QStringView(text).toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        used += displayColumns(character);
        if (used > columns)
            break;
        kept += character;
    }
    return kept;
}

} // namespace

QString progressText(const ProgressFigures &figures)
{
    const QString count = QCoreApplication::translate("ProgressLine", "%1 documents").arg(done(figures));
    return (QStringList{count} + middle(figures, true) + QStringList{failed(figures)}).join(Gap);
}

QString progressLine(const ProgressFigures &figures, int columns)
{
    // A character in the last column leaves some terminals waiting to wrap.
    const int room = std::max(columns - 1, 0);
    // The bar says what the count is of.
    const QString count = done(figures);
    const QString full = (QStringList{count} + middle(figures, true) + QStringList{failed(figures)}).join(Gap);
    const QString withoutRate = (QStringList{count} + middle(figures, false) + QStringList{failed(figures)}).join(Gap);
    const QString countAndFailed = QStringList{count, failed(figures)}.join(Gap);

    // The bar narrows first; at its narrowest the rate goes, then the bar,
    // then the time left.
    for (const QString &text : {full, withoutRate}) {
        // The 3 columns are the two brackets and the space after the bar. At 80 columns with a
        // text of 50, room is 79 and the inside is 26.
        const int inside = std::min(WidestBar, room - displayColumns(text) - 3);
        if (inside >= NarrowestBar)
            return bar(figures, inside) + text;
    }
    // No bar: the first text that fits whole is used.
    for (const QString &text : {withoutRate, countAndFailed}) {
        if (displayColumns(text) <= room)
            return text;
    }
    // Even the count and the failures do not fit, so they are cut to the room.
    return cut(countAndFailed, room);
}

int displayColumns(QStringView text)
{
    int columns = 0;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Combining marks draw over the character before them and take no column.
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
            continue;
        columns += isWide(c) ? 2 : 1;
    }
    return columns;
}
