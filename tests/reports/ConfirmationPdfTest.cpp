/*
 * Exports a confirmation built from the typical records to a temporary PDF, then checks that the
 * text pulled from it holds every template caption and the values computed from the data.
 */
#include "ConfirmationRun.h"
#include "PdfFiles.h"
#include "TemplateTexts.h"

#include "platform/quickreport/output/PdfExport.h"
#include "reports/ServiceContact.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ConfirmationPdf, HoldsEveryFixedTextAndTheInvestorsData)
{
    // ConfirmationRun wraps the records in the four head lines before reading them, so only
    // records are passed here.
    ConfirmationRun run(typicalConfirmationRecords());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdfPath = dir.filePath(QStringLiteral("confirmation.pdf"));
    qr::exportToPdf(run.report, pdfPath);

    // Whitespace is stripped from the extracted text, and from each expected string in the loop,
    // so blanks or line breaks the PDF inserts between glyphs do not cause a mismatch.
    const QString text = withoutWhiteSpace(pdfText(pdfPath, PdfTextOrder::Layout));
    ASSERT_FALSE(text.isEmpty());
    // Every caption, and the values the run computes.
    const QStringList expected = labelCaptions(run.report) + QStringList{
        "518000", "汐岚省明川市　滨江路18号", "林晓岚", "880012345678", "明川稳健债券A",
        "基金定期定", "额申购", ServiceContact().ServiceHotline, ServiceContact().ServiceEmail,
    };
    // The business type is expected as two separate pieces, so the check still passes when the
    // printed cell breaks it between them.
    for (const QString &fixed : expected)
        EXPECT_TRUE(text.contains(withoutWhiteSpace(fixed))) << fixed.toStdString();
}

} // namespace
