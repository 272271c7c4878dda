#include "untBillPrintQZMW.h"

#include "ErrorBox.h"
#include "billdata/BillDataFile.h"
#include "billdata/TextRules.h"
#include "platform/Exception.h"
#include "reports/BillReports.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>

namespace {
constexpr int AutoPrintDelayMs = 100;
}

TfrmBillPrintQZMW::TfrmBillPrintQZMW(CommandLine commandLine)
    : commandLine_(std::move(commandLine))
{
    setWindowTitle(QStringLiteral("汐岚明川单封打印"));
    tmrAutoPrint.setInterval(AutoPrintDelayMs);
    connect(&tmrAutoPrint, &QTimer::timeout, this, &TfrmBillPrintQZMW::tmrAutoPrintTimer);
    tmrAutoPrint.start();
}

void TfrmBillPrintQZMW::tmrAutoPrintTimer()
{
    // Print and Preview run nested event loops: the run must not start twice.
    tmrAutoPrint.stop();
    try {
        run();
    } catch (const Exception &error) {
        fail(error.message());
    } catch (const std::exception &error) {
        fail(QString::fromLocal8Bit(error.what()));
    }
}

void TfrmBillPrintQZMW::fail(const QString &message)
{
    // The bill data file stays where it is and nothing more is printed.
    exitStatus_ = 1;
    ErrorBox::show(message);
    QApplication::exit(exitStatus_);
}

void TfrmBillPrintQZMW::run()
{
    MemoContent.setLines(BillDataFile::load(commandLine_.dataFilePath));
    FieldSeparator = commandLine_.fieldSeparator;
    QuoteMark = commandLine_.quoteMark;

    const QString documentKind = MemoContent.line(BillDataFile::DocumentKindLine);
    if (std::unique_ptr<BillReport> report = createBillReport(documentKind, mmoFundAcco)) {
        report->handOver(MemoContent, FieldSeparator, QuoteMark);
        output(*report);
        report->SourceMemo = nullptr;
        MemoContent.clear();
    }

    DeleteDataFile();
    close();
}

void TfrmBillPrintQZMW::output(BillReport &report)
{
    if (!commandLine_.pdfPath.isEmpty()) {
        report.exportToPdf(commandLine_.pdfPath);
        return;
    }
    const QString outputMode = TextRules::trimmed(MemoContent.line(BillDataFile::OutputModeLine));
    if (outputMode == QLatin1String("1"))
        report.preview();
    else
        report.print(commandLine_.printerName);
}

void TfrmBillPrintQZMW::closeRequested()
{
    if (exitStatus_ != 0)
        QApplication::exit(exitStatus_);
    else
        close();
}

void TfrmBillPrintQZMW::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    event->accept();
    QApplication::exit(exitStatus_);
}

void TfrmBillPrintQZMW::FormCloseQuery()
{
    DeleteDataFile();
}

void TfrmBillPrintQZMW::DeleteDataFile()
{
    // The path the run loaded from, so that the investor's data never stays
    // behind under a path given with blanks around it. A failed deletion is
    // not reported.
    const QString &path = commandLine_.dataFilePath;
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}
