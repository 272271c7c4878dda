#pragma once

#include "BillReport.h"

#include <memory>

class MeasuringBox;

// The report for line 0 of a bill data file: "0" the account-opening
// confirmation, "1" the transaction statement, anything else (compared
// untrimmed: "0 " or " 1" too) none.
std::unique_ptr<BillReport> reportForDocumentKind(const QString &documentKind, MeasuringBox &measuringBox);
