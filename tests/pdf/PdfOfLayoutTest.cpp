#include "DocumentWriter.h"
#include "PdfFiles.h"
#include "ProgramRun.h"
#include "TableSource.h"

#include "app/Production.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// A poppler tool's output; the tool must succeed.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    ProgramRun tool{program, arguments};
    tool.run();
    EXPECT_EQ(tool.exitCode, 0) << program.toStdString() << ": " << tool.standardError.toStdString();
    return QString::fromUtf8(tool.standardOutput);
}

// The PDF keeps no blank glyphs, only the gaps they leave, so pdftotext gives
// back a run of blanks (ideographic ones too) as one blank.
QString withBlankRunsJoined(const QString &text)
{
    static const QRegularExpression blankRun(QStringLiteral("[\\s\\x{3000}]+"));
    return QString(text).replace(blankRun, QStringLiteral(" "));
}

// Ink on a rendered page inside a rectangle given in page coordinates.
int darkPixels(const QImage &page, double dpi, const QRectF &rect)
{
    const double scale = dpi / 254;
    int dark = 0;
    for (int y = int(rect.top() * scale); y < int(rect.bottom() * scale); ++y) {
        for (int x = int(rect.left() * scale); x < int(rect.right() * scale); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    }
    return dark;
}

class PdfExport : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        std::vector<QStringList> rows;
        for (int row = 1; row <= rowCount; ++row)
            rows.push_back({QStringLiteral("明细第%1行").arg(row)});
        report.source.tables["rows"] = std::move(rows);
        writePages(documentSession(), report.build(), {report.reportTemplate.title}, ToPdfFile{QFile::encodeName(pdfPath)});
    }

    // A title band of 1000 leaves room for 17 rows of 100 on the first page,
    // 27 on each further page.
    static constexpr int rowCount = 50;
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath("report.pdf");
    TableReport report{QStringLiteral(PDF_FIXTURE_DIR "/chinese.json")};
};

} // namespace

TEST_F(PdfExport, GivesBackEveryTextOnItsPage)
{
    QStringList expected = {"汐岚明川基金管理有限公司", "开户确认书", "账　　　号：", "手    机：",
                            "对账单", "认购/参与确认", "温馨提示：", "温馨提示："};
    for (int row = 1; row <= rowCount; ++row)
        expected.append(QStringLiteral("明细第%1行").arg(row));

    const QString text = pdfText(pdfPath, PdfTextOrder::Content);
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("明细第17行") && !pages[0].contains("明细第18行"));
    EXPECT_TRUE(pages[1].startsWith("明细第18行\n"));
    EXPECT_TRUE(pages[2].startsWith("明细第45行\n"));

    QStringList lines = text.split(QRegularExpression("[\n\f]"), Qt::SkipEmptyParts);
    for (QString &expectedText : expected)
        expectedText = withBlankRunsJoined(expectedText);
    EXPECT_EQ(lines, expected);
}

TEST_F(PdfExport, IsA4WithOnePagePerLaidOutPageAndEmbeddedFonts)
{
    const QString info = toolOutput("pdfinfo", {pdfPath});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+开户确认书\n"))) << info.toStdString();

    const QStringList fonts =
        toolOutput("pdffonts", {pdfPath}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &font : fonts) {
        const QStringList columns = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        EXPECT_EQ(columns[columns.size() - 5], "yes") << "not embedded: " << font.toStdString();
    }
    // The stand-in for "宋体" (PostScript name of AR PL SungtiL GB).
    EXPECT_TRUE(fonts.join('\n').contains("BousungEG-Light-GB"));
}

TEST_F(PdfExport, BoldPrintsVisiblyBold)
{
    constexpr double dpi = 150;
    toolOutput("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png", pdfPath,
                         dir.filePath("page")});
    const QImage page(dir.filePath("page-1.png"));
    ASSERT_FALSE(page.isNull());

    // The same text at the same size, regular and bold, in title-band rows 600 and 700.
    const QRectF regular(150, 700, 600, 39.7), bold(150, 800, 600, 39.7);
    const int regularInk = darkPixels(page, dpi, regular);
    ASSERT_GT(regularInk, 50);
    EXPECT_GT(darkPixels(page, dpi, bold), regularInk * 1.2);
}
