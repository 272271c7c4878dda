/*
 * Shows a small printing dialog that its caller moves through steps: preparing, sending with a
 * busy bar, then batch counts. The first two steps flush pending events at once, since printing
 * holds the thread; showDocuments only sets the label and bar.
 */
#include "preview/PrintProgressWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace preview {

namespace {

void repaintNow()
{
    // Input events stay queued, so nothing the user does is handled in the middle of a print.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

PrintProgressWindow::PrintProgressWindow(const QString &documentTitle, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      stepLabel_(new QLabel(tr("Preparing the document"), this)),
      progressBar_(new QProgressBar(this))
{
    setWindowTitle(tr("Printing"));
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends when its run is done
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Printing \u201c%1\u201d").arg(documentTitle), this));
    layout->addWidget(stepLabel_);
    layout->addWidget(progressBar_);
    progressBar_->setTextVisible(false);
    setMinimumWidth(320);
}

void PrintProgressWindow::showPreparing()
{
    show();
    repaintNow();
}

void PrintProgressWindow::showSending()
{
    stepLabel_->setText(tr("Sending the document to the printer"));
    progressBar_->setRange(0, 0); // busy: the print system tells no progress
    repaintNow();
}

void PrintProgressWindow::showDocuments(int finished, int total, int failed, int queuedJobs)
{
    QString step = tr("Document %1 of %2, %3 failed").arg(finished).arg(total).arg(failed);
    if (queuedJobs > 0)
        step += QLatin1Char('\n') + tr("Waiting for room on the print queue: %1 jobs of this batch on it").arg(queuedJobs);
    stepLabel_->setText(step);
    // With a total of 0 the range is 0 to 0, which the bar shows as busy.
    progressBar_->setRange(0, total);
    progressBar_->setValue(finished);
}

} // namespace preview
