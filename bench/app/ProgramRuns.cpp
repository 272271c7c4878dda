#include "ProgramRuns.h"

#include "RecordLines.h"
#include "platform/AnsiCodePage.h"

#include <QFile>
#include <QStringList>

#include <vector>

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

int startProgram(const QByteArrayList &arguments)
{
    std::vector<const char *> argv = {BILLPRINT_BINARY};
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        ::unsetenv("DISPLAY");
        execv(BILLPRINT_BINARY, const_cast<char *const *>(argv.data()));
        _exit(127);
    }
    return child;
}

ProgramExit waitForProgram(int pid)
{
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
