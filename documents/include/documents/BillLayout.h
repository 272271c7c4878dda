#pragma once

#include "documents/BillDocument.h"

#include "report/PageLayout.h"

#include <QString>

// The pages of a document: its kind's template laid out with its bill data in
// the documents' faces (DocumentFaces.h),
// each data text showing what its template binds it to: a header field (the
// address without blanks), a column of its band's detail table, or a value the
// document works out ("statementPeriod"); fitted cells on one line or on two;
// notices with the company's contact filled in. Reads the document only.
report::PageLayout layOut(const BillDocument &document);

// Whether `name` is a value a bill template may bind a data text to.
bool isDocumentValue(const QString &name);
