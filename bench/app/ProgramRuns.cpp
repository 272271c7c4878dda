#include "ProgramRuns.h"

#include "RecordLines.h"
#include "platform/AnsiCodePage.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <cstring>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Investor `n`'s name and address, drawn from common family names, name
// characters and places, so that the investors of a batch need the glyphs of
// their own names as a real quarter end does.
struct Investor {
    QString name;
    QString address;
    QString identityNumber;
};

// An 18-character resident identity number of investor `n`: an area, a day
// of birth, a sequence number and the check digit that follows from them (X
// for ten), so that every investor has a password of their own.
QString identityNumber(int n)
{
    const QDate birth = QDate(1950, 1, 1).addDays(n * 37 % 18000);
    QString number = QStringLiteral("110105") + birth.toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral("%1").arg(n % 1000, 3, 10, QLatin1Char('0'));
    static constexpr int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += number.at(i).digitValue() * weights[i];
    return number + QLatin1Char("10X98765432"[sum % 11]);
}

Investor investor(int n, NameCharacters characters)
{
    // In code page 936 but not in GB 2312.
    static const QString rareCharacters = QStringLiteral("丂乚亃仒伒佉侊侻俲倛偮傔傸僙僿儠儾兿冹凧刧剠効勡匇匴卼叝吿呴咷"
                                                         "哾唫啛喖嗁嗹嘥噏噺嚞嚿囨坅垀垳埞堉塓塶墝墿壠夈妠姍姸娪婐婲媖");
    static const QString familyNames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董"
                                                      "袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦方白邹孟熊秦");
    static const QString givenNames = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华建文辉玲"
                                                     "红鑫斌宇浩凯健俊帆帅旭宁琳晨欣怡佳雪梅婷颖晓慧云峰亮");
    static const QStringList places = {QStringLiteral("上海市浦东新区世纪大道"), QStringLiteral("北京市朝阳区建国路"),
                                       QStringLiteral("广州市天河区天河路"), QStringLiteral("深圳市南山区科技园路"),
                                       QStringLiteral("杭州市西湖区文三路"), QStringLiteral("成都市武侯区人民南路"),
                                       QStringLiteral("武汉市江汉区解放大道"), QStringLiteral("南京市鼓楼区中山北路")};
    const auto pick = [](const QString &from, int k) { return from.at(k % from.size()); };
    const QString &given = characters == NameCharacters::Rare ? rareCharacters : givenNames;
    const QString name = QString(pick(familyNames, n)) + pick(given, n / 7 + 3) + pick(given, n / 3 + 11);
    return {name, places.at(n % places.size()) + QString::number(n % 997 + 1) + QStringLiteral("号"),
            identityNumber(n)};
}

} // namespace

QByteArray statementBillData(int transactionRows, int investorNumber, NameCharacters characters)
{
    const Investor to = investor(investorNumber, characters);
    QStringList header(16);
    header[0] = QStringLiteral("1");
    header[3] = to.name;
    header[4] = to.address;
    header[5] = QStringLiteral("200120");
    header[6] = to.name;
    header[9] = QStringLiteral("XL0001234567");
    header[13] = to.identityNumber;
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
