#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace preview {

// The small window that is up while a document is built for the printer and
// goes to it. Printing runs on the user-interface thread, so each step lets
// the window repaint.
class PrintProgressWindow : public QWidget {
    Q_OBJECT

public:
    explicit PrintProgressWindow(const QString &documentTitle, QWidget *parent = nullptr);

    // Shows the window while the document is being built.
    void showPreparing();
    // Shows that the built document is on its way to the print system.
    void showSending();
    // A batch: documents finished of all, and how many of them failed; while
    // it waits for room on the print queue, its jobs there (else 0). Painted
    // when the batch's loop next runs the event loop.
    void showDocuments(int finished, int total, int failed, int queuedJobs);

private:
    QLabel *stepLabel_;
    QProgressBar *progressBar_;
};

} // namespace preview
