#include "app/Production.h"

#include "errors/Error.h"
#include "platform/FileReplacement.h"
#include "documents/BillLayout.h"

#include <new>

namespace {

template <typename... Ways>
struct Overloaded : Ways... {
    using Ways::operator()...;
};

QByteArray pdfOf(const pdf::Writer &writer, const report::PageLayout &pages, const QString &title)
{
    try {
        return writer.write(pages, title);
    } catch (const std::bad_alloc &) {
        throw Error(ErrorKind::NotEnoughMemory);
    }
}

} // namespace

Produced writePages(const pdf::Writer &writer, const report::PageLayout &pages, const QString &title,
                    const Destination &destination)
{
    Produced produced{title, int(pages.pages.size()), {}};
    const QByteArray pdf = pdfOf(writer, pages, title);
    std::visit(Overloaded{
                   [&pdf](const ToPdfFile &file) { replaceFile(file.path, pdf); },
                   [&pdf](const ToPdfInFolder &file) { file.folder->replaceFile(file.name, pdf); },
                   [&pdf, &produced](const ToMemory &) { produced.pdf = pdf; },
               },
               destination);
    return produced;
}

Produced produce(const pdf::Writer &writer, const BillDocument &document, const Destination &destination)
{
    return writePages(writer, layOut(document), document.title(), destination);
}
