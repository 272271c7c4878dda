#include "GeneratedBillData.h"
#include "PageDescription.h"
#include "QStringPrinter.h"

#include "billdata/BillDataFile.h"
#include "documents/BillLayout.h"
#include "documents/DocumentFaces.h"
#include "preview/PagePainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Builds on each thread, so that the two threads are at work at the same time.
constexpr int BuildsPerThread = 20;

// What a build gives: the page value, and its first page painted.
struct Built {
    QString pages;
    QImage firstPage;
};

// A document of its own bill data, as a worker thread of a batch holds it; the
// template is the one every document of the kind shares.
class OwnDocument {
public:
    OwnDocument(DocumentKind kind, const char *example)
        : document_{kind,
                    readBillData(BillDataFile::splitLines(exampleFile(example)), QStringLiteral(","),
                                 QStringLiteral("\"")),
                    ServiceContact()}
    {
    }

    Built build() const
    {
        const report::PageLayout layout = layOut(document_);
        // A coarse sheet keeps the painting quick; every item is still drawn.
        constexpr int dotsPerMetreAt50Dpi = 1969;
        QImage page(layout.paperSize.toSize() * 50 / 254, QImage::Format_RGB32);
        page.setDotsPerMeterX(dotsPerMetreAt50Dpi);
        page.setDotsPerMeterY(dotsPerMetreAt50Dpi);
        page.fill(Qt::white);
        QPainter painter(&page);
        preview::paintPage(painter, layout.pages.front(), documentFont);
        painter.end();
        return {describe(layout), page};
    }

private:
    BillDocument document_;
};

Built buildAlone(DocumentKind kind, const char *example)
{
    return OwnDocument(kind, example).build();
}

std::vector<Built> buildRepeatedly(DocumentKind kind, const char *example)
{
    OwnDocument document(kind, example);
    std::vector<Built> builds;
    for (int i = 0; i < BuildsPerThread; ++i)
        builds.push_back(document.build());
    return builds;
}

TEST(TwoThreads, BuildTheTwoDocumentsAsOneThreadDoes)
{
    const Built confirmation = buildAlone(DocumentKind::Confirmation, "confirmation.txt");
    const Built statement = buildAlone(DocumentKind::Statement, "statement.txt");
    ASSERT_NE(confirmation.pages, statement.pages);

    std::vector<Built> confirmations;
    std::vector<Built> statements;
    std::thread confirmationThread(
        [&] { confirmations = buildRepeatedly(DocumentKind::Confirmation, "confirmation.txt"); });
    std::thread statementThread(
        [&] { statements = buildRepeatedly(DocumentKind::Statement, "statement.txt"); });
    confirmationThread.join();
    statementThread.join();

    ASSERT_EQ(confirmations.size(), std::size_t(BuildsPerThread));
    ASSERT_EQ(statements.size(), std::size_t(BuildsPerThread));
    for (int i = 0; i < BuildsPerThread; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(confirmations[i].pages, confirmation.pages);
        EXPECT_TRUE(confirmations[i].firstPage == confirmation.firstPage);
        EXPECT_EQ(statements[i].pages, statement.pages);
        EXPECT_TRUE(statements[i].firstPage == statement.firstPage);
    }
}

} // namespace
