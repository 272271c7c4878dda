#include "PageDescriptionCorpus.h"

#include "GeneratedBillData.h"
#include "PageDescription.h"
#include "RecordLines.h"
#include "app/CommandLine.h"
#include "billdata/BillDataFile.h"
#include "errors/Error.h"
#include "documents/BillLayout.h"

#include <QFile>

#include <optional>
#include <stdexcept>

namespace {

// A fuzz seed: argument 2, a line feed, argument 3, a line feed, then the
// bill data file.
HandOver fuzzSeed(const char *fileName)
{
    QFile file(QStringLiteral(BILLPRINT_FUZZ_SEEDS "/") + QLatin1StringView(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the fuzz seed " + std::string(fileName));
    const QList<QByteArray> parts = file.readAll().split('\n');
    return {parts.mid(2).join('\n'), CommandLine::fieldSeparatorFrom(parts.value(0)),
            CommandLine::quoteMarkFrom(parts.value(1))};
}

HandOver builtTwice(HandOver handOver)
{
    handOver.builds = 2;
    return handOver;
}

// Names long enough for two lines in the fitted cells and for more than a
// line in the others, with characters only the fallback face has.
const Addressee LongNames{QStringLiteral("欧阳喆堃燊龑"),
                          QStringLiteral("燊州市 龑水区 堃山路 888 号 喆园小区 12 栋 3 单元 1502 室"),
                          QStringLiteral("堃元燊龑稳健增利债券型证券投资基金A类份额"),
                          QStringLiteral("中国燊龑银行股份有限公司燊州市分行营业部直销柜台及网上交易中心")};

// A confirmation row with the two fitted cells, business (field 10) and sales
// agency (field 18), as given: empty, one line or more.
QString confirmationRowWith(int n, const QString &business, const QString &agency)
{
    return recordWith(QStringLiteral("3"), 29,
                      {{5, QString::number(n) + QStringLiteral("000.00")},
                       {7, QStringLiteral("20240315")},
                       {10, business},
                       {12, commonNames().fundName},
                       {18, agency}});
}

// A statement transaction row with its fitted cell, the sales agency (field
// 18), as given.
QString transactionRowWith(int n, const QString &agency)
{
    return recordWith(QStringLiteral("3"), 19,
                      {{7, QStringLiteral("2024-01-%1").arg(n, 2, 10, QLatin1Char('0'))},
                       {10, QStringLiteral("基金申购")},
                       {12, commonNames().fundName},
                       {14, QString::number(n) + QStringLiteral("00.00")},
                       {18, agency}});
}

const QString TwoLineBusiness = QStringLiteral("基金定期定额申购及转换业务确认");
const QString TwoLineAgency = LongNames.salesAgency;

// Within a build: a fitted cell whose value is empty keeps the widths the row
// before left, so an empty cell after a one-line value draws the one-line
// element's background, and after two lines the two lower elements'.
QByteArray fittedCellsFilledThenEmpty()
{
    return billDataFile(QStringLiteral("0"),
                        {confirmationHeader(commonNames()),
                         confirmationRowWith(1, QStringLiteral("认购"), TwoLineAgency),
                         confirmationRowWith(2, {}, {}),
                         confirmationRowWith(3, TwoLineBusiness, QStringLiteral("直销")),
                         confirmationRowWith(4, {}, {})});
}

// From one build to the next: the first row's fitted cells are empty, and
// the second build draws them as the first did.
QByteArray confirmationEmptyFirstLongLast()
{
    return billDataFile(QStringLiteral("0"),
                        {confirmationHeader(commonNames()), confirmationRowWith(1, {}, {}),
                         confirmationRowWith(2, TwoLineBusiness, TwoLineAgency)});
}

QByteArray statementEmptyFirstLongLast()
{
    return billDataFile(QStringLiteral("1"),
                        {statementHeader(commonNames()), holdingsRow(1, commonNames()),
                         transactionRowWith(1, {}), transactionRowWith(2, TwoLineAgency)});
}

// The header record after two rows, at line 6; then a file without one, whose
// header is read from its own line 0, whatever file came before.
QByteArray confirmationHeaderAtLine6()
{
    return billDataFile(QStringLiteral("0"),
                        {confirmationRowWith(1, QStringLiteral("认购"), QStringLiteral("直销")),
                         confirmationRowWith(2, QStringLiteral("认购"), QStringLiteral("直销")),
                         confirmationHeader(rareNames())});
}

QByteArray confirmationWithoutHeader()
{
    return billDataFile(QStringLiteral("0"),
                        {confirmationRowWith(1, QStringLiteral("申购"), QStringLiteral("直销")),
                         confirmationRowWith(2, QStringLiteral("申购"), QStringLiteral("直销")),
                         confirmationRowWith(3, QStringLiteral("申购"), QStringLiteral("直销"))});
}

QString buildDescription(const BillDocument &document)
{
    try {
        const QString pages = describe(layOut(document));
        return QStringLiteral("header line %1\n").arg(document.data.headerLine()) + pages;
    } catch (const Error &error) {
        return QStringLiteral("error %1\n").arg(error.message());
    }
}

} // namespace

const std::vector<LayoutCase> &layoutCorpus()
{
    static const std::vector<LayoutCase> corpus{
        {QStringLiteral("confirmation-example"), {{exampleFile("confirmation.txt")}}},
        {QStringLiteral("statement-example"), {{exampleFile("statement.txt")}}},
        {QStringLiteral("seed-confirmation"), {fuzzSeed("confirmation")}},
        {QStringLiteral("seed-statement"), {fuzzSeed("statement")}},
        {QStringLiteral("seed-separator-in-trail-byte"), {fuzzSeed("separator-in-trail-byte")}},
        {QStringLiteral("seed-too-many-fields"), {fuzzSeed("too-many-fields")}},
        {QStringLiteral("confirmation-rare-names"), {{confirmationFile(rareNames(), 2)}}},
        {QStringLiteral("statement-rare-names"), {{statementFile(rareNames(), 2, 3)}}},
        {QStringLiteral("confirmation-many-rows"), {{confirmationFile(commonNames(), 40)}}},
        {QStringLiteral("statement-many-rows"), {{statementFile(commonNames(), 12, 70)}}},
        {QStringLiteral("confirmation-long-cells"), {{confirmationFile(LongNames, 30)}}},
        {QStringLiteral("statement-long-cells"), {{statementFile(LongNames, 15, 60)}}},
        {QStringLiteral("fitted-cells-filled-then-empty"), {{fittedCellsFilledThenEmpty()}}},
        // The preview builds, then builds again to print from the same document;
        // the file without a header record is split from line 0 both times.
        {QStringLiteral("confirmation-built-twice"), {builtTwice({confirmationEmptyFirstLongLast()})}},
        {QStringLiteral("statement-built-twice"), {builtTwice({statementEmptyFirstLongLast()})}},
        {QStringLiteral("seed-no-header-built-twice"), {builtTwice(fuzzSeed("no-header"))}},
        {QStringLiteral("file-without-header-after-one-with"),
         {{confirmationHeaderAtLine6()}, {confirmationWithoutHeader()}}},
    };
    return corpus;
}

QString describeBuilds(const LayoutCase &layoutCase)
{
    QString out;
    int build = 0;
    for (const HandOver &handOver : layoutCase.handOvers) {
        const QStringList lines = BillDataFile::splitLines(handOver.billDataFile);
        const QString kindLine = lines.value(BillDataFile::DocumentKindLine);
        const std::optional<DocumentKind> kind = documentKindOf(kindLine);
        if (!kind)
            return out + QStringLiteral("no document of kind %1\n").arg(kindLine);
        std::optional<BillDocument> document;
        QString failure;
        try {
            document = BillDocument{*kind, readBillData(lines, handOver.fieldSeparator, handOver.quoteMark),
                                    ServiceContact()};
        } catch (const Error &error) {
            failure = QStringLiteral("error %1\n").arg(error.message());
        }
        for (int n = 0; n < handOver.builds; ++n)
            out += QStringLiteral("build %1, ").arg(++build) + (document ? buildDescription(*document) : failure);
    }
    return out;
}

QString goldenDescriptionPath(const QString &caseName)
{
    return QStringLiteral(LAYOUT_GOLDEN_DIR "/%1.txt").arg(caseName);
}

std::string testNameOf(const LayoutCase &layoutCase)
{
    return QString(layoutCase.name).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
}

void PrintTo(const LayoutCase &layoutCase, std::ostream *out)
{
    *out << layoutCase.name.toStdString();
}
