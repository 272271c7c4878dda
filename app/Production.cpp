/*
 * Writes bill pages as a PDF, encrypted when asked, and delivers the bytes to a file path, to a
 * named file in a folder object, or to memory for the caller. produce lays out a bill document and
 * derives its document info first. documentInfo collects the digits and every label caption of the
 * bill's template, with their fonts, as texts shared across the document.
 */
#include "app/Production.h"

#include "errors/Error.h"
#include "platform/FileReplacement.h"
#include "documents/BillLayout.h"

#include <new>

namespace {

// Merges several lambdas into one visitor, so std::visit calls the one that matches the
// destination's type.
template <typename... Ways>
struct Overloaded : Ways... {
    using Ways::operator()...;
};
template <typename... Ways>
Overloaded(Ways...) -> Overloaded<Ways...>;

QByteArray pdfOf(pdf::WriterSession &pdf, const report::PageLayout &pages, const pdf::DocumentInfo &info,
                 const pdf::Encryption *encryption)
{
    try {
        return encryption ? pdf.write(pages, info, *encryption) : pdf.write(pages, info);
    } catch (const std::bad_alloc &) {
        throw Error(ErrorKind::NotEnoughMemory);
    }
}

} // namespace

Produced writePages(pdf::WriterSession &session, const report::PageLayout &pages, const pdf::DocumentInfo &info,
                    const Destination &destination, const pdf::Encryption *encryption)
{
    // The pdf bytes are filled in only for a memory destination, and file destinations return them
    // empty.
    Produced produced{info.title, int(pages.pages.size()), {}};
    const QByteArray pdf = pdfOf(session, pages, info, encryption);
    std::visit(Overloaded{
                   [&pdf](const ToPdfFile &file) { replaceFile(file.path, pdf); },
                   [&pdf](const ToPdfInFolder &file) { file.folder->replaceFile(file.name, pdf); },
                   [&pdf, &produced](const ToMemory &) { produced.pdf = pdf; },
               },
               destination);
    return produced;
}

Produced produce(pdf::WriterSession &pdf, const BillDocument &document, const Destination &destination,
                 const pdf::Encryption *encryption)
{
    return writePages(pdf, layOut(document), documentInfo(document), destination, encryption);
}

pdf::DocumentInfo documentInfo(const BillDocument &document)
{
    const report::ReportTemplate &documentTemplate = *billTemplate(document.kind);
    // Digits first: all documents show amounts and dates.
    pdf::DocumentInfo info{document.title(), {{QStringLiteral("0123456789"), documentTemplate.font}}};
    for (const report::Band &band : documentTemplate.bands) {
        for (const report::Element &element : band.elements) {
            if (const auto *label = std::get_if<report::Label>(&element))
                info.sharedTexts.push_back({label->caption, label->font});
        }
    }
    return info;
}
