#pragma once

#include "CommandLine.h"
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

class OpenedBillDataFile;
namespace qr { class Report; }

// The hidden main form. It is never shown: what a user sees of a run is the
// report's preview or printing-progress window and, when a run fails, the
// error box. Its timer starts the run once the event loop is running.
class TfrmBillPrintQZMW : public QWidget {
    Q_OBJECT

public:
    explicit TfrmBillPrintQZMW(CommandLine commandLine);
    ~TfrmBillPrintQZMW() override;

    // Receives the whole bill data file, one line per file line.
    QStringList MemoContent;
    QTimer tmrAutoPrint;

    // A close request from outside (the session ending, another program).
    // Before the run it closes the form, which deletes the bill data file, and
    // ends with status 1: no document was produced. While the document is
    // printed or written it waits for the run to end; during the preview it
    // closes the form at once. After a failed run the file stays and the
    // program just ends.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void tmrAutoPrintTimer();
    void run();
    void fail(const QString &message);
    void output(qr::Report &report);
    void FormCloseQuery();
    void DeleteDataFile();

    enum class Stage { Waiting, Producing, Previewing, Done };

    CommandLine commandLine_;
    QString FieldSeparator;
    QString QuoteMark;
    // Open and locked from the run's start to the program's end.
    std::unique_ptr<OpenedBillDataFile> dataFile_;
    Stage stage_ = Stage::Waiting;
    int exitStatus_ = 0;
};
