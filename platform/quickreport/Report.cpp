#include "Report.h"

#include "ReportLayout.h"
#include "TemplateCache.h"
#include "platform/Exception.h"
#include "platform/data/DataSet.h"

namespace qr {

namespace {

template <typename Kind, typename Item>
Kind *ofKind(Item *item, const QString &kindName, const QString &reportName)
{
    auto *result = dynamic_cast<Kind *>(item);
    if (!result)
        throw Exception(
            QStringLiteral("%1: '%2' is not a %3").arg(reportName, item->name, kindName));
    return result;
}

} // namespace

Report::Report(const QString &templatePath) : template_(cachedReportTemplate(templatePath)) {}

Report::~Report() = default;

Element *Report::findElement(const QString &name) const
{
    for (const auto &band : template_.bands) {
        for (const auto &element : band->elements) {
            if (element->name == name)
                return element.get();
        }
    }
    throw Exception(QStringLiteral("%1: no element named '%2'").arg(template_.name, name));
}

Label *Report::label(const QString &name) const
{
    return ofKind<Label>(findElement(name), QStringLiteral("label"), template_.name);
}

DataText *Report::dataText(const QString &name) const
{
    return ofKind<DataText>(findElement(name), QStringLiteral("data text"), template_.name);
}

Shape *Report::shape(const QString &name) const
{
    return ofKind<Shape>(findElement(name), QStringLiteral("shape"), template_.name);
}

Band *Report::band(const QString &name) const
{
    for (const auto &band : template_.bands) {
        if (band->name == name)
            return band.get();
    }
    throw Exception(QStringLiteral("%1: no band named '%2'").arg(template_.name, name));
}

SubDetailBand *Report::subDetailBand(const QString &name) const
{
    return ofKind<SubDetailBand>(band(name), QStringLiteral("sub-detail band"), template_.name);
}

void Report::dropBindings(const DataSet *dataSet)
{
    for (const auto &band : template_.bands) {
        if (auto *subDetail = dynamic_cast<SubDetailBand *>(band.get());
            subDetail && subDetail->dataSet == dataSet)
            subDetail->dataSet = nullptr;
        for (const auto &element : band->elements) {
            if (auto *dataText = dynamic_cast<DataText *>(element.get());
                dataText && dataText->dataSet == dataSet)
                dataText->dataSet = nullptr;
        }
    }
}

PageLayout Report::build()
{
    if (BeforePrint)
        BeforePrint();
    return layOutReport(template_);
}

} // namespace qr
