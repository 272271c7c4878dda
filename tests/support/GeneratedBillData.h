#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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
