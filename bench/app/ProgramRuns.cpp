#include "ProgramRuns.h"

#include "RecordLines.h"
#include "platform/AnsiCodePage.h"

#include <QFile>
#include <QStringList>

#include <cstring>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

QByteArray statementBillData(int transactionRows)
{
    QStringList header(16);
    header[0] = QStringLiteral("1");
    header[3] = QStringLiteral("林小雨");
    header[4] = QStringLiteral("上海市浦东新区世纪大道100号");
    header[5] = QStringLiteral("200120");
    header[6] = QStringLiteral("林小雨");
    header[9] = QStringLiteral("XL0001234567");
    QStringList lines = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("20240101"),
                         QStringLiteral("20240630"), record(header)};
    QStringList holding(13, QStringLiteral("1000.00"));
    holding[0] = QStringLiteral("2");
    holding[2] = QStringLiteral("汐岚明川稳健债券A");
    lines << record(holding);
    QStringList transaction(18, QStringLiteral("1000.00"));
    transaction[0] = QStringLiteral("3");
    transaction[6] = QStringLiteral("2024-03-15");
    transaction[9] = QStringLiteral("申购");
    transaction[11] = QStringLiteral("汐岚明川稳健债券A");
    transaction[17] = QStringLiteral("汐岚明川直销中心");
    for (int row = 0; row < transactionRows; ++row)
        lines << record(transaction);
    return AnsiCodePage::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool writeFile(const QByteArray &path, const QByteArray &bytes)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// posix_spawn, as a calling system would start it: a fork() of this process,
// with Qt and the benchmark library mapped, would add a few milliseconds of
// page-table copying to every run measured.
int startProgram(const QByteArrayList &arguments)
{
    std::vector<const char *> argv = {BILLPRINT_BINARY};
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);
    std::vector<char *> environment;
    for (char **variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0)
            environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, BILLPRINT_BINARY, nullptr, nullptr, const_cast<char *const *>(argv.data()),
                    environment.data())
        != 0)
        return -1;
    return child;
}

ProgramExit waitForProgram(int pid)
{
    if (pid <= 0)
        return {};
    int status = 0;
    rusage usage = {};
    wait4(pid, &status, 0, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss,
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

ProgramExit runProgram(const QByteArrayList &arguments)
{
    return waitForProgram(startProgram(arguments));
}
