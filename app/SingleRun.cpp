#include "app/SingleRun.h"

#include "app/CloseSignals.h"
#include "app/DocumentRoom.h"
#include "app/ErrorBox.h"
#include "app/PdfPasswordSettings.h"
#include "app/Printing.h"
#include "app/Production.h"
#include "app/ServiceContactSettings.h"
#include "billdata/BillDataFile.h"
#include "billdata/OpenedBillDataFile.h"
#include "billdata/TextRules.h"
#include "errors/CurrentException.h"
#include "errors/Error.h"
#include "platform/FileNames.h"
#include "print/PrintSystem.h"
#include "documents/BillLayout.h"
#include "documents/DocumentFaces.h"

#include <QApplication>

namespace {
constexpr int StartDelayMs = 100;

enum class OutputMode { Print, Preview };

OutputMode outputMode(const QStringList &billDataLines)
{
    return TextRules::trimmed(billDataLines.value(BillDataFile::OutputModeLine)) == QLatin1String("1")
               ? OutputMode::Preview
               : OutputMode::Print;
}
} // namespace

SingleRun::SingleRun(CommandLine commandLine)
    : commandLine_(std::move(commandLine)), writer_(documentFont, pdf::Writer::Workload::FewDocuments), pdf_(writer_)
{
    startTimer_.setSingleShot(true);
    startTimer_.setInterval(StartDelayMs);
    connect(&startTimer_, &QTimer::timeout, this, &SingleRun::start);
    startTimer_.start();
}

SingleRun::~SingleRun() = default;

int SingleRun::exec(const CommandLine &commandLine, CloseSignals &closeSignals)
{
    // The preview window closing must not end the program before the run has
    // deleted the bill data file.
    QApplication::setQuitOnLastWindowClosed(false);
    SingleRun run(commandLine);
    run.warmUp();
    QObject::connect(&closeSignals, &CloseSignals::closeRequested, &run, &SingleRun::closeRequested);
    return QApplication::exec();
}

void SingleRun::warmUp()
{
    // Whatever goes wrong is left undone here: the run meets it again and
    // says so in its own words.
    try {
        const DocumentRoom room;
        const QStringList lines = BillDataFile::lookAt(commandLine_.dataFilePath);
        const std::optional<BillDocument> document = billDocumentOf(
            lines, commandLine_.fieldSeparator, commandLine_.quoteMark, ServiceContactSettings::load());
        if (!document)
            return;
        produce(pdf_, *document, ToMemory{});
        if (commandLine_.pdfPath.isEmpty() && outputMode(lines) != OutputMode::Preview)
            print::loadPrintSystem();
    } catch (const std::exception &) { // Error, std::bad_alloc
    }
}

void SingleRun::start()
{
    try {
        run();
    } catch (...) {
        fail(messageOfCurrentException());
    }
}

void SingleRun::fail(const QString &message)
{
    // The bill data file stays where it is and nothing more is printed.
    exitStatus_ = 1;
    if (closeRequested_)
        ErrorBox::writeLine(message);
    else
        ErrorBox::show(message);
    QApplication::exit(exitStatus_);
}

void SingleRun::run()
{
    stage_ = Stage::Producing;
    // Read first: with a broken settings file no run prints, whatever its file holds.
    const ServiceContact contact = ServiceContactSettings::load();
    if (commandLine_.encrypt)
        passwordRule_ = PdfPasswordSettings::load();
    dataFile_ = std::make_unique<OpenedBillDataFile>(commandLine_.dataFilePath);
    if (!commandLine_.pdfPath.isEmpty())
        checkPdfPath(commandLine_.pdfPath);
    billDataLines_ = BillDataFile::load(*dataFile_);

    const std::optional<BillDocument> document =
        billDocumentOf(billDataLines_, commandLine_.fieldSeparator, commandLine_.quoteMark, contact);
    if (document) {
        const DocumentRoom room;
        requireDocumentFaces();
        output(*document);
        billDataLines_.clear();
    }

    stage_ = Stage::Done;
    finish();
}

void SingleRun::checkPdfPath(const QByteArray &pdfPath) const
{
    if (dataFile_->isFileAt(pdfPath))
        throw Error(ErrorKind::PdfIsTheBillDataFile, {FileNames::readable(pdfPath)});
}

void SingleRun::output(const BillDocument &document)
{
    if (!commandLine_.pdfPath.isEmpty()) {
        std::optional<pdf::Encryption> encryption;
        if (passwordRule_)
            encryption = passwordRule_->encryptionOf(document.data, FileNames::readable(commandLine_.dataFilePath));
        produce(pdf_, document, ToPdfFile{commandLine_.pdfPath}, encryption ? &*encryption : nullptr);
        return;
    }
    const PageBuild build = [&document] { return layOut(document); };
    if (outputMode(billDataLines_) == OutputMode::Print) {
        printPages(pdf_, build, documentInfo(document), commandLine_.printerName);
        return;
    }
    stage_ = Stage::Previewing;
    previewPages(pdf_, build, documentInfo(document), [this](const QByteArray &filePath) { checkPdfPath(filePath); });
}

void SingleRun::closeRequested()
{
    closeRequested_ = true;
    if (exitStatus_ != 0) {
        QApplication::exit(exitStatus_);
        return;
    }
    switch (stage_) {
    case Stage::Waiting:
        startTimer_.stop();
        exitStatus_ = 1;
        ErrorBox::writeLine(QStringLiteral("The run was stopped before the document was produced"));
        finish();
        break;
    case Stage::Producing: // the run finishes the document, then ends the program
        break;
    case Stage::Previewing: // the run goes on when the preview has closed
        QApplication::closeAllWindows();
        break;
    case Stage::Done:
        finish();
        break;
    }
}

void SingleRun::finish()
{
    deleteBillDataFile();
    QApplication::exit(exitStatus_);
}

void SingleRun::deleteBillDataFile()
{
    // The path the run loaded from, so that the investor's data never stays
    // behind under a path given with blanks around it. A close before the run
    // deletes the file unread, as long as it is a file no other run holds.
    if (!dataFile_) {
        try {
            dataFile_ = std::make_unique<OpenedBillDataFile>(commandLine_.dataFilePath);
        } catch (const Error &) {
            return;
        }
    }
    // The document exists: a file left behind is worth a line, not a failure.
    if (const std::optional<QString> notDeleted = dataFile_->deleteIfUnchanged())
        ErrorBox::writeLine(*notDeleted);
}
