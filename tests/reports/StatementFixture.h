#pragma once

#include "GeneratedBillData.h"
#include "PageQueries.h"
#include "RecordLines.h"
#include "platform/quickreport/PageLayout.h"
#include "reports/BillDocument.h"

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

    BillDocument &report() { return report_; }
    qr::PageLayout build() { return report_.build(); }

private:
    BillDocument report_;
};
