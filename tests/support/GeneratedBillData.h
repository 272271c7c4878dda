#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// Bill data files of both kinds as the calling system writes them (code page
// 936, CR LF), for suites that need whole documents: the examples, and files
// made of generated records.

// Characters the document face lacks: the fallback face draws them.
QString rareCharacters();

// A file of examples/, as it is on disk.
QByteArray exampleFile(const char *fileName);

// The four lines before the records (document kind, a flag, the period), then
// `records`, encoded.
QByteArray billDataFile(const QString &kind, const QStringList &records);

// Who the document goes to, and the names its rows carry.
struct Addressee {
    QString name;
    QString address;
    QString fundName;
    QString salesAgency;
};
const Addressee &rareNames();   // names with rareCharacters()
const Addressee &commonNames(); // names the document face has

// Statement records (document kind 1): the header, and holdings and
// transaction rows numbered from 1.
QString statementHeader(const Addressee &to);
QString holdingsRow(int n, const Addressee &to);
QString transactionRow(int n, const Addressee &to);
QByteArray statementFile(const Addressee &to, int holdings, int transactions);

// Confirmation records (document kind 0): the header and rows numbered from 1.
QString confirmationHeader(const Addressee &to);
QString confirmationRow(int n, const Addressee &to);
QByteArray confirmationFile(const Addressee &to, int rows);

// The typical investor: records with a value in every field a document shows,
// and rows of distinct values, for suites that look at one field or row.

// The lines of a bill data file of kind "1", printed, for the given period.
QStringList statementLines(const QString &periodBegin, const QString &periodEnd,
                           const QStringList &records);
// A statement header record with a value in every field the statement shows.
QString typicalStatementHeader();
// Holdings row n (from 1) and transaction row n, with distinct values.
QString typicalHoldingsRow(int n);
QString typicalTransactionRow(int n, const QString &salesAgency = QStringLiteral("汐岚直销"));

// A confirmation row record of `fieldCount` fields; the fields not given are empty.
QString confirmationRecord(const std::map<int, QString> &fields, int fieldCount = 29);
// A confirmation header record of 28 fields with a value in each field the
// confirmation shows, so that field 27 is delivered.
QStringList typicalConfirmationHeaderFields();
// Two rows: a business type and sales agency that fit one line, then two that
// need two lines.
QStringList typicalConfirmationRows();
// The typical header record followed by the typical rows.
QStringList typicalConfirmationRecords();
