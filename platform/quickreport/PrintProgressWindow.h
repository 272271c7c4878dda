#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace qr {

// The small window that is up while a document goes to the printer. Printing
// runs on the user-interface thread, so each step lets the window repaint.
class PrintProgressWindow : public QWidget {
    Q_OBJECT

public:
    PrintProgressWindow(const QString &documentTitle, int pageCount, QWidget *parent = nullptr);

    void showPage(int pageIndex);

private:
    const int pageCount_;
    QLabel *pageLabel_;
    QProgressBar *progressBar_;
};

} // namespace qr
