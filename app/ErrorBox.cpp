/*
 * Formats an error message once and sends it to standard error and, when a display is available,
 * to a modal critical box. lineFor() gives the standard-error form, which CloseWatchdog::start()
 * also prepares ahead of time.
 */
#include "app/ErrorBox.h"

#include "preview/DisplayAvailability.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace ErrorBox {

QString textFor(const QString &message)
{
    // The comparison is by code point: an ending such as "!" or ")" sorts below "." and gets no
    // full stop, while a letter sorts above it and gets one.
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

std::unique_ptr<QMessageBox> create(const QString &message)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QApplication::applicationName(),
                                             textFor(message), QMessageBox::Ok);
    // A path such as "/tmp/<b>1.txt" is not markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

QByteArray lineFor(const QString &message)
{
    return textFor(message).replace(QLatin1Char('\n'), QLatin1Char(' ')).toLocal8Bit() + '\n';
}

void writeLine(const QString &message)
{
    const QByteArray line = lineFor(message);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void show(const QString &message)
{
    writeLine(message);
    if (preview::displayAvailable())
        create(message)->exec();
}

} // namespace ErrorBox
