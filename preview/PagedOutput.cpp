/*
 * Paints a layout's pages in order on one paged device, each on its own sheet.
 */
#include "preview/PagedOutput.h"

#include "preview/PagePainter.h"

#include <QPagedPaintDevice>

namespace preview {

void paintPages(QPainter &painter, QPagedPaintDevice &device, const report::PageLayout &layout,
                const report::FontChoice &fonts, const std::function<void(int pageIndex)> &beforePage)
{
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        if (beforePage)
            beforePage(int(i));
        // The first sheet is open already; each later page starts a new one.
        if (i > 0)
            device.newPage();
        paintPage(painter, layout.pages[i], fonts);
    }
}

} // namespace preview
