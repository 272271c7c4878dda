#include "DocumentWriter.h"

#include "documents/DocumentFaces.h"

const pdf::Writer &documentWriter()
{
    static const pdf::Writer writer(documentFont);
    return writer;
}
