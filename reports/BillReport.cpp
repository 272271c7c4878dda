/*
 * Holds the state shared by both bill documents and works on it in a set order. handOver() must
 * run first: it borrows the loaded lines and the format, and the other steps throw through
 * loadedLines() while SourceMemo is null. findHeaderRecord() picks the header line.
 * showHeaderFields() splits that line and copies the fields into the labels that show them. Detail
 * tables are rebuilt or released only after every binding to the previous pair is dropped.
 * fitCellElement() fits at the widths recorded at construction, not the current ones.
 */
#include "BillReport.h"

#include "billdata/BillDataFile.h"
#include "billdata/FieldSplitter.h"
#include "billdata/Records.h"
#include "platform/Exception.h"
#include "platform/vcl/Memo.h"

namespace {

// The back office pads the address with blanks.
constexpr int AddressField = 5;

const Memo &loadedLines(const Memo *sourceMemo)
{
    if (!sourceMemo)
        throw Exception(QStringLiteral("No bill data has been handed to the report"));
    return *sourceMemo;
}

// Called before a pair of tables goes away, so that nothing reads it afterwards.
void dropBindingsTo(qr::Report &report, const DetailTables &tables)
{
    report.dropBindings(tables.mdtTemp2.get());
    report.dropBindings(tables.mdtTemp3.get());
}

} // namespace

BillReport::BillReport(const QString &templatePath, MeasuringBox &measuringBox)
    : qr::Report(templatePath), measuringBox_(measuringBox)
{
    for (const auto &band : reportTemplate().bands) {
        // Keys are element addresses, so only elements of this report's own template can be looked
        // up later.
        for (const auto &element : band->elements) {
            if (const auto *dataText = dynamic_cast<const qr::DataText *>(element.get()))
                templateWidths_.emplace(dataText, dataText->width);
        }
    }
}

void BillReport::handOver(const Memo &loadedLines, const QString &separator, const QString &quoteMark)
{
    FieldSeparator = separator;
    QuoteMark = quoteMark;
    PeriodBegin = loadedLines.line(BillDataFile::PeriodBeginLine);
    PeriodEnd = loadedLines.line(BillDataFile::PeriodEndLine);
    SourceMemo = &loadedLines;
    FirstRecordLine = BillDataFile::FirstRecordLine;
    // With a zero lineCount() this is -1.
    LastRecordLine = loadedLines.lineCount() - 1;
}

void BillReport::findHeaderRecord()
{
    // Without a header record the index stays where it was, 0 in a new report.
    HeaderLineIndex = Records::findHeaderLine(loadedLines(SourceMemo), FirstRecordLine,
                                              LastRecordLine, HeaderLineIndex);
}

void BillReport::readHeaderFields(
    const std::function<void(int fieldNumber, const QString &value)> &deliver)
{
    FieldSplitter::split(loadedLines(SourceMemo).line(HeaderLineIndex), FieldSeparator, QuoteMark,
                         FieldSplitter::Mode::Header, deliver);
}

void BillReport::showHeaderFields(const HeaderFieldLabels &labels)
{
    readHeaderFields([&labels](int fieldNumber, const QString &value) {
        const auto shown = labels.find(fieldNumber);
        // Fields that no label shows are skipped.
        if (shown == labels.end())
            return;
        // Only field 5 loses its blanks, for example "A B" becomes "AB".
        const QString text = fieldNumber == AddressField ? withoutBlanks(value) : value;
        for (qr::Label *label : shown->second)
            label->caption = text;
    });
}

void BillReport::buildDetailTables()
{
    const Memo &lines = loadedLines(SourceMemo);
    // The new build releases the previous pair.
    dropBindingsTo(*this, tables_);
    // tables_ is filled in place, so mdtTemp2() and mdtTemp3() now return the new pair.
    BuildDetailTables(tables_, lines, FirstRecordLine, LastRecordLine, FieldSeparator, QuoteMark);
}

void BillReport::releaseDetailTables()
{
    dropBindingsTo(*this, tables_);
    ReleaseDetailTables(tables_);
}

void BillReport::fitCellElement(qr::DataText &element, QString &value, FittedLineRole role)
{
    // at() throws std::out_of_range for an element the constructor did not record.
    fitTwoLineCell(element, value, role, templateWidths_.at(&element), measuringBox_);
}

void BillReport::bindTable(qr::SubDetailBand &band, MemoryTable *table,
                           std::initializer_list<ColumnBinding> columns)
{
    // The band and each listed text point at the same table; column names are read as Latin-1.
    band.dataSet = table;
    for (const auto &[text, column] : columns) {
        text->dataSet = table;
        text->dataField = QString::fromLatin1(column);
    }
}

QString withoutBlanks(const QString &text)
{
    // Works on a copy, because QString::remove changes the string it is called on.
    return QString(text).remove(QLatin1Char(' '));
}
