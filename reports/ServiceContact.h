#pragma once

#include <QString>

// The company's customer-service contact, printed in the notices of both
// documents.
namespace ServiceContact {

inline const QString ServiceHotline = QStringLiteral("400-000-0000");
inline const QString ServiceEmail = QStringLiteral("service@example.com");

// A notice line stored with %1 where the hotline goes and %2 for the e-mail.
inline QString filledIn(const QString &noticeLine)
{
    return noticeLine.arg(ServiceHotline, ServiceEmail);
}

} // namespace ServiceContact
