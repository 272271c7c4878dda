#pragma once

#include <QString>

struct BillData;

// What the transaction statement works out for itself; the rest of it is its
// template (statement.json).

// The statement period, from lines 2 and 3 of the file, so that it prints
// without a header record too: "YYYY-MM-DD至YYYY-MM-DD".
QString statementPeriod(const BillData &data);

// YYYYMMDD as "YYYY-MM-DD", piece by piece without validation.
QString formatDate8(const QString &yyyymmdd);
