#include "DocumentWriter.h"

#include "reports/DocumentFaces.h"

const qr::pdf::Writer &documentWriter()
{
    static const qr::pdf::Writer writer(documentFont);
    return writer;
}
