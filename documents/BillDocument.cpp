#include "documents/BillDocument.h"

#include "documents/BillLayout.h"
#include "TwoLineCellFitting.h"

#include "billdata/BillDataFile.h"
#include "errors/Error.h"

namespace {

// The three arguments are the template name, the place and the problem, which textOf joins as
// "name: where: problem".
[[noreturn]] void bindingError(const report::ReportTemplate &billTemplate, const QString &where,
                               const QString &problem)
{
    throw Error(ErrorKind::TemplateProblem, {billTemplate.name, where, problem});
}

void checkBindings(const report::ReportTemplate &billTemplate)
{
    // A default BillData only tells whether a table name resolves; no file's content plays any
    // part in the check.
    const BillData noData;
    for (const report::Band &band : billTemplate.bands) {
        // Only sub-detail bands must name a detail table; the table names of other bands are not
        // checked.
        if (band.kind == report::BandKind::SubDetail && !noData.table(band.table))
            bindingError(billTemplate, QStringLiteral("band '%1'").arg(band.name),
                         QStringLiteral("no detail table is named \"%1\"").arg(band.table));
        for (const report::Element &element : band.elements) {
            const auto *dataText = std::get_if<report::DataText>(&element);
            if (!dataText)
                continue;
            const QString where = QStringLiteral("band '%1', element '%2'").arg(band.name, dataText->name);
            const report::Binding &binding = dataText->binding;
            if (binding.source == report::Binding::Source::Column && binding.number > DetailTable::ColumnCount)
                bindingError(billTemplate, where,
                             QStringLiteral("a detail table has no column %1").arg(binding.number));
            if (binding.source == report::Binding::Source::Value && !isDocumentValue(binding.valueName))
                bindingError(billTemplate, where,
                             QStringLiteral("no document works out a value \"%1\"").arg(binding.valueName));
            // An empty role marks an ordinary data text; any other role must be one of the
            // fitted-cell roles.
            if (!dataText->role.isEmpty() && !fittedLineOf(dataText->role))
                bindingError(billTemplate, where,
                             QStringLiteral("no document knows the role \"%1\"").arg(dataText->role));
        }
    }
}

std::shared_ptr<const report::ReportTemplate> loadedBillTemplate(const QString &path)
{
    // Errors from loadReportTemplate propagate before any binding check runs.
    auto loaded = std::make_shared<const report::ReportTemplate>(report::loadReportTemplate(path));
    checkBindings(*loaded);
    return loaded;
}

} // namespace

// The first call passes both static declarations and so loads both templates, whatever the kind.
// If either load throws, it stays uninitialised and the next call tries again.
std::shared_ptr<const report::ReportTemplate> billTemplate(DocumentKind kind)
{
    // Made on first use, once, whichever thread comes first.
    static const auto confirmation = loadedBillTemplate(QStringLiteral(":/documents/confirmation.json"));
    static const auto statement = loadedBillTemplate(QStringLiteral(":/documents/statement.json"));
    return kind == DocumentKind::Confirmation ? confirmation : statement;
}

std::optional<BillDocument> billDocumentOf(const QStringList &lines, const QString &fieldSeparator,
                                           const QString &quoteMark, const ServiceContact &contact)
{
    const std::optional<DocumentKind> kind = documentKindOf(lines.value(BillDataFile::DocumentKindLine));
    if (!kind)
        return std::nullopt;
    return BillDocument{*kind, readBillData(lines, fieldSeparator, quoteMark), contact};
}
