// The list of a batch's inputs read as it comes, announced to the batch's
// event queue, never waited for.

#include "app/batch/BatchEvents.h"
#include "app/batch/ListReader.h"
#include "errors/Error.h"

#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Reads the list to its end, a piece each time the queue announces one.
QByteArray readToTheEnd(ListReader &reader, BatchEvents &events)
{
    do {
        EXPECT_EQ(events.next(), BatchEvent::ListReadable);
    } while (!reader.readMore());
    return reader.list();
}

TEST(ListReader, ListIsReadToItsEndFromAFifo)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(u"list"_s));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    BatchEvents events;
    ListReader reader(fifo, [&events] { events.post(BatchEvent::ListReadable); });
    std::thread writer([&fifo] {
        QFile file(QFile::decodeName(fifo));
        if (file.open(QIODevice::WriteOnly)) {
            file.write("a.txt\n");
            file.flush();
            QThread::msleep(100); // a reader that stopped at the first pause would miss the rest
            file.write("b.txt\n");
        }
    });
    const QByteArray list = readToTheEnd(reader, events);
    writer.join();
    EXPECT_EQ(list, QByteArray("a.txt\nb.txt\n"));
}

TEST(ListReader, ListThatCannotBeOpenedNamesItself)
{
    QTemporaryDir dir;
    const QByteArray missing = QFile::encodeName(dir.filePath(u"missing"_s));
    try {
        ListReader reader(missing, [] {});
        ADD_FAILURE() << "opened";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), u"Cannot read the list %1: No such file or directory"_s.arg(QFile::decodeName(missing)));
    }
}

} // namespace
