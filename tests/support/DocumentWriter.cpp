/*
 * Function-local statics create the writer and its session on the first call and keep them for all
 * later calls.
 */
#include "DocumentWriter.h"

#include "documents/DocumentFaces.h"

const pdf::Writer &documentWriter()
{
    static const pdf::Writer writer(documentFont, pdf::Writer::Workload::FewDocuments);
    return writer;
}

pdf::WriterSession &documentSession()
{
    static pdf::WriterSession session(documentWriter());
    return session;
}
