#include "TemplateCache.h"

#include "platform/Exception.h"

#include <map>
#include <mutex>

namespace qr {

namespace {

// Copies an element by its most derived kind, so the copy keeps its own fields. Any kind other
// than Label, DataText or Shape is refused with an Exception.
std::unique_ptr<Element> copyOf(const Element &element)
{
    if (const auto *label = dynamic_cast<const Label *>(&element))
        return std::make_unique<Label>(*label);
    if (const auto *dataText = dynamic_cast<const DataText *>(&element))
        return std::make_unique<DataText>(*dataText);
    if (const auto *shape = dynamic_cast<const Shape *>(&element))
        return std::make_unique<Shape>(*shape);
    throw Exception(QStringLiteral("Element '%1' is of a kind the template copy does not know").arg(element.name));
}

std::unique_ptr<Band> copyOf(const Band &band)
{
    // A sub-detail band gets its own type, but its header and footer links and its data set stay
    // empty here. copyOf for the whole template fills them in once every band has its copy.
    std::unique_ptr<Band> copy = dynamic_cast<const SubDetailBand *>(&band) ? std::make_unique<SubDetailBand>()
                                                                           : std::make_unique<Band>();
    copy->name = band.name;
    copy->kind = band.kind;
    copy->height = band.height;
    for (const auto &element : band.elements)
        copy->elements.push_back(copyOf(*element));
    return copy;
}

} // namespace

ReportTemplate copyOf(const ReportTemplate &source)
{
    ReportTemplate copy;
    copy.name = source.name;
    copy.title = source.title;
    copy.page = source.page;
    copy.font = source.font;
    // Maps each source band to its copy so that the links between bands can point into the copy.
    std::map<const Band *, Band *> copies;
    for (const auto &band : source.bands) {
        copy.bands.push_back(copyOf(*band));
        copies[band.get()] = copy.bands.back().get();
    }
    // A null link stays null. A link to a band outside source.bands makes at() throw
    // std::out_of_range.
    const auto linkedCopy = [&copies](const Band *band) { return band ? copies.at(band) : nullptr; };
    for (const auto &band : source.bands) {
        if (const auto *subDetail = dynamic_cast<const SubDetailBand *>(band.get())) {
            auto *subDetailCopy = static_cast<SubDetailBand *>(copies.at(subDetail));
            subDetailCopy->headerBand = linkedCopy(subDetail->headerBand);
            subDetailCopy->footerBand = linkedCopy(subDetail->footerBand);
            // Only the pointer is copied: the copy reads the same data set as the source.
            subDetailCopy->dataSet = subDetail->dataSet;
        }
    }
    return copy;
}

namespace {

// Read once, never changed afterwards: each caller gets its own copy.
std::mutex mutex;
// Keyed by path. Every access, including the copy handed out, happens under the mutex.
std::map<QString, ReportTemplate> loaded;

} // namespace

// Scans the templates in path order, so when two share a title, the one with the smallest path is
// returned.
std::optional<ReportTemplate> cachedReportTemplateTitled(const QString &title)
{
    std::lock_guard lock(mutex);
    for (const auto &[path, reportTemplate] : loaded) {
        if (reportTemplate.title == title)
            return copyOf(reportTemplate);
    }
    return std::nullopt;
}

ReportTemplate cachedReportTemplate(const QString &path)
{
    std::lock_guard lock(mutex);
    auto found = loaded.find(path);
    if (found == loaded.end())
        found = loaded.emplace(path, loadReportTemplate(path)).first;
    return copyOf(found->second);
}

} // namespace qr
