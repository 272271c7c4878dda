/*
 * Supplies the test data and helpers that the confirmation tests share. It builds a header record
 * and row records from field maps, and it feeds them, behind four fixed leading lines, to
 * readBillData to make the Confirmation report. The remaining functions take a built page layout
 * apart: they group items into band prints and find the text, shape or fill of a named element.
 */
#include "ConfirmationRun.h"

QString rowRecord(const std::map<int, QString> &fields, int fieldCount)
{
    // "3" is the record type of a table row; the keys are field positions handed on to recordWith.
    return recordWith(QStringLiteral("3"), fieldCount, fields);
}

QStringList typicalHeaderFields()
{
    // Field n sits at index n − 1. Every field starts as "unused<n>", so a header field that is
    // wrongly printed shows up in the text.
    QStringList fields(28);
    for (int n = 1; n <= 28; ++n)
        fields[n - 1] = QStringLiteral("unused%1").arg(n);
    fields[0] = QStringLiteral("1");
    fields[3] = QStringLiteral("林晓岚 收");
    // Runs of ASCII blanks and one U+3000, to test that the address loses the first and keeps the
    // second.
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
    // The second row's business type and sales agency are long enough to need two lines.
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
    // Header record first, then the rows.
    return QStringList{record(typicalHeaderFields())} + typicalRows();
}

// Puts "0", "0", "20240101" and "20241231" before the record lines, with a comma as the field
// separator and a double quote as the quote character. Any error from readBillData propagates out
// of this constructor.
ConfirmationRun::ConfirmationRun(const QStringList &recordLines, const ServiceContact &contact)
    : report(DocumentKind::Confirmation,
             readBillData(QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("20240101"),
                                      QStringLiteral("20241231")}
                              + recordLines,
                          QStringLiteral(","), QStringLiteral("\"")),
             contact)
{
}

namespace {

const QString &nameOf(const qr::PageItem &item)
{
    // Every PageItem alternative has an elementName, so std::visit can return a reference into the
    // item.
    return std::visit([](const auto &i) -> const QString & { return i.elementName; }, item);
}

const QRectF &rectOf(const qr::PageItem &item)
{
    return std::visit([](const auto &i) -> const QRectF & { return i.rect; }, item);
}

} // namespace

std::vector<BandPrint> bandPrints(const qr::PageLayout &layout, const qr::Report &report)
{
    QStringList bandNames;
    // Only the template's band names mark the start of a band print.
    for (const auto &band : report.reportTemplate().bands)
        bandNames << band->name;

    std::vector<BandPrint> prints;
    for (int page = 0; page < int(layout.pages.size()); ++page) {
        for (const qr::PageItem &item : layout.pages[page].items) {
            // A band fill starts a new print, taking its page index and the top of its rectangle.
            // Each later item joins the latest print until the next band fill, including items on
            // the next page. Items before the first band fill are dropped.
            if (std::holds_alternative<qr::FillItem>(item) && bandNames.contains(nameOf(item)))
                prints.push_back({nameOf(item), page, rectOf(item).top(), {}});
            else if (!prints.empty())
                prints.back().items.push_back(item);
        }
    }
    return prints;
}

std::vector<BandPrint> printsOf(const std::vector<BandPrint> &prints, const QString &band)
{
    std::vector<BandPrint> found;
    // Keeps the order of the prints, which is page order.
    for (const BandPrint &print : prints)
        if (print.band == band)
            found.push_back(print);
    return found;
}

std::optional<QRectF> drawnRect(const std::vector<qr::PageItem> &items, const QString &element)
{
    // Band fills are skipped, so an element is found by its own rectangle. The first matching item
    // wins.
    for (const qr::PageItem &item : items)
        if (!std::holds_alternative<qr::FillItem>(item) && nameOf(item) == element)
            return rectOf(item);
    return std::nullopt;
}

const qr::TextItem *textItem(const std::vector<qr::PageItem> &items, const QString &element)
{
    // The first text item with that name, or nullptr if there is none.
    for (const qr::PageItem &item : items)
        if (const auto *text = std::get_if<qr::TextItem>(&item); text && text->elementName == element)
            return text;
    return nullptr;
}

const qr::ShapeItem *shapeItem(const std::vector<qr::PageItem> &items, const QString &element)
{
    for (const qr::PageItem &item : items)
        if (const auto *shape = std::get_if<qr::ShapeItem>(&item); shape && shape->elementName == element)
            return shape;
    return nullptr;
}

std::optional<QColor> backgroundOf(const std::vector<qr::PageItem> &items, const QString &element)
{
    // The colour of the first fill item with that name, or nullopt if there is none.
    for (const qr::PageItem &item : items)
        if (const auto *fill = std::get_if<qr::FillItem>(&item); fill && fill->elementName == element)
            return fill->color;
    return std::nullopt;
}

QString printedText(const std::vector<qr::PageItem> &items, const QString &element)
{
    const qr::TextItem *text = textItem(items, element);
    // A text whose rectangle is zero wide counts as not printed and yields an empty string, the
    // same as a missing element.
    return text && text->rect.width() > 0 ? text->text : QString();
}

bool drawsAnything(const std::vector<qr::PageItem> &items, const QString &element)
{
    // True if any item of that name, of any kind, has both a positive width and a positive height.
    for (const qr::PageItem &item : items)
        if (nameOf(item) == element && rectOf(item).width() > 0 && rectOf(item).height() > 0)
            return true;
    return false;
}

QStringList allTexts(const qr::PageLayout &layout)
{
    // Collects the text items on every page, including zero-width ones that printedText treats as
    // empty.
    QStringList texts;
    for (const qr::Page &page : layout.pages)
        for (const qr::PageItem &item : page.items)
            if (const auto *text = std::get_if<qr::TextItem>(&item))
                texts << text->text;
    return texts;
}
