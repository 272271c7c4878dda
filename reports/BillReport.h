#pragma once

#include "billdata/DetailTables.h"
#include "platform/quickreport/Report.h"

#include <QString>

#include <initializer_list>
#include <utility>

class Memo;
class MeasuringBox;
struct ServiceContact;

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
    int FirstRecordLine = 4;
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
    MeasuringBox &measuringBox() const { return measuringBox_; }

private:
    DetailTables tables_;
    MeasuringBox &measuringBox_;
};

// Every U+0020 removed; other characters, the ideographic space included, stay.
QString withoutBlanks(const QString &text);
