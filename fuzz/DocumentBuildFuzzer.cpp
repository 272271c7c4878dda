// Input: see FuzzInput.h. The whole build of the document the file names (its
// bill data read, the layout into pages, painting them into a PDF in memory)
// must neither crash nor trip a sanitizer; the one way to fail is the
// program's Error, with a message for the error box.

#include "FuzzInput.h"
#include "app/Production.h"
#include "billdata/BillDataFile.h"
#include "errors/Error.h"
#include "documents/DocumentFaces.h"

#include <QGuiApplication>


namespace {

pdf::WriterSession &session()
{
    static const pdf::Writer documentWriter(documentFont, pdf::Writer::Workload::FewDocuments);
    static pdf::WriterSession session(documentWriter);
    return session;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts need an application; no display is needed for a PDF.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Qt and fontconfig fill their font caches once, on first use; that is no
    // leak of a build.
    for (const DocumentKind kind : {DocumentKind::Statement, DocumentKind::Confirmation})
        produce(session(), {kind, BillData(), ServiceContact()}, ToMemory{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input = fuzzInput(data, size);
    const QStringList lines = BillDataFile::splitLines(input.fileBytes);
    try {
        const std::optional<BillDocument> document = billDocumentOf(
            lines, input.commandLine.fieldSeparator, input.commandLine.quoteMark, ServiceContact());
        if (document)
            require(produce(session(), *document, ToMemory{}).pdf.startsWith("%PDF-"));
    } catch (const Error &error) {
        require(!error.message().isEmpty());
    }
    return 0;
}
