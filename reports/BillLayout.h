#pragma once

#include "ServiceContact.h"

#include "billdata/BillData.h"
#include "platform/quickreport/PageLayout.h"
#include "platform/quickreport/ReportTemplate.h"

#include <QString>

// The pages of a document: `billTemplate` laid out with `data`, each data text
// showing what its template binds it to: a header field (the address without
// blanks), a column of its band's detail table, or a value the document works
// out ("statementPeriod"); fitted cells on one line or on two; notices with
// the company's contact filled in. Reads its arguments only.
qr::PageLayout layOut(const qr::ReportTemplate &billTemplate, const BillData &data,
                      const ServiceContact &contact);

// Whether `name` is a value a bill template may bind a data text to.
bool isDocumentValue(const QString &name);
