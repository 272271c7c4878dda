/*
 * Builds statement test data and reads built page layouts back for the tests. The generators
 * produce the four head lines, a header record of kind "1", holdings rows of kind "2" and
 * transaction rows of kind "3", with values derived from the row number. Statement reads those
 * lines into a statement BillDocument. placed scans a built layout for the shape and text items of
 * one element name. printedTexts, printedText and allPrintedTexts narrow that scan to what
 * actually prints.
 */
#include "StatementFixture.h"

#include <variant>

QStringList statementLines(const QString &periodBegin, const QString &periodEnd,
                           const QStringList &records)
{
    // The head lines are kind "1", "0", the period start and the period end, followed by the
    // records unchanged.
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
    // The row number is inserted as text, so n = 2 gives code "000002", field 6 "2000.00", field
    // 10 "1.22" and field 12 "2200.00". For n of 10 or more the values gain a digit.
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
    // The day is the row number padded to two digits, so row 3 gets day 03 and row 20 gets day 20.
    // Row 3 also gets fields 14 "300.00", 15 "390.00", 16 "1.53" and 17 "1.03".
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

std::vector<Placed> placed(const qr::PageLayout &layout, const QString &name)
{
    std::vector<Placed> found;
    // Pages and items are visited in order, so the result keeps drawing order and the page index
    // counts from 0. Fill items and any other item kinds are not collected.
    for (int page = 0; page < int(layout.pages.size()); ++page) {
        for (const qr::PageItem &item : layout.pages[page].items) {
            if (const auto *shape = std::get_if<qr::ShapeItem>(&item); shape && shape->elementName == name)
                found.push_back({page, shape->rect, QString(), &item});
            // An item holds only one variant alternative, so each item adds at most one entry.
            if (const auto *text = std::get_if<qr::TextItem>(&item); text && text->elementName == name)
                found.push_back({page, text->rect, text->text, &item});
        }
    }
    return found;
}

std::vector<Placed> printedTexts(const qr::PageLayout &layout, const QString &name)
{
    std::vector<Placed> texts;
    for (const Placed &p : placed(layout, name)) {
        // Shapes carry empty text and are dropped here, together with text items that print
        // nothing.
        if (!p.text.isEmpty())
            texts.push_back(p);
    }
    return texts;
}

QString printedText(const qr::PageLayout &layout, const QString &name)
{
    for (const Placed &p : printedTexts(layout, name)) {
        // Returns the first non-empty text on page 0. An element that prints only on later pages
        // yields the empty string.
        if (p.page == 0)
            return p.text;
    }
    return QString();
}

QStringList allPrintedTexts(const qr::PageLayout &layout)
{
    QStringList texts;
    for (const qr::Page &page : layout.pages) {
        for (const qr::PageItem &item : page.items) {
            // This ignores element names and collects only non-empty text items, in page order.
            if (const auto *text = std::get_if<qr::TextItem>(&item); text && !text->text.isEmpty())
                texts.append(text->text);
        }
    }
    return texts;
}
