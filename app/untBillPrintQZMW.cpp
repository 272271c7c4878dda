#include "untBillPrintQZMW.h"

#include "DocumentRoom.h"
#include "ErrorBox.h"
#include "ServiceContactSettings.h"
#include "billdata/BillDataFile.h"
#include "billdata/OpenedBillDataFile.h"
#include "billdata/TextRules.h"
#include "platform/Exception.h"
#include "platform/FileNames.h"
#include "platform/quickreport/TextMetrics.h"
#include "platform/quickreport/output/PdfExport.h"
#include "platform/quickreport/output/ReportPreview.h"
#include "platform/quickreport/output/ReportPrinting.h"
#include "reports/BillDocument.h"

#include <QApplication>
#include <QCloseEvent>

#include <new>

namespace {
constexpr int AutoPrintDelayMs = 100;

// Lets the end-to-end tests send a close request before the run starts.
int autoPrintDelayMs()
{
    bool valid = false;
    const int delay = qEnvironmentVariableIntValue("BILLPRINT_TEST_START_DELAY_MS", &valid);
    return valid ? delay : AutoPrintDelayMs;
}
} // namespace

TfrmBillPrintQZMW::TfrmBillPrintQZMW(CommandLine commandLine)
    : commandLine_(std::move(commandLine))
{
    setWindowTitle(QStringLiteral("汐岚明川单封打印"));
    tmrAutoPrint.setInterval(autoPrintDelayMs());
    connect(&tmrAutoPrint, &QTimer::timeout, this, &TfrmBillPrintQZMW::tmrAutoPrintTimer);
    tmrAutoPrint.start();
}

TfrmBillPrintQZMW::~TfrmBillPrintQZMW() = default;

void TfrmBillPrintQZMW::tmrAutoPrintTimer()
{
    // Print and Preview run nested event loops: the run must not start twice.
    tmrAutoPrint.stop();
    try {
        run();
    } catch (const Exception &error) {
        fail(error.message());
    } catch (const std::bad_alloc &) {
        fail(QStringLiteral("Not enough memory to build the document."));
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
    stage_ = Stage::Producing;
    // Read first: with a broken settings file no run prints, whatever its file holds.
    const ServiceContact contact = ServiceContactSettings::load();
    dataFile_ = std::make_unique<OpenedBillDataFile>(commandLine_.dataFilePath);
    if (!commandLine_.pdfPath.isEmpty() && dataFile_->isFileAt(commandLine_.pdfPath))
        throw Exception(QStringLiteral("The PDF file %1 is the bill data file itself")
                            .arg(FileNames::readable(commandLine_.pdfPath)));
    MemoContent = BillDataFile::load(*dataFile_);
    FieldSeparator = commandLine_.fieldSeparator;
    QuoteMark = commandLine_.quoteMark;

    if (const std::optional<DocumentKind> kind = documentKindOf(MemoContent.value(BillDataFile::DocumentKindLine))) {
        const DocumentRoom room;
        qr::requireReportFaces();
        BillDocument document(*kind, readBillData(MemoContent, FieldSeparator, QuoteMark), contact);
        output(document);
        MemoContent.clear();
    }

    stage_ = Stage::Done;
    DeleteDataFile();
    close();
}

void TfrmBillPrintQZMW::output(qr::Report &report)
{
    if (!commandLine_.pdfPath.isEmpty()) {
        qr::exportToPdf(report, commandLine_.pdfPath);
        return;
    }
    const QString outputMode = TextRules::trimmed(MemoContent.value(BillDataFile::OutputModeLine));
    if (outputMode == QLatin1String("1")) {
        stage_ = Stage::Previewing;
        qr::preview(report);
    } else
        qr::print(report, commandLine_.printerName);
}

void TfrmBillPrintQZMW::closeRequested()
{
    if (exitStatus_ != 0) {
        QApplication::exit(exitStatus_);
        return;
    }
    switch (stage_) {
    case Stage::Waiting:
        tmrAutoPrint.stop();
        exitStatus_ = 1;
        ErrorBox::writeLine(QStringLiteral("The run was stopped before the document was produced"));
        close();
        break;
    case Stage::Producing: // the run finishes the document, then ends the program
        break;
    case Stage::Previewing:
    case Stage::Done:
        close();
        break;
    }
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
    // behind under a path given with blanks around it. A close before the run
    // deletes the file unread, as long as it is a file no other run holds.
    if (!dataFile_) {
        try {
            dataFile_ = std::make_unique<OpenedBillDataFile>(commandLine_.dataFilePath);
        } catch (const Exception &) {
            return;
        }
    }
    // The document exists: a file left behind is worth a line, not a failure.
    if (const std::optional<QString> notDeleted = dataFile_->deleteIfUnchanged())
        ErrorBox::writeLine(*notDeleted);
}
