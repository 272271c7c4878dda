#pragma once

#include "CommandLine.h"
#include "platform/vcl/MeasuringBox.h"
#include "platform/vcl/Memo.h"

#include <QTimer>
#include <QWidget>

class BillReport;

// The hidden main form. It is never shown: what a user sees of a run is the
// report's preview or printing-progress window and, when a run fails, the
// error box. Its timer starts the run once the event loop is running.
class TfrmBillPrintQZMW : public QWidget {
    Q_OBJECT

public:
    explicit TfrmBillPrintQZMW(CommandLine commandLine);

    // Receives the whole bill data file, one line per file line.
    Memo MemoContent;
    // Measuring box of the two-line cell fitting.
    MeasuringBox mmoFundAcco;
    QTimer tmrAutoPrint;

    // A close request from outside (the session ending, another program).
    // Before or during the run it closes the form, which deletes the bill data
    // file; after a failed run the file stays and the program just ends.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void tmrAutoPrintTimer();
    void run();
    void fail(const QString &message);
    void output(BillReport &report);
    void FormCloseQuery();
    void DeleteDataFile();

    CommandLine commandLine_;
    QString FieldSeparator;
    QString QuoteMark;
    int exitStatus_ = 0;
};
