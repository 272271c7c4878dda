#pragma once

#include "DocumentKind.h"
#include "ServiceContact.h"

#include "billdata/BillData.h"
#include "platform/quickreport/Report.h"

#include <memory>

// The template of a document kind (confirmation.json, statement.json), loaded
// once per process and shared, read-only, by every document of the kind on any
// thread. Besides the loader's checks, its bindings must name what bill data
// has: the detail tables "mdtTemp2" and "mdtTemp3", their columns 1 to 40, and
// the values the documents work out.
std::shared_ptr<const qr::ReportTemplate> billTemplate(DocumentKind kind);

// One investor's document, ready for the outputs: each build lays the shared
// template of its kind out with its bill data (BillLayout.h).
class BillDocument : public qr::Report {
public:
    BillDocument(DocumentKind kind, BillData data, ServiceContact contact);

    const BillData &data() const { return data_; }

private:
    BillData data_;
    ServiceContact contact_;
};
