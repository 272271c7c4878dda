#include "ErrorBox.h"

#include "platform/quickreport/DisplayAvailability.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace ErrorBox {

QString textFor(const QString &message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

void show(const QString &message)
{
    const QString text = textFor(message);
    std::fprintf(stderr, "%s\n", QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toLocal8Bit().constData());
    std::fflush(stderr);

    if (!qr::displayAvailable())
        return;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace ErrorBox
