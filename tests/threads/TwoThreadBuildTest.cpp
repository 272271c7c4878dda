#include "PageDescription.h"
#include "QStringPrinter.h"

#include "billdata/BillDataFile.h"
#include "platform/quickreport/PagePainter.h"
#include "platform/vcl/MeasuringBox.h"
#include "platform/vcl/Memo.h"
#include "reports/untBillPrintJJJYDZD.h"
#include "reports/untBillPrintJJZHQRS.h"

#include <QFile>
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

// A document with everything a build touches of its own - bill data, measuring
// box, report - as a worker thread of a batch holds it.
template <typename Document>
class OwnDocument {
public:
    explicit OwnDocument(const QString &dataFile) : report_(measuringBox_)
    {
        lines_.setLines(BillDataFile::load(QFile::encodeName(dataFile)));
        report_.handOver(lines_, QStringLiteral(","), QStringLiteral("\""));
    }

    Built build()
    {
        const qr::PageLayout layout = report_.build();
        report_.AfterPrint();
        // A coarse sheet keeps the painting quick; every item is still drawn.
        constexpr int dotsPerMetreAt50Dpi = 1969;
        QImage page(layout.paperSize.toSize() * 50 / 254, QImage::Format_RGB32);
        page.setDotsPerMeterX(dotsPerMetreAt50Dpi);
        page.setDotsPerMeterY(dotsPerMetreAt50Dpi);
        page.fill(Qt::white);
        QPainter painter(&page);
        qr::paintPage(painter, layout.pages.front());
        painter.end();
        return {describe(layout), page};
    }

private:
    Memo lines_;
    MeasuringBox measuringBox_;
    Document report_;
};

template <typename Document>
Built buildAlone(const char *example)
{
    return OwnDocument<Document>(QLatin1StringView(example)).build();
}

template <typename Document>
std::vector<Built> buildRepeatedly(const char *example)
{
    OwnDocument<Document> document{QLatin1StringView(example)};
    std::vector<Built> builds;
    for (int i = 0; i < BuildsPerThread; ++i)
        builds.push_back(document.build());
    return builds;
}

TEST(TwoThreads, BuildTheTwoDocumentsAsOneThreadDoes)
{
    const Built confirmation = buildAlone<TfrmBillPrintJJZHQRS>(CONFIRMATION_EXAMPLE);
    const Built statement = buildAlone<TfrmBillPrintJJJYDZD>(STATEMENT_EXAMPLE);
    ASSERT_NE(confirmation.pages, statement.pages);

    std::vector<Built> confirmations;
    std::vector<Built> statements;
    std::thread confirmationThread(
        [&] { confirmations = buildRepeatedly<TfrmBillPrintJJZHQRS>(CONFIRMATION_EXAMPLE); });
    std::thread statementThread(
        [&] { statements = buildRepeatedly<TfrmBillPrintJJJYDZD>(STATEMENT_EXAMPLE); });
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
