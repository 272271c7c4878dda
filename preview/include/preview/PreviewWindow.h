#pragma once

#include "preview/Preview.h"
#include "report/PageLayout.h"

#include <QMainWindow>
#include <QPrinter>

#include <exception>

class QAction;
class QActionGroup;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;

namespace preview {

// The print preview: shows the pages of a document, page by page and zoomed
// as the user likes. Print asks the print dialog and hands its choice to the
// actions' print; Save as PDF hands the file chosen to their savePdf. A PDF
// file that their checkPdfPath refuses is said in a message box, and nothing
// is written.
//
// Its toolbar actions carry object names ("firstPage", "previousPage",
// "nextPage", "lastPage", "zoomIn", "zoomOut", "fitWidth", "fitPage", "print",
// "saveAsPdf", "close") by which they can be found and triggered.
class PreviewWindow : public QMainWindow {
    Q_OBJECT

public:
    PreviewWindow(const report::PageLayout &pages, const QString &title, const report::FontChoice &fonts,
                  const PreviewActions &actions, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    void saveAsPdf(const QString &filePath) const;

    // The error of a print from this window. Nothing can be thrown through the
    // event loop, so a failed print closes the window and leaves its error here.
    std::exception_ptr failure() const { return failure_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createToolBar();
    void paintPreview(QPrinter *printer);
    void showPage(int page);
    void showPageNumbers();
    void print();
    bool printSystemAnswers();
    void endWith(std::exception_ptr failure);
    void chooseFileAndSave();
    bool mayWritePdf(const QByteArray &filePath);
    void showError(const QString &message);

    const report::PageLayout pages_;
    const report::FontChoice fonts_;
    const PreviewActions actions_;
    QPrinter previewPrinter_;
    QPrintPreviewWidget *view_;
    QSpinBox *pageNumber_;
    QLabel *pageCount_;
    QActionGroup *fitActions_;
    QList<QAction *> towardsFirstPage_; // first and previous page
    QList<QAction *> towardsLastPage_;  // next and last page
    std::exception_ptr failure_;
    bool closed_ = false;
};

} // namespace preview
