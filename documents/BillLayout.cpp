/*
 * Feeds bill data into the generic report layout through a LayoutSource adapter. The layout asks
 * BillDataSource for the row count of each band, the text of each data text and the filled-in text
 * of each label. A value comes from a header field, a detail-table column or the table of
 * worked-out values. A fitted-cell role sends the value through two-line fitting. isDocumentValue
 * also reads documentValues, so the keys of that map are the only value names a template may bind.
 */
#include "documents/BillLayout.h"

#include "documents/DocumentFaces.h"
#include "HeaderFields.h"
#include "Statement.h"
#include "TwoLineCellFitting.h"

#include "report/LayoutSource.h"
#include "report/Layout.h"

#include <map>

namespace {

using DocumentValue = QString (*)(const BillData &);

const std::map<QString, DocumentValue> &documentValues()
{
    static const std::map<QString, DocumentValue> values{
        {QStringLiteral("statementPeriod"), &statementPeriod},
    };
    return values;
}

class BillDataSource : public report::LayoutSource {
public:
    BillDataSource(const BillData &data, const ServiceContact &contact) : data_(data), contact_(contact) {}

    int rowCount(const report::Band &band) const override
    {
        // A band whose table name resolves to no table gets zero rows.
        const DetailTable *table = data_.table(band.table);
        return table ? table->rowCount() : 0;
    }

    report::PrintedText text(const report::DataText &element, const report::Band *rows, int row) const override
    {
        const QString value = valueOf(element, rows, row);
        const std::optional<FittedLine> fittedLine = fittedLineOf(element.role);
        // An empty fitted cell is not measured: it keeps the widths of the row before.
        if (!fittedLine || value.isEmpty())
            return {value, std::nullopt};
        return fitTwoLineCell(value, *fittedLine, element.width);
    }

    QString filledIn(const report::Label &label) const override { return contact_.filledIn(label.caption); }

private:
    QString valueOf(const report::DataText &element, const report::Band *rows, int row) const
    {
        const report::Binding &binding = element.binding;
        switch (binding.source) {
        case report::Binding::Source::Field:
            return shownHeaderField(data_, binding.number);
        case report::Binding::Source::Column:
            // A column binding prints empty outside a repeated band. The dereference relies on
            // rows->table naming a table, which checkBindings requires of sub-detail bands.
            return rows ? data_.table(rows->table)->value(row, binding.number) : QString();
        case report::Binding::Source::Value:
            // at() throws for an unknown name; checkBindings rejects such names when the template
            // loads.
            return documentValues().at(binding.valueName)(data_);
        }
        return {};
    }

    // Held by reference: layOut builds the source as a temporary inside its own call, so the
    // source never outlives the document.
    const BillData &data_;
    const ServiceContact &contact_;
};

} // namespace

report::PageLayout layOut(const BillDocument &document)
{
    report::TextMetrics measure(documentFont);
    return report::layOutReport(*billTemplate(document.kind), BillDataSource(document.data, document.contact), measure);
}

bool isDocumentValue(const QString &name)
{
    return documentValues().contains(name);
}
