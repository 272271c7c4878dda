/*
 * Checks when AfterPrint runs around PDF export, using a TableReport of bands.json to which each
 * test gives its own callback. Building alone must not raise it. A successful export raises it
 * once, with the file already complete on disk. An export that cannot write throws an Exception
 * and raises no callback.
 */
#include "Fixtures.h"
#include "TableSource.h"

#include "platform/Exception.h"
#include "platform/quickreport/output/PdfExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qr;

namespace {

class ReportEvents : public testing::Test {
protected:
    TableReport report{fixturePath("bands.json")};
};

} // namespace

TEST_F(ReportEvents, AfterPrintFollowsTheFinishedPdfOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    std::vector<qint64> pdfSizesAtAfterPrint;
    report.AfterPrint = [&] { pdfSizesAtAfterPrint.push_back(QFileInfo(path).size()); };

    report.build();
    EXPECT_TRUE(pdfSizesAtAfterPrint.empty());

    qr::exportToPdf(report, path);
    ASSERT_EQ(pdfSizesAtAfterPrint.size(), 1u);
    EXPECT_GT(pdfSizesAtAfterPrint[0], 0);
    // Matching the final size shows the PDF was already fully written when AfterPrint ran, not
    // partly written.
    EXPECT_EQ(pdfSizesAtAfterPrint[0], QFileInfo(path).size());
}

TEST_F(ReportEvents, FailedPdfIsAnErrorWithoutAfterPrint)
{
    bool afterPrintRan = false;
    report.AfterPrint = [&] { afterPrintRan = true; };
    const QString path = fixturePath("no-such-folder/out.pdf");
    try {
        qr::exportToPdf(report, path);
        FAIL() << "wrote into a folder that does not exist";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Cannot write file " + path + ": No such file or directory");
    }
    EXPECT_FALSE(afterPrintRan);
}
