/*
 * Generates bill data for tests, both as record strings and as whole files. billDataFile puts the
 * kind, "0" and a fixed period in front of the records, joins everything with CRLF and encodes it
 * through AnsiCodePage. The statement generators produce a header of kind "1", holdings of kind
 * "2" and transactions of kind "3". Confirmation files use kind "0", with a 28-field header and
 * 29-field rows. Names, addresses, fund names and sales agencies come from an Addressee, and two
 * preset Addressees are offered. Row values are derived from the row number, so every row differs.
 */
#include "GeneratedBillData.h"

#include "RecordLines.h"
#include "platform/AnsiCodePage.h"

#include <QFile>

#include <stdexcept>
#include <string>

QString rareCharacters()
{
    // Each of these characters appears in the values of rareNames.
    return QStringLiteral("喆堃燊龑");
}

QByteArray exampleFile(const char *fileName)
{
    // The path is the BILLPRINT_EXAMPLES directory joined with the given file name.
    QFile file(QStringLiteral(BILLPRINT_EXAMPLES "/") + QLatin1StringView(fileName));
    // A missing or unreadable example throws instead of returning empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the example " + std::string(fileName));
    return file.readAll();
}

QByteArray billDataFile(const QString &kind, const QStringList &records)
{
    const QStringList lines = QStringList{kind, QStringLiteral("0"), QStringLiteral("20240101"),
                                          QStringLiteral("20240630")}
                              + records;
    // Every line ends with CRLF, including the last. For example, kind "1" with one header gives
    // six CRLF-terminated lines: the kind, "0", the start, the end and the header.
    return AnsiCodePage::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString statementHeader(const Addressee &to)
{
    // The name is used twice, in field 4 followed by a blank and "收", and in field 7. Fields 5 and
    // 6 hold the address and a fixed postal code.
    return recordWith(QStringLiteral("1"), 16,
                      {{4, to.name + QStringLiteral(" 收")},
                       {5, to.address},
                       {6, QStringLiteral("100000")},
                       {7, to.name},
                       {10, QStringLiteral("880000123456")},
                       {13, QStringLiteral("身份证")},
                       {14, QStringLiteral("110000199001010000")}});
}

QString holdingsRow(int n, const Addressee &to)
{
    const QString k = QString::number(n);
    // The padded width is a minimum, so n = 7 gives code "880007" while n = 12345 gives "8812345".
    // Field 10 uses n % 100, so n = 7 gives "1.007" and n = 123 gives "1.023".
    return recordWith(QStringLiteral("2"), 14,
                      {{2, QStringLiteral("88%1").arg(n, 4, 10, QLatin1Char('0'))},
                       {3, to.fundName + k},
                       {4, QStringLiteral("前端收费")},
                       {5, QStringLiteral("红利再投资")},
                       {6, k + QStringLiteral("000.00")},
                       {10, QStringLiteral("1.0%1").arg(n % 100, 2, 10, QLatin1Char('0'))},
                       {12, k + QStringLiteral("200.00")},
                       {13, to.salesAgency}});
}

QString transactionRow(int n, const Addressee &to)
{
    const QString k = QString::number(n);
    // The month is 1 + n % 6 and the day is 1 + n % 28, so both always stay valid; n = 7 gives
    // month 2, day 8. A nonzero n % 3 gives the first business type, so every third row gets the
    // other one.
    return recordWith(QStringLiteral("3"), 19,
                      {{7, QStringLiteral("2024-%1-%2")
                               .arg(1 + n % 6, 2, 10, QLatin1Char('0'))
                               .arg(1 + n % 28, 2, 10, QLatin1Char('0'))},
                       {10, n % 3 ? QStringLiteral("基金申购") : QStringLiteral("定期定额申购")},
                       {12, to.fundName + k},
                       {13, QStringLiteral("前端收费")},
                       {14, k + QStringLiteral("00.00")},
                       {15, k + QStringLiteral("90.00")},
                       {16, QStringLiteral("1.50")},
                       {17, QStringLiteral("1.0%1").arg(n % 100, 2, 10, QLatin1Char('0'))},
                       {18, to.salesAgency}});
}

QByteArray statementFile(const Addressee &to, int holdings, int transactions)
{
    // Holdings rows always come before transaction rows, both numbered from 1, and a count of zero
    // leaves only the header.
    QStringList records{statementHeader(to)};
    for (int n = 1; n <= holdings; ++n)
        records << holdingsRow(n, to);
    for (int n = 1; n <= transactions; ++n)
        records << transactionRow(n, to);
    return billDataFile(QStringLiteral("1"), records);
}

QString confirmationHeader(const Addressee &to)
{
    // The same field numbers as typicalConfirmationHeaderFields, with name, address and sales
    // agency taken from the Addressee.
    return recordWith(QStringLiteral("1"), 28,
                      {{4, to.name + QStringLiteral(" 收")},
                       {5, to.address},
                       {6, QStringLiteral("518000")},
                       {7, to.name},
                       {10, QStringLiteral("880012345678")},
                       {11, to.salesAgency},
                       {13, QStringLiteral("身份证")},
                       {14, QStringLiteral("110101199001010000")},
                       {15, QStringLiteral("010-12345678")},
                       {16, QStringLiteral("13800000000")},
                       {17, QStringLiteral("investor@example.com")},
                       {20, QStringLiteral("王明")},
                       {27, QStringLiteral("20240315")}});
}

QString confirmationRow(int n, const Addressee &to)
{
    const QString k = QString::number(n);
    // The day is 1 + n % 28, so n = 1 gives day 02. Odd rows get the first business type and
    // dividend option and even rows the second. Field 15 for n = 3 is "3990.01".
    return recordWith(QStringLiteral("3"), 29,
                      {{5, k + QStringLiteral("000.00")},
                       {7, QStringLiteral("202403%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'))},
                       {10, n % 2 ? QStringLiteral("认购") : QStringLiteral("基金定期定额申购")},
                       {12, to.fundName + k},
                       {13, QStringLiteral("前端收费")},
                       {15, k + QStringLiteral("990.01")},
                       {16, QStringLiteral("9.99")},
                       {17, QStringLiteral("1.0000")},
                       {18, to.salesAgency},
                       {29, n % 2 ? QStringLiteral("红利再投资") : QStringLiteral("现金分红")}});
}

QByteArray confirmationFile(const Addressee &to, int rows)
{
    QStringList records{confirmationHeader(to)};
    for (int n = 1; n <= rows; ++n)
        records << confirmationRow(n, to);
    // Confirmation files use kind "0", where statement files use kind "1".
    return billDataFile(QStringLiteral("0"), records);
}

const Addressee &rareNames()
{
    // The static is built once, so the returned reference stays valid for the rest of the run.
    static const Addressee names{QStringLiteral("王喆堃"), QStringLiteral("燊州市 龑水路 8号"),
                                 QStringLiteral("堃元稳健债券"), QStringLiteral("燊龑基金直销中心")};
    return names;
}

const Addressee &commonNames()
{
    // Here the address uses only single blanks, unlike the typical confirmation header.
    static const Addressee names{QStringLiteral("林晓岚"), QStringLiteral("汐岚省 明川市 滨江路 18 号"),
                                 QStringLiteral("明川成长混合"), QStringLiteral("汐岚明川基金直销中心")};
    return names;
}

QStringList statementLines(const QString &periodBegin, const QString &periodEnd,
                           const QStringList &records)
{
    return QStringList{QStringLiteral("1"), QStringLiteral("0"), periodBegin, periodEnd} + records;
}

QString typicalStatementHeader()
{
    return recordWith(QStringLiteral("1"), 16,
                      {{4, QStringLiteral("收件人王小溪")},
                       {5, QStringLiteral("虚构市 明川路 8号")},
                       {6, QStringLiteral("100000")},
                       {7, QStringLiteral("投资人王小溪")},
                       {10, QStringLiteral("880000123456")},
                       {13, QStringLiteral("身份证")},
                       {14, QStringLiteral("110000199001010000")}});
}

QString typicalHoldingsRow(int n)
{
    const QString k = QString::number(n);
    return recordWith(QStringLiteral("2"), 14,
                      {{2, QStringLiteral("00000") + k},
                       {3, QStringLiteral("明川成长") + k},
                       {4, QStringLiteral("前端")},
                       {5, QStringLiteral("红利再投")},
                       {6, k + QStringLiteral("000.00")},
                       {10, QStringLiteral("1.2") + k},
                       {12, k + QStringLiteral("200.00")},
                       {13, QStringLiteral("汐岚直销")}});
}

QString typicalTransactionRow(int n, const QString &salesAgency)
{
    const QString k = QString::number(n);
    return recordWith(QStringLiteral("3"), 19,
                      {{7, QStringLiteral("2024-03-") + k.rightJustified(2, QLatin1Char('0'))},
                       {10, QStringLiteral("申购")},
                       {12, QStringLiteral("明川稳健") + k},
                       {13, QStringLiteral("前端")},
                       {14, k + QStringLiteral("00.00")},
                       {15, k + QStringLiteral("90.00")},
                       {16, QStringLiteral("1.5") + k},
                       {17, QStringLiteral("1.0") + k},
                       {18, salesAgency}});
}

QString confirmationRecord(const std::map<int, QString> &fields, int fieldCount)
{
    return recordWith(QStringLiteral("3"), fieldCount, fields);
}

QStringList typicalConfirmationHeaderFields()
{
    // The keys are field numbers counted from 1. Any field missing from the map gets a placeholder
    // such as "unused2".
    const std::map<int, QString> shown = {
        {1, QStringLiteral("1")},
        {4, QStringLiteral("林晓岚 收")},
        {5, QStringLiteral("汐岚省  明川市 　滨江路   18 号")}, // blank runs and one U+3000
        {6, QStringLiteral("518000")},
        {7, QStringLiteral("林晓岚")},
        {10, QStringLiteral("880012345678")},
        {11, QStringLiteral("汐岚明川基金直销中心")},
        {13, QStringLiteral("身份证")},
        {14, QStringLiteral("110101199001010000")},
        {15, QStringLiteral("010-12345678")},
        {16, QStringLiteral("13800000000")},
        {17, QStringLiteral("linxiaolan@example.com")},
        {20, QStringLiteral("王明")},
        {27, QStringLiteral("20240315")},
    };
    QStringList fields;
    for (int n = 1; n <= 28; ++n)
        fields.append(shown.contains(n) ? shown.at(n) : QStringLiteral("unused%1").arg(n));
    return fields;
}

QStringList typicalConfirmationRows()
{
    // The second row's business type is the one the confirmation PDF test checks in two pieces.
    return {
        confirmationRecord({{5, QStringLiteral("10000.00")}, {7, QStringLiteral("20240315")},
                   {10, QStringLiteral("认购")}, {12, QStringLiteral("明川稳健债券A")},
                   {13, QStringLiteral("前端收费")}, {15, QStringLiteral("9990.01")},
                   {16, QStringLiteral("9.99")}, {17, QStringLiteral("1.0000")},
                   {18, QStringLiteral("直销")}, {29, QStringLiteral("红利再投资")}}),
        confirmationRecord({{5, QStringLiteral("5000.00")}, {7, QStringLiteral("20240315")},
                   {10, QStringLiteral("基金定期定额申购")}, {12, QStringLiteral("明川成长混合")},
                   {13, QStringLiteral("后端收费")}, {15, QStringLiteral("4132.23")},
                   {16, QStringLiteral("0.00")}, {17, QStringLiteral("1.2100")},
                   {18, QStringLiteral("汐岚明川基金直销中心")}, {29, QStringLiteral("现金分红")}}),
    };
}

QStringList typicalConfirmationRecords()
{
    // The header record comes first, followed by the two rows, and ConfirmationRun adds the head
    // lines in front.
    return QStringList{record(typicalConfirmationHeaderFields())} + typicalConfirmationRows();
}
