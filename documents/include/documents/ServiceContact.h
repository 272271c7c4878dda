#pragma once

#include <QString>

// The company's customer-service contact, printed in the notices of both
// documents. A company sets its own in the settings file; these are the
// values a run uses without one.
struct ServiceContact {
    QString ServiceHotline = QStringLiteral("400-000-0000");
    QString ServiceEmail = QStringLiteral("service@example.com");

    // A notice line stored with %1 where the hotline goes and %2 for the e-mail.
    // One pass: a "%1" inside a value stays as it is.
    QString filledIn(const QString &noticeLine) const
    {
        return noticeLine.arg(ServiceHotline, ServiceEmail);
    }
};
