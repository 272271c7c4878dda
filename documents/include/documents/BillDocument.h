#pragma once

#include "documents/DocumentKind.h"
#include "documents/ServiceContact.h"

#include "billdata/BillData.h"
#include "report/Template.h"

#include <QStringList>

#include <memory>
#include <optional>

// The template of a document kind (confirmation.json, statement.json), loaded
// once per process and shared, read-only, by every document of the kind on any
// thread. Besides the loader's checks, its bindings must name what bill data
// has: the detail tables "mdtTemp2" and "mdtTemp3", their columns 1 to 40, the
// values the documents work out and the roles of fitted cells.
std::shared_ptr<const report::ReportTemplate> billTemplate(DocumentKind kind);

// One investor's document: what it is, the investor's bill data and the
// company's contact. Its pages come from layOut() (BillLayout.h).
struct BillDocument {
    DocumentKind kind = DocumentKind::Statement;
    BillData data;
    ServiceContact contact;

    // 开户确认书 or 对账单: the print job's name and the PDF file's title.
    QString title() const { return billTemplate(kind)->title; }
};

// The document that the lines of a bill data file name, its records split at
// `fieldSeparator` with `quoteMark`; none when line 0 names no document. A
// record that no detail table can hold is FieldNotFound.
std::optional<BillDocument> billDocumentOf(const QStringList &lines, const QString &fieldSeparator,
                                           const QString &quoteMark, const ServiceContact &contact);
