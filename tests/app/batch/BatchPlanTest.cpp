/*
 * Tests planBatch, which gives each input its PDF path in the output folder and checks that path
 * against the batch's other files. An input is refused when its PDF would be another input, the
 * list, the input itself, or a PDF an earlier input writes. An input that is the same file as an
 * earlier one gets duplicateOf set. A report that is one of those files is a thrown batch
 * conflict. Files are compared by identity, so hard links, symbolic links and "./" spellings count
 * as the same file. requireUsableReport vets the report path on its own.
 */
#include "app/batch/BatchInputs.h"
#include "app/batch/BatchPlan.h"
#include "platform/FileReplacement.h"

#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh temporary folder with the subfolders in and out.
class BatchPlanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::mkdir(path("in").constData(), 0700), 0);
        ASSERT_EQ(::mkdir(path("out").constData(), 0700), 0);
    }

    // Paths are bytes made with QFile::encodeName, so names that are not UTF-8 pass through
    // unchanged.
    QByteArray path(const QByteArray &name) const { return QFile::encodeName(dir_.path()) + '/' + name; }

    // Creates an empty file and returns its path as bytes.
    QByteArray touch(const QByteArray &name) const
    {
        QFile(QFile::decodeName(path(name))).open(QIODevice::WriteOnly);
        return path(name);
    }

    // The output folder is always out. The first member of sideFiles is the report and the second
    // the list; both are empty by default.
    std::vector<BatchInput> plan(const QByteArrayList &inputs, const BatchSideFiles &sideFiles = {}) const
    {
        const OutputFolder out(path("out"));
        return planBatch(BatchInputs::fromPaths(inputs), &out, sideFiles);
    }

    // Returns the conflict's message, or an empty string when the plan is accepted. An Error that
    // is not a batch conflict fails the expectation.
    QString conflict(const QByteArrayList &inputs, const BatchSideFiles &sideFiles) const
    {
        try {
            plan(inputs, sideFiles);
        } catch (const Error &error) {
            EXPECT_TRUE(isBatchConflict(error)) << error.what();
            return error.message();
        }
        return {};
    }

    QTemporaryDir dir_;
};

TEST_F(BatchPlanTest, OutputNamesKeepTheInputNamesBytes)
{
    // "张三.txt" and "李四.txt" in code page 936: two names, two PDF files.
    const std::vector<BatchInput> inputs = plan({touch("in/\xd5\xc5\xc8\xfd.txt"), touch("in/\xc0\xee\xcb\xc4.txt")});
    // Only .txt becomes .pdf; the name's bytes before it are kept as they are.
    EXPECT_EQ(inputs[0].pdfPath, path("out/\xd5\xc5\xc8\xfd.pdf"));
    EXPECT_EQ(inputs[0].pdfName, "\xd5\xc5\xc8\xfd.pdf");
    EXPECT_EQ(inputs[1].pdfPath, path("out/\xc0\xee\xcb\xc4.pdf"));
    EXPECT_FALSE(inputs[0].refusal);
    EXPECT_FALSE(inputs[1].refusal);
}

TEST_F(BatchPlanTest, AnInputWhosePdfWouldBeAnotherFileOfTheBatchIsRefused)
{
    const QByteArray list = touch("out/list.pdf");
    // out/c.pdf is the input in/hard.txt by another name.
    const QByteArray otherInput = touch("out/c.pdf");
    // The hard link makes in/hard.txt the same file as out/c.pdf, so that PDF path is an input of
    // the batch.
    ASSERT_EQ(::link(otherInput.constData(), path("in/hard.txt").constData()), 0);
    const QByteArray selfPdf = touch("out/self.pdf");
    const std::vector<BatchInput> inputs = plan(
        {touch("in/a.txt"), touch("a.txt"), touch("in/list.txt"), touch("in/c.txt"), path("in/hard.txt"), selfPdf, list},
        {{}, list});

    const auto shown = [](const QByteArray &path) { return QString::fromUtf8(path); };
    EXPECT_FALSE(inputs[0].refusal);
    EXPECT_EQ(inputs[1].refusal.value().message(), u"%1 is written from an earlier input of this batch"_s.arg(shown(path("out/a.pdf"))));
    EXPECT_EQ(inputs[2].refusal.value().message(), u"The PDF file %1 is the list of inputs of this batch"_s.arg(shown(list)));
    // in/hard.txt comes later in the order, yet out/c.pdf is still refused as being another input.
    EXPECT_EQ(inputs[3].refusal.value().message(), u"The PDF file %1 is another input of this batch"_s.arg(shown(otherInput)));
    // in/hard.txt's own PDF, out/hard.pdf, collides with nothing.
    EXPECT_FALSE(inputs[4].refusal);
    EXPECT_EQ(inputs[5].refusal.value().message(), u"The PDF file %1 is the bill data file itself"_s.arg(shown(selfPdf)));
    // The list given as an input is refused without any PDF path in the message.
    EXPECT_EQ(inputs[6].refusal.value().message(), u"it is the list of inputs of this batch"_s);
}

TEST_F(BatchPlanTest, AnInputThatIsAnEarlierInputsFileIsItsDuplicate)
{
    const QByteArray first = touch("in/a.txt");
    ASSERT_EQ(::link(first.constData(), path("in/hard.txt").constData()), 0);
    ASSERT_EQ(::symlink(first.constData(), path("in/soft.txt").constData()), 0);
    const QByteArray other = touch("in/b.txt");
    // first given again, in/./a.txt, the hard link and the symbolic link are all the same file as
    // first.
    const QByteArrayList paths{first, other, first, path("in/./a.txt"), path("in/hard.txt"), path("in/soft.txt")};

    const std::vector<BatchInput> inputs = plan(paths);

    // duplicateOf holds the first input's path as it was given, and a duplicate is not refused.
    const QByteArrayList duplicateOf{{}, {}, first, first, first, first};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(paths[qsizetype(i)].toStdString());
        EXPECT_EQ(inputs[i].duplicateOf, duplicateOf[qsizetype(i)]);
        EXPECT_FALSE(inputs[i].refusal) << inputs[i].refusal->what();
    }
}

TEST_F(BatchPlanTest, AReportThatIsAnotherFileOfTheBatchIsAConflict)
{
    const QByteArray input = touch("in/a.txt");
    const QByteArray list = touch("list.txt");
    const QByteArray inputLink = path("link.txt");
    ASSERT_EQ(::symlink(input.constData(), inputLink.constData()), 0);
    const QByteArray existingPdf = touch("out/a.pdf");
    const struct {
        const char *name;
        QByteArray report;
        QString conflict;
    } cases[] = {
        {"the input", input, u"The report %1 is the input %1"_s.arg(QString::fromUtf8(input))},
        {"a link to the input", inputLink, u"The report %1 is the input %2"_s.arg(QString::fromUtf8(inputLink), QString::fromUtf8(input))},
        {"the list", list, u"The report %1 is the list of inputs"_s.arg(QString::fromUtf8(list))},
        {"an existing PDF", existingPdf, u"The report %1 is the PDF file of %2"_s.arg(QString::fromUtf8(existingPdf), QString::fromUtf8(input))},
        {"where a PDF will be", path("out/./b.pdf"), u"The report %1 is the PDF file of %2"_s.arg(QString::fromUtf8(path("out/./b.pdf")), QString::fromUtf8(path("in/b.txt")))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(conflict({input, path("in/b.txt")}, {c.report, list}), c.conflict) << c.name;
    // A report at a path of its own is accepted.
    EXPECT_EQ(conflict({input}, {path("report.jsonl"), list}), QString());
}

TEST_F(BatchPlanTest, AReportMustBeANewFileAnEmptyOneOrAReportOfThisProgram)
{
    const QByteArray fifo = path("report.fifo");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QByteArray link = path("link.jsonl");
    ASSERT_EQ(::symlink(touch("target.jsonl").constData(), link.constData()), 0);
    const QByteArray billData = path("in/a.txt");
    QFile billDataFile(QFile::decodeName(billData));
    ASSERT_TRUE(billDataFile.open(QIODevice::WriteOnly));
    billDataFile.write("1\n0\n");
    billDataFile.close();
    const QByteArray oldReport = path("old.jsonl");
    QFile oldReportFile(QFile::decodeName(oldReport));
    ASSERT_TRUE(oldReportFile.open(QIODevice::WriteOnly));
    // A line in the form the program's report uses, so this file counts as one of its reports.
    oldReportFile.write("{\"file\":\"/in/a.txt\",\"pages\":1,\"status\":\"done\"}\n");
    oldReportFile.close();

    const struct {
        QByteArray report;
        QString conflict;
    } refused[] = {
        {fifo, u"The report %1 is not a regular file"_s},
        {path("in"), u"The report %1 is not a regular file"_s},
        {link, u"The report %1 is a symbolic link"_s},
        {billData, u"The report %1 is not a report of this program"_s},
    };
    for (const auto &c : refused) {
        try {
            requireUsableReport(c.report);
            ADD_FAILURE() << c.report.constData() << " taken";
        } catch (const Error &error) {
            EXPECT_TRUE(isBatchConflict(error)) << error.what();
            EXPECT_EQ(error.message(), c.conflict.arg(QString::fromUtf8(c.report)));
        }
    }
    // An empty file, a path not yet created and an earlier report are accepted.
    for (const QByteArray &report : {touch("report.jsonl"), path("new.jsonl"), oldReport})
        EXPECT_NO_THROW(requireUsableReport(report)) << report.constData();
}

} // namespace
