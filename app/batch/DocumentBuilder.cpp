/*
 * Builds the document of one batch input and reports what happened as a DocumentOutcome instead of
 * throwing. buildInto() takes the input through its checks in order: a refusal from the plan, a
 * duplicate, a file locked by another run, a PDF path that is the input itself, a report of this
 * program, no document kind, and a preview mark. Only then does it produce the document, to memory
 * for printing or as a PDF in the output folder. build() turns any exception into a Failed outcome
 * and releases the opened file for every outcome whose file will not be deleted.
 */
#include "app/batch/DocumentBuilder.h"

#include "app/batch/ReportLines.h"
#include "app/DocumentRoom.h"
#include "app/Production.h"
#include "billdata/BillDataFile.h"
#include "billdata/TextRules.h"
#include "errors/CurrentException.h"
#include "errors/Error.h"
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "documents/BillDocument.h"

namespace {

// Every piece the reader hands over is appended, so the whole file ends up in one array.
QByteArray contentOf(OpenedBillDataFile &file)
{
    QByteArray content;
    file.read([&content](QByteArrayView piece) {
        content.append(piece);
        return true;
    });
    return content;
}

} // namespace

DocumentBuilder::DocumentBuilder(const pdf::Writer &writer, QString fieldSeparator, QString quoteMark,
                                 ServiceContact contact, const OutputFolder *pdfFolder,
                                 std::optional<PdfPasswordRule> passwordRule)
    : pdf_(writer), fieldSeparator_(std::move(fieldSeparator)), quoteMark_(std::move(quoteMark)),
      contact_(std::move(contact)),
      pdfFolder_(pdfFolder), passwordRule_(passwordRule)
{
}

DocumentOutcome DocumentBuilder::build(const BatchInput &input)
{
    DocumentOutcome outcome;
    try {
        buildInto(input, outcome);
    } catch (...) {
        outcome.status = DocumentOutcome::Status::Failed;
        outcome.message = messageOfCurrentException();
    }
    if (outcome.status == DocumentOutcome::Status::Failed || outcome.status == DocumentOutcome::Status::Skipped
        || outcome.notBillData)
        outcome.file.reset(); // kept: unlocked at once, never deleted
    return outcome;
}

void DocumentBuilder::buildInto(const BatchInput &input, DocumentOutcome &outcome)
{
    // Thrown like any other error, so build() records the input as Failed.
    if (input.refusal)
        throw *input.refusal;
    if (!input.duplicateOf.isEmpty()) {
        // Returned before the file is opened, so only the first occurrence of a file is ever
        // opened.
        outcome.status = DocumentOutcome::Status::Duplicate;
        outcome.message = QStringLiteral("the same file as %1 earlier in this batch")
                              .arg(FileNames::readable(input.duplicateOf));
        return;
    }
    try {
        outcome.file = std::make_unique<OpenedBillDataFile>(input.path);
    } catch (const Error &error) {
        // Only a lock held by another run is an outcome of its own; any other opening error makes
        // the input Failed.
        if (error.kind() != ErrorKind::FileHeldByAnotherRun)
            throw;
        outcome.status = DocumentOutcome::Status::HeldByAnotherRun;
        outcome.message = QStringLiteral("being printed by another run");
        return;
    }
    // Looked at again now that the file is open: the plan saw the folder
    // some time ago.
    if (const std::optional<struct stat> output = pdfFolder_ ? pdfFolder_->entryAt(input.pdfName) : std::nullopt;
        output && outcome.file->is(*output))
        throw Error(ErrorKind::PdfIsTheBillDataFile, {FileNames::readable(input.pdfPath)});
    const QStringList lines = BillDataFile::load(*outcome.file);
    // No bill data file starts with a brace: its first line is the document kind.
    if (lines.value(BillDataFile::DocumentKindLine).startsWith(u'{')
        && ReportLines::isReport(contentOf(*outcome.file))) {
        // Left out of the batch: build() releases the file, and the finisher counts nothing for
        // it.
        outcome.notBillData = true;
        return;
    }

    const std::optional<DocumentKind> kind = documentKindOf(lines.value(BillDataFile::DocumentKindLine));
    if (!kind) {
        outcome.status = DocumentOutcome::Status::NoDocument;
        return;
    }
    const bool printing = !pdfFolder_;
    // The preview mark skips an input only when printing; a PDF run still builds it.
    if (printing && TextRules::trimmed(lines.value(BillDataFile::OutputModeLine)) == QLatin1String("1")) {
        outcome.status = DocumentOutcome::Status::Skipped;
        outcome.message = QStringLiteral("marked for the preview");
        return;
    }

    const DocumentRoom room;
    const Destination destination = printing ? Destination(ToMemory{}) : ToPdfInFolder{pdfFolder_, input.pdfName};
    const BillDocument document{*kind, readBillData(lines, fieldSeparator_, quoteMark_), contact_};
    std::optional<pdf::Encryption> encryption;
    if (passwordRule_)
        encryption = passwordRule_->encryptionOf(document.data, FileNames::readable(input.path));
    Produced produced = produce(pdf_, document, destination, encryption ? &*encryption : nullptr);
    outcome.encrypted = encryption.has_value();
    outcome.pages = produced.pages;
    outcome.title = produced.title;
    outcome.printDocument = std::move(produced.pdf);
    // Only a PDF run has a file to name; printing leaves the document in printDocument.
    if (!printing)
        outcome.pdfPath = input.pdfPath;
    outcome.status = DocumentOutcome::Status::Done;
}
