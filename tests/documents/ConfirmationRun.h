#pragma once

#include "GeneratedBillData.h"
#include "PageQueries.h"
#include "RecordLines.h"
#include "report/PageLayout.h"
#include "documents/BillLayout.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// A confirmation over bill data held in memory, read as a run reads it.
class ConfirmationRun {
public:
    explicit ConfirmationRun(const QStringList &recordLines, const ServiceContact &contact = {});

    report::PageLayout build() const { return layOut(document); }
    const report::ReportTemplate &reportTemplate() const { return *billTemplate(document.kind); }

    BillDocument document;
};
