/*
 * Tests BillReport against a one-band template written to a temporary folder in SetUp. TestReport
 * opens up the protected steps and binds the Rows band and the Cell text to mdtTemp3. Each test
 * feeds memo lines through makeReport, then checks either how header fields are read or how the
 * detail tables are rebuilt and released.
 */
#include "reports/BillReport.h"

#include "platform/vcl/MeasuringBox.h"
#include "platform/vcl/Memo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// One table section with one data text, enough to bind to the detail tables.
const char TemplateJson[] = R"({
  "name": "frmBillReportTest",
  "title": "BillReport test",
  "page": { "paper": "A4", "orientation": "portrait",
            "topMargin": 100, "bottomMargin": 100, "leftMargin": 50, "rightMargin": 50 },
  "font": { "family": "宋体", "size": 9, "bold": false },
  "bands": [
    { "name": "Rows", "kind": "subDetail", "height": 50, "elements": [
      { "kind": "dataText", "name": "Cell", "top": 0, "left": 0, "width": 200, "height": 34.4 }
    ] }
  ]
})";

// The using declarations make protected steps callable from the tests.
class TestReport : public BillReport {
public:
    TestReport(const QString &templatePath, MeasuringBox &box) : BillReport(templatePath, box) {}

    using BillReport::buildDetailTables;
    using BillReport::mdtTemp3;
    using BillReport::findHeaderRecord;
    using BillReport::readHeaderFields;
    using BillReport::releaseDetailTables;

    // Binds both the band and the text to the current mdtTemp3, so the tests can see whether a
    // later build or release clears them.
    void bindRows()
    {
        subDetailBand(QStringLiteral("Rows"))->dataSet = mdtTemp3();
        dataText(QStringLiteral("Cell"))->dataSet = mdtTemp3();
    }
    const DataSet *rowsBinding() const { return subDetailBand(QStringLiteral("Rows"))->dataSet; }
    const DataSet *cellBinding() const { return dataText(QStringLiteral("Cell"))->dataSet; }
};

class BillReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("template.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TemplateJson);
    }

    std::unique_ptr<TestReport> makeReport(const QStringList &lines)
    {
        // The lines are set before the report exists, and handOver reads them with "," as
        // separator and '"' as quote.
        memo.setLines(lines);
        auto report =
            std::make_unique<TestReport>(dir.filePath(QStringLiteral("template.json")), box);
        report->handOver(memo, QStringLiteral(","), QStringLiteral("\""));
        return report;
    }

    // findHeaderRecord must run before readHeaderFields. Each delivered field is stored by its
    // number.
    std::map<int, QString> headerFields(TestReport &report)
    {
        std::map<int, QString> fields;
        report.findHeaderRecord();
        report.readHeaderFields([&](int n, const QString &value) { fields[n] = value; });
        return fields;
    }

    QTemporaryDir dir;
    MeasuringBox box;
    Memo memo;
};

TEST_F(BillReportTest, ReadsTheFirstHeaderRecord)
{
    const auto report = makeReport({"0", "1", "", "", R"("3","r")", R"("1","Zhang","x")",
                                    R"("1","Li","y")"});
    const std::map<int, QString> expected{{1, "1"}, {2, "Zhang"}};
    EXPECT_EQ(headerFields(*report), expected);
    EXPECT_EQ(report->HeaderLineIndex, 5);
}

TEST_F(BillReportTest, WithoutAHeaderRecordNoFieldIsDelivered)
{
    const auto report = makeReport({"0", "1", "", "", R"("3","r")"});
    EXPECT_TRUE(headerFields(*report).empty());
    // With no header record, HeaderLineIndex stays 0.
    EXPECT_EQ(report->HeaderLineIndex, 0);
}

TEST_F(BillReportTest, ANewBuildDropsTheBindingsToThePreviousTables)
{
    const auto report = makeReport({"0", "1", "", "", R"("3","r1")", R"("3","r2")"});
    report->buildDetailTables();
    report->bindRows();

    // Rebuilding clears both bindings, and the two "3" lines become the new table's two rows.
    report->buildDetailTables();
    EXPECT_EQ(report->rowsBinding(), nullptr);
    EXPECT_EQ(report->cellBinding(), nullptr);
    ASSERT_NE(report->mdtTemp3(), nullptr);
    EXPECT_EQ(report->mdtTemp3()->rowCount(), 2);

    report->bindRows();
    // Releasing the tables clears the bindings too.
    report->releaseDetailTables();
    EXPECT_EQ(report->rowsBinding(), nullptr);
    EXPECT_EQ(report->cellBinding(), nullptr);
}

TEST(WithoutBlanks, RemovesOnlyTheAsciiBlank)
{
    // Only U+0020 is removed, at the ends and inside; the tab and the ideographic space stay.
    EXPECT_EQ(withoutBlanks(QStringLiteral(" 北京 市\t海淀　区 ")), QStringLiteral("北京市\t海淀　区"));
}

} // namespace
