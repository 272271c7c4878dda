/*
 * A dialog with the document's title, a page label and a bar running from 0 to the page count;
 * each showPage call updates them and repaints.
 */
#include "PrintProgressWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qr {

PrintProgressWindow::PrintProgressWindow(const QString &documentTitle, int pageCount,
                                         QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pageCount_(pageCount),
      pageLabel_(new QLabel(this)),
      progressBar_(new QProgressBar(this))
{
    setWindowTitle(tr("Printing"));
    // With this left on, closing the dialog as the last window could end the application in the
    // middle of the run.
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends when its run is done
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Printing \u201c%1\u201d").arg(documentTitle), this));
    layout->addWidget(pageLabel_);
    layout->addWidget(progressBar_);
    progressBar_->setRange(0, pageCount);
    progressBar_->setTextVisible(false);
    setMinimumWidth(320);
    pageLabel_->setText(tr("Preparing the document"));
}

void PrintProgressWindow::showPage(int pageIndex)
{
    pageLabel_->setText(tr("Page %1 of %2").arg(pageIndex + 1).arg(pageCount_));
    // The page index starts at 0, and the bar is shown one page ahead: with 4 pages, showPage(3)
    // shows "Page 4 of 4" and a full bar.
    progressBar_->setValue(pageIndex + 1);
    // Lets the window repaint without running clicks or key presses while printing still holds
    // this thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace qr
