// The real program short of memory, and the machine's font cache. Under an
// address-space limit a run may fail, but only as a run fails: status 0 or 1,
// a bill data file deleted only beside its whole document, a failed one kept.
// No run writes into the font cache of the configuration it was given. Every
// run here reads a font configuration and cache folder of the test's own.

#include "BillDataFiles.h"
#include "PdfFiles.h"
#include "PrintServices.h"
#include "ProgramRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

const QString SeparatorComma = QStringLiteral("field separator,");
const QString QuoteDefault = QStringLiteral("quote mark is:@");
const QString StatementTitle = QStringLiteral("对账单");

constexpr int BatchSize = 24;
// Megabytes of address space in which a batch of two workers does all its work.
constexpr int RoomForEverything = 400;

// A name of characters beyond GB 2312, which only the fallback face (Noto
// Serif CJK SC) draws: each document needs a subset of that face of its own.
QString rareInvestor(int number)
{
    static const QString rare = QStringLiteral("丂乚亃仒伒佉侊侻俲倛偮傔傸僙僿儠儾兿冹凧");
    return QStringLiteral("投资人") + rare.at(number % rare.size()) + rare.at(number / rare.size() % rare.size());
}

using InvestorName = QString (*)(int number);

// Every file of a folder with a digest of its bytes.
QStringList snapshot(const QString &folder)
{
    QStringList files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(QDir(folder).filePath(name));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        files.append(name + QLatin1Char(' ')
                     + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    }
    return files;
}

class MemoryPressureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        for (const char *folder : {"in", "out", "fontcache"})
            ASSERT_TRUE(QDir(directory_.path()).mkpath(QLatin1StringView(folder)));
        // The machine's fonts, cached in the test's folder as fc-cache would
        // cache them in the machine's; the second font folder has no cache yet.
        QFile config(fontConfiguration());
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                    "<dir>/usr/share/fonts</dir>\n<dir>%1</dir>\n<cachedir>%2</cachedir>\n"
                                    "</fontconfig>\n")
                         .arg(uncachedFontFolder(), fontCache())
                         .toUtf8());
        config.close();
        ProgramRun fcCache{QStringLiteral("fc-cache"), {}};
        fcCache.environment.insert(QStringLiteral("FONTCONFIG_FILE"), fontConfiguration());
        fcCache.run();
        ASSERT_EQ(fcCache.exitCode, 0) << fcCache.standardError.toStdString();
        ASSERT_FALSE(snapshot(fontCache()).isEmpty());
    }

    QString path(const QString &name) const { return directory_.filePath(name); }
    QString fontConfiguration() const { return path(QStringLiteral("fonts.conf")); }
    QString fontCache() const { return path(QStringLiteral("fontcache")); }
    QString uncachedFontFolder() const { return path(QStringLiteral("fonts")); }
    QString input(int number) const { return path(QStringLiteral("in/bill-%1.txt").arg(number, 3, 10, QLatin1Char('0'))); }
    QString output(int number) const { return path(QStringLiteral("out/bill-%1.pdf").arg(number, 3, 10, QLatin1Char('0'))); }

    void writeStatements(int count, InvestorName nameOf = investor) const
    {
        for (int number = 1; number <= count; ++number)
            ASSERT_TRUE(writeBillDataFile(input(number), documentLines(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral(","),
                                                                       QStringLiteral("\""), nameOf(number))));
    }

    // The program without a display, under an address-space limit of
    // `megabytes` (none for 0).
    ProgramRun limitedRun(int megabytes, const QStringList &arguments) const
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY), arguments};
        if (megabytes > 0) {
            run.program = QStringLiteral("prlimit");
            run.arguments = QStringList{QStringLiteral("--as=%1").arg(qint64(megabytes) << 20), QStringLiteral("--"),
                                        QStringLiteral(BILLPRINT_BINARY)}
                            + arguments;
        }
        run.environment.remove(QStringLiteral("DISPLAY"));
        run.environment.insert(QStringLiteral("FONTCONFIG_FILE"), fontConfiguration());
        run.timeoutMs = 30000;
        return run;
    }

    // Whether the program starts at all under the limit.
    bool startsUnder(int megabytes) const
    {
        ProgramRun version = limitedRun(megabytes, {QStringLiteral("--version")});
        version.run();
        return version.exitCode == 0;
    }

    // Each of the first `count` inputs either deleted beside its whole
    // document, or kept without one. Returns how many were deleted.
    int expectDeletedOnlyWithTheirDocument(int count, InvestorName nameOf = investor) const
    {
        int deleted = 0;
        for (int number = 1; number <= count; ++number) {
            SCOPED_TRACE(number);
            if (QFile::exists(input(number))) {
                EXPECT_FALSE(QFile::exists(output(number)));
                continue;
            }
            ++deleted;
            const QString text = withoutWhiteSpace(pdfText(output(number)));
            EXPECT_TRUE(text.contains(nameOf(number))) << "no recipient in " << text.left(200).toStdString();
            EXPECT_TRUE(text.contains(StatementTitle)) << "no title in " << text.left(200).toStdString();
        }
        return deleted;
    }

    void removeInputsAndOutputs() const
    {
        for (const char *folder : {"in", "out"}) {
            QDir dir(path(QLatin1StringView(folder)));
            for (const QString &name : dir.entryList(QDir::Files))
                dir.remove(name);
        }
    }

    QTemporaryDir directory_;
};

TEST_F(MemoryPressureTest, EveryLimitEndsInAStatusAndKeepsWhatHasNoDocument)
{
    const QStringList cacheBefore = snapshot(fontCache());
    // From below what start-up needs to above what a batch of two workers needs.
    int limitsTried = 0;
    for (const int megabytes : {100, 150, 180, 210, 240, 270, RoomForEverything}) {
        SCOPED_TRACE(megabytes);
        if (!startsUnder(megabytes))
            continue;
        ++limitsTried;

        removeInputsAndOutputs();
        writeStatements(BatchSize);
        ProgramRun batch = limitedRun(megabytes, {QStringLiteral("--batch"), SeparatorComma, QuoteDefault,
                                                  QStringLiteral("--pdf-dir"), path(QStringLiteral("out")),
                                                  QStringLiteral("--jobs"), QStringLiteral("2"), path(QStringLiteral("in"))});
        batch.run();
        EXPECT_TRUE(batch.exitCode == 0 || batch.exitCode == 1) << "status " << batch.exitCode << ": " << batch.standardError.toStdString();
        const int deleted = expectDeletedOnlyWithTheirDocument(BatchSize);
        if (batch.exitCode == 0 || megabytes >= RoomForEverything) {
            EXPECT_EQ(deleted, BatchSize);
        }

        removeInputsAndOutputs();
        writeStatements(1);
        ProgramRun single = limitedRun(megabytes, {input(1), SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), output(1)});
        single.run();
        EXPECT_TRUE(single.exitCode == 0 || single.exitCode == 1) << "status " << single.exitCode << ": " << single.standardError.toStdString();
        EXPECT_EQ(expectDeletedOnlyWithTheirDocument(1), single.exitCode == 0 ? 1 : 0) << single.standardError.toStdString();

        // Printed, the same PDF goes to the queue: a job exactly when the file is gone.
        writeStatements(1);
        const int jobBefore = printservices::newestJobId(printservices::fileQueue);
        ProgramRun print = limitedRun(megabytes, {input(1), SeparatorComma, QuoteDefault});
        print.run();
        EXPECT_TRUE(print.exitCode == 0 || print.exitCode == 1) << "status " << print.exitCode << ": " << print.standardError.toStdString();
        EXPECT_EQ(printservices::jobsAfter(printservices::fileQueue, jobBefore).size(), print.exitCode == 0 ? 1u : 0u);
        EXPECT_EQ(QFile::exists(input(1)), print.exitCode != 0) << print.standardError.toStdString();
    }
    EXPECT_GE(limitsTried, 3) << "the program does not start under most limits";
    EXPECT_EQ(snapshot(fontCache()), cacheBefore);
}

// Documents that each subset the fallback face, in a batch, whose writer
// prepares faces for fast subsetting: all are done under a limit that holds a
// batch of two workers but not the fallback face prepared.
TEST_F(MemoryPressureTest, BatchOfRareNamesFinishesEveryDocumentUnder512Megabytes)
{
    constexpr int Statements = 60;
    writeStatements(Statements, rareInvestor);
    ProgramRun batch = limitedRun(512, {QStringLiteral("--batch"), SeparatorComma, QuoteDefault, QStringLiteral("--pdf-dir"),
                                        path(QStringLiteral("out")), QStringLiteral("--jobs"), QStringLiteral("2"),
                                        path(QStringLiteral("in"))});
    batch.timeoutMs = 100000;
    batch.run();
    EXPECT_EQ(batch.exitCode, 0) << batch.standardError.toStdString();
    EXPECT_EQ(expectDeletedOnlyWithTheirDocument(Statements, rareInvestor), Statements);
}

TEST_F(MemoryPressureTest, FontFolderWithoutCacheLeavesTheCacheFolderAsItWas)
{
    // fontconfig scans a font folder it has no cache for, and writes the cache
    // into the first cache folder it may write to: here the test's.
    ASSERT_TRUE(QDir().mkpath(uncachedFontFolder()));
    ProgramRun fcMatch{QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), QStringLiteral("AR PL SungtiL GB")}};
    fcMatch.environment.insert(QStringLiteral("FONTCONFIG_FILE"), fontConfiguration());
    fcMatch.run();
    const QString fontFile = QString::fromUtf8(fcMatch.standardOutput);
    ASSERT_TRUE(QFile::link(fontFile, uncachedFontFolder() + QStringLiteral("/report-face.ttf"))) << fontFile.toStdString();
    const QStringList cacheBefore = snapshot(fontCache());

    writeStatements(2);
    ProgramRun single = limitedRun(0, {input(1), SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), output(1)});
    single.run();
    EXPECT_EQ(single.exitCode, 0) << single.standardError.toStdString();
    ProgramRun batch = limitedRun(0, {QStringLiteral("--batch"), SeparatorComma, QuoteDefault, QStringLiteral("--pdf-dir"),
                                      path(QStringLiteral("out")), input(2)});
    batch.run();
    EXPECT_EQ(batch.exitCode, 0) << batch.standardError.toStdString();

    EXPECT_EQ(expectDeletedOnlyWithTheirDocument(2), 2);
    EXPECT_EQ(snapshot(fontCache()), cacheBefore);
}

TEST_F(MemoryPressureTest, ReportFacesAreFoundUnderAChineseLocaleInBothModes)
{
    writeStatements(3);
    const auto chinese = [](ProgramRun run) {
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            run.environment.remove(QString::fromLatin1(name));
        run.environment.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
        return run;
    };
    ProgramRun single = chinese(limitedRun(0, {input(1), SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), output(1)}));
    single.run();
    EXPECT_EQ(single.exitCode, 0) << single.standardError.toStdString();
    ProgramRun batch = chinese(limitedRun(0, {QStringLiteral("--batch"), SeparatorComma, QuoteDefault, QStringLiteral("--pdf-dir"),
                                              path(QStringLiteral("out")), input(2), input(3)}));
    batch.run();
    EXPECT_EQ(batch.exitCode, 0) << batch.standardError.toStdString();
    EXPECT_EQ(expectDeletedOnlyWithTheirDocument(3), 3);
}

} // namespace
