#pragma once

#include "PageQueries.h"
#include "RecordLines.h"
#include "platform/quickreport/PageLayout.h"
#include "reports/BillDocument.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// A row record of type "3" of `fieldCount` fields; the fields not given are empty.
QString rowRecord(const std::map<int, QString> &fields, int fieldCount = 29);

// A header record of 28 fields with a value in each field the confirmation
// shows, so that field 27 is delivered.
QStringList typicalHeaderFields();
// Two rows: a business type and sales agency that fit one line, then two that
// need two lines.
QStringList typicalRows();
// The typical header record followed by the typical rows.
QStringList typicalRecordLines();

// A confirmation over bill data held in memory, read as a run reads it.
class ConfirmationRun {
public:
    explicit ConfirmationRun(const QStringList &recordLines, const ServiceContact &contact = {});

    BillDocument report;
};
