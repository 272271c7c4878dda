#pragma once

#include "GeneratedBillData.h"
#include "PageQueries.h"
#include "RecordLines.h"
#include "platform/quickreport/PageLayout.h"
#include "reports/BillDocument.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// A confirmation over bill data held in memory, read as a run reads it.
class ConfirmationRun {
public:
    explicit ConfirmationRun(const QStringList &recordLines, const ServiceContact &contact = {});

    BillDocument report;
};
