// The real program on names and paths that are not what they seem: names that
// are not UTF-8, files of a batch that are each other, symlinks where the
// documents go, FIFOs, lists with NUL bytes, and files that change under the
// run. Races are opened by delaying the program's system calls with strace;
// every FIFO, link and list is made inside the test's own directory.

#include "BillDataFiles.h"
#include "ExampleCopy.h"
#include "PdfFiles.h"
#include "ProgramRun.h"
#include "ReportLines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Every run, single or batch, passes these two as the arguments that follow the input or --batch.
// They stay fixed so that only the paths vary between tests.
const QString SeparatorComma = u"field separator,"_s;
const QString QuoteDefault = u"quote mark is:@"_s;

// "张三", "李四" and "王五" in code page 936, and a name that is neither
// UTF-8 nor code page 936.
const QByteArray ZhangSan = "\xd5\xc5\xc8\xfd";
const QByteArray LiSi = "\xc0\xee\xcb\xc4";
const QByteArray WangWu = "\xcd\xf5\xce\xe5";
const QByteArray Undecodable = "\xff\xfe";

// Byte-path overload of the helper in FileChecks. lstat makes a dangling symlink count as
// existing, and the name goes to the system exactly as given, with no QString encoding in between.
bool existsAt(const QByteArray &path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0;
}

// Opens by the raw bytes through open(2) and hands the descriptor to QFile, which closes it. This
// keeps names that are not UTF-8 byte-exact. A path that cannot be opened gives an empty array,
// the same as an empty file.
QByteArray contentOf(const QByteArray &path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return file.readAll();
}

// Every entry, hidden ones too, by its bytes, in byte order.
QByteArrayList namesIn(const QByteArray &folder)
{
    QByteArrayList names;
    // A folder that cannot be opened yields an empty list, which the tests read as nothing there.
    if (DIR *directory = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(directory)) {
            const QByteArray name(entry->d_name);
            // readdir also returns . and .., so leaving them out makes an empty folder give an
            // empty list.
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(directory);
    }
    // Sorting makes the result comparable with a literal list whatever order readdir used:
    // {"b.txt", "a.txt"} becomes {"a.txt", "b.txt"}.
    std::sort(names.begin(), names.end());
    return names;
}

QList<QJsonObject> reportLines(const QByteArray &path)
{
    // A missing report reads as empty bytes before it is parsed.
    return reportLinesIn(contentOf(path));
}

// Waits until `ready` holds, for at most 20 seconds.
bool waitFor(const std::function<bool()> &ready)
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 5 ms, and the clock is checked only after a failed poll, so a condition that
    // already holds returns true at once. Returning false after 20000 ms lets an ASSERT on it end
    // the test instead of hanging.
    while (!ready()) {
        if (clock.elapsed() > 20000)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Whether some process holds `path` open.
bool isOpenSomewhere(const QByteArray &path)
{
    // Entries of /proc that are not processes, and fd folders this user may not read, simply list
    // no descriptors.
    for (const QString &process : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        const QString fds = u"/proc/"_s + process + u"/fd"_s;
        // The links in an fd folder can point at pipes and sockets as well as files, and
        // QDir::System keeps such entries listed. The match is on the encoded target bytes, so the
        // path must be written exactly as the process opened it.
        for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            if (QFile::encodeName(fd.symLinkTarget()) == path)
                return true;
        }
    }
    return false;
}

// Each test gets a fresh temporary directory holding empty in and out folders. All paths are built
// as bytes under it, so names that are not UTF-8 survive.
class HostilePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        // ASSERT, because the tests' namesIn checks assume both folders exist and start empty.
        ASSERT_EQ(::mkdir(path("in").constData(), 0700), 0);
        ASSERT_EQ(::mkdir(path("out").constData(), 0700), 0);
    }

    // The name is appended unchanged, so it may hold any bytes except NUL.
    QByteArray path(const QByteArray &name) const { return QFile::encodeName(directory_.path()) + '/' + name; }
    // Invalid UTF-8 would not survive this conversion, so the tests use it only on paths built
    // from ASCII names.
    static QString text(const QByteArray &path) { return QString::fromUtf8(path); }

    // The bundled statement at a path given as bytes.
    QByteArray statementAt(const QByteArray &name)
    {
        // Copies under a QString name first, then renames to the byte name, since copyExample
        // takes a QString. The file appears at its final name only once it is complete. There is
        // only one staging file, so calls must not overlap.
        const QString staging = directory_.filePath(u"staging.txt"_s);
        copyExample("statement", staging);
        EXPECT_EQ(::rename(QFile::encodeName(staging).constData(), path(name).constData()), 0);
        return path(name);
    }

    QByteArray writeFile(const QByteArray &name, const QByteArray &bytes)
    {
        QFile file;
        // Creates or truncates with mode 0600. The QFile owns the descriptor and closes it when
        // the function returns, so the bytes are written before the path is handed back.
        const int fd = ::open(path(name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_TRUE(fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write(bytes);
        return path(name);
    }

    static ProgramRun program(const QStringList &arguments)
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY), arguments};
        // Without DISPLAY the program gets no display. LC_ALL=C.UTF-8 makes the run's text
        // conversion UTF-8 whatever the machine's locale. The 30 s limit leaves room for strace
        // delays such as the 10 s flock wait.
        run.environment.remove(u"DISPLAY"_s);
        run.environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        run.timeoutMs = 30000;
        return run;
    }

    // A batch run to its end.
    static ProgramRun batch(const QStringList &rest)
    {
        // `rest` supplies output options and inputs, and run() blocks until the program ends.
        ProgramRun run = program(QStringList{u"--batch"_s, SeparatorComma, QuoteDefault} + rest);
        run.run();
        return run;
    }

    // The program through a shell, which passes arguments as bytes
    // (printf's octal escapes), or feeds it standard input. The script gets
    // the binary as $0 and `arguments` as $1...
    static ProgramRun throughShell(const QString &script, const QStringList &arguments)
    {
        // sh -c takes the word after the script as $0, so the binary lands in $0 and `arguments`
        // in $1 onward. The scripts exec it, so the shell's exit code is the program's. The caller
        // must still call run().
        ProgramRun run = program(QStringList{u"-c"_s, script, QStringLiteral(BILLPRINT_BINARY)} + arguments);
        run.program = u"/bin/sh"_s;
        return run;
    }

    // The program under strace, its system calls tampered with as `tampering`
    // says; strace's log is strace.log.
    ProgramRun traced(const QStringList &tampering, const QStringList &arguments) const
    {
        // -f follows child processes and -o writes the log into the test directory. The tampering
        // options come before the binary, so none of them reach the program.
        ProgramRun run = program(QStringList{u"-f"_s, u"-o"_s, text(path("strace.log"))} + tampering
                                 + QStringList{QStringLiteral(BILLPRINT_BINARY)} + arguments);
        run.program = u"strace"_s;
        return run;
    }

    // The system calls `calls` (a comma-separated list) made to wait `delayMs`
    // before they run, or to fail with `error`.
    static QStringList delayed(const QString &calls, int delayMs)
    {
        // delay_enter is in microseconds, hence delayMs * 1000: delayed("flock", 10000) gives
        // inject=flock:delay_enter=10000000. trace= keeps the log to the same calls.
        return {u"-e"_s, u"trace="_s + calls, u"-e"_s, u"inject=%1:delay_enter=%2"_s.arg(calls).arg(delayMs * 1000)};
    }
    static QStringList failing(const QString &calls, const QString &error, const QString &when = u"1+"_s)
    {
        // `when` uses strace's step syntax: the default 1+ fails every matching call, while "2"
        // fails only the second one.
        return {u"-e"_s, u"trace="_s + calls, u"-e"_s, u"inject=%1:error=%2:when=%3"_s.arg(calls, error, when)};
    }

    // Removed with everything in it when the fixture is destroyed, so no FIFO, link or output
    // outlives a test.
    QTemporaryDir directory_;
};

TEST_F(HostilePathTest, BatchNamesEachPdfByTheInputNamesBytesAndReportsThemReadably)
{
    const QByteArray zhang = statementAt("in/" + ZhangSan + ".txt");
    const QByteArray li = statementAt("in/" + LiSi + ".txt");
    const QByteArray undecodable = statementAt("in/" + Undecodable + ".txt");
    // Staged under a QString name and then renamed to its byte name, as statementAt does. This
    // file's lines make the run fail on a missing field, so it stays in the input folder.
    ASSERT_TRUE(writeBillDataFile(directory_.filePath(u"staging.txt"_s), tooWideDocumentLines(u"1"_s)));
    const QByteArray wang = path("in/" + WangWu + ".txt");
    ASSERT_EQ(::rename(path("staging.txt").constData(), wang.constData()), 0);

    const ProgramRun run = batch({u"--pdf-dir"_s, text(path("out")), u"--report"_s, text(path("report.jsonl")),
                                  text(path("in"))});

    // Exit code 1: one input failed while the others were done.
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    // Inputs that became PDFs are gone from the input folder; only the failed one remains.
    EXPECT_EQ(namesIn(path("in")), QByteArrayList{WangWu + ".txt"});
    // Each PDF keeps its input's stem bytes unchanged, the undecodable one included. The list is
    // in byte order because namesIn sorts.
    EXPECT_EQ(namesIn(path("out")), (QByteArrayList{LiSi + ".pdf", ZhangSan + ".pdf", Undecodable + ".pdf"}));
    EXPECT_TRUE(contentOf(path("out/" + LiSi + ".pdf")).startsWith("%PDF"));
    // Messages show the name decoded from code page 936, not its raw bytes.
    const QString shownWang = text(path("in/")) + u"王五.txt"_s;
    EXPECT_TRUE(run.standardError.contains(shownWang + u": mdtTemp3: Field 'c_col41' not found"_s)) << run.standardError.toStdString();

    // The report must list these entries in this order. The undecodable name is shown with \x
    // escapes and carried exactly in the base64 *_bytes fields. A failed file has empty output
    // fields.
    const struct {
        QByteArray file;
        QString shown;
        QByteArray output;
        QString shownOutput;
    } expected[] = {
        {li, text(path("in/")) + u"李四.txt"_s, path("out/" + LiSi + ".pdf"), text(path("out/")) + u"李四.pdf"_s},
        {wang, shownWang, {}, {}},
        {zhang, text(path("in/")) + u"张三.txt"_s, path("out/" + ZhangSan + ".pdf"), text(path("out/")) + u"张三.pdf"_s},
        {undecodable, text(path("in/")) + u"\\xff\\xfe.txt"_s, path("out/" + Undecodable + ".pdf"),
         text(path("out/")) + u"\\xff\\xfe.pdf"_s},
    };
    const QList<QJsonObject> lines = reportLines(path("report.jsonl"));
    // ASSERT before indexing, so a short report cannot be read out of range.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].shown.toStdString());
        EXPECT_EQ(lines[i][u"file"_s].toString(), expected[i].shown);
        // toLatin1 is lossless on base64 text, and the decoded bytes must equal the path the test
        // created.
        EXPECT_EQ(QByteArray::fromBase64(lines[i][u"file_bytes"_s].toString().toLatin1()), expected[i].file);
        EXPECT_EQ(lines[i][u"output"_s].toString(), expected[i].shownOutput);
        EXPECT_EQ(QByteArray::fromBase64(lines[i][u"output_bytes"_s].toString().toLatin1()), expected[i].output);
    }
    // The failed entry carries the bare error, without the path prefix that standard error shows.
    EXPECT_EQ(lines[1][u"message"_s].toString(), u"mdtTemp3: Field 'c_col41' not found"_s);
}

TEST_F(HostilePathTest, SingleRunWritesThePdfAtTheBytesGiven)
{
    const QByteArray input = statementAt("bill.txt");
    // printf builds the PDF name from octal escapes inside the shell, so the program receives raw
    // code page 936 bytes as an argument. The result is checked below by its name in the folder.
    ProgramRun run = throughShell(u"exec \"$0\" \"$1\" \"$2\" \"$3\" --pdf \"$(printf '%s/\\325\\305\\310\\375.pdf' \"$4\")\""_s,
                                  {text(input), SeparatorComma, QuoteDefault, text(path("out"))});
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // A successful single run deletes its input.
    EXPECT_FALSE(existsAt(input));
    EXPECT_EQ(namesIn(path("out")), QByteArrayList{ZhangSan + ".pdf"});
    EXPECT_TRUE(contentOf(path("out/" + ZhangSan + ".pdf")).startsWith("%PDF"));
}

TEST_F(HostilePathTest, AReportThatIsAnotherFileOrNoRegularFileIsRefusedBeforeAnythingIsRead)
{
    const QByteArray input = statementAt("in/a.txt");
    const QByteArray original = contentOf(input);
    // The list names the input, so one of the report targets below is this same list.
    const QByteArray list = writeFile("list.txt", input + '\n');
    // The refusal message for this link must name both the link and the input it leads to.
    ASSERT_EQ(::symlink(input.constData(), path("link-to-input").constData()), 0);
    ASSERT_EQ(::mkfifo(path("fifo").constData(), 0600), 0);
    // A character device; creating one needs privileges, and the assertion message says so when it
    // fails.
    ASSERT_EQ(::mknod(path("device").constData(), S_IFCHR | 0600, makedev(1, 3)), 0) << "mknod needs root";

    // Each target collides with something the run reads or writes. out/a.pdf does not exist yet:
    // it is refused because it is the name the input's PDF would get.
    const struct {
        QByteArray report;
        QString message;
    } cases[] = {
        {input, u"The report %1 is the input %1"_s.arg(text(input))},
        {path("link-to-input"), u"The report %1 is the input %2"_s.arg(text(path("link-to-input")), text(input))},
        {path("out/a.pdf"), u"The report %1 is the PDF file of %2"_s.arg(text(path("out/a.pdf")), text(input))},
        {list, u"The report %1 is the list of inputs"_s.arg(text(list))},
        {path("fifo"), u"The report %1 is not a regular file"_s.arg(text(path("fifo")))},
        {path("device"), u"The report %1 is not a regular file"_s.arg(text(path("device")))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        const ProgramRun run = batch({u"--pdf-dir"_s, text(path("out")), u"--report"_s, text(c.report),
                                      u"--files-from"_s, text(list), text(input)});

        // Exit code 2 and nothing touched: the refusal comes before any input is read or any PDF
        // is written. Since a refused run changes nothing, the same files serve every case without
        // being rebuilt.
        EXPECT_EQ(run.exitCode, 2) << run.standardError.toStdString();
        EXPECT_EQ(run.lastErrorLine(), c.message);
        EXPECT_EQ(contentOf(input), original);
        EXPECT_EQ(contentOf(list), input + '\n');
        EXPECT_TRUE(namesIn(path("out")).isEmpty());
    }
}

// A line as a batch of this program writes it in its report.
const QByteArray EarlierReportLine = "{\"file\":\"/data/bills/x.txt\",\"output\":\"/data/pdf/x.pdf\",\"pages\":1,"
                                     "\"status\":\"done\"}\n";

TEST_F(HostilePathTest, AReportThatWouldReplaceOtherDataOrFollowALinkIsRefused)
{
    statementAt("in/a.txt");
    statementAt("in/b.txt");
    const QByteArray notes = writeFile("notes.txt", "my notes\n");
    const QByteArray earlier = writeFile("earlier.jsonl", EarlierReportLine);
    ASSERT_EQ(::symlink(earlier.constData(), path("link-to-report").constData()), 0);
    // A dangling link. Following it would create new.jsonl, which must never appear.
    ASSERT_EQ(::symlink(path("new.jsonl").constData(), path("link-to-nothing").constData()), 0);
    // A snapshot of every file a report could overwrite, compared after each case.
    const auto contents = [&] {
        QByteArrayList all;
        for (const QByteArray &file : {path("in/a.txt"), path("in/b.txt"), notes, earlier})
            all << contentOf(file);
        return all;
    };
    const QByteArrayList before = contents();

    const struct {
        QByteArray report;
        QString message;
    } cases[] = {
        // A bill data file in the input folder: left out of the inputs, but not to be overwritten.
        {path("in/b.txt"), u"The report %1 is not a report of this program"_s},
        {notes, u"The report %1 is not a report of this program"_s},
        {path("link-to-report"), u"The report %1 is a symbolic link"_s},
        {path("link-to-nothing"), u"The report %1 is a symbolic link"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        const ProgramRun run =
            batch({u"--pdf-dir"_s, text(path("out")), u"--report"_s, text(c.report), text(path("in"))});

        EXPECT_EQ(run.exitCode, 2) << run.standardError.toStdString();
        // The message's %1 is filled with the report path as given, whether or not it is a link.
        EXPECT_EQ(run.lastErrorLine(), c.message.arg(text(c.report)));
        EXPECT_EQ(contents(), before);
        EXPECT_FALSE(existsAt(path("new.jsonl")));
        EXPECT_TRUE(namesIn(path("out")).isEmpty());
    }
}

TEST_F(HostilePathTest, AReportOrListInAnInputFolderIsNotTakenAsInput)
{
    const QByteArray input = statementAt("in/a.txt");
    const QByteArray list = writeFile("in/list.txt", input + '\n');
    // This run's report, and an earlier batch's left in the folder.
    writeFile("in/report.jsonl", EarlierReportLine);
    // Two lines of this program's report format: the file must be recognised, left out and left
    // unchanged.
    const QByteArray earlier = writeFile("in/earlier.jsonl", EarlierReportLine + EarlierReportLine);

    // report.jsonl holds one earlier line before the run and exactly this run's two lines after
    // it.
    const ProgramRun run = batch({u"--pdf-dir"_s, text(path("out")), u"--report"_s, text(path("in/report.jsonl")),
                                  u"--files-from"_s, text(list), text(path("in"))});

    // The input is named twice: the second time it is a duplicate.
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // Only a.txt is gone: it was done and deleted, while the list and both reports remain.
    EXPECT_EQ(namesIn(path("in")), (QByteArrayList{"earlier.jsonl", "list.txt", "report.jsonl"}));
    EXPECT_EQ(contentOf(list), input + '\n');
    EXPECT_EQ(contentOf(earlier), EarlierReportLine + EarlierReportLine);
    // count rather than contains, so a notice repeated for the same file fails the check.
    EXPECT_EQ(run.standardError.count(u"%1 is a report of this program, not bill data: left out\n"_s.arg(text(earlier))),
              1)
        << run.standardError.toStdString();
    // a.txt is named by the list and found again in the folder. The second time it counts as a
    // duplicate, not a failure, so the exit code is 0.
    EXPECT_TRUE(run.standardError.contains(
        u"2 documents: 1 done, 0 failed, 0 skipped, 0 without a document, 1 duplicates\n"_s))
        << run.standardError.toStdString();
    EXPECT_FALSE(run.standardError.contains(u"Stopped"_s)) << run.standardError.toStdString();
    const QList<QJsonObject> lines = reportLines(path("in/report.jsonl"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0][u"file"_s].toString(), text(input));
    EXPECT_EQ(lines[0][u"status"_s].toString(), u"done"_s);
    EXPECT_EQ(lines[1][u"file"_s].toString(), text(input));
    EXPECT_EQ(lines[1][u"status"_s].toString(), u"duplicate"_s);
}

TEST_F(HostilePathTest, ASymlinkWhereThePdfGoesIsRefusedAndNeverFollowed)
{
    const QByteArray victim = writeFile("victim", "another file");
    ASSERT_EQ(::symlink(victim.constData(), path("out/a.pdf").constData()), 0);
    // out/a.pdf leads to an existing file and out/b.pdf to one that does not exist. c.pdf is free,
    // so c.txt alone succeeds.
    ASSERT_EQ(::symlink(path("created-outside").constData(), path("out/b.pdf").constData()), 0);
    const QByteArray a = statementAt("in/a.txt");
    const QByteArray b = statementAt("in/b.txt");
    statementAt("in/c.txt");

    const ProgramRun batchRun = batch({u"--pdf-dir"_s, text(path("out")), text(path("in"))});

    EXPECT_EQ(batchRun.exitCode, 1) << batchRun.standardError.toStdString();
    // a.txt and b.txt stay because their PDFs were refused; c.txt was done and deleted.
    EXPECT_EQ(namesIn(path("in")), (QByteArrayList{"a.txt", "b.txt"}));
    for (const QByteArray &input : {a, b}) {
        // right(5).left(1) takes the letter before .txt: ".../in/a.txt" gives "a", so pdf is
        // out/a.pdf.
        const QByteArray pdf = path("out/" + input.right(5).left(1) + ".pdf");
        EXPECT_TRUE(batchRun.standardError.contains(
            u"%1: Cannot write file %2: it is a symbolic link"_s.arg(text(input), text(pdf))))
            << batchRun.standardError.toStdString();
    }

    // Single-file mode refuses the same link with its own message, which ends in a period, and
    // keeps its input.
    ProgramRun single = program({text(a), SeparatorComma, QuoteDefault, u"--pdf"_s, text(path("out/a.pdf"))});
    single.run();
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_EQ(single.lastErrorLine(),
              u"Cannot write file %1: it is a symbolic link."_s.arg(text(path("out/a.pdf"))));
    EXPECT_TRUE(existsAt(a));

    // Neither link was followed: the victim still holds its bytes, and b.pdf's missing target was
    // never created.
    EXPECT_EQ(contentOf(victim), "another file");
    EXPECT_FALSE(existsAt(path("created-outside")));
}

TEST_F(HostilePathTest, ASymlinkThatAppearsWhileThePdfIsWrittenIsReplacedItself)
{
    const QByteArray victim = writeFile("victim", "another file");
    const QByteArray input = statementAt("bill.txt");
    const QByteArray pdf = path("out/bill.pdf");
    // The rename that puts the PDF in place waits: its new file is there first.
    ProgramRun run = traced(delayed(u"rename,renameat,renameat2"_s, 1500),
                            {text(input), SeparatorComma, QuoteDefault, u"--pdf"_s, text(pdf)});
    // whileRunning acts during the run. Once any entry shows up in out, the rename is still
    // waiting, and a symlink is put at the final PDF name.
    run.whileRunning = [&](qint64) {
        ASSERT_TRUE(waitFor([&] { return !namesIn(path("out")).isEmpty(); }));
        ASSERT_EQ(::symlink(victim.constData(), pdf.constData()), 0);
    };
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    struct stat status = {};
    ASSERT_EQ(::lstat(pdf.constData(), &status), 0);
    // The rename replaced the link itself: bill.pdf is now a regular file, and the file the link
    // led to is unchanged.
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_TRUE(contentOf(pdf).startsWith("%PDF"));
    EXPECT_EQ(contentOf(victim), "another file");
}

TEST_F(HostilePathTest, WhereNewFilesCannotBeUnnamedThePdfIsWrittenUnderAHiddenName)
{
    const QByteArray input = statementAt("bill.txt");
    const QByteArray pdf = path("out/bill.pdf");
    // Of the program's opens in the PDF folder, the first opens the folder
    // and the second asks for an unnamed file, which network file systems
    // refuse.
    ProgramRun run = traced(QStringList{u"-P"_s, text(path("out"))} + failing(u"openat"_s, u"EOPNOTSUPP"_s, u"2"_s),
                            {text(input), SeparatorComma, QuoteDefault, u"--pdf"_s, text(pdf)});
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // The log must show both the O_TMPFILE request and the injected failure, or the fallback was
    // never exercised.
    EXPECT_TRUE(contentOf(path("strace.log")).contains("O_TMPFILE") && contentOf(path("strace.log")).contains("(INJECTED)"));
    EXPECT_TRUE(contentOf(pdf).startsWith("%PDF"));
    // namesIn lists hidden entries too, so a hidden file left behind would fail this check.
    EXPECT_EQ(namesIn(path("out")), QByteArrayList{"bill.pdf"});
    EXPECT_FALSE(existsAt(input));
}

TEST_F(HostilePathTest, ARunThatLocksAFileAnotherRunHasDeletedFailsAndWritesNothing)
{
    const QByteArray input = statementAt("bill.txt");
    // The first run opens the file, then waits before locking it.
    // Longer than the second run takes.
    ProgramRun first = traced(delayed(u"flock"_s, 10000),
                              {text(input), SeparatorComma, QuoteDefault, u"--pdf"_s, text(path("out/first.pdf"))});
    ProgramRun second = program({text(input), SeparatorComma, QuoteDefault, u"--pdf"_s, text(path("out/second.pdf"))});
    // Once /proc shows the input open, the second run starts and finishes inside the first run's
    // flock delay. The second run therefore deletes the file before the first run locks it.
    first.whileRunning = [&](qint64) {
        ASSERT_TRUE(waitFor([&] { return isOpenSomewhere(input); }));
        second.run();
    };
    first.run();

    EXPECT_EQ(second.exitCode, 0) << second.standardError.toStdString();
    // The first run fails, and its PDF never appears.
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.lastErrorLine(),
              u"The file %1 was deleted or replaced while it was being opened."_s.arg(text(input)));
    EXPECT_EQ(namesIn(path("out")), QByteArrayList{"second.pdf"});
}

TEST_F(HostilePathTest, AFileReplacedJustBeforeItIsDeletedIsKept)
{
    const QByteArray input = statementAt("in/bill.txt");
    const QByteArray pdf = path("out/bill.pdf");
    // These bytes differ from the statement's, so finding them at the input path shows that the
    // replacement was kept.
    const QByteArray replacement = writeFile("replacement.txt", "0\r\n0\r\n");
    // Unlinks and renames wait: the check that the file is unchanged is done,
    // its deletion not yet, when the PDF appears.
    ProgramRun run = traced(delayed(u"unlink,unlinkat,rename,renameat,renameat2"_s, 1500),
                            {text(input), SeparatorComma, QuoteDefault, u"--pdf"_s, text(pdf)});
    run.whileRunning = [&](qint64) {
        ASSERT_TRUE(waitFor([&] { return existsAt(pdf); }));
        // rename replaces the input in one step, so the path is never empty while the program
        // looks at it.
        ASSERT_EQ(::rename(replacement.constData(), input.constData()), 0);
    };
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // Success with a warning: the PDF stands, the exit code is 0, and the last line of standard
    // error says the input was kept.
    EXPECT_EQ(run.lastErrorLine(), u"The file %1 was not deleted: it changed after it was read."_s.arg(text(input)));
    EXPECT_EQ(contentOf(input), "0\r\n0\r\n");
    EXPECT_EQ(namesIn(path("in")), QByteArrayList{"bill.txt"});
}

TEST_F(HostilePathTest, AListFromAFifoIsReadToItsEnd)
{
    const QByteArray a = statementAt("in/a.txt");
    const QByteArray b = statementAt("in/b.txt");
    const QByteArray fifo = path("list");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    std::thread writer([&] {
        // Without blocking, so that a run that never opens the list ends the test.
        int fd = -1;
        // A non-blocking open of a FIFO for writing fails with ENXIO until a reader has it open.
        // If the program never opens it within 20 s, fd stays negative and the thread gives up.
        waitFor([&] { return (fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; });
        QFile list;
        // F_SETFL 0 clears O_NONBLOCK, so writes wait instead of failing when the pipe is full.
        // Unbuffered writes send each line to the pipe at its write call.
        if (fd < 0 || ::fcntl(fd, F_SETFL, 0) != 0
            || !list.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
            return;
        list.write(a + '\n');
        QThread::msleep(300); // a writer that pauses, as find does between folders
        list.write(b + '\n');
    });
    // The FIFO is the only input, so the run must keep reading across the pause until the writer's
    // QFile closes its end.
    const ProgramRun run = batch({u"--pdf-dir"_s, text(path("out")), u"--files-from"_s, text(fifo)});
    writer.join();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(u"2 documents: 2 done"_s)) << run.standardError.toStdString();
    EXPECT_EQ(namesIn(path("out")), (QByteArrayList{"a.pdf", "b.pdf"}));
}

TEST_F(HostilePathTest, ACloseSignalWhileTheListIsReadEndsItsReadingAndStartsNoFile)
{
    const QByteArray listed = statementAt("in/a.txt");
    const QByteArray named = statementAt("b.txt");
    const QByteArray fifo = path("list");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // A writer that has given one path and never ends the list; O_RDWR opens
    // the FIFO without waiting for the program.
    const int writer = ::open(fifo.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const QByteArray line = listed + '\n';
    // The program will read one complete line and then wait, since this writer end stays open.
    ASSERT_EQ(::write(writer, line.constData(), size_t(line.size())), line.size());

    // `named` is given on the command line beside the list; neither it nor the listed file may be
    // started.
    ProgramRun run = program(QStringList{u"--batch"_s, SeparatorComma, QuoteDefault, u"--pdf-dir"_s,
                                         text(path("out")), u"--files-from"_s, text(fifo), text(named)});
    qint64 endedAfterMs = -1;
    // After a second the program is waiting on the FIFO. SIGTERM is sent, and waitUntilEnded
    // reports how long the program took to end, waiting at most 20 s.
    run.whileRunning = [&](qint64 pid) {
        QThread::msleep(1000);
        ::kill(pid_t(pid), SIGTERM);
        endedAfterMs = waitUntilEnded(pid, 20000);
    };
    run.run();
    ::close(writer);

    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    // Under 3 s: the signal must end the blocked read, not wait for the list to end.
    EXPECT_LT(endedAfterMs, 3000);
    EXPECT_EQ(run.lastErrorLine(),
              u"The run was stopped while the list %1 was being read; no file was started."_s.arg(text(fifo)));
    // Both inputs stay, and no PDF was written.
    EXPECT_TRUE(existsAt(listed));
    EXPECT_TRUE(existsAt(named));
    EXPECT_TRUE(namesIn(path("out")).isEmpty());
}

TEST_F(HostilePathTest, AListLineWithANulFailsWholeAndNulSeparatedListsAreRead)
{
    const QByteArray a = statementAt("in/a.txt");
    const QByteArray b = statementAt("in/b.txt");
    // Cut at its NUL, the second line would name b.txt.
    const QByteArray lines = writeFile("lines", a + '\n' + b + '\0' + "/x.txt\n");
    const QByteArray nulSeparated = writeFile("nul", a + '\0' + b + '\0');
    // The whole line is quoted, with its NUL shown as \x00: b's path, then \x00/x.txt.
    const QString lineFailure = u"%1: line 2 of the list holds a NUL byte (--null reads lists that NUL bytes separate)"_s
                                    .arg(text(b) + u"\\x00/x.txt"_s);
    const QString batchOnStandardInput = u"exec \"$0\" --batch \"$1\" \"$2\" --pdf-dir \"$4\" --files-from -"_s;
    // Standard input given two ways: redirected from the file, and piped from cat.
    for (const QString &script : {batchOnStandardInput + u" < \"$3\""_s, u"cat \"$3\" | "_s + batchOnStandardInput}) {
        SCOPED_TRACE(script.toStdString());
        ProgramRun run = throughShell(script, {SeparatorComma, QuoteDefault, text(lines), text(path("out"))});
        run.run();

        EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(lineFailure)) << run.standardError.toStdString();
        EXPECT_FALSE(existsAt(a));
        EXPECT_TRUE(existsAt(b));
        EXPECT_EQ(namesIn(path("out")), QByteArrayList{"a.pdf"});
        // Restores a.txt and removes a.pdf, so the second script starts from the same state.
        statementAt("in/a.txt");
        ::unlink(path("out/a.pdf").constData());
    }

    // With --null, NUL separates the entries, and both listed files are done and deleted.
    const ProgramRun run = batch({u"--pdf-dir"_s, text(path("out")), u"--files-from"_s, text(nulSeparated), u"--null"_s});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(namesIn(path("out")), (QByteArrayList{"a.pdf", "b.pdf"}));
    EXPECT_TRUE(namesIn(path("in")).isEmpty());
}

TEST_F(HostilePathTest, FailuresSayTheirRealCauseOnce)
{
    const QByteArray input = statementAt("bill.txt");
    // One descriptor beyond standard input, output and error: enough to load
    // the program and open the file, not to load the code page as well. (Out
    // of descriptors at the file itself is OpenedBillDataFileTest's.) The
    // descriptors a test runner leaves open to its children are closed first,
    // or the one left would not be there for the program.
    const QString closeInherited =
        u"for fd in /proc/$$/fd/*; do n=${fd##*/}; [ \"$n\" -gt 2 ] && eval \"exec $n>&-\"; done; exec \"$@\""_s;
    // "bash" becomes the script's $0, so "$@" is prlimit with the program and its arguments,
    // limited to 4 open descriptors.
    ProgramRun exhausted = program({u"-c"_s, closeInherited, u"bash"_s, u"prlimit"_s, u"--nofile=4"_s,
                                    QStringLiteral(BILLPRINT_BINARY), text(input), SeparatorComma, QuoteDefault,
                                    u"--dump"_s});
    exhausted.program = u"bash"_s;
    exhausted.run();
    EXPECT_EQ(exhausted.exitCode, 1);
    EXPECT_EQ(exhausted.lastErrorLine(), u"The code page CP936 cannot be loaded: Too many open files"_s);
    // A run that fails this early keeps its input.
    EXPECT_TRUE(existsAt(input));

    // The document is written, the file cannot be deleted: one line says so.
    ProgramRun run = traced(failing(u"unlink,unlinkat,renameat2"_s, u"EPERM"_s),
                            {text(input), SeparatorComma, QuoteDefault, u"--pdf"_s, text(path("out/bill.pdf"))});
    run.run();
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // count, not contains: the failure to delete must be reported in one line, however many calls
    // failed.
    EXPECT_EQ(run.standardError.count(u"was not deleted"_s), 1) << run.standardError.toStdString();
    // With every unlink and rename failing, the input stays where it was.
    EXPECT_TRUE(existsAt(input));
}

} // namespace
