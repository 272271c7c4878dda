#pragma once

#include "app/CommandLine.h"
#include "app/PdfPasswordRule.h"
#include "pdf/Writer.h"
#include "pdf/WriterSession.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class CloseSignals;
class OpenedBillDataFile;
struct BillDocument;

// One bill data file, one document: reads the file, builds its document,
// prints, previews or writes it, then deletes the file. What a user sees of
// it is the preview or printing-progress window and, when the run fails, the
// error box. The run starts from the event loop, a moment after start-up, so
// that a close request that comes first is still honoured.
class SingleRun : public QObject {
    Q_OBJECT

public:
    explicit SingleRun(CommandLine commandLine);
    ~SingleRun() override;

    // Runs the command line with the application started; the exit status.
    static int exec(const CommandLine &commandLine, CloseSignals &closeSignals);

    // A close request from outside (the session ending, another program).
    // Before the run it deletes the bill data file and ends with status 1: no
    // document was produced. While the document is printed or written it
    // waits for the run to end; during the preview it closes the preview as
    // its user would (a print job from it on its way is waited for), and the
    // run ends as after that. After a failed run the file stays and the
    // program just ends; a run that fails after the request says why without
    // waiting for the error box to be acknowledged.
    void closeRequested();

private:
    // Reads the bill data file and builds its document and PDF in memory, all
    // thrown away, while the run waits for its timer: the run's own build then
    // finds its fonts and shapes ready. Opens the print system's library for
    // a run that prints. Keeps nothing, fails never.
    void warmUp();
    void start();
    void run();
    void fail(const QString &message);
    // A PDF never replaces the bill data file: a path that names it (the
    // same device and inode, by whatever link) is PdfIsTheBillDataFile.
    void checkPdfPath(const QByteArray &pdfPath) const;
    void output(const BillDocument &document);
    // Deletes the bill data file and ends the event loop with the run's status.
    void finish();
    void deleteBillDataFile();

    enum class Stage { Waiting, Producing, Previewing, Done };

    const CommandLine commandLine_;
    // Writes the run's PDF, and the warm-up's, whose fonts and shaped texts
    // the run's then finds.
    const pdf::Writer writer_;
    pdf::WriterSession pdf_;
    // With --encrypt: the rule that makes the PDF's password.
    std::optional<PdfPasswordRule> passwordRule_;
    // The bill data file, one line per file line.
    QStringList billDataLines_;
    QTimer startTimer_;
    // Open and locked from the run's start to the program's end.
    std::unique_ptr<OpenedBillDataFile> dataFile_;
    Stage stage_ = Stage::Waiting;
    bool closeRequested_ = false;
    int exitStatus_ = 0;
};
