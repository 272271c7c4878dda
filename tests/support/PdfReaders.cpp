/*
 * Opens one PDF file in several external readers and checks what each shows, with GoogleTest
 * expectations. The readers table pairs each program with a builder of its command line and with
 * the kind of output that proves it opened the file. expected picks that output from PdfShows, and
 * readerRun runs the program. expectEveryReaderOpens wants exit status 0 and that output, while
 * expectNoReaderOpens only wants the output to be absent.
 */
#include "PdfReaders.h"

#include "ProgramRun.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

namespace {

// A reader asked to open the document with a password, and what it shows when
// it has opened it: the file's text, its title, or that it found it sound.
struct PdfReader {
    enum Shows { Text, Title, Soundness };

    const char *name;
    const char *program;
    // A plain function pointer: the table's lambdas capture nothing, so they convert to it.
    QStringList (*arguments)(const QString &password, const QString &path);
    Shows shows;
    // The longest password it takes: Poppler's tools take 32 characters.
    qsizetype longestPassword = std::numeric_limits<qsizetype>::max();
};

// The checks run in this order, reader by reader.
const PdfReader readers[] = {
    {"poppler text", "pdftotext",
     [](const QString &password, const QString &path) {
         // -upw gives the user password, and the trailing "-" sends the text to standard output.
         return QStringList{QStringLiteral("-upw"), password, path, QStringLiteral("-")};
     },
     PdfReader::Text, 32},
    {"poppler information", "pdfinfo",
     [](const QString &password, const QString &path) { return QStringList{QStringLiteral("-upw"), password, path}; },
     PdfReader::Title, 32},
    {"MuPDF text", "mutool",
     [](const QString &password, const QString &path) {
         return QStringList{QStringLiteral("draw"), QStringLiteral("-p"), password, QStringLiteral("-F"),
                            QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-"), path};
     },
     PdfReader::Text},
    {"MuPDF information", "mutool",
     [](const QString &password, const QString &path) {
         return QStringList{QStringLiteral("show"), QStringLiteral("-p"), password, path,
                            QStringLiteral("trailer/Info/Title")};
     },
     PdfReader::Title},
    // Ghostscript ends with status 0 when a password does not open the file:
    // only what it shows tells.
    {"Ghostscript text", "gs",
     [](const QString &password, const QString &path) {
         return QStringList{QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                            QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=txtwrite"),
                            QStringLiteral("-sPDFPassword=") + password, QStringLiteral("-sOutputFile=-"), path};
     },
     PdfReader::Text},
    {"pdf.js text", "node",
     [](const QString &password, const QString &path) {
         // The script path is joined at compile time from PDFJS_DIR; the script takes the password
         // after the file.
         return QStringList{QStringLiteral(PDFJS_DIR "/pdfjs-text.mjs"), path, password};
     },
     PdfReader::Text},
    // Checks every stream, and /Perms against /P.
    {"qpdf", "qpdf",
     [](const QString &password, const QString &path) {
         return QStringList{QStringLiteral("--password=") + password, QStringLiteral("--check"), path};
     },
     PdfReader::Soundness},
};

// What `reader` shows of a file that it has opened.
QByteArray expected(const PdfReader &reader, const PdfShows &shows)
{
    switch (reader.shows) {
    case PdfReader::Text: return shows.text.toUtf8();
    case PdfReader::Title: return shows.title.toUtf8();
    // qpdf's success line, searched for as part of its output.
    case PdfReader::Soundness: return "No syntax or stream encoding errors found";
    }
    // Reached only when shows holds a value outside the enum.
    return {};
}

ProgramRun readerRun(const PdfReader &reader, const QString &password, const QString &path)
{
    ProgramRun run{QString::fromLatin1(reader.program), reader.arguments(password, path)};
    run.run();
    return run;
}

} // namespace

void expectEveryReaderOpens(const QString &path, const QString &password, const PdfShows &shows)
{
    for (const PdfReader &reader : readers) {
        const QByteArray shown = expected(reader, shows);
        // Skips a reader whose limit the password exceeds, as a 33-character password does for
        // both Poppler readers, and a reader with nothing to look for, such as the title readers
        // when shows.title is empty.
        if (password.size() > reader.longestPassword || shown.isEmpty())
            continue;
        // Names the reader and the password in each failure message.
        SCOPED_TRACE(std::string(reader.name) + " with \"" + password.toStdString() + '"');
        const ProgramRun run = readerRun(reader, password, path);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        // A plain byte search in the UTF-8 output, so any difference in spacing fails it.
        EXPECT_TRUE(run.standardOutput.contains(shown)) << run.standardOutput.constData();
    }
}

void expectNoReaderOpens(const QString &path, const QString &password, const PdfShows &shows)
{
    for (const PdfReader &reader : readers) {
        const QByteArray shown = expected(reader, shows);
        // No length limit here: a password too long for Poppler also counts as not opening the
        // file.
        if (shown.isEmpty())
            continue;
        SCOPED_TRACE(std::string(reader.name) + " with \"" + password.toStdString() + '"');
        const ProgramRun run = readerRun(reader, password, path);
        // Exit status is not checked, since Ghostscript ends with 0 when the password fails.
        EXPECT_FALSE(run.standardOutput.contains(shown)) << run.standardOutput.constData();
    }
}
