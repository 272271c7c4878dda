/*
 * Each helper throws the Error of its kind; throwCannotEmbed passes the face's name as the error's
 * argument.
 */
#include "PdfErrors.h"

#include "errors/Error.h"

namespace pdf {

void throwOutOfMemory()
{
    throw Error(ErrorKind::NotEnoughMemory);
}

void throwCannotBuild()
{
    throw Error(ErrorKind::CannotBuildPdf);
}

void throwCannotEmbed(const QString &face)
{
    throw Error(ErrorKind::FontCannotBeEmbedded, {face});
}

} // namespace pdf
