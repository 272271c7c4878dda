/*
 * Holds one statement BillDocument, read once in the constructor. Each build() lays it out again,
 * and reportTemplate() gives the template chosen by the document's kind, not by its lines.
 */
#pragma once

#include "GeneratedBillData.h"
#include "PageQueries.h"
#include "RecordLines.h"
#include "report/PageLayout.h"
#include "documents/BillLayout.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// A statement over in-memory lines, read as a run reads them.
class Statement {
public:
    explicit Statement(const QStringList &lines, const ServiceContact &contact = {});

    report::PageLayout build() const { return layOut(document_); }
    const report::ReportTemplate &reportTemplate() const { return *billTemplate(document_.kind); }

private:
    BillDocument document_;
};
