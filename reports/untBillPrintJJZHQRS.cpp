#include "untBillPrintJJZHQRS.h"

#include "ServiceContact.h"
#include "TwoLineCellFitting.h"

#include "platform/quickreport/ReportElements.h"

#include <functional>

namespace {

// The back office pads the address with blanks; it prints without them.
constexpr int AddressField = 5;

// Template widths of the fitted cells' data texts, in pixels at 96 dpi.
constexpr int BusinessTypeWidthPx = 66;
constexpr int SalesAgencyWidthPx = 54;

} // namespace

TfrmBillPrintJJZHQRS::TfrmBillPrintJJZHQRS(MeasuringBox &mmoFundAcco, const ServiceContact &contact)
    : BillReport(QStringLiteral(":/reports/frmBillPrintJJZHQRS.json"), mmoFundAcco),
      qrlblZipCode(label(QStringLiteral("qrlblZipCode"))),
      qrlblAddress(label(QStringLiteral("qrlblAddress"))),
      qrlblCustName(label(QStringLiteral("qrlblCustName"))),
      QRLabel14(label(QStringLiteral("QRLabel14"))),
      QRLabel15(label(QStringLiteral("QRLabel15"))),
      QRLabel16(label(QStringLiteral("QRLabel16"))),
      QRLabel17(label(QStringLiteral("QRLabel17"))),
      QRLabel18(label(QStringLiteral("QRLabel18"))),
      QRLabel19(label(QStringLiteral("QRLabel19"))),
      QRLabel20(label(QStringLiteral("QRLabel20"))),
      QRLabel21(label(QStringLiteral("QRLabel21"))),
      QRLabel22(label(QStringLiteral("QRLabel22"))),
      QRLabel23(label(QStringLiteral("QRLabel23"))),
      QRLabel25(label(QStringLiteral("QRLabel25"))),
      QRLabel27(label(QStringLiteral("QRLabel27"))),
      QRLabel35(label(QStringLiteral("QRLabel35"))),
      QRSubDetail1(subDetailBand(QStringLiteral("QRSubDetail1"))),
      QRDBText1(dataText(QStringLiteral("QRDBText1"))),
      QRDBText2(dataText(QStringLiteral("QRDBText2"))),
      QRDBText3(dataText(QStringLiteral("QRDBText3"))),
      QRDBText4(dataText(QStringLiteral("QRDBText4"))),
      QRDBText5(dataText(QStringLiteral("QRDBText5"))),
      QRDBText6(dataText(QStringLiteral("QRDBText6"))),
      QRDBText7(dataText(QStringLiteral("QRDBText7"))),
      QRDBText8(dataText(QStringLiteral("QRDBText8"))),
      QRDBText9(dataText(QStringLiteral("QRDBText9"))),
      QRDBText10(dataText(QStringLiteral("QRDBText10"))),
      QRDBText11(dataText(QStringLiteral("QRDBText11"))),
      QRDBText12(dataText(QStringLiteral("QRDBText12"))),
      QRDBText13(dataText(QStringLiteral("QRDBText13"))),
      QRDBText14(dataText(QStringLiteral("QRDBText14")))
{
    QRLabel35->caption = contact.filledIn(QRLabel35->caption);

    BeforePrint = [this] { QuickRepBeforePrint(); };
    AfterPrint = [this] { QuickRepAfterPrint(); };
    QRDBText2->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText2Print, this);
    QRDBText11->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText11Print, this);
    QRDBText12->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText12Print, this);
    QRDBText9->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText9Print, this);
    QRDBText13->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText13Print, this);
    QRDBText14->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText14Print, this);
}

void TfrmBillPrintJJZHQRS::QuickRepBeforePrint()
{
    ClearHeaderLabels();

    findHeaderRecord();
    readHeaderFields([this](int fieldNumber, const QString &value) {
        const QString text = fieldNumber == AddressField ? withoutBlanks(value) : value;
        for (qr::Label *label : headerFieldLabels(fieldNumber))
            label->caption = text;
    });

    buildDetailTables();

    bindTable(*QRSubDetail1, mdtTemp3(),
              {{QRDBText1, "c_col7"},
               {QRDBText2, "c_col10"},
               {QRDBText11, "c_col10"},
               {QRDBText12, "c_col10"},
               {QRDBText3, "c_col12"},
               {QRDBText4, "c_col13"},
               {QRDBText5, "c_col5"},
               {QRDBText6, "c_col17"},
               {QRDBText7, "c_col15"},
               {QRDBText8, "c_col16"},
               {QRDBText9, "c_col18"},
               {QRDBText13, "c_col18"},
               {QRDBText14, "c_col18"},
               {QRDBText10, "c_col29"}});
}

void TfrmBillPrintJJZHQRS::QuickRepAfterPrint()
{
    releaseDetailTables();
}

void TfrmBillPrintJJZHQRS::QRDBText2Print(qr::DataText &sender, QString &value)
{
    fitTwoLineCell(sender, value, FittedLineRole::OneLine, BusinessTypeWidthPx, measuringBox());
}

void TfrmBillPrintJJZHQRS::QRDBText11Print(qr::DataText &sender, QString &value)
{
    fitTwoLineCell(sender, value, FittedLineRole::UpperLine, BusinessTypeWidthPx, measuringBox());
}

void TfrmBillPrintJJZHQRS::QRDBText12Print(qr::DataText &sender, QString &value)
{
    fitTwoLineCell(sender, value, FittedLineRole::LowerLine, BusinessTypeWidthPx, measuringBox());
}

void TfrmBillPrintJJZHQRS::QRDBText9Print(qr::DataText &sender, QString &value)
{
    fitTwoLineCell(sender, value, FittedLineRole::OneLine, SalesAgencyWidthPx, measuringBox());
}

void TfrmBillPrintJJZHQRS::QRDBText13Print(qr::DataText &sender, QString &value)
{
    fitTwoLineCell(sender, value, FittedLineRole::UpperLine, SalesAgencyWidthPx, measuringBox());
}

void TfrmBillPrintJJZHQRS::QRDBText14Print(qr::DataText &sender, QString &value)
{
    fitTwoLineCell(sender, value, FittedLineRole::LowerLine, SalesAgencyWidthPx, measuringBox());
}

void TfrmBillPrintJJZHQRS::ClearHeaderLabels()
{
    for (qr::Label *label : {qrlblZipCode, qrlblAddress, qrlblCustName, QRLabel14, QRLabel15,
                             QRLabel16, QRLabel17, QRLabel18, QRLabel19, QRLabel20, QRLabel21,
                             QRLabel22, QRLabel23, QRLabel25, QRLabel27})
        label->caption.clear();
}

std::vector<qr::Label *> TfrmBillPrintJJZHQRS::headerFieldLabels(int fieldNumber) const
{
    switch (fieldNumber) {
    case 4: return {qrlblCustName};
    case AddressField: return {qrlblAddress, QRLabel17};
    case 6: return {qrlblZipCode, QRLabel18};
    case 7: return {QRLabel14};
    case 10: return {QRLabel15};
    case 11: return {QRLabel21};
    case 13: return {QRLabel16};
    case 14: return {QRLabel22};
    case 15: return {QRLabel19};
    case 16: return {QRLabel25};
    case 17: return {QRLabel23};
    case 20: return {QRLabel20};
    case 27: return {QRLabel27};
    default: return {};
    }
}
