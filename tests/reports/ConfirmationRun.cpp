/*
 * Builds the record lines of a typical confirmation, with one header record of 28 fields and two
 * row records, and reads them into a confirmation BillDocument. The constructor puts four head
 * lines in front of any record lines before handing them to readBillData. The header fields are
 * numbered from 1 and stored at index n - 1, so index 5 is field 6.
 */
#include "ConfirmationRun.h"

QString rowRecord(const std::map<int, QString> &fields, int fieldCount)
{
    // Row records use kind "3", the same kind the transaction and confirmation row generators pass
    // to recordWith.
    return recordWith(QStringLiteral("3"), fieldCount, fields);
}

QStringList typicalHeaderFields()
{
    // Every field first gets a distinct placeholder such as "unused2", so a field that is printed
    // by mistake shows up in the output.
    QStringList fields(28);
    for (int n = 1; n <= 28; ++n)
        fields[n - 1] = QStringLiteral("unused%1").arg(n);
    // Field 1 holds "1", the kind that confirmationHeader passes to recordWith for a header.
    fields[0] = QStringLiteral("1");
    fields[3] = QStringLiteral("林晓岚 收");
    // Runs of blanks and an ideographic space in the address show how the document treats blanks
    // inside a value.
    fields[4] = QStringLiteral("汐岚省  明川市 　滨江路   18 号"); // blank runs and one U+3000
    fields[5] = QStringLiteral("518000");
    fields[6] = QStringLiteral("林晓岚");
    fields[9] = QStringLiteral("880012345678");
    fields[10] = QStringLiteral("汐岚明川基金直销中心");
    fields[12] = QStringLiteral("身份证");
    fields[13] = QStringLiteral("110101199001010000");
    fields[14] = QStringLiteral("010-12345678");
    fields[15] = QStringLiteral("13800000000");
    fields[16] = QStringLiteral("linxiaolan@example.com");
    fields[19] = QStringLiteral("王明");
    fields[26] = QStringLiteral("20240315");
    return fields;
}

QStringList typicalRows()
{
    return {
        rowRecord({{5, QStringLiteral("10000.00")}, {7, QStringLiteral("20240315")},
                   {10, QStringLiteral("认购")}, {12, QStringLiteral("明川稳健债券A")},
                   {13, QStringLiteral("前端收费")}, {15, QStringLiteral("9990.01")},
                   {16, QStringLiteral("9.99")}, {17, QStringLiteral("1.0000")},
                   {18, QStringLiteral("直销")}, {29, QStringLiteral("红利再投资")}}),
        rowRecord({{5, QStringLiteral("5000.00")}, {7, QStringLiteral("20240315")},
                   {10, QStringLiteral("基金定期定额申购")}, {12, QStringLiteral("明川成长混合")},
                   {13, QStringLiteral("后端收费")}, {15, QStringLiteral("4132.23")},
                   {16, QStringLiteral("0.00")}, {17, QStringLiteral("1.2100")},
                   {18, QStringLiteral("汐岚明川基金直销中心")}, {29, QStringLiteral("现金分红")}}),
    };
}

QStringList typicalRecordLines()
{
    // The header record always comes first, followed by the rows in order.
    return QStringList{record(typicalHeaderFields())} + typicalRows();
}

// The first head line is the kind, "0", which confirmationFile also uses. The third and fourth
// lines are the period start and end, and readBillData receives a comma and a double quote.
ConfirmationRun::ConfirmationRun(const QStringList &recordLines, const ServiceContact &contact)
    : report(DocumentKind::Confirmation,
             readBillData(QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("20240101"),
                                      QStringLiteral("20241231")}
                              + recordLines,
                          QStringLiteral(","), QStringLiteral("\"")),
             contact)
{
}
