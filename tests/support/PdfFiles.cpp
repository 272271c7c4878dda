#include "PdfFiles.h"

#include "ProgramRun.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    ProgramRun tool{program, arguments};
    tool.run();
    if (tool.exitCode != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), qPrintable(tool.standardError));
        return {};
    }
    return QString::fromUtf8(tool.standardOutput);
}

QString pdfInfoField(const QString &pdfPath, const QString &field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {pdfPath})).captured(1).trimmed();
}

} // namespace

QString pdfText(const QString &pdfPath, PdfTextOrder order, int page)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (order == PdfTextOrder::Layout)
        arguments << QStringLiteral("-layout");
    else if (order == PdfTextOrder::Content)
        arguments << QStringLiteral("-raw");
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    return run(QStringLiteral("pdftotext"), arguments << pdfPath << QStringLiteral("-"));
}

int pdfPageCount(const QString &pdfPath)
{
    return pdfInfoField(pdfPath, QStringLiteral("Pages")).toInt();
}

QString pdfPageSize(const QString &pdfPath)
{
    return pdfInfoField(pdfPath, QStringLiteral("Page size"));
}

QString withoutWhiteSpace(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}
