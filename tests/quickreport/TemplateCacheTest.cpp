/*
 * Checks cachedReportTemplate against loadReportTemplate on bands.json. A cached copy must lay out
 * exactly as the loaded template. Its sub-detail header and footer links must point at bands the
 * copy owns. Changing one copy must not change the next copy handed out for the same path.
 */
#include "Fixtures.h"
#include "PageDescription.h"

#include "platform/quickreport/ReportLayout.h"
#include "platform/quickreport/TemplateCache.h"

#include <gtest/gtest.h>

using namespace qr;

namespace {

// Returns the first band that is a SubDetailBand, or throws logic_error so the test fails rather
// than holding no band.
SubDetailBand &firstSubDetail(ReportTemplate &report)
{
    for (const auto &band : report.bands) {
        if (auto *subDetail = dynamic_cast<SubDetailBand *>(band.get()))
            return *subDetail;
    }
    throw std::logic_error("no sub-detail band");
}

// Compares addresses, so it is true only for a band object owned by this template, not for an
// equal band in another.
bool holds(const ReportTemplate &report, const Band *band)
{
    for (const auto &own : report.bands) {
        if (own.get() == band)
            return true;
    }
    return false;
}

TEST(TemplateCache, CopyLaysOutAsTheLoadedTemplateAndLinksItsOwnBands)
{
    ReportTemplate loaded = loadReportTemplate(fixturePath(QStringLiteral("bands.json")));
    ReportTemplate copy = cachedReportTemplate(fixturePath(QStringLiteral("bands.json")));

    const SubDetailBand &subDetail = firstSubDetail(copy);
    ASSERT_NE(subDetail.headerBand, nullptr);
    ASSERT_NE(subDetail.footerBand, nullptr);
    EXPECT_TRUE(holds(copy, subDetail.headerBand));
    EXPECT_TRUE(holds(copy, subDetail.footerBand));
    EXPECT_EQ(describe(layOutReport(copy)), describe(layOutReport(loaded)));
}

TEST(TemplateCache, EachCallGetsAnIndependentCopy)
{
    const QString path = fixturePath(QStringLiteral("bands.json"));
    ReportTemplate first = cachedReportTemplate(path);
    const QString before = describe(layOutReport(first));
    // Both the band height and the element width would change the layout if the next copy shared
    // them.
    firstSubDetail(first).height += 100;
    first.bands.front()->elements.front()->width = 0;

    ReportTemplate second = cachedReportTemplate(path);
    EXPECT_EQ(describe(layOutReport(second)), before);
}

} // namespace
