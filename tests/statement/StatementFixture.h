#pragma once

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

// A drawn cell or text of a page value.
struct Placed {
    int page = 0; // from 0
    QRectF rect;
    QString text; // empty for cells
    const qr::PageItem *item = nullptr;
};

// Every cell and text item drawn for the element `name`, in drawing order.
std::vector<Placed> placed(const qr::PageLayout &layout, const QString &name);
// The text items of `name` that print something.
std::vector<Placed> printedTexts(const qr::PageLayout &layout, const QString &name);
// What the element prints on the first page, or the empty text.
QString printedText(const qr::PageLayout &layout, const QString &name);
// Every text printed on the pages.
QStringList allPrintedTexts(const qr::PageLayout &layout);
