#include "Fixtures.h"
#include "LayoutQueries.h"
#include "ListDataSet.h"

#include "platform/Exception.h"
#include "platform/quickreport/Report.h"
#include "platform/quickreport/output/PdfExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace qr;

namespace {

class ReportEvents : public testing::Test {
protected:
    // Binds the rows band and its name column to `names`.
    void bindNames(std::vector<QStringList> names)
    {
        table = std::make_unique<ListDataSet>(QStringList{"name"}, std::move(names));
        report.subDetailBand("Rows1")->dataSet = table.get();
        report.dataText("NameText")->dataSet = table.get();
        report.dataText("NameText")->dataField = "name";
    }

    Report report{fixturePath("bands.json")};
    std::unique_ptr<ListDataSet> table;
};

} // namespace

TEST_F(ReportEvents, BeforePrintRunsOncePerBuildAndTakesEffectInThatBuild)
{
    int builds = 0;
    report.BeforePrint = [&] {
        ++builds;
        report.label("TitleLabel")->caption = QStringLiteral("build %1").arg(builds);
        bindNames({{QStringLiteral("row of build %1").arg(builds)}});
    };
    bool afterPrintRan = false;
    report.AfterPrint = [&] { afterPrintRan = true; };

    for (int build = 1; build <= 2; ++build) {
        const PageLayout layout = report.build();
        EXPECT_EQ(builds, build);
        EXPECT_EQ(textsOf(layout, "TitleLabel"), std::vector<QString>{QStringLiteral("build %1").arg(build)});
        EXPECT_EQ(textsOf(layout, "NameText"),
                  std::vector<QString>{QStringLiteral("row of build %1").arg(build)});
    }
    EXPECT_FALSE(afterPrintRan) << "a build alone is no output";
}

TEST_F(ReportEvents, OnPrintSeesEachNonEmptyValueAndMayReplaceIt)
{
    bindNames({{"甲"}, {""}, {"丙"}});
    std::vector<QString> seen;
    report.dataText("NameText")->onPrint = [&](DataText &sender, QString &value) {
        EXPECT_EQ(&sender, report.dataText("NameText"));
        seen.push_back(value);
        value += QStringLiteral("!");
    };

    const PageLayout layout = report.build();

    EXPECT_EQ(seen, (std::vector<QString>{"甲", "丙"}));
    EXPECT_EQ(textsOf(layout, "NameText"), (std::vector<QString>{"甲!", "丙!"}));
}

TEST_F(ReportEvents, WidthSetInOnPrintAppliesToThisDrawingAndStays)
{
    bindNames({{"narrow"}, {"hidden"}, {""}, {"wide"}});
    DataText *name = report.dataText("NameText");
    name->onPrint = [](DataText &sender, QString &value) {
        sender.width = value == "narrow" ? 120 : value == "hidden" ? 0 : 380;
    };

    const PageLayout layout = report.build();

    // Row 2 is made zero wide, and row 3 (empty: no OnPrint) keeps that width:
    // neither draws anything, not even its background.
    std::vector<double> drawnWidths;
    for (const PageItem *item : itemsOf(layout, "NameText")) {
        if (const auto *fill = std::get_if<FillItem>(item))
            drawnWidths.push_back(fill->rect.width());
    }
    EXPECT_EQ(drawnWidths, (std::vector<double>{120, 380}));
    EXPECT_EQ(textsOf(layout, "NameText"), (std::vector<QString>{"narrow", "wide"}));
    EXPECT_EQ(name->width, 380);
}

TEST_F(ReportEvents, AfterPrintFollowsTheFinishedPdfOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    int beforePrints = 0;
    std::vector<qint64> pdfSizesAtAfterPrint;
    report.BeforePrint = [&] { ++beforePrints; };
    report.AfterPrint = [&] { pdfSizesAtAfterPrint.push_back(QFileInfo(path).size()); };

    report.build();
    EXPECT_TRUE(pdfSizesAtAfterPrint.empty());

    qr::exportToPdf(report, path);
    EXPECT_EQ(beforePrints, 2);
    ASSERT_EQ(pdfSizesAtAfterPrint.size(), 1u);
    EXPECT_GT(pdfSizesAtAfterPrint[0], 0);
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

TEST_F(ReportEvents, ErrorOfADataSetEndsTheBuild)
{
    bindNames({{"甲"}});
    report.dataText("NameText")->dataField = "c_col41";
    EXPECT_THROW(report.build(), Exception);
}

TEST(ReportLookup, FindsElementsAndBandsByNameAndKind)
{
    Report report(fixturePath("bands.json"));
    EXPECT_EQ(report.title(), "Band test");
    EXPECT_EQ(report.label("FooterLabel")->caption, "End");
    EXPECT_EQ(report.dataText("NoteText")->width, 500);
    EXPECT_EQ(report.shape("RowCell")->height, 202.2);
    EXPECT_EQ(report.band("Header1")->kind, BandKind::GroupHeader);
    EXPECT_EQ(report.subDetailBand("Rows1")->headerBand, report.band("Header1"));

    const std::vector<std::pair<std::function<void()>, QString>> faults = {
        {[&] { report.label("QRLabel99"); }, "frmBands: no element named 'QRLabel99'"},
        {[&] { report.label("RowCell"); }, "frmBands: 'RowCell' is not a label"},
        {[&] { report.dataText("FooterLabel"); }, "frmBands: 'FooterLabel' is not a data text"},
        {[&] { report.shape("NameText"); }, "frmBands: 'NameText' is not a shape"},
        {[&] { report.band("QRBand9"); }, "frmBands: no band named 'QRBand9'"},
        {[&] { report.subDetailBand("Footer1"); }, "frmBands: 'Footer1' is not a sub-detail band"},
    };
    for (const auto &[lookup, message] : faults) {
        try {
            lookup();
            ADD_FAILURE() << "no error for: " << message.toStdString();
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

TEST(ReportLookup, DropBindingsUnbindsOnlyThatDataSet)
{
    Report report(fixturePath("bands.json"));
    ListDataSet leaving({"name"}, {}), staying({"name"}, {});
    report.subDetailBand("Rows1")->dataSet = &leaving;
    report.dataText("NameText")->dataSet = &leaving;
    report.dataText("AmountText")->dataSet = &leaving;
    report.subDetailBand("Rows2")->dataSet = &staying;
    report.dataText("NoteText")->dataSet = &staying;

    report.dropBindings(&leaving);

    EXPECT_EQ(report.subDetailBand("Rows1")->dataSet, nullptr);
    EXPECT_EQ(report.dataText("NameText")->dataSet, nullptr);
    EXPECT_EQ(report.dataText("AmountText")->dataSet, nullptr);
    EXPECT_EQ(report.subDetailBand("Rows2")->dataSet, &staying);
    EXPECT_EQ(report.dataText("NoteText")->dataSet, &staying);
}
