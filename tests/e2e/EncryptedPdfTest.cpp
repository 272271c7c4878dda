// E-statements through the real program: each PDF file written with --encrypt
// opens with its own investor's password and with no other, in a single run and
// in a batch; decrypted, it is the file written in the clear; no password
// leaves the run, nor a core dump; and a document whose password cannot be made
// fails and keeps its bill data file.

#include "BillDataFiles.h"
#include "FileChecks.h"
#include "PdfReaders.h"
#include "ProgramRun.h"
#include "QStringPrinter.h"
#include "RecordLines.h"
#include "ReportLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Arguments 2 and 3 of every run, the field separator and the quote mark, in the wording the
// program takes for them.
const QString SeparatorComma = QStringLiteral("field separator,");
const QString QuoteDefault = QStringLiteral("quote mark is:@");
// Header field 10, which the statement prints: what a reader that opened the
// file shows of it.
const PdfShows StatementShows{QStringLiteral("XL0001234567"), {}};
// 1-based, as the program's messages count fields; headerFields keeps this field at index 13.
constexpr int IdentityNumberField = 14;

// Each test gets its own temporary folder with in/ and out/ below it, and every run started
// through program() takes its settings only from folders inside that one.
class EncryptedPdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        ASSERT_TRUE(QDir(directory_.path()).mkpath(QStringLiteral("in")));
        ASSERT_TRUE(QDir(directory_.path()).mkpath(QStringLiteral("out")));
    }

    QString path(const QString &name) const { return directory_.filePath(name); }

    // A statement whose header field 14, the identity-document number, is
    // `identityNumber`; without one, a header of 13 fields.
    QString writeStatement(const QString &name, const std::optional<QString> &identityNumber)
    {
        QStringList header = headerFields();
        // Without a number, cutting the list to its first 13 fields leaves field 14 out entirely,
        // which the program reports as missing rather than empty.
        if (identityNumber)
            header[IdentityNumberField - 1] = *identityNumber;
        else
            header = header.mid(0, IdentityNumberField - 1);
        QStringList lines = documentLines(QStringLiteral("1"), QStringLiteral("0"));
        // Index 4 is the header record, after the four control lines that documentLines puts
        // first.
        lines[4] = record(header);
        const QString file = path(name);
        // EXPECT rather than ASSERT: gtest's ASSERT macros return from the function, which only
        // compiles in functions that return void.
        EXPECT_TRUE(writeBillDataFile(file, lines));
        return file;
    }

    // Writes the system-wide settings file of the runs' own configuration folders.
    void writeSettings(const QByteArray &content) const
    {
        // The folder is made first, since opening a QFile does not create missing folders.
        QDir().mkpath(QFileInfo(settingsFile()).path());
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString settingsFile() const { return path(QStringLiteral("xdg/BillPrintQZMW/BillPrintQZMW.conf")); }

    ProgramRun program(const QStringList &arguments) const
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY), arguments};
        // With no DISPLAY the runs need no X server. XDG_CONFIG_HOME points at a folder nothing
        // creates, so the settings of whoever runs the tests cannot reach the program.
        // XDG_CONFIG_DIRS points at the folder of settingsFile().
        run.environment.remove(QStringLiteral("DISPLAY"));
        run.environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home")));
        run.environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("xdg")));
        return run;
    }

    ProgramRun singleRun(const QString &billData, const QString &pdf, bool encrypt = true) const
    {
        // Bill data file, arguments 2 and 3, then the PDF path; --encrypt is appended only for
        // encrypting runs.
        QStringList arguments = {billData, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdf};
        if (encrypt)
            arguments << QStringLiteral("--encrypt");
        return program(arguments);
    }

    QTemporaryDir directory_;
};

// What a reader writes to standard output, as bytes.
QByteArray outputBytes(const QString &reader, const QStringList &arguments)
{
    ProgramRun run{reader, arguments};
    run.run();
    // A failing reader marks the test failed, but its output is still returned, so the comparison
    // that follows also runs and reports.
    EXPECT_EQ(run.exitCode, 0) << reader.toStdString() << ": " << run.standardError.toStdString();
    return run.standardOutput;
}

// `secret` in none of what the run shows.
void expectNowhere(const QString &secret, const ProgramRun &run, const QByteArray &report = {})
{
    // Standard output and the report are bytes, so the secret is looked for in its UTF-8 form;
    // standard error is compared as text. With no report given, the empty default contains
    // nothing.
    EXPECT_FALSE(run.standardOutput.contains(secret.toUtf8())) << run.standardOutput.constData();
    EXPECT_FALSE(run.standardError.contains(secret)) << run.standardError.toStdString();
    EXPECT_FALSE(report.contains(secret.toUtf8())) << report.constData();
}

// The soft limit on the size of a core file of process `pid`, as /proc gives it.
QString coreFileLimit(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    // A matching line holds the label, then the soft and hard limits and the unit. mid(26) drops
    // the first 26 characters, the label column, and simplified() joins the rest with single
    // spaces, so the first word is the soft limit, such as "0" or "unlimited". An unreadable file
    // or a missing line gives an empty string.
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (line.startsWith("Max core file size"))
            return QString::fromLatin1(line.mid(26).simplified().split(' ').value(0));
    }
    return {};
}

TEST_F(EncryptedPdfTest, SingleRunOpensWithTheInvestorsPasswordOnlyAndDecryptsToTheFileInTheClear)
{
    const QString encrypted = path(QStringLiteral("out/encrypted.pdf"));
    const QString billData = writeStatement(QStringLiteral("in/bill.txt"), QStringLiteral("11010519491231002X"));
    ProgramRun run = singleRun(billData, encrypted);
    run.run();
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // A successful run deletes its bill data file, and the password, the last six characters of
    // field 14, must appear in none of its output.
    EXPECT_FALSE(QFile::exists(billData));
    expectNowhere(QStringLiteral("31002X"), run);

    const QString clear = path(QStringLiteral("out/clear.pdf"));
    // The same statement is written again, since the first run deleted it, this time in the clear,
    // as the reference for the decrypted output.
    ProgramRun clearRun = singleRun(writeStatement(QStringLiteral("in/bill.txt"), QStringLiteral("11010519491231002X")),
                                    clear, false);
    clearRun.run();
    ASSERT_EQ(clearRun.exitCode, 0) << clearRun.standardError.toStdString();

    const QString shown = outputOf(QStringLiteral("qpdf"), {QStringLiteral("--password=31002X"),
                                                            QStringLiteral("--show-encryption"), encrypted});
    // With the right password, qpdf reports revision 6 of the standard security handler with
    // AES-256 for both streams and strings.
    for (const char *line : {"R = 6", "stream encryption method: AESv3", "string encryption method: AESv3"})
        EXPECT_TRUE(shown.contains(QLatin1String(line) + u'\n')) << line << "\n" << shown.toStdString();
    expectEveryReaderOpens(encrypted, QStringLiteral("31002X"), StatementShows);
    // None, the check digit in the other case, the whole number.
    for (const QString &password : {QString(), QStringLiteral("31002x"), QStringLiteral("11010519491231002X")})
        expectNoReaderOpens(encrypted, password, StatementShows);

    // pdftotext -upw opens the file with the user password. Equal text, and equal pages rendered
    // by pdftoppm at 50 dpi in grey, mean the decrypted file is the one written in the clear.
    EXPECT_EQ(outputBytes(QStringLiteral("pdftotext"), {QStringLiteral("-upw"), QStringLiteral("31002X"), encrypted,
                                                        QStringLiteral("-")}),
              outputBytes(QStringLiteral("pdftotext"), {clear, QStringLiteral("-")}));
    const QStringList raster = {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray")};
    EXPECT_EQ(outputBytes(QStringLiteral("pdftoppm"),
                          raster + QStringList{QStringLiteral("-upw"), QStringLiteral("31002X"), encrypted}),
              outputBytes(QStringLiteral("pdftoppm"), raster + QStringList{clear}));
}

TEST_F(EncryptedPdfTest, BatchGivesEachInvestorTheirOwnPasswordAndNamesOnlyTheRule)
{
    // Each password is the last six characters of the identity number as written, the case of its
    // check digit included.
    const struct {
        const char *name;
        const char *identityNumber;
        const char *password;
    } investors[] = {
        {"first", "310101199001011234", "011234"},
        {"second", "11010519491231002X", "31002X"},
        // Taken as written: a lower-case check digit stays lower case.
        {"third", "44030019851120567x", "20567x"},
    };
    for (const auto &investor : investors)
        writeStatement(QStringLiteral("in/%1.txt").arg(QLatin1String(investor.name)),
                       QString::fromLatin1(investor.identityNumber));
    const QString report = path(QStringLiteral("report.jsonl"));
    // With two jobs the documents are handled side by side; the report file gets one JSON line per
    // document, read back with reportLinesIn.
    ProgramRun run = program({QStringLiteral("--batch"), SeparatorComma, QuoteDefault, QStringLiteral("--pdf-dir"),
                              path(QStringLiteral("out")), QStringLiteral("--encrypt"), QStringLiteral("--jobs"),
                              QStringLiteral("2"), QStringLiteral("--report"), report, path(QStringLiteral("in"))});
    run.run();

    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // The batch names only the rule on standard error; no password or identity number may appear
    // there or in the report.
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("PDF files encrypted: the password is the last 6 characters of header field 14\n")))
        << run.standardError.toStdString();
    const QByteArray reportContent = contentOf(report);
    const QList<QJsonObject> lines = reportLinesIn(reportContent);
    ASSERT_EQ(lines.size(), 3);
    for (const QJsonObject &line : lines) {
        EXPECT_EQ(line.value(QStringLiteral("status")).toString(), QStringLiteral("done"));
        EXPECT_EQ(line.value(QStringLiteral("encrypted")), QJsonValue(true));
    }
    for (qsizetype i = 0; i < std::size(investors); ++i) {
        const auto &investor = investors[i];
        SCOPED_TRACE(investor.name);
        const QString password = QString::fromLatin1(investor.password);
        expectNowhere(password, run, reportContent);
        expectNowhere(QString::fromLatin1(investor.identityNumber), run, reportContent);
        const QString pdf = path(QStringLiteral("out/%1.pdf").arg(QLatin1String(investor.name)));
        expectEveryReaderOpens(pdf, password, StatementShows);
        // The next investor in the list wraps from the third to the first: (2 + 1) % 3 is 0. Each
        // PDF is thus also tried with a password that belongs to another document.
        const auto &next = investors[(i + 1) % std::size(investors)];
        expectNoReaderOpens(pdf, QString::fromLatin1(next.password), StatementShows);
    }
}

// The rule from the settings, or the built-in one: the password the document
// opens with, or why it has none.
TEST_F(EncryptedPdfTest, PasswordFollowsTheRuleOrTheDocumentFailsAndIsKept)
{
    // An empty settings value means no settings file at all, so the built-in rule applies: the
    // last six characters of field 14, with the blanks around them trimmed first. Field=10 with
    // LastCharacters=0 takes field 10 whole, and LastCharacters=4 takes four. A failing case gives
    // the tail of the expected message.
    const struct {
        const char *name;
        QByteArray settings;
        std::optional<QString> identityNumber;
        QString password; // empty: none can be made
        QString failure;  // after "Cannot make the PDF password of FILE: header field "
    } cases[] = {
        {"last six of the identity number", {}, QStringLiteral("310101199001011234"), QStringLiteral("011234"), {}},
        {"blanks around it", {}, QStringLiteral("  11010519491231002X "), QStringLiteral("31002X"), {}},
        {"a chosen count", "[PdfPassword]\nLastCharacters=4\n", QStringLiteral("310101199001011234"),
         QStringLiteral("1234"), {}},
        {"a chosen field whole", "[PdfPassword]\nField=10\nLastCharacters=0\n", QStringLiteral("310101199001011234"),
         QStringLiteral("XL0001234567"), {}},
        {"missing", {}, std::nullopt, {}, QStringLiteral("14 is missing")},
        {"empty", {}, QStringLiteral("   "), {}, QStringLiteral("14 is empty")},
        {"too short", {}, QStringLiteral("12345"), {}, QStringLiteral("14 has fewer than 6 characters")},
        {"not ASCII", {}, QStringLiteral("31010119900101123４"), {},
         QStringLiteral("14 has a character that is not printable ASCII")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed each time, so that one case's settings never carry into the next.
        QFile::remove(settingsFile());
        if (!c.settings.isEmpty())
            writeSettings(c.settings);
        const QString billData = writeStatement(QStringLiteral("in/bill.txt"), c.identityNumber);
        const QString pdf = path(QStringLiteral("out/bill.pdf"));
        // Removed, so that the existsAt check below cannot find a PDF left by an earlier case.
        QFile::remove(pdf);
        ProgramRun run = singleRun(billData, pdf);
        run.run();

        if (c.failure.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
            EXPECT_FALSE(QFile::exists(billData));
            expectNowhere(c.password, run);
            // Decrypted with the expected password, the text must hold header field 10, which the
            // statement prints.
            EXPECT_TRUE(outputBytes(QStringLiteral("pdftotext"), {QStringLiteral("-upw"), c.password, pdf,
                                                                  QStringLiteral("-")})
                            .contains(StatementShows.text.toUtf8()));
        } else {
            EXPECT_EQ(run.exitCode, 1);
            // A failure keeps the bill data file and leaves no PDF at the output path.
            EXPECT_TRUE(QFile::exists(billData));
            EXPECT_FALSE(existsAt(pdf));
            EXPECT_EQ(run.lastErrorLine(), QStringLiteral("Cannot make the PDF password of ") + billData
                                               + QStringLiteral(": header field ") + c.failure + u'.')
                << run.standardError.toStdString();
            // For a number that is not blank, its last five characters after trimming must not
            // show either; for the too-short case that is the whole field.
            if (c.identityNumber && !c.identityNumber->trimmed().isEmpty())
                expectNowhere(c.identityNumber->trimmed().right(5), run);
        }
    }
}

// The other documents of a batch go on.
TEST_F(EncryptedPdfTest, BatchDocumentWithoutAPasswordFailsAloneAndIsKept)
{
    // One document that can have a password and one whose field 14 has only five characters, both
    // in the same input folder.
    const QString good = writeStatement(QStringLiteral("in/good.txt"), QStringLiteral("310101199001011234"));
    const QString bad = writeStatement(QStringLiteral("in/short.txt"), QStringLiteral("12345"));
    ProgramRun run = program({QStringLiteral("--batch"), SeparatorComma, QuoteDefault, QStringLiteral("--pdf-dir"),
                              path(QStringLiteral("out")), QStringLiteral("--encrypt"), path(QStringLiteral("in"))});
    run.run();

    // The batch ends with status 1, yet the good document is finished and its bill data file
    // deleted.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(good));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("out/good.pdf"))));
    EXPECT_TRUE(QFile::exists(bad));
    EXPECT_FALSE(existsAt(path(QStringLiteral("out/short.pdf"))));
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("Cannot make the PDF password of ") + bad
                                           + QStringLiteral(": header field 14 has fewer than 6 characters")))
        << run.standardError.toStdString();
    expectNowhere(QStringLiteral("12345"), run);
}

// Only the runs that encrypt read the rule: the same settings write the
// document in the clear.
TEST_F(EncryptedPdfTest, BadRuleFailsTheRunsThatEncryptAtTheirStart)
{
    // Each case is a rule that cannot be read: a word, a negative count, and the fields 0 and 41,
    // just outside 1 to 40.
    const struct {
        QByteArray settings;
        QString key;
        QString range;
    } cases[] = {
        {"[PdfPassword]\nLastCharacters=six\n", QStringLiteral("LastCharacters"), QStringLiteral("0 to 127")},
        {"[PdfPassword]\nLastCharacters=-1\n", QStringLiteral("LastCharacters"), QStringLiteral("0 to 127")},
        {"[PdfPassword]\nField=0\n", QStringLiteral("Field"), QStringLiteral("1 to 40")},
        {"[PdfPassword]\nField=41\n", QStringLiteral("Field"), QStringLiteral("1 to 40")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings.constData());
        // writeSettings truncates the file, so each case replaces the one before.
        writeSettings(c.settings);
        const QString billData = writeStatement(QStringLiteral("in/bill.txt"), QStringLiteral("310101199001011234"));
        const QString pdf = path(QStringLiteral("out/bill.pdf"));
        ProgramRun encrypting = singleRun(billData, pdf);
        encrypting.run();
        // The encrypting run fails at its start, so the bill data file is still there for the run
        // in the clear that follows.
        EXPECT_EQ(encrypting.exitCode, 1);
        EXPECT_TRUE(QFile::exists(billData));
        EXPECT_EQ(encrypting.lastErrorLine(), QStringLiteral("PdfPassword/") + c.key
                                                  + QStringLiteral(" is not a whole number from ") + c.range
                                                  + QStringLiteral(" in the settings file ") + settingsFile() + u'.');

        ProgramRun clear = singleRun(billData, pdf, false);
        clear.run();
        EXPECT_EQ(clear.exitCode, 0) << clear.standardError.toStdString();
        EXPECT_FALSE(QFile::exists(billData));
    }
}

// Core files allowed to the caller: a batch that encrypts turns them off for
// itself, one that does not leaves them be.
TEST_F(EncryptedPdfTest, RunThatEncryptsWritesNoCoreDump)
{
    const QString list = path(QStringLiteral("list"));
    // A FIFO as the --files-from list keeps the batch running until the test ends it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    // A writer that never ends the list, so that the batch waits for it;
    // O_RDWR opens the FIFO without waiting for the program.
    const int writer = ::open(QFile::encodeName(list).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    for (const bool encrypt : {true, false}) {
        SCOPED_TRACE(encrypt ? "--encrypt" : "in the clear");
        // prlimit raises the core file limit to unlimited and then starts the program with the
        // batch arguments. program() is called for its environment, and the program it names is
        // replaced by prlimit below.
        ProgramRun run = program({QStringLiteral("--core=unlimited"), QStringLiteral("--"),
                                  QStringLiteral(BILLPRINT_BINARY), QStringLiteral("--batch"), SeparatorComma,
                                  QuoteDefault, QStringLiteral("--pdf-dir"), path(QStringLiteral("out")),
                                  QStringLiteral("--files-from"), list});
        run.program = QStringLiteral("prlimit");
        // --encrypt goes last among the program's arguments, after the list.
        if (encrypt)
            run.arguments << QStringLiteral("--encrypt");
        QString limit;
        // After a second the batch is waiting on the list. The soft core limit of the started
        // process is read, then SIGTERM ends the run.
        run.whileRunning = [&limit](qint64 pid) {
            QThread::msleep(1000);
            limit = coreFileLimit(pid);
            ::kill(pid_t(pid), SIGTERM);
        };
        run.run();
        EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
        // Encrypting lowers the limit to 0 for its own process; the run in the clear keeps the
        // unlimited limit that prlimit set.
        EXPECT_EQ(limit, encrypt ? QStringLiteral("0") : QStringLiteral("unlimited"));
    }
    ::close(writer);
}

} // namespace
