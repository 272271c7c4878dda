#pragma once

#include <QString>
#include <QStringList>

// Small bill data files as the calling system writes them, for the runs of the
// real program.

// "投资人0001" for 1: a name of investor `number` of its own.
QString investor(int number);

QStringList headerFields(const QString &investorName = QStringLiteral("林小雨"));
QStringList transactionFields();

// A small statement ("1") or confirmation ("0"): control lines, a header
// record, one holding and one transaction.
QStringList documentLines(const QString &kind, const QString &outputMode,
                          const QString &separator = QStringLiteral(","),
                          const QString &quote = QStringLiteral("\""),
                          const QString &investorName = QStringLiteral("林小雨"));

// documentLines with one more transaction record of 41 fields, one too many.
QStringList tooWideDocumentLines(const QString &kind);

// Writes the lines in code page 936, each ended by CR LF; false when the file
// cannot be written.
bool writeBillDataFile(const QString &path, const QStringList &lines);
