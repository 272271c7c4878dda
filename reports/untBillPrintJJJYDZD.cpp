/*
 * Prints the transaction statement from its template resource. The constructor looks up each
 * element by its stored name, fills the service contact into the notice line once and hooks the
 * print events. Each build clears and refills the header labels, builds the detail tables and
 * binds the holdings band to mdtTemp2 and the transaction band to mdtTemp3. The tables are
 * released after printing. The sales-agency column feeds three elements whose print handlers
 * differ only in the line role they pass to fitCellElement.
 */
#include "untBillPrintJJJYDZD.h"

#include "ServiceContact.h"

#include "platform/quickreport/ReportElements.h"

#include <functional>

// Every lookup goes by the name stored in the template resource, so an element renamed there must
// be renamed here too.
TfrmBillPrintJJJYDZD::TfrmBillPrintJJJYDZD(MeasuringBox &mmoFundAcco)
    : BillReport(QStringLiteral(":/reports/frmBillPrintJJJYDZD.json"), mmoFundAcco),
      qrlblZipCode(label(QStringLiteral("qrlblZipCode"))),
      qrlblAddress(label(QStringLiteral("qrlblAddress"))),
      qrlblCustName(label(QStringLiteral("qrlblCustName"))),
      QRLabel14(label(QStringLiteral("QRLabel14"))),
      QRLabel15(label(QStringLiteral("QRLabel15"))),
      QRLabel17(label(QStringLiteral("QRLabel17"))),
      QRLabel20(label(QStringLiteral("QRLabel20"))),
      QRLabel21(label(QStringLiteral("QRLabel21"))),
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
      QRSubDetail2(subDetailBand(QStringLiteral("QRSubDetail2"))),
      QRDBText11(dataText(QStringLiteral("QRDBText11"))),
      QRDBText12(dataText(QStringLiteral("QRDBText12"))),
      QRDBText13(dataText(QStringLiteral("QRDBText13"))),
      QRDBText14(dataText(QStringLiteral("QRDBText14"))),
      QRDBText15(dataText(QStringLiteral("QRDBText15"))),
      QRDBText16(dataText(QStringLiteral("QRDBText16"))),
      QRDBText17(dataText(QStringLiteral("QRDBText17"))),
      QRDBText18(dataText(QStringLiteral("QRDBText18"))),
      QRDBText19(dataText(QStringLiteral("QRDBText19"))),
      QRDBText9(dataText(QStringLiteral("QRDBText9"))),
      QRDBText10(dataText(QStringLiteral("QRDBText10")))
{
    // Done once per report object: afterwards the caption has no %1 or %2 left to fill, and
    // ClearHeaderLabels leaves this label alone, so the notice survives every build.
    QRLabel35->caption = ServiceContact::filledIn(QRLabel35->caption);

    // The lambdas capture this, so these callbacks must not run after the report is destroyed.
    BeforePrint = [this] { QuickRepBeforePrint(); };
    AfterPrint = [this] { QuickRepAfterPrint(); };
    // Each handler receives the element being printed and its value by reference, so it can change
    // what that element prints.
    QRDBText19->onPrint = std::bind_front(&TfrmBillPrintJJJYDZD::QRDBText19Print, this);
    QRDBText9->onPrint = std::bind_front(&TfrmBillPrintJJJYDZD::QRDBText9Print, this);
    QRDBText10->onPrint = std::bind_front(&TfrmBillPrintJJJYDZD::QRDBText10Print, this);
}

void TfrmBillPrintJJJYDZD::QuickRepBeforePrint()
{
    // Cleared first so that no label keeps an earlier build's value when this build sets nothing
    // for it.
    ClearHeaderLabels();

    findHeaderRecord();
    // The period comes from lines 2 and 3, so it prints without a header record.
    QRLabel17->caption = FormatDate8(PeriodBegin, 1) + QStringLiteral("至") + FormatDate8(PeriodEnd, 1);

    // Maps each header field number to the labels that show it; 4, 5 and 6 are the name, address
    // and postcode of HeaderField.
    showHeaderFields({{4, {qrlblCustName}},
                      {5, {qrlblAddress}},
                      {6, {qrlblZipCode}},
                      {7, {QRLabel14}},
                      {10, {QRLabel15}},
                      {13, {QRLabel20}},
                      {14, {QRLabel21}}});

    // Must run before the bindTable calls, which bind the tables built here; QuickRepAfterPrint
    // releases them.
    buildDetailTables();

    bindTable(*QRSubDetail1, mdtTemp2(),
              {{QRDBText1, "c_col2"},
               {QRDBText2, "c_col3"},
               {QRDBText3, "c_col4"},
               {QRDBText4, "c_col5"},
               {QRDBText5, "c_col6"},
               {QRDBText6, "c_col10"},
               {QRDBText7, "c_col12"},
               {QRDBText8, "c_col13"}});
    // c_col18 is bound to three elements here, and their print handlers decide which of them
    // prints anything for a row.
    bindTable(*QRSubDetail2, mdtTemp3(),
              {{QRDBText11, "c_col7"},
               {QRDBText12, "c_col12"},
               {QRDBText13, "c_col13"},
               {QRDBText14, "c_col10"},
               {QRDBText15, "c_col17"},
               {QRDBText16, "c_col14"},
               {QRDBText17, "c_col15"},
               {QRDBText18, "c_col16"},
               {QRDBText19, "c_col18"},
               {QRDBText9, "c_col18"},
               {QRDBText10, "c_col18"}});
}

void TfrmBillPrintJJJYDZD::QuickRepAfterPrint()
{
    // The next QuickRepBeforePrint builds the tables afresh.
    releaseDetailTables();
}

// The role tells fitCellElement which line of the fitted cell this element stands for.
void TfrmBillPrintJJJYDZD::QRDBText19Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::OneLine);
}

void TfrmBillPrintJJJYDZD::QRDBText9Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::UpperLine);
}

void TfrmBillPrintJJJYDZD::QRDBText10Print(qr::DataText &sender, QString &value)
{
    fitCellElement(sender, value, FittedLineRole::LowerLine);
}

// Takes characters 0–3, 4–5 and 6–7 without checks. "12345678" gives "1234-56-78" with Kind 1 and
// "1234年56月78日" with Kind 2. A short "1234" gives "1234--", and characters past the eighth are
// ignored.
QString TfrmBillPrintJJJYDZD::FormatDate8(const QString &Source, int Kind)
{
    const QString year = Source.mid(0, 4);
    const QString month = Source.mid(4, 2);
    const QString day = Source.mid(6, 2);
    if (Kind == 2)
        return year + QStringLiteral("年") + month + QStringLiteral("月") + day + QStringLiteral("日");
    return year + QLatin1Char('-') + month + QLatin1Char('-') + day;
}

void TfrmBillPrintJJJYDZD::ClearHeaderLabels()
{
    // QRLabel35 is not in this list, because its filled-in notice is set only by the constructor.
    for (qr::Label *label : {qrlblZipCode, qrlblAddress, qrlblCustName, QRLabel14, QRLabel15, QRLabel17,
                             QRLabel20, QRLabel21})
        label->caption.clear();
}
