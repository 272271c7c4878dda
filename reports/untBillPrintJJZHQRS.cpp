/*
 * Prints the account-opening confirmation from its template resource. The constructor looks up the
 * elements by stored name, fills the service contact into the notice once and hooks the print
 * events. Each build clears and refills the header labels, builds the detail tables and binds the
 * single row band to mdtTemp3. The tables are released after printing. Two columns, business type
 * (c_col10) and sales agency (c_col18), each feed three elements whose print handlers pass a
 * different line role to fitCellElement.
 */
#include "untBillPrintJJZHQRS.h"

#include "ServiceContact.h"

#include "platform/quickreport/ReportElements.h"

#include <functional>

// Element names must match those stored in the template resource, since each is found by name.
TfrmBillPrintJJZHQRS::TfrmBillPrintJJZHQRS(MeasuringBox &mmoFundAcco)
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
    // Done once per report object: no %1 or %2 remains afterwards, and ClearHeaderLabels leaves
    // QRLabel35 out, so the filled notice stays across builds.
    QRLabel35->caption = ServiceContact::filledIn(QRLabel35->caption);

    // The lambdas capture this, so these callbacks must not run after the report is destroyed.
    BeforePrint = [this] { QuickRepBeforePrint(); };
    AfterPrint = [this] { QuickRepAfterPrint(); };
    // Each handler receives its element and the value by reference, so it can change what that
    // element prints.
    QRDBText2->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText2Print, this);
    QRDBText11->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText11Print, this);
    QRDBText12->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText12Print, this);
    QRDBText9->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText9Print, this);
    QRDBText13->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText13Print, this);
    QRDBText14->onPrint = std::bind_front(&TfrmBillPrintJJZHQRS::QRDBText14Print, this);
}

void TfrmBillPrintJJZHQRS::QuickRepBeforePrint()
{
    // Cleared first so that no label keeps an earlier build's value when this build sets nothing
    // for it.
    ClearHeaderLabels();

    // Locates the header record whose fields the next call shows.
    findHeaderRecord();
    // Fields 5 and 6, the address and postcode, each fill two labels, so the address block and the
    // investor grid show the same value.
    showHeaderFields({{4, {qrlblCustName}},
                      {5, {qrlblAddress, QRLabel17}},
                      {6, {qrlblZipCode, QRLabel18}},
                      {7, {QRLabel14}},
                      {10, {QRLabel15}},
                      {11, {QRLabel21}},
                      {13, {QRLabel16}},
                      {14, {QRLabel22}},
                      {15, {QRLabel19}},
                      {16, {QRLabel25}},
                      {17, {QRLabel23}},
                      {20, {QRLabel20}},
                      {27, {QRLabel27}}});

    // Must run before bindTable. Unlike the statement, no band here is bound to mdtTemp2.
    buildDetailTables();

    // c_col10 and c_col18 are each bound to three elements; for each row, only the print handlers
    // decide which of the three prints anything.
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
    // The next QuickRepBeforePrint builds the tables afresh.
    releaseDetailTables();
}

// The role tells fitCellElement which line of the fitted cell this element stands for.
void TfrmBillPrintJJZHQRS::QRDBText2Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::OneLine);
}

void TfrmBillPrintJJZHQRS::QRDBText11Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::UpperLine);
}

void TfrmBillPrintJJZHQRS::QRDBText12Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::LowerLine);
}

// The same three roles again, now for the sales-agency elements.
void TfrmBillPrintJJZHQRS::QRDBText9Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::OneLine);
}

void TfrmBillPrintJJZHQRS::QRDBText13Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::UpperLine);
}

void TfrmBillPrintJJZHQRS::QRDBText14Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::LowerLine);
}

void TfrmBillPrintJJZHQRS::ClearHeaderLabels()
{
    // QRLabel35 is not in this list, because its filled-in notice is set only by the constructor.
    for (qr::Label *label : {qrlblZipCode, qrlblAddress, qrlblCustName, QRLabel14, QRLabel15,
                             QRLabel16, QRLabel17, QRLabel18, QRLabel19, QRLabel20, QRLabel21,
                             QRLabel22, QRLabel23, QRLabel25, QRLabel27})
        label->caption.clear();
}
