#include "preview/PreviewWindow.h"

#include "print/PrintSystem.h"
#include "errors/Error.h"
#include "preview/PagedOutput.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPageSize>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace preview {

namespace {

// The desktop theme's icon where it has one; else the one Qt's own print
// preview dialog uses.
QIcon toolIcon(const QString &themeName)
{
    return QIcon::fromTheme(themeName,
                            QIcon(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png")
                                      .arg(themeName)));
}

QIcon toolIcon(const QString &themeName, QStyle::StandardPixmap styleIcon, const QStyle *style)
{
    return QIcon::fromTheme(themeName, style->standardIcon(styleIcon));
}

// A printer as the carrier of the print dialog's settings for the pages: their
// paper in portrait, one copy on one side, named after the title. Nothing is
// painted on it.
void setUpPrinter(QPrinter &printer, const QSizeF &paperSize, const QString &title)
{
    printer.setPageSize(QPageSize(paperSize / 10, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(title);
}

print::JobOptions::Sides sidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone: return print::JobOptions::Sides::OneSided;
    case QPrinter::DuplexShortSide: return print::JobOptions::Sides::TwoSidedShortEdge;
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: break; // the sheets are portrait: turned over on the long edge
    }
    return print::JobOptions::Sides::TwoSidedLongEdge;
}

// What the dialog chose: its printer with its copies, collating and sides, or
// the file it prints to. The document keeps its own paper whatever the dialog
// chose.
PrintChoice choiceOf(const QPrinter &printer)
{
    PrintChoice choice;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        choice.pdfFile = QFile::encodeName(printer.outputFileName());
        return choice;
    }
    choice.printer = printer.printerName();
    choice.options.copies = printer.copyCount();
    choice.options.collateCopies = printer.collateCopies();
    choice.options.sides = sidesOf(printer.duplex());
    return choice;
}

} // namespace

PreviewWindow::PreviewWindow(const report::PageLayout &pages, const QString &title, const report::FontChoice &fonts,
                             const PreviewActions &actions, QWidget *parent)
    : QMainWindow(parent),
      pages_(pages),
      fonts_(fonts),
      actions_(actions),
      previewPrinter_(QPrinter::HighResolution),
      view_(nullptr),
      pageNumber_(new QSpinBox(this)),
      pageCount_(new QLabel(this)),
      fitActions_(new QActionGroup(this))
{
    setWindowTitle(title);
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends when its run is done

    // The preview shows recorded pages; a PDF printer makes it independent of
    // whatever printer is installed. The view paints on it for the screen
    // only: nothing is written through it.
    previewPrinter_.setOutputFormat(QPrinter::PdfFormat);
    setUpPrinter(previewPrinter_, pages_.paperSize, title);
    view_ = new QPrintPreviewWidget(&previewPrinter_, this);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paintPreview);
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::showPageNumbers);
    setCentralWidget(view_);

    createToolBar();

    const QSize available = screen()->availableSize();
    resize(QSize(900, 1000).boundedTo(available * 9 / 10));
    view_->fitInView();
}

PreviewWindow::~PreviewWindow()
{
    // The view paints on previewPrinter_; left to the window, it would be
    // deleted with the other child widgets, after the members are gone.
    delete view_;
}

void PreviewWindow::createToolBar()
{
    QToolBar *toolBar = addToolBar(tr("Preview"));
    toolBar->setObjectName(QStringLiteral("previewToolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonFollowStyle);

    const auto addAction = [this, toolBar](const char *name, const QString &text, const QIcon &icon,
                                           const QKeySequence &shortcut, auto slot) {
        QAction *action = toolBar->addAction(icon, text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    towardsFirstPage_ = {
        addAction("firstPage", tr("First page"), toolIcon(QStringLiteral("go-first")),
                  QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(1); }),
        addAction("previousPage", tr("Previous page"), toolIcon(QStringLiteral("go-previous")),
                  QKeySequence(Qt::Key_PageUp), [this] { showPage(view_->currentPage() - 1); }),
    };
    pageNumber_->setObjectName(QStringLiteral("pageNumber"));
    pageNumber_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pageNumber_->setAlignment(Qt::AlignRight);
    connect(pageNumber_, &QSpinBox::valueChanged, this, &PreviewWindow::showPage);
    toolBar->addWidget(pageNumber_);
    toolBar->addWidget(pageCount_);
    towardsLastPage_ = {
        addAction("nextPage", tr("Next page"), toolIcon(QStringLiteral("go-next")),
                  QKeySequence(Qt::Key_PageDown), [this] { showPage(view_->currentPage() + 1); }),
        addAction("lastPage", tr("Last page"), toolIcon(QStringLiteral("go-last")),
                  QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(view_->pageCount()); }),
    };
    toolBar->addSeparator();

    QAction *fitWidth = addAction("fitWidth", tr("Fit width"), toolIcon(QStringLiteral("zoom-fit-width")),
                                  QKeySequence(), [this] { view_->fitToWidth(); });
    QAction *fitPage = addAction("fitPage", tr("Fit page"), toolIcon(QStringLiteral("zoom-fit-page")),
                                 QKeySequence(), [this] { view_->fitInView(); });
    for (QAction *fit : {fitWidth, fitPage}) {
        fit->setCheckable(true);
        fitActions_->addAction(fit);
    }
    fitActions_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    fitPage->setChecked(true);
    const auto zoom = [this](void (QPrintPreviewWidget::*step)(qreal)) {
        return [this, step] {
            if (QAction *fit = fitActions_->checkedAction())
                fit->setChecked(false);
            (view_->*step)(1.25);
        };
    };
    addAction("zoomOut", tr("Zoom out"), toolIcon(QStringLiteral("zoom-out")), QKeySequence::ZoomOut,
              zoom(&QPrintPreviewWidget::zoomOut));
    addAction("zoomIn", tr("Zoom in"), toolIcon(QStringLiteral("zoom-in")), QKeySequence::ZoomIn,
              zoom(&QPrintPreviewWidget::zoomIn));
    toolBar->addSeparator();

    // The commands that end a look at the preview carry their names as well.
    const QList<QAction *> commands = {
        addAction("print", tr("Print"),
                  QIcon::fromTheme(QStringLiteral("document-print"), toolIcon(QStringLiteral("printer"))),
                  QKeySequence::Print, &PreviewWindow::print),
        addAction("saveAsPdf", tr("Save as PDF"),
                  toolIcon(QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton, style()),
                  // The desktops' Save As, which Qt's standard keys have only under GNOME.
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &PreviewWindow::chooseFileAndSave),
        addAction("close", tr("Close"),
                  toolIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton, style()),
                  QKeySequence(Qt::Key_Escape), &QWidget::close),
    };
    for (QAction *command : commands) {
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(command)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

void PreviewWindow::paintPreview(QPrinter *printer)
{
    QPainter painter;
    if (painter.begin(printer))
        paintPages(painter, *printer, pages_, fonts_);
}

void PreviewWindow::showPage(int page)
{
    view_->setCurrentPage(page);
    // The view tells of page changes only when they come from scrolling.
    showPageNumbers();
}

void PreviewWindow::showPageNumbers()
{
    const int page = view_->currentPage();
    const int pageCount = view_->pageCount();
    const QSignalBlocker blocker(pageNumber_);
    pageNumber_->setRange(1, std::max(1, pageCount));
    pageNumber_->setValue(page);
    pageCount_->setText(tr(" of %1 ").arg(pageCount));
    for (QAction *action : towardsFirstPage_)
        action->setEnabled(page > 1);
    for (QAction *action : towardsLastPage_)
        action->setEnabled(page < pageCount);
}

void PreviewWindow::print()
{
    if (!printSystemAnswers())
        return;
    // Only carries the dialog's choices: the document goes out as the
    // program's own PDF, not painted on this printer.
    QPrinter printer; // the default printer
    setUpPrinter(printer, pages_.paperSize, windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PrintChoice choice = choiceOf(printer);
    if (!choice.pdfFile.isEmpty() && !mayWritePdf(choice.pdfFile))
        return;
    // A close meanwhile hides the window; the preview ends when this returns.
    try {
        actions_.print(choice);
    } catch (...) {
        endWith(std::current_exception());
    }
}

// Qt's printer and print dialog ask the print system on this thread, with
// libcups's own waits of a minute and more for a server that has stopped
// answering. So the server is asked first, on a connection with deadlines,
// and one that does not answer fails the print at once. A close meanwhile
// gives the question up. Without a server at all Qt's calls fail at once,
// and the dialog still prints to a file.
bool PreviewWindow::printSystemAnswers()
{
    std::optional<print::PrintServerConnection> connection;
    try {
        connection.emplace([this] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return !closed_;
        });
    } catch (const Error &) {
        return !closed_;
    }
    try {
        connection->requireAnswer();
    } catch (...) {
        if (!closed_) // else the question was given up
            endWith(std::current_exception());
        return false;
    }
    return !closed_;
}

void PreviewWindow::endWith(std::exception_ptr failure)
{
    failure_ = std::move(failure);
    if (!closed_)
        close();
}

void PreviewWindow::saveAsPdf(const QString &filePath) const
{
    actions_.savePdf(pages_, QFile::encodeName(filePath));
}

void PreviewWindow::chooseFileAndSave()
{
    QString filePath = QFileDialog::getSaveFileName(
        this, tr("Save as PDF"), QDir::home().filePath(windowTitle() + QStringLiteral(".pdf")),
        tr("PDF files (*.pdf)"));
    if (filePath.isEmpty())
        return;
    if (!filePath.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        filePath += QStringLiteral(".pdf");
    if (!mayWritePdf(QFile::encodeName(filePath)))
        return;
    try {
        saveAsPdf(filePath);
    } catch (const Error &error) {
        showError(error.message());
    }
}

bool PreviewWindow::mayWritePdf(const QByteArray &filePath)
{
    if (!actions_.checkPdfPath)
        return true;
    try {
        actions_.checkPdfPath(filePath);
    } catch (const Error &refusal) {
        showError(refusal.message());
        return false;
    }
    return true;
}

void PreviewWindow::showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText); // a path such as "/tmp/<b>1.pdf" is not markup
    box.exec();
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    closed_ = true;
    QMainWindow::closeEvent(event);
    emit closed();
}

} // namespace preview
