/*
 * Reads the record lines into a confirmation document as a run would, after four fixed lines: "0",
 * "0", 20240101 and 20241231, split on commas with double quotes.
 */
#include "ConfirmationRun.h"

ConfirmationRun::ConfirmationRun(const QStringList &recordLines, const ServiceContact &contact)
    : document{DocumentKind::Confirmation,
               readBillData(QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("20240101"),
                                        QStringLiteral("20241231")}
                                + recordLines,
                            QStringLiteral(","), QStringLiteral("\"")),
               contact}
{
}
