#pragma once

#include "BillReport.h"

#include <QString>

// The account-opening confirmation "开户确认书" (document kind "0"): the
// recipient's address block, the investor's account data and one table row per
// record of type "3".
class TfrmBillPrintJJZHQRS : public BillReport {
public:
    explicit TfrmBillPrintJJZHQRS(MeasuringBox &mmoFundAcco);

    // Address block.
    qr::Label *qrlblZipCode;
    qr::Label *qrlblAddress;
    qr::Label *qrlblCustName;
    // Values of the investor grid.
    qr::Label *QRLabel14;
    qr::Label *QRLabel15;
    qr::Label *QRLabel16;
    qr::Label *QRLabel17;
    qr::Label *QRLabel18;
    qr::Label *QRLabel19;
    qr::Label *QRLabel20;
    qr::Label *QRLabel21;
    qr::Label *QRLabel22;
    qr::Label *QRLabel23;
    qr::Label *QRLabel25;
    qr::Label *QRLabel27;
    // The notice line that carries the service hotline and e-mail address.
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
    qr::DataText *QRDBText9;
    qr::DataText *QRDBText10;
    qr::DataText *QRDBText11;
    qr::DataText *QRDBText12;
    qr::DataText *QRDBText13;
    qr::DataText *QRDBText14;

    void QuickRepBeforePrint();
    void QuickRepAfterPrint();

    // Business type (c_col10): one-line, upper-line and lower-line element.
    void QRDBText2Print(qr::DataText &sender, QString &value);
    void QRDBText11Print(qr::DataText &sender, QString &value);
    void QRDBText12Print(qr::DataText &sender, QString &value);
    // Sales agency (c_col18): one-line, upper-line and lower-line element.
    void QRDBText9Print(qr::DataText &sender, QString &value);
    void QRDBText13Print(qr::DataText &sender, QString &value);
    void QRDBText14Print(qr::DataText &sender, QString &value);

private:
    void ClearHeaderLabels();
};
