/*
 * Builds the lines of small bill data files for end-to-end runs and writes them to disk. Field
 * lists for a header, a holding and a transaction are turned into records by `record`.
 * documentLines puts them after four control lines, and writeBillDataFile writes the result as
 * text encoded by AnsiCodePage with CR LF line ends.
 */
#include "BillDataFiles.h"

#include "RecordLines.h"
#include "platform/AnsiCodePage.h"

#include <QFile>

QString investor(int number)
{
    // Pads the number to four digits, so 7 gives the suffix 0007; 12345 keeps all five digits.
    return QStringLiteral("投资人%1").arg(number, 4, 10, QLatin1Char('0'));
}

QStringList headerFields(const QString &investorName)
{
    // 28 fields; the tests read header field 10 at index 9 and replace field 14 at index 13.
    return {QStringLiteral("1"), {}, {}, investorName, QStringLiteral("上海市 浦东新区 世纪大道 100 号"),
            QStringLiteral("200120"), investorName, {}, {}, QStringLiteral("XL0001234567"), {}, {},
            QStringLiteral("身份证"), QStringLiteral("310101199001011234"), {}, {}, {}, {}, {}, QStringLiteral("周经办"),
            {}, {}, {}, {}, {}, {}, QStringLiteral("2024-03-15"), QStringLiteral("end")};
}

QStringList transactionFields()
{
    QStringList fields(18);
    fields[0] = QStringLiteral("3");
    fields[6] = QStringLiteral("2024-03-15");
    fields[9] = QStringLiteral("认购");
    fields[11] = QStringLiteral("汐岚明川稳健债券A");
    fields[17] = QStringLiteral("明川直销");
    return fields;
}

QStringList documentLines(const QString &kind, const QString &outputMode, const QString &separator,
                          const QString &quote, const QString &investorName)
{
    QStringList holdings(13);
    holdings[0] = QStringLiteral("2");
    holdings[1] = QStringLiteral("XL0001");
    holdings[2] = QStringLiteral("汐岚明川稳健债券A");
    return {kind, outputMode, QStringLiteral("20240101"), QStringLiteral("20240630"),
            record(headerFields(investorName), separator, quote), record(holdings, separator, quote),
            record(transactionFields(), separator, quote)};
}

QStringList tooWideDocumentLines(const QString &kind)
{
    // The 18 transaction fields, padded with 23 copies of "x", make 41.
    QStringList fortyOneFields = transactionFields();
    while (fortyOneFields.size() < 41)
        fortyOneFields << QStringLiteral("x");
    return documentLines(kind, QStringLiteral("0")) << record(fortyOneFields);
}

bool writeBillDataFile(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // An empty list gives an empty file; otherwise every line, the last one included, ends in CR
    // LF.
    const QString text = lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return file.write(AnsiCodePage::encode(text)) >= 0;
}
