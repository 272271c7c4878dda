#pragma once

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

// The lines of a bill data file of kind "1", printed, for the given period.
QStringList statementLines(const QString &periodBegin, const QString &periodEnd,
                           const QStringList &records);

// A header record with a value in every field the statement shows.
QString typicalHeader();
// Holdings row n (from 1) and transaction row n, with distinct values.
QString holdingsRow(int n);
QString transactionRow(int n, const QString &salesAgency = QStringLiteral("汐岚直销"));

// A statement over in-memory lines, read as a run reads them.
class Statement {
public:
    explicit Statement(const QStringList &lines, const ServiceContact &contact = {});

    BillDocument &report() { return report_; }
    qr::PageLayout build() { return report_.build(); }

private:
    BillDocument report_;
};
