#include "app/CommandLine.h"

#include "platform/AnsiCodePage.h"

#include <QByteArray>

namespace {

constexpr qsizetype SeparatorPosition = 16;
constexpr qsizetype QuoteMarkPosition = 15;

bool isBlankOrControl(char byte)
{
    return static_cast<unsigned char>(byte) <= 32;
}

QByteArray trimmedBytes(QByteArray bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlankOrControl(bytes[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

// The one-byte character at `position` (counting from 1), or the empty text
// when the argument is shorter or has a blank or control byte there.
QString characterAt(const QByteArray &argument, qsizetype position)
{
    if (argument.size() < position || isBlankOrControl(argument[position - 1]))
        return {};
    return AnsiCodePage::decode(argument.sliced(position - 1, 1));
}

bool isOption(const QByteArray &argument)
{
    return argument == "--dump" || argument == "--pdf" || argument == "--printer" || argument == "--encrypt"
           || argument == "--help" || argument == "--version";
}

} // namespace

QString CommandLine::fieldSeparatorFrom(const QByteArray &argument)
{
    const QString separator = characterAt(argument, SeparatorPosition);
    return separator.isEmpty() ? QStringLiteral(",") : separator;
}

QString CommandLine::quoteMarkFrom(const QByteArray &argument)
{
    const QString quoteMark = characterAt(argument, QuoteMarkPosition);
    return quoteMark.isEmpty() || quoteMark == u"@" ? QStringLiteral("\"") : quoteMark;
}

CommandLine CommandLine::parse(int argc, const char *const *argv)
{
    const auto argument = [argc, argv](int index) {
        return index < argc ? QByteArray(argv[index]) : QByteArray();
    };

    CommandLine commandLine;
    if (argc == 2 && argument(1) == "--help") {
        commandLine.action = Action::ShowHelp;
        return commandLine;
    }
    if (argc == 2 && argument(1) == "--version") {
        commandLine.action = Action::ShowVersion;
        return commandLine;
    }

    commandLine.dataFilePath = trimmedBytes(argument(1));
    commandLine.fieldSeparator = fieldSeparatorFrom(argument(2));
    commandLine.quoteMark = quoteMarkFrom(argument(3));

    const auto reject = [&commandLine](const QString &message) {
        commandLine.action = Action::Reject;
        commandLine.rejection = message;
        return commandLine;
    };
    // An option where argument 2 or 3 belongs is a caller that left them out;
    // taking it for a separator would print and delete the file.
    for (int i = 2; i <= 3; ++i) {
        if (isOption(argument(i)))
            return reject(QStringLiteral("Argument %1 is the option %2: the file, argument 2 and argument 3 come first")
                              .arg(i)
                              .arg(QLatin1StringView(argument(i))));
    }
    bool dump = false;
    for (int i = 4; i < argc; ++i) {
        const QByteArray option = argument(i);
        if (option == "--dump") {
            dump = true;
        } else if (option == "--encrypt") {
            commandLine.encrypt = true;
        } else if (option == "--pdf" || option == "--printer") {
            // An empty value would fall back to the default printer: the
            // letter printed and the file deleted instead of a PDF written.
            if (i + 1 >= argc || argument(i + 1).isEmpty())
                return reject(QStringLiteral("Option %1 needs a value").arg(QLatin1StringView(option)));
            if (option == "--pdf")
                commandLine.pdfPath = argument(++i);
            else
                commandLine.printerName = QString::fromLocal8Bit(argument(++i));
        } else if (option.startsWith("--")) {
            return reject(QStringLiteral("Unknown option: %1").arg(QString::fromLocal8Bit(option)));
        }
        // Any other extra argument has always been ignored.
    }
    if (commandLine.encrypt && commandLine.pdfPath.isEmpty())
        return reject(QStringLiteral("--encrypt needs --pdf: a print job is never encrypted"));
    if (dump)
        commandLine.action = Action::Dump;
    return commandLine;
}

QString CommandLine::version()
{
    return QStringLiteral("BillPrintQZMW " BILLPRINT_VERSION "\n");
}
