/*
 * Runs poppler-utils programs through ProgramRun and parses what they print. runForBytes is where
 * each tool runs: a nonzero exit status prints the tool's standard error and gives empty bytes. So
 * every reader below gives an empty text, or zero pages, for a tool that failed. pdfinfo fields
 * come from its "Name: value" lines, and pdffonts rows are cut at the column positions its heading
 * rule shows.
 */
#include "PdfFiles.h"

#include "ProgramRun.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

QByteArray runForBytes(const QString &program, const QStringList &arguments)
{
    ProgramRun tool{program, arguments};
    tool.run();
    if (tool.exitCode != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), qPrintable(tool.standardError));
        return {};
    }
    return tool.standardOutput;
}

QString run(const QString &program, const QStringList &arguments)
{
    return QString::fromUtf8(runForBytes(program, arguments));
}

QString pdfInfoField(const QString &pdfPath, const QString &field)
{
    // MultilineOption lets ^ and $ match at each line, so the capture is the rest of the line that
    // begins with the field name; with no such line it is empty, and toInt then gives 0.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {pdfPath})).captured(1).trimmed();
}

} // namespace

QString pdfText(const QString &pdfPath, PdfTextOrder order, int page)
{
    // UTF-8 output keeps Chinese text readable by fromUtf8; Reading order adds neither -layout nor
    // -raw.
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (order == PdfTextOrder::Layout)
        arguments << QStringLiteral("-layout");
    else if (order == PdfTextOrder::Content)
        arguments << QStringLiteral("-raw");
    // A page of 0 or less means the whole file; otherwise first and last page are both `page`.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    // The output file "-" sends the text to standard output.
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

QString pdfProducer(const QString &pdfPath)
{
    return pdfInfoField(pdfPath, QStringLiteral("Producer"));
}

QByteArray renderedPdfPage(const QString &pdfPath, int page, int dpi)
{
    // Without an output root, pdftoppm writes the single page to standard output.
    return runForBytes(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
                        QString::number(page), QStringLiteral("-l"), QString::number(page),
                        QStringLiteral("-singlefile"), pdfPath});
}

std::vector<PdfFont> pdfFonts(const QString &pdfPath)
{
    // A table of fixed columns; the rule of dashes under the heading gives
    // their widths, and names have no blanks.
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdfPath}).split(QLatin1Char('\n'));
    std::vector<PdfFont> fonts;
    if (lines.size() < 2)
        return fonts;
    // Each dash that follows a blank begins a column: a rule "---- ---- ---" gives starts 0, 5 and
    // 10.
    QList<qsizetype> columnStarts{0};
    const QString rule = lines[1];
    for (qsizetype i = 1; i < rule.size(); ++i)
        if (rule[i] == QLatin1Char('-') && rule[i - 1] == QLatin1Char(' '))
            columnStarts << i;
    // Column 5 is read for each font, so a table of fewer than six columns yields no fonts.
    if (columnStarts.size() < 6)
        return fonts;
    for (const QString &line : lines.mid(2)) {
        if (line.trimmed().isEmpty())
            continue;
        const auto column = [&](int n) {
            // The last column has length -1 and so runs to the end of the line.
            return line.mid(columnStarts[n], n + 1 < columnStarts.size() ? columnStarts[n + 1] - columnStarts[n] : -1)
                .trimmed();
        };
        // Column 2 is not read; columns 3 to 5 count as true only when they say "yes".
        fonts.push_back({column(0), column(1), column(3) == QLatin1String("yes"),
                         column(4) == QLatin1String("yes"), column(5) == QLatin1String("yes")});
    }
    return fonts;
}

QString withoutWhiteSpace(QString text)
{
    // isSpace covers every Unicode space, so U+3000, the ideographic space, is removed too.
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}
