#pragma once

#include "TwoLineCellFitting.h"
#include "billdata/BillDataFile.h"
#include "billdata/DetailTables.h"
#include "platform/quickreport/Report.h"

#include <QString>

#include <initializer_list>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class Memo;
class MeasuringBox;

// What both documents share: the fields the batch driver hands over before
// output, the header search and split, and the detail tables of the latest
// build.
class BillReport : public qr::Report {
public:
    // Hand-over fields, set by the driver in this order before Print/Preview.
    QString FieldSeparator;
    QString QuoteMark;
    QString PeriodBegin;
    QString PeriodEnd;
    const Memo *SourceMemo = nullptr; // borrowed
    int FirstRecordLine = BillDataFile::FirstRecordLine;
    int LastRecordLine = -1;

    // Set by the header search; 0 in a new report.
    int HeaderLineIndex = 0;

    // Sets the hand-over fields, in the order above, from the loaded lines of a
    // bill data file (which the report borrows) and the format arguments.
    void handOver(const Memo &loadedLines, const QString &separator, const QString &quoteMark);

protected:
    BillReport(const QString &templatePath, MeasuringBox &measuringBox);

    // Header search: sets HeaderLineIndex, which keeps its value when no line
    // holds a header record.
    void findHeaderRecord();
    // The line at HeaderLineIndex split in header mode; each delivered field
    // goes to `deliver` with its number.
    void readHeaderFields(const std::function<void(int fieldNumber, const QString &value)> &deliver);
    // The labels that show each header field, by field number.
    using HeaderFieldLabels = std::map<int, std::vector<qr::Label *>>;
    // The header fields read into the labels that show them; the address
    // prints without blanks.
    void showHeaderFields(const HeaderFieldLabels &labels);
    // BuildDetailTables over the hand-over fields.
    void buildDetailTables();
    // ReleaseDetailTables, with every binding to the tables dropped first.
    void releaseDetailTables();

    // Makes `table` the rows of `band` and the source of each data text's column.
    using ColumnBinding = std::pair<qr::DataText *, const char *>;
    static void bindTable(qr::SubDetailBand &band, MemoryTable *table,
                          std::initializer_list<ColumnBinding> columns);

    MemoryTable *mdtTemp2() const { return tables_.mdtTemp2.get(); }
    MemoryTable *mdtTemp3() const { return tables_.mdtTemp3.get(); }
    // The OnPrint work of an element of a fitted cell, at the width the
    // template gives that element.
    void fitCellElement(qr::DataText &element, QString &value, FittedLineRole role);

private:
    DetailTables tables_;
    MeasuringBox &measuringBox_;
    // Every data text's width as loaded: the fitting changes widths in a build.
    std::unordered_map<const qr::DataText *, double> templateWidths_;
};

// Every U+0020 removed; other characters, the ideographic space included, stay.
QString withoutBlanks(const QString &text);
