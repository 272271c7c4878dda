#include "PdfErrors.h"

#include "platform/Exception.h"

namespace pdf {

void throwOutOfMemory()
{
    throw Exception(QStringLiteral("Not enough memory to build the document."));
}

void throwCannotBuild()
{
    throw Exception(QStringLiteral("Cannot build the PDF document"));
}

void throwCannotEmbed(const QString &face)
{
    throw Exception(QStringLiteral("Cannot build the PDF document: the font %1 cannot be embedded")
                        .arg(face));
}

} // namespace pdf
