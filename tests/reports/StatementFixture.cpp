#include "StatementFixture.h"


QStringList statementLines(const QString &periodBegin, const QString &periodEnd,
                           const QStringList &records)
{
    return QStringList{QStringLiteral("1"), QStringLiteral("0"), periodBegin, periodEnd} + records;
}

QString typicalHeader()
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

QString holdingsRow(int n)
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

QString transactionRow(int n, const QString &salesAgency)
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

Statement::Statement(const QStringList &lines, const ServiceContact &contact)
    : report_(DocumentKind::Statement, readBillData(lines, QStringLiteral(","), QStringLiteral("\"")), contact)
{
}
