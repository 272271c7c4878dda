// The batch's progress as an operator sees it: the real program with its
// standard error on a pseudo-terminal of 40 columns, on a dumb terminal, and
// on a pipe.

#include "ExampleCopy.h"
#include "ProgramRun.h"
#include "app/batch/ProgressLine.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int Inputs = 40;
constexpr unsigned short NarrowColumns = 40;

struct TerminalRun {
    QByteArray screen; // all the program wrote to the terminal
    int exitCode = -1;
};

// Runs the program on a new pseudo-terminal `columns` wide (as `stty cols`
// sets it) and reads the terminal until the program has ended.
TerminalRun runOnTerminal(const QStringList &arguments, const QProcessEnvironment &environment,
                          unsigned short columns)
{
    // Made before the fork: the child only calls execve.
    std::vector<QByteArray> texts{QByteArrayLiteral(BILLPRINT_BINARY)};
    for (const QString &argument : arguments)
        texts.push_back(argument.toUtf8());
    const qsizetype argumentCount = qsizetype(texts.size());
    for (const QString &variable : environment.toStringList())
        texts.push_back(variable.toUtf8());
    std::vector<char *> argv;
    std::vector<char *> envp;
    for (qsizetype i = 0; i < qsizetype(texts.size()); ++i)
        (i < argumentCount ? argv : envp).push_back(texts[std::size_t(i)].data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    winsize size{};
    size.ws_row = 24;
    size.ws_col = columns;
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (pid == 0) {
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    TerminalRun run;
    if (pid < 0)
        return run;
    // The terminal reports an error once the program has closed its side.
    pollfd readable{terminal, POLLIN, 0};
    char buffer[4096];
    while (::poll(&readable, 1, 60000) > 0) {
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count <= 0)
            break;
        run.screen.append(buffer, count);
    }
    ::close(terminal);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

// What each redraw put on the line: the text between a carriage return and
// the erasing of the rest of the line.
QStringList redrawnLines(const QByteArray &screen)
{
    QStringList lines;
    qsizetype start = screen.indexOf('\r');
    while (start >= 0) {
        const qsizetype end = screen.indexOf("\033[K", start);
        if (end < 0)
            break;
        lines.append(QString::fromUtf8(screen.mid(start + 1, end - start - 1)));
        start = screen.indexOf('\r', end);
    }
    return lines;
}

class TerminalProgressTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory_.isValid()); }

    // A folder `name`/in of statements to PDF files in `name`/out, with two
    // workers: the arguments of the batch.
    QStringList batchOfStatements(const QString &name) const
    {
        const QDir folder(directory_.filePath(name));
        EXPECT_TRUE(folder.mkpath(QStringLiteral("in")) && folder.mkpath(QStringLiteral("out")));
        for (int i = 0; i < Inputs; ++i)
            copyExample("statement", folder.filePath(QStringLiteral("in/bill-%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
        return {QStringLiteral("--batch"), QStringLiteral("field separator,"), QStringLiteral("quote mark is:@"),
                QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--pdf-dir"),
                folder.filePath(QStringLiteral("out")), folder.filePath(QStringLiteral("in"))};
    }

    // No display: the progress goes to the terminal, not to a window. (The
    // platform this suite chose for itself is not the program's.)
    static QProcessEnvironment environment(const QString &term)
    {
        QProcessEnvironment environment = testEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("COLUMNS"));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("TERM"), term);
        return environment;
    }

    QTemporaryDir directory_;
};

const QString Summary = QStringLiteral("40 documents: 40 done, 0 failed, 0 skipped, 0 without a document");

TEST_F(TerminalProgressTest, NarrowTerminalGetsOneRedrawnBarThatNeverWraps)
{
    const TerminalRun run =
        runOnTerminal(batchOfStatements(QStringLiteral("narrow")), environment(QStringLiteral("xterm")), NarrowColumns);
    ASSERT_EQ(run.exitCode, 0) << run.screen.toStdString();

    const QStringList lines = redrawnLines(run.screen);
    ASSERT_GE(lines.size(), 2) << run.screen.toStdString();
    for (const QString &line : lines)
        EXPECT_LT(displayColumns(line), NarrowColumns) << line.toStdString();
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[>"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("] 0/40  "))) << lines.first().toStdString();
    // The bar is taken away before the summary: the last redraw is empty.
    EXPECT_TRUE(lines.last().isEmpty()) << lines.last().toStdString();
    EXPECT_TRUE(run.screen.endsWith("\r\033[K" + Summary.toUtf8() + "\r\n")) << run.screen.toStdString();
}

TEST_F(TerminalProgressTest, DumbTerminalGetsPlainLinesAndPipeGetsNone)
{
    const TerminalRun dumb =
        runOnTerminal(batchOfStatements(QStringLiteral("dumb")), environment(QStringLiteral("dumb")), NarrowColumns);
    ASSERT_EQ(dumb.exitCode, 0) << dumb.screen.toStdString();
    QStringList lines = QString::fromUtf8(dumb.screen).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << dumb.screen.toStdString();
    EXPECT_EQ(lines.takeLast(), Summary);
    const QRegularExpression plainLine(QStringLiteral(R"(^\d+/40 documents  \d+\.\d/s  \S+ left  0 failed$)"));
    for (const QString &line : lines)
        EXPECT_TRUE(plainLine.match(line).hasMatch()) << line.toStdString();

    ProgramRun piped{QStringLiteral(BILLPRINT_BINARY), batchOfStatements(QStringLiteral("piped"))};
    piped.environment = environment(QStringLiteral("xterm"));
    piped.run();
    ASSERT_EQ(piped.exitCode, 0) << piped.standardError.toStdString();
    EXPECT_EQ(piped.standardError, Summary + QLatin1Char('\n'));
}

} // namespace
