/*
 * Builds the one-page layout the PDF tests draw: a grey fill, two filled shapes, then one text row
 * per sample text. Each row's width is measured with the document font, so it matches what the
 * writer lays out. Row 0 is a centred 18-point title and row 4 is dark blue.
 */
#include "SampleLayout.h"

#include "report/TextMetrics.h"
#include "documents/DocumentFaces.h"

#include <QStringList>

using namespace report;

namespace {

// 喆 and 𠮷 are not in AR PL SungtiL GB: the Noto faces draw them.
const QStringList texts = {
    QStringLiteral("汐岚明川基金管理有限公司"),
    QStringLiteral("账　　　号：123456789012"),
    QStringLiteral("Fund A-1 (USD) 98.76%"),
    QStringLiteral("对账单 喆𠮷 合计"),
    QStringLiteral("张喆 先生"),
};

} // namespace

TextItem reportText(const QString &text, double top, bool bold)
{
    TextItem item;
    item.font = FontSpec{QStringLiteral("宋体"), 11, bold};
    item.text = text;
    // Every text gets the same box, 150 from the left and 1800 wide; only its top varies.
    item.rect = QRectF(150, top, 1800, 60);
    item.color = Qt::black;
    TextMetrics metrics(documentFont);
    item.textWidth = metrics.width(text, item.font);
    return item;
}

PageLayout sampleLayout()
{
    Page page;
    page.items.push_back(FillItem{QRectF(100, 100, 1900, 300), QColor(230, 230, 230), QString()});
    page.items.push_back(ShapeItem{QRectF(150, 500, 600, 80), QColor(200, 220, 255), QString()});
    page.items.push_back(ShapeItem{QRectF(750, 500, 600, 80), Qt::white, QString()});
    for (int n = 0; n < texts.size(); ++n) {
        // Rows sit 100 apart from 700, so row 3's top is 1000; odd rows, 1 and 3, are bold.
        TextItem item = reportText(texts[n], 700 + 100 * n, n % 2 == 1);
        if (n == 0) {
            item.alignment = Alignment::Center;
            item.font.pointSize = 18;
            // reportText measured the text at 11 points, so the width is measured again once the
            // size changes.
            item.textWidth = TextMetrics(documentFont).width(item.text, item.font);
        }
        if (n == 4)
            item.color = QColor(0, 0, 160);
        page.items.push_back(item);
    }
    return {QSizeF(2100, 2970), {page}};
}

QStringList sampleTexts()
{
    return texts;
}
