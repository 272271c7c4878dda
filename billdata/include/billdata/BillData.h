#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A detail table: the row records of one type, in file order, each field k in
// column k (c_col1..c_col40), cut to 300 bytes of the ANSI code page.
class DetailTable {
public:
    // `name` ("mdtTemp2", "mdtTemp3") is how templates and error messages name it.
    explicit DetailTable(QString name);

    static constexpr int ColumnCount = 40;
    static constexpr int ColumnBytes = 300;

    const QString &name() const { return name_; }
    int rowCount() const { return int(rowTexts_.size()); }
    // Column `column` (1 to 40) of row `row`; the empty text for a column the
    // record left out or a row or column outside the table.
    QString value(int row, int column) const;

    // Adds the fields of a record line as a row. A record of more than 40
    // fields raises "<name>: Field 'c_col41' not found" and adds nothing.
    void appendRecord(const QString &line, const QString &separator, const QString &quoteMark);

private:
    QString name_;
    // A row holds its values one after the other in one text, so that a table
    // of thousands of rows needs one allocation per row rather than per value;
    // ColumnCount ends per row tell where each value stops.
    QList<QString> rowTexts_;
    QList<int> valueEnds_;
};

// The name of column k, "c_col" followed by k, as messages name it.
QString detailColumnName(int column);
// How much of `value` a column keeps: its first characters within 300 bytes of
// the ANSI code page, never half a character.
QString cutToColumn(const QString &value);

// One investor's bill data, read once from the lines of a bill data file.
struct BillData {
    // The control lines, as they stand.
    QString documentKind;
    QString outputMode;
    QString periodBegin;
    QString periodEnd;
    // The first header record's line, if there is one.
    std::optional<int> headerRecordLine;
    // The header's fields, field k at index k - 1: those of the header record,
    // or of line 0 without one. The record's last field is not among them.
    QStringList headerFields;
    DetailTable holdings{QStringLiteral("mdtTemp2")};     // records of type "2"
    DetailTable transactions{QStringLiteral("mdtTemp3")}; // records of type "3"

    // The line the header fields come from.
    int headerLine() const { return headerRecordLine.value_or(0); }
    // Field `number` of the header, or the empty text.
    QString headerField(int number) const { return headerFields.value(number - 1); }
    // A detail table by its name; nothing for a name of no table.
    const DetailTable *table(const QString &name) const;
};

// Reads `lines` into `data` in file order: control lines, header, then the row
// records. A record that no table can hold raises its table's error; what was
// read before it stays in `data`.
void readBillData(const QStringList &lines, const QString &separator, const QString &quoteMark,
                  BillData &data);
// The same into a new value.
BillData readBillData(const QStringList &lines, const QString &separator, const QString &quoteMark);
