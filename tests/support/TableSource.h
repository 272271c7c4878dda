#pragma once

#include "report/LayoutSource.h"
#include "report/Layout.h"
#include "documents/DocumentFaces.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

// Layout data given in place: tables by name, column k of a row at index
// k - 1; header fields by number (field k at index k - 1); named values.
struct TableSource : report::LayoutSource {
    std::map<QString, std::vector<QStringList>> tables;
    QStringList fields;
    std::map<QString, QString> values;

    int rowCount(const report::Band &band) const override
    {
        const auto table = tables.find(band.table);
        return table == tables.end() ? 0 : int(table->second.size());
    }

    report::PrintedText text(const report::DataText &element, const report::Band *rows, int row) const override
    {
        const report::Binding &binding = element.binding;
        switch (binding.source) {
        case report::Binding::Source::Field:
            return {fields.value(binding.number - 1), {}};
        case report::Binding::Source::Column:
            return {rows ? tables.at(rows->table).at(row).value(binding.number - 1) : QString(), {}};
        case report::Binding::Source::Value: {
            const auto value = values.find(binding.valueName);
            if (value == values.end())
                throw std::logic_error("no value '" + binding.valueName.toStdString() + "'");
            return {value->second, {}};
        }
        }
        return {};
    }

    // Filled in with the value "fill", if there is one.
    QString filledIn(const report::Label &label) const override
    {
        const auto fill = values.find(QStringLiteral("fill"));
        return fill == values.end() ? label.caption : label.caption.arg(fill->second);
    }
};

// The element `name` of a template being set up, of kind `Kind`.
template <typename Kind>
Kind &elementOf(report::ReportTemplate &reportTemplate, const QString &name)
{
    for (report::Band &band : reportTemplate.bands) {
        for (report::Element &element : band.elements) {
            if (report::boxOf(element).name == name)
                return std::get<Kind>(element);
        }
    }
    throw std::logic_error("no element '" + name.toStdString() + "'");
}

// A template laid out over its own TableSource, as often as a test likes.
struct TableReport {
    explicit TableReport(const QString &templatePath) : TableReport(report::loadReportTemplate(templatePath)) {}
    explicit TableReport(report::ReportTemplate loaded) : reportTemplate(std::move(loaded)) {}

    report::PageLayout build() const
    {
        report::TextMetrics measure(documentFont);
        return report::layOutReport(reportTemplate, source, measure);
    }

    report::ReportTemplate reportTemplate;
    TableSource source;
};
