#include "PdfFiles.h"
#include "StatementFixture.h"
#include "TemplateTexts.h"

#include "billdata/BillDataFile.h"
#include "platform/quickreport/output/PdfExport.h"
#include "reports/ServiceContact.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The bundled example, as the batch driver would hand it over: the page value
// holds every fixed text exactly, and so does the PDF made by a second build.
TEST(StatementPdf, ExampleStatementPrintsEveryFixedText)
{
    Statement statement(BillDataFile::splitLines(exampleFile("statement.txt")));
    const QStringList pageTexts = allTexts(statement.build());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdfPath = dir.filePath(QStringLiteral("statement.pdf"));
    qr::exportToPdf(statement.report(), pdfPath);
    const QString pdfContent = withoutWhiteSpace(pdfText(pdfPath, PdfTextOrder::Content));
    ASSERT_FALSE(pdfContent.isEmpty());

    // Every caption, and the values the run computes: the period and the
    // address without its blanks.
    const QStringList expected = labelCaptions(statement.report()) + QStringList{
        QStringLiteral("2024-01-01至2024-06-30"),
        QStringLiteral("云岚省明川市汐水区望潮路18号听澜苑3栋502室"),
    };
    for (const QString &text : expected) {
        EXPECT_TRUE(pageTexts.contains(text)) << text.toStdString();
        EXPECT_TRUE(pdfContent.contains(withoutWhiteSpace(text))) << text.toStdString();
    }
    // The notice carries the service contact.
    EXPECT_TRUE(pdfContent.contains(ServiceContact().ServiceHotline));
    EXPECT_TRUE(pdfContent.contains(ServiceContact().ServiceEmail));
}

} // namespace
