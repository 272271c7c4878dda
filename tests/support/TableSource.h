#pragma once

#include "platform/Exception.h"
#include "report/LayoutSource.h"
#include "report/Layout.h"
#include "documents/DocumentFaces.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// Layout data given in place: tables by name, column k of a row at index
// k - 1; header fields by number (field k at index k - 1); named values.
struct TableSource : qr::LayoutSource {
    std::map<QString, std::vector<QStringList>> tables;
    QStringList fields;
    std::map<QString, QString> values;

    int rowCount(const qr::Band &band) const override
    {
        const auto table = tables.find(band.table);
        return table == tables.end() ? 0 : int(table->second.size());
    }

    qr::PrintedText text(const qr::DataText &element, const qr::Band *rows, int row) const override
    {
        const qr::Binding &binding = element.binding;
        switch (binding.source) {
        case qr::Binding::Source::Field:
            return {fields.value(binding.number - 1), {}};
        case qr::Binding::Source::Column:
            return {rows ? tables.at(rows->table).at(row).value(binding.number - 1) : QString(), {}};
        case qr::Binding::Source::Value: {
            const auto value = values.find(binding.valueName);
            if (value == values.end())
                throw Exception(QStringLiteral("no value '%1'").arg(binding.valueName));
            return {value->second, {}};
        }
        }
        return {};
    }

    // Filled in with the value "fill", if there is one.
    QString filledIn(const qr::Label &label) const override
    {
        const auto fill = values.find(QStringLiteral("fill"));
        return fill == values.end() ? label.caption : label.caption.arg(fill->second);
    }
};

// The element `name` of a template being set up, of kind `Kind`.
template <typename Kind>
Kind &elementOf(qr::ReportTemplate &reportTemplate, const QString &name)
{
    for (qr::Band &band : reportTemplate.bands) {
        for (qr::Element &element : band.elements) {
            if (qr::boxOf(element).name == name)
                return std::get<Kind>(element);
        }
    }
    throw Exception(QStringLiteral("no element '%1'").arg(name));
}

// A template laid out over its own TableSource, as often as a test likes.
struct TableReport {
    explicit TableReport(const QString &templatePath) : TableReport(qr::loadReportTemplate(templatePath)) {}
    explicit TableReport(qr::ReportTemplate loaded) : reportTemplate(std::move(loaded)) {}

    qr::PageLayout build() const
    {
        qr::TextMetrics measure(documentFont);
        return qr::layOutReport(reportTemplate, source, measure);
    }

    qr::ReportTemplate reportTemplate;
    TableSource source;
};
