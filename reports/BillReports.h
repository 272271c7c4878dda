#pragma once

#include "BillReport.h"

#include <QString>

#include <memory>

// The document that line 0 of a bill data file names: "0" the account-opening
// confirmation, "1" the transaction statement, compared untrimmed ("0 " or
// " 1" names none). Nothing for any other line 0.
std::unique_ptr<BillReport> createBillReport(const QString &documentKind, MeasuringBox &measuringBox);
