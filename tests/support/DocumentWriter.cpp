#include "DocumentWriter.h"

#include "documents/DocumentFaces.h"

const qr::pdf::Writer &documentWriter()
{
    static const qr::pdf::Writer writer(documentFont);
    return writer;
}
