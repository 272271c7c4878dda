#pragma once

#include "BillReport.h"

#include <QString>

namespace qr {
class DataText;
class Label;
class SubDetailBand;
} // namespace qr

// The transaction statement (document kind "1"): the recipient's address block,
// the investor grid with the statement period, the holdings table (row records
// of type "2"), the transaction table (type "3") and the company's notices.
class TfrmBillPrintJJJYDZD : public BillReport {
public:
    TfrmBillPrintJJJYDZD(MeasuringBox &mmoFundAcco, const ServiceContact &contact);

    // Fills the labels and builds and binds the detail tables, on every build.
    void QuickRepBeforePrint();
    // Releases the tables of the build that has just gone to the printer.
    void QuickRepAfterPrint();

    // The sales-agency cell of a transaction row, on one line or on two.
    void QRDBText19Print(qr::DataText &sender, QString &value);
    void QRDBText9Print(qr::DataText &sender, QString &value);
    void QRDBText10Print(qr::DataText &sender, QString &value);

    // YYYYMMDD as "YYYY-MM-DD" (Kind 1 and any unknown Kind) or "YYYY年MM月DD日"
    // (Kind 2), piece by piece without validation. Static and public only so
    // that its rules can be checked on their own; the statement itself uses
    // Kind 1 for the period.
    static QString FormatDate8(const QString &Source, int Kind);

    // Template elements the code works with, named as stored.
    qr::Label *qrlblZipCode;
    qr::Label *qrlblAddress;
    qr::Label *qrlblCustName;
    qr::Label *QRLabel14;
    qr::Label *QRLabel15;
    qr::Label *QRLabel17;
    qr::Label *QRLabel20;
    qr::Label *QRLabel21;
    qr::Label *QRLabel35;

    qr::SubDetailBand *QRSubDetail1;
    qr::DataText *QRDBText1;
    qr::DataText *QRDBText2;
    qr::DataText *QRDBText3;
    qr::DataText *QRDBText4;
    qr::DataText *QRDBText5;
    qr::DataText *QRDBText6;
    qr::DataText *QRDBText7;
    qr::DataText *QRDBText8;

    qr::SubDetailBand *QRSubDetail2;
    qr::DataText *QRDBText11;
    qr::DataText *QRDBText12;
    qr::DataText *QRDBText13;
    qr::DataText *QRDBText14;
    qr::DataText *QRDBText15;
    qr::DataText *QRDBText16;
    qr::DataText *QRDBText17;
    qr::DataText *QRDBText18;
    qr::DataText *QRDBText19;
    qr::DataText *QRDBText9;
    qr::DataText *QRDBText10;

private:
    void ClearHeaderLabels();
};
