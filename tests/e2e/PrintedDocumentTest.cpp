// What arrives at the printer: a statement of several pages printed by a
// single run, from the preview's print dialog and by a batch, read back from
// what the queue's device wrote - the PDF of the default queue, and the
// PostScript that CUPS's filters make for a PostScript printer.

#include "BillDataFiles.h"
#include "PdfFiles.h"
#include "PrintQueue.h"
#include "PrintServices.h"
#include "ProgramRun.h"
#include "RecordLines.h"
#include "X11Windows.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString SeparatorComma = QStringLiteral("field separator,");
const QString QuoteDefault = QStringLiteral("quote mark is:@");
constexpr int TransactionCount = 45;

QString fundOfRow(int n)
{
    return QStringLiteral("明川稳健%1号").arg(n);
}

// A statement whose transactions run over onto further pages; output mode
// "1" opens the preview.
QStringList longStatementLines(const QString &outputMode = QStringLiteral("0"))
{
    QStringList lines = documentLines(QStringLiteral("1"), outputMode);
    lines.removeLast(); // its one transaction
    for (int n = 1; n <= TransactionCount; ++n) {
        QStringList transaction = transactionFields();
        transaction[11] = fundOfRow(n);
        lines << record(transaction);
    }
    return lines;
}

enum class RunMode { Single, Preview, Batch };

// Works the preview window of a run: Print, the dialog accepted as it comes
// up (with the user's default printer), then Close once the job is on `queue`.
void printFromPreview(const char *queue)
{
    const int before = printservices::newestJobId(queue);
    const QString preview = X11::waitForWindow(QStringLiteral("对账单"));
    ASSERT_FALSE(preview.isEmpty()) << "no preview window";
    X11::sendKey(preview, QStringLiteral("ctrl+p"));
    const QString dialog = X11::waitForWindow(QStringLiteral("Print"));
    ASSERT_FALSE(dialog.isEmpty()) << "no print dialog";
    X11::sendKey(dialog, QStringLiteral("Return"));
    for (int waited = 0; waited < 300 && printservices::jobsAfter(queue, before).empty(); ++waited)
        QThread::msleep(100);
    X11::sendKey(preview, QStringLiteral("Escape"));
}

struct PrintCase {
    const char *name;
    RunMode run;
    const char *queue;
};

void PrintTo(const PrintCase &printCase, std::ostream *out)
{
    *out << printCase.name;
}

class PrintedDocuments : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        ASSERT_TRUE(PrintQueue::waitUntilIdle());
    }

    // The run on a bill data file of `lines` in the test's folder: headless,
    // but for the preview, which prints to the queue `PRINTER` names, as the
    // user's default.
    ProgramRun runOn(RunMode mode, const QStringList &lines, const QStringList &options,
                     const char *previewQueue = nullptr)
    {
        const QString path = directory_.filePath(QStringLiteral("statement-%1.txt").arg(++files_));
        EXPECT_TRUE(writeBillDataFile(path, lines));
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = mode == RunMode::Batch ? QStringList{QStringLiteral("--batch"), SeparatorComma, QuoteDefault}
                                                     + options + QStringList{path}
                                               : QStringList{path, SeparatorComma, QuoteDefault} + options;
        if (mode == RunMode::Preview) {
            run.environment.insert(QStringLiteral("PRINTER"), QLatin1String(previewQueue));
            run.whileRunning = [previewQueue](qint64) { printFromPreview(previewQueue); };
        } else {
            run.environment.remove(QStringLiteral("DISPLAY"));
        }
        run.run();
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_FALSE(QFile::exists(path));
        return run;
    }

    // The pages of the document as its PDF file holds them.
    int writtenPageCount()
    {
        const QString pdf = directory_.filePath(QStringLiteral("written.pdf"));
        runOn(RunMode::Single, longStatementLines(), {QStringLiteral("--pdf"), pdf});
        return pdfPageCount(pdf);
    }

    // What the queue's device wrote for the job, as PDF: the PDF queues' own
    // output, or a PostScript output converted back.
    QString printedPdf(const QString &output)
    {
        if (!output.endsWith(QLatin1String(".ps")))
            return output;
        const QString pdf = directory_.filePath(QStringLiteral("printed.pdf"));
        ProgramRun ps2pdf{QStringLiteral("ps2pdf"), {output, pdf}};
        ps2pdf.run();
        EXPECT_EQ(ps2pdf.exitCode, 0) << ps2pdf.standardError.toStdString();
        return pdf;
    }

    QTemporaryDir directory_;
    int files_ = 0;
};

class PrintedDocumentTest : public PrintedDocuments, public testing::WithParamInterface<PrintCase> {};

TEST_P(PrintedDocumentTest, EveryPageArrivesOnA4WithItsText)
{
    const int pages = writtenPageCount();
    ASSERT_GE(pages, 2);
    const QString queue = QString::fromLatin1(GetParam().queue);
    const QString output = printservices::outputFileOf(GetParam().queue);
    ASSERT_FALSE(output.isEmpty());
    QFile::remove(output);

    if (GetParam().run == RunMode::Preview)
        runOn(RunMode::Preview, longStatementLines(QStringLiteral("1")), {}, GetParam().queue);
    else
        runOn(GetParam().run, longStatementLines(), {QStringLiteral("--printer"), queue});
    ASSERT_TRUE(PrintQueue::waitUntilIdle());

    const bool postScript = output.endsWith(QLatin1String(".ps"));
    if (postScript) {
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << output.toStdString();
        const QString document = QString::fromLatin1(file.readAll());
        EXPECT_TRUE(document.startsWith(QLatin1String("%!PS-Adobe-3.0")));
        static const QRegularExpression pageComment(QStringLiteral("^%%Page: "), QRegularExpression::MultilineOption);
        EXPECT_EQ(document.count(pageComment), pages);
    }
    const QString pdf = printedPdf(output);
    EXPECT_EQ(pdfPageCount(pdf), pages);
    EXPECT_TRUE(pdfPageSize(pdf).endsWith(QLatin1String("(A4)"))) << pdfPageSize(pdf).toStdString();
    // Ghostscript's PostScript keeps the glyphs, not which characters they are.
    if (postScript)
        return;
    EXPECT_TRUE(pdfProducer(pdf).startsWith(QLatin1String("BillPrintQZMW"))) << pdfProducer(pdf).toStdString();
    const QString text = withoutWhiteSpace(pdfText(pdf));
    for (const QString &expected : {QStringLiteral("对账单"), QStringLiteral("林小雨"), fundOfRow(1),
                                    fundOfRow(TransactionCount)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in " << text.left(300).toStdString();
}

// A control character inside a field is a blank in the file and on paper, in
// an auto-sized label (the address), a fixed cell (the name by the account)
// and a fitted two-line cell (the sales agency): nothing after it is lost.
TEST_F(PrintedDocuments, ControlCharacterInAFieldIsABlankInTheFileAndOnPaper)
{
    const QString output = printservices::outputFileOf(printservices::fileQueue);
    ASSERT_FALSE(output.isEmpty());
    for (const QChar control : {QChar(u'\t'), QChar(u'\x01'), QChar(u'\x1b'), QChar(u'\x7f')}) {
        SCOPED_TRACE(int(control.unicode()));
        QStringList header = headerFields();
        header[4] = QStringLiteral("汐岚省明川市望潮%1路18号").arg(control);
        header[6] = QStringLiteral("林晓%1岚").arg(control);
        QStringList transaction = transactionFields();
        transaction[17] = QStringLiteral("明川%1直销").arg(control);
        QStringList lines = documentLines(QStringLiteral("1"), QStringLiteral("0"));
        lines[4] = record(header);
        lines[6] = record(transaction);

        const QString pdf = directory_.filePath(QStringLiteral("written.pdf"));
        runOn(RunMode::Single, lines, {QStringLiteral("--pdf"), pdf});
        QFile::remove(output);
        runOn(RunMode::Single, lines, {QStringLiteral("--printer"), QString::fromLatin1(printservices::fileQueue)});
        ASSERT_TRUE(PrintQueue::waitUntilIdle());
        for (const QString &document : {pdf, output}) {
            const QString text = pdfText(document);
            for (const QString &expected : {QStringLiteral("望潮 路18号"), QStringLiteral("林晓 岚"), QStringLiteral("明川 直销")})
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in " << document.toStdString()
                                                     << ": " << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SingleRunPreviewAndBatch, PrintedDocumentTest,
    testing::Values(PrintCase{"SingleRunOnThePdfQueue", RunMode::Single, printservices::fileQueue},
                    PrintCase{"PreviewOnThePdfQueue", RunMode::Preview, printservices::fileQueue},
                    PrintCase{"BatchOnThePdfQueue", RunMode::Batch, printservices::fileQueue},
                    PrintCase{"SingleRunOnThePostScriptQueue", RunMode::Single, printservices::postScriptQueue},
                    PrintCase{"PreviewOnThePostScriptQueue", RunMode::Preview, printservices::postScriptQueue},
                    PrintCase{"BatchOnThePostScriptQueue", RunMode::Batch, printservices::postScriptQueue}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
