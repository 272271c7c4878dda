/*
 * Tests the PDF writer through the bytes it writes and what poppler's tools and qpdf make of them.
 * Each test writes a layout, mostly sampleLayout(), through documentSession(), and passes the
 * result through the fixture's written() to get a path the tools can read. Bytes are compared
 * directly only after withoutCreationDate(), because the date is the one part that changes between
 * two writings. The encryption test compares a different way: qpdf decrypts both files and
 * decryptedObjects() drops the lines that vary.
 */
#include "PdfFiles.h"
#include "DocumentWriter.h"
#include "ProgramRun.h"
#include "QStringPrinter.h"
#include "SampleLayout.h"
#include "WrittenPdfTest.h"

#include "errors/Error.h"
#include "pdf/Writer.h"
#include "FaceCache.h"
#include "ShapedText.h"
#include "documents/DocumentFaces.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

using namespace report;

namespace {

using PdfWriter = WrittenPdfTest;

// Removes the document's one creation date so that two writings compare byte for byte; the
// expectation fails when the date is missing.
QByteArray withoutCreationDate(QByteArray pdf)
{
    // The date is D: followed by fourteen digits, year down to second, and Z.
    static const QRegularExpression date(QStringLiteral("/CreationDate\\(D:\\d{14}Z\\)"));
    // fromLatin1 turns each byte into one character, so the match's offsets are byte offsets into
    // pdf.
    const QRegularExpressionMatch match = date.match(QString::fromLatin1(pdf));
    EXPECT_TRUE(match.hasMatch());
    return pdf.remove(match.capturedStart(), match.capturedLength());
}

// Each "n 0 obj" where the cross-reference table says it starts.
void expectCrossReferencesPointAtTheirObjects(const QByteArray &pdf)
{
    // The last startxref keyword is followed by the xref table's byte offset on the next line:
    // "startxref\n12345\n" gives 12345, read after its 10 characters.
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    ASSERT_GT(startxref, 0);
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').front().toLongLong();
    // The table must open with a subsection that starts at object 0.
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const int count = lines[1].split(' ')[1].toInt();
    ASSERT_GT(count, 1);
    for (int object = 1; object < count; ++object) {
        const QByteArray entry = lines[2 + object];
        ASSERT_TRUE(entry.endsWith(" 00000 n ")) << entry.constData();
        const qsizetype offset = entry.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj\n"))
            << "object " << object << " at " << offset;
    }
}

// The objects of `path` as qpdf gives them decrypted, in a form that compares
// line by line, without what differs between any two writings: the header's
// version, the creation date and the identifier.
QStringList decryptedObjects(const QString &path, const QString &password)
{
    // With --qdf and object streams disabled, qpdf writes every object uncompressed in a stable
    // form, and "-" sends it to standard output.
    const QString shown = outputOf(QStringLiteral("qpdf"),
                                   {QStringLiteral("--password=") + password, QStringLiteral("--decrypt"),
                                    QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), path,
                                    QStringLiteral("-")});
    // Drops the header line, the creation date, the /ID line and the indented hex strings under
    // it.
    static const QRegularExpression varying(QStringLiteral("^%PDF-|/CreationDate|^  /ID \\[|^    <"));
    QStringList lines = shown.split(u'\n');
    lines.removeIf([](const QString &line) { return varying.match(line).hasMatch(); });
    return lines;
}

} // namespace

// The writer's own cross-reference table is checked first, then qpdf must exit 0 and report no
// errors.
TEST_F(PdfWriter, WritesAFileQpdfFindsCleanWithValidCrossReferences)
{
    const QByteArray pdf = documentSession().write(sampleLayout(), {QStringLiteral("对账单")});
    expectCrossReferencesPointAtTheirObjects(pdf);
    ProgramRun check{QStringLiteral("qpdf"), {QStringLiteral("--check"), written(pdf)}};
    check.run();
    EXPECT_EQ(check.exitCode, 0) << check.standardOutput.constData() << check.standardError.toStdString();
    EXPECT_TRUE(check.standardOutput.contains("No syntax or stream encoding errors found"));
}

// pdftotext turns any gap into one blank, so blank runs are joined in both the expected texts and
// the extracted lines.
TEST_F(PdfWriter, TextExtractsOnceInDrawingOrderWithItsCharacters)
{
    const QString path = written(documentSession().write(sampleLayout(), {QStringLiteral("t")}));
    QStringList expected = sampleTexts();
    // Blanks are gaps between glyphs, which pdftotext gives back as one blank.
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{3000}]+"));
    for (QString &text : expected)
        text.replace(blanks, QStringLiteral(" "));
    QStringList lines = pdfText(path, PdfTextOrder::Content).split(QRegularExpression("[\n\f]"), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line.replace(blanks, QStringLiteral(" "));
    EXPECT_EQ(lines, expected);
}

// The faces are the ones Qt chose for each character (for bold text of the
// second family too it chooses the regular face, which it emboldens).
TEST_F(PdfWriter, EmbedsEachFaceAsASubsetWithUnicodeMap)
{
    const QString path = written(documentSession().write(sampleLayout(), {QStringLiteral("t")}));
    // mid(2) skips pdffonts' heading line and its line of dashes.
    const QStringList rows = outputOf(QStringLiteral("pdffonts"), {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    QStringList faces;
    for (const QString &row : rows) {
        const QStringList columns = row.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 9) << row.toStdString();
        // name, type..., encoding, emb, sub, uni, object, generation
        EXPECT_EQ(columns.mid(columns.size() - 5, 3), QStringList({"yes", "yes", "yes"})) << row.toStdString();
        // A subset's name starts with a six-letter capital tag and a plus sign.
        EXPECT_TRUE(row.contains(QRegularExpression("^[A-Z]{6}\\+"))) << row.toStdString();
        // mid(7) strips the tag and its plus, and columns 1 to size - 6 are the type words and
        // encoding; for example "ABCDEF+BousungEG-Light-GB CID TrueType Identity-H yes yes yes 12
        // 0" gives "BousungEG-Light-GB CID TrueType Identity-H".
        faces.append(columns[0].mid(7) + ' ' + columns.mid(1, columns.size() - 6).join(' '));
    }
    // Sorted so that the order in which faces are embedded does not matter.
    faces.sort();
    EXPECT_EQ(faces, QStringList({"BousungEG-Light-GB CID TrueType Identity-H",
                                  "NotoSerifCJKsc-Regular CID Type 0C Identity-H"}));
}

TEST_F(PdfWriter, NamesTitleAndProducer)
{
    const QString path = written(documentSession().write(sampleLayout(), {QStringLiteral("开户确认书")}));
    const QString info = outputOf(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+开户确认书\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+BillPrintQZMW 1\\.0\\.0\n"))) << info.toStdString();
    // 595 x 842 points is A4.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)"))) << info.toStdString();
}

// Once the date is removed, the bytes must depend only on the layout and title, whether written on
// this thread or on two threads at once.
TEST_F(PdfWriter, SameLayoutGivesTheSameBytesButTheDateOnAnyThread)
{
    const PageLayout layout = sampleLayout();
    const QByteArray first = withoutCreationDate(documentSession().write(layout, {QStringLiteral("t")}));
    QByteArray onThreads[2];
    const auto writeOnAThread = [&layout](QByteArray &pdf) {
        // Each thread writes through its own session over the shared documentWriter().
        pdf::WriterSession session(documentWriter());
        pdf = withoutCreationDate(session.write(layout, {QStringLiteral("t")}));
    };
    std::thread a(writeOnAThread, std::ref(onThreads[0]));
    std::thread b(writeOnAThread, std::ref(onThreads[1]));
    a.join();
    b.join();
    EXPECT_EQ(onThreads[0], first);
    EXPECT_EQ(onThreads[1], first);
}

TEST_F(PdfWriter, OtherTextGivesAnotherSubsetTagAndIdentifier)
{
    PageLayout other = sampleLayout();
    // New text in the last item changes the set of glyphs embedded.
    std::get<TextItem>(other.pages[0].items.back()).text = QStringLiteral("李四 先生");
    const QByteArray a = documentSession().write(sampleLayout(), {QStringLiteral("t")});
    const QByteArray b = documentSession().write(other, {QStringLiteral("t")});
    // The identifier's first string is 32 hexadecimal digits, and it must differ for different
    // content.
    static const QRegularExpression id(QStringLiteral("/ID\\[<([0-9A-F]{32})>"));
    EXPECT_NE(id.match(QString::fromLatin1(a)).captured(1), id.match(QString::fromLatin1(b)).captured(1));
    // The tag of the Bousung subset must change with the glyphs it holds.
    static const QRegularExpression tag(QStringLiteral("/BaseFont/([A-Z]{6})\\+Bousung"));
    EXPECT_NE(tag.match(QString::fromLatin1(a)).captured(1), tag.match(QString::fromLatin1(b)).captured(1));
}

// Subsets of recent documents are kept for a document built again: documents
// built in turn each get the glyphs of their own text.
TEST_F(PdfWriter, DocumentsBuiltInTurnEachEmbedTheirOwnGlyphs)
{
    PageLayout other = sampleLayout();
    std::get<TextItem>(other.pages[0].items.back()).text = QStringLiteral("李四 先生");
    // Alternating the two layouts checks that subsets kept from one document add no glyphs to the
    // other: the sample layout must give its first bytes again on each turn.
    const QByteArray first = withoutCreationDate(documentSession().write(sampleLayout(), {QStringLiteral("t")}));
    for (int turn = 0; turn < 3; ++turn) {
        const QString otherPath = written(documentSession().write(other, {QStringLiteral("t")}), QStringLiteral("other.pdf"));
        EXPECT_TRUE(pdfText(otherPath, PdfTextOrder::Content).contains(QStringLiteral("李四 先生")));
        EXPECT_EQ(withoutCreationDate(documentSession().write(sampleLayout(), {QStringLiteral("t")})), first);
    }
}

TEST_F(PdfWriter, EveryPageOfTheLayoutIsAPage)
{
    PageLayout layout = sampleLayout();
    // Adds an empty page and then a copy of the first, so page 2 has no text and page 3 repeats
    // the first page's.
    layout.pages.push_back({});
    layout.pages.push_back(layout.pages.front());
    const QString path = written(documentSession().write(layout, {QStringLiteral("t")}));
    EXPECT_EQ(pdfPageCount(path), 3);
    EXPECT_TRUE(pdfText(path, PdfTextOrder::Content, 2).trimmed().isEmpty());
    EXPECT_TRUE(pdfText(path, PdfTextOrder::Content, 3).contains(QStringLiteral("张喆 先生")));
}

// What the bill data file cannot hold but a setting or any caller of the writer
// can: no character after a control, a separator or a zero-width character is
// lost, and each control is one blank.
TEST_F(PdfWriter, ControlAndZeroWidthCharactersCutNothingOut)
{
    const struct {
        QString text;
        QString extracted;
    } cases[] = {
        {QStringLiteral("望潮\t路18号"), QStringLiteral("望潮 路18号")},
        {QStringLiteral("张\x01喆\x1f三\x7f四"), QStringLiteral("张 喆 三 四")},
        {QStringLiteral("望潮\u0085路\u009f18号"), QStringLiteral("望潮 路 18号")},
        {QStringLiteral("望潮\u2028路\u202918号"), QStringLiteral("望潮 路 18号")},
        {QStringLiteral("望\u200b潮\u200d路\u206018\ufeff号"), QStringLiteral("望潮路18号")},
    };
    // One A4 page measured in tenths of a millimetre.
    PageLayout layout{QSizeF(2100, 2970), {Page()}};
    pdf::FaceCache faces(false);
    pdf::TextShaper shaper(documentFont, faces);
    for (const auto &c : cases) {
        // Each case goes 100 below the previous one: the first at 100, the second at 200.
        const TextItem item = reportText(c.text, 100 + 100 * double(layout.pages[0].items.size()));
        // Each glyph drawn for its own character.
        std::u32string drawnFor;
        for (const pdf::GlyphRun &run : shaper.shape(item)) {
            for (const pdf::PlacedGlyph &glyph : run.glyphs)
                drawnFor += glyph.characters;
        }
        // Controls are drawn as gaps with no glyph and zero-width characters draw nothing, so the
        // glyphs must carry exactly the extracted text without its blanks.
        EXPECT_EQ(QString::fromStdU32String(drawnFor), QString(c.extracted).remove(QLatin1Char(' ')));
        layout.pages[0].items.push_back(item);
    }
    const QString path = written(documentSession().write(layout, {QStringLiteral("t")}));
    const QStringList lines = pdfText(path, PdfTextOrder::Content).split(QRegularExpression("[\n\f]"), Qt::SkipEmptyParts);
    QStringList expected;
    for (const auto &c : cases)
        expected.append(c.extracted);
    EXPECT_EQ(lines, expected);
}

// A control is drawn exactly as a blank: the same glyphs at the same places.
TEST_F(PdfWriter, ControlCharacterGivesTheBytesOfABlank)
{
    // One text at 100 on one A4 page, with the date removed so the bytes compare.
    const auto document = [](const QString &text) {
        return withoutCreationDate(
            documentSession().write({QSizeF(2100, 2970), {Page{{reportText(text, 100)}}}}, {QStringLiteral("t")}));
    };
    const QByteArray blank = document(QStringLiteral("望潮 路18号"));
    // Tab, escape, delete, next line and line separator each stand where the blank stood.
    for (const QChar control : {QChar(u'\t'), QChar(u'\x1b'), QChar(u'\x7f'), QChar(u'\x85'), QChar(QChar::LineSeparator)})
        EXPECT_EQ(document(QStringLiteral("望潮%1路18号").arg(control)), blank) << int(control.unicode());
}

TEST_F(PdfWriter, EncryptedDecryptsToTheSameDocument)
{
    const QByteArray plain = documentSession().write(sampleLayout(), {QStringLiteral("对账单")});
    // The same layout again, this time encrypted with a password.
    const QByteArray encrypted = documentSession().write(sampleLayout(), {QStringLiteral("对账单")},
                                                         pdf::Encryption{pdf::SecretBytes("10000X")});
    // The encrypted file declares PDF 2.0 in its header.
    EXPECT_TRUE(encrypted.startsWith("%PDF-2.0\n"));
    expectCrossReferencesPointAtTheirObjects(encrypted);
    // The plain file is passed through qpdf as well, with no password, so both sides are in the
    // same normalised form; more than 100 lines guards against comparing two empty outputs.
    const QStringList objects = decryptedObjects(written(plain, QStringLiteral("plain.pdf")), QString());
    EXPECT_GT(objects.size(), 100);
    EXPECT_EQ(decryptedObjects(written(encrypted, QStringLiteral("encrypted.pdf")), QStringLiteral("10000X")),
              objects);
}
