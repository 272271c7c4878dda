// The typed serializer: the syntax of each kind of value, containers that
// close in order, the file's structure, and a small document read by
// independent readers, in the clear and encrypted.

#include "PdfReaders.h"
#include "ProgramRun.h"
#include "WrittenPdfTest.h"

#include "Deflate.h"
#include "Serializer.h"
#include "StandardSecurity.h"
#include "errors/Error.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>

using namespace pdf;

namespace {

// Fast deflate is used both to make stream data and to search the encrypted output for bytes that
// must not appear there.
QByteArray compressed(QByteArrayView data)
{
    return Compressor(Compression::Fast).deflated(data);
}

// A fixed identifier for the trailer's /ID, so that written files can be compared byte for byte.
const QByteArray someIdentifier = QByteArrayLiteral("\x01\x23\x45\x67\x89\xAB\xCD\xEF\xFE\xDC\xBA\x98\x76\x54\x32\x10");

// The bytes between "1 0 obj\n" and "\nendobj" of a file whose only object
// `write` fills in.
QByteArray objectBytes(void (*write)(Dictionary &))
{
    Serializer file("1.4");
    // The only reserved reference is object 1, which is the marker searched for below.
    const Ref object = file.reserve();
    {
        // The dictionary closes at the end of this block, before finish runs; finish throws on an
        // object still open.
        Dictionary dictionary = file.dictionary(object);
        write(dictionary);
    }
    // The one object serves as both root and information dictionary, since finish takes both and
    // the file has no other.
    const QByteArray pdf = std::move(file).finish(object, object, someIdentifier);
    // 8 is the length of "1 0 obj\n"; the slice runs to the first "\nendobj\n", which ends this
    // object because it is the only one.
    const qsizetype start = pdf.indexOf("1 0 obj\n") + 8;
    return pdf.mid(start, pdf.indexOf("\nendobj\n") - start);
}

// One row of the syntax table: a label for failures, the function that fills the object's
// dictionary, and the exact bytes expected between the object markers.
struct SyntaxCase {
    const char *name;
    void (*write)(Dictionary &);
    QByteArray expected;
};

// Names and strings by their bytes; numbers with at most three decimals; one
// blank between tokens but where a delimiter parts them.
const SyntaxCase syntaxCases[] = {
    {"a plain name", [](Dictionary &d) { d.pair("Type", Name("Page")); }, "<</Type/Page>>"},
    {"delimiters, white space and # in a name",
     [](Dictionary &d) { d.pair("N", Name("a b/c(d)e<f>g[h]i{j}k%l#m\tn\ro")); },
     "<</N/a#20b#2Fc#28d#29e#3Cf#3Eg#5Bh#5Di#7Bj#7Dk#25l#23m#09n#0Do>>"},
    {"bytes outside printable ASCII in a name, its edges kept",
     [](Dictionary &d) { d.pair("N", Name("宋体\x7F\x01!~")); }, "<</N/#E5#AE#8B#E4#BD#93#7F#01!~>>"},
    {"a key escaped as a name", [](Dictionary &d) { d.pair("A B", 1); }, "<</A#20B 1>>"},
    {"integers", [](Dictionary &d) { d.pair("A", 0).pair("B", -17).pair("C", qint64(1) << 40).pair("D", 4000000000u); },
     "<</A 0/B -17/C 1099511627776/D 4000000000>>"},
    {"reals with at most three decimals, no -0",
     [](Dictionary &d) {
         // Reals keep at most three decimals and drop a trailing point: 878.90625 is written
         // 878.906, -120.1171875 is written -120.117 and 2.0 is written 2. -0.0004 comes out as 0,
         // not -0.
         d.pair("A", 2.0).pair("B", 0.5).pair("C", 878.90625).pair("D", -120.1171875).pair("E", -0.0004).pair("F", 1e12);
     },
     "<</A 2/B 0.5/C 878.906/D -120.117/E 0/F 1000000000>>"},
    {"booleans and a reference", [](Dictionary &d) { d.pair("A", true).pair("B", false).pair("Parent", Ref{3}); },
     "<</A true/B false/Parent 3 0 R>>"},
    {"a literal string", [](Dictionary &d) { d.pair("Registry", LiteralString("Adobe")); }, "<</Registry(Adobe)>>"},
    {"parentheses and backslashes in a literal string",
     [](Dictionary &d) { d.pair("S", LiteralString("a(b)c\\d)")); }, "<</S(a\\(b\\)c\\\\d\\))>>"},
    {"bytes outside printable ASCII in a literal string, in octal",
     [](Dictionary &d) { d.pair("S", LiteralString(QByteArrayView("\xE5\0\r\n\x7F ~", 7))); },
     "<</S(\\345\\000\\015\\012\\177 ~)>>"},
    {"hex strings", [](Dictionary &d) { d.pair("A", HexString(QByteArrayView("\0\xFF\x1a", 3))).pair("B", HexString("")); },
     "<</A<00FF1A>/B<>>>"},
    {"text strings in UTF-16, a character beyond the BMP as a pair",
     [](Dictionary &d) { d.pair("A", TextString(u"对账单")).pair("B", TextString(u"A(\U00020000")); },
     "<</A<FEFF5BF98D265355>/B<FEFF00410028D840DC00>>>"},
    {"a page",
     [](Dictionary &d) {
         // items writes each element of the std::array in order, giving [0 0 595 842].
         d.pair("Type", Name("Page")).pair("Parent", Ref{3}).array("MediaBox").items(std::array{0, 0, 595, 842});
         d.pair("Resources", Ref{4}).pair("Contents", Ref{5});
     },
     "<</Type/Page/Parent 3 0 R/MediaBox[0 0 595 842]/Resources 4 0 R/Contents 5 0 R>>"},
    {"a dictionary in a dictionary",
     [](Dictionary &d) {
         d.dictionary("CIDSystemInfo")
             .pair("Registry", LiteralString("Adobe"))
             .pair("Ordering", LiteralString("Identity"))
             .pair("Supplement", 0);
         d.pair("DW", 1000);
     },
     "<</CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/DW 1000>>"},
    {"references and names in arrays",
     [](Dictionary &d) {
         d.array("Kids").item(Ref{6}).item(Ref{9});
         d.pair("Count", 2).array("ProcSet").item(Name("PDF")).item(Name("Text"));
     },
     "<</Kids[6 0 R 9 0 R]/Count 2/ProcSet[/PDF/Text]>>"},
    {"arrays in an array, as widths go",
     [](Dictionary &d) {
         Array widths = d.array("W");
         // array() returns a nested Array that is a temporary of this statement. It closes when
         // the statement ends, so the 40 below follows its ].
         widths.item(37).array().item(500);
         widths.item(40).array().item(500).item(556.641);
     },
     "<</W[37 [500] 40 [500 556.641]]>>"},
    {"every kind of value in an array",
     [](Dictionary &d) {
         Array array = d.array("A");
         array.item(1).item(2.5).item(Name("N")).item(LiteralString("s")).item(HexString(QByteArrayView("\0", 1)));
         // As with the widths, each temporary from array() and dictionary() closes before the next
         // item of the outer array is written.
         array.item(Ref{3}).item(true).array().item(1);
         array.dictionary().pair("A", 1);
         array.item(2);
     },
     "<</A[1 2.5/N(s)<00> 3 0 R true [1]<</A 1>> 2]>>"},
    {"the document information",
     [](Dictionary &d) { d.pair("Title", TextString(u"t")).pair("Producer", LiteralString("BillPrintQZMW 1.0.0")); },
     "<</Title<FEFF0074>/Producer(BillPrintQZMW 1.0.0)>>"},
};

TEST(SerializerSyntax, WritesEachValueByItsType)
{
    // Each row is built in a serializer of its own, and a failing row is reported by its name.
    for (const SyntaxCase &row : syntaxCases)
        EXPECT_EQ(objectBytes(row.write), row.expected) << row.name;
}

TEST(SerializerSyntax, NameWithAZeroByteFailsTheDocument)
{
    // PDF names cannot hold a zero byte, not even escaped as #00, so building the object throws
    // Error instead of writing the name.
    EXPECT_THROW(objectBytes([](Dictionary &d) { d.pair("N", Name(QByteArrayView("a\0b", 3))); }), Error);
}

TEST(SerializerScopes, NestedContainersCloseInOrder)
{
    // Each block's container closes at its brace, the inner ones first, so the outer array and
    // dictionary can take values again after them.
    const QByteArray bytes = objectBytes([](Dictionary &outer) {
        {
            Array array = outer.array("A");
            array.item(1);
            {
                Dictionary inner = array.dictionary();
                inner.pair("B", 2).array("C").item(3);
                inner.pair("D", 4);
            }
            array.item(5);
        }
        outer.pair("E", 6);
    });
    EXPECT_EQ(bytes, "<</A[1<</B 2/C[3]/D 4>> 5]/E 6>>");
}

// Each of these would write a broken file; the document fails instead.
TEST(SerializerScopes, WritingOutOfOrderFailsTheDocument)
{
    const struct {
        const char *name;
        void (*write)(Serializer &file, Ref first, Ref second);
    } cases[] = {
        {"a value for a dictionary while one inside it is open",
         [](Serializer &file, Ref first, Ref) {
             Dictionary outer = file.dictionary(first);
             Dictionary inner = outer.dictionary("A");
             // outer gets a pair while inner, still alive, is the container being written.
             outer.pair("B", 1);
         }},
        {"an item of an array while a dictionary in it is open",
         [](Serializer &file, Ref first, Ref) {
             Dictionary outer = file.dictionary(first);
             Array array = outer.array("A");
             Dictionary inner = array.dictionary();
             array.item(1);
         }},
        {"an object while another one is open",
         [](Serializer &file, Ref first, Ref second) {
             Dictionary outer = file.dictionary(first);
             // The second object is opened while outer is still alive, and that must throw.
             file.dictionary(second);
         }},
        {"an object twice",
         [](Serializer &file, Ref first, Ref) {
             // The first dictionary is a temporary that closes at once, so the error is the second
             // call for the same reference.
             file.dictionary(first);
             file.dictionary(first);
         }},
        {"an object never reserved", [](Serializer &file, Ref, Ref) { file.dictionary(Ref{3}); }},
        {"the end of the file while an object is open",
         [](Serializer &file, Ref first, Ref second) {
             file.dictionary(second);
             Dictionary open = file.dictionary(first);
             // Object 2 was written and closed, but object 1 is still open when finish runs.
             std::move(file).finish(first, second, someIdentifier);
         }},
        {"the end of the file before every object is written",
         [](Serializer &file, Ref first, Ref) {
             file.dictionary(first);
             // Only object 1 is written; the reserved object 2 never is.
             std::move(file).finish(first, first, someIdentifier);
         }},
    };
    for (const auto &row : cases) {
        Serializer file("1.4");
        const Ref first = file.reserve();
        const Ref second = file.reserve();
        // A fresh serializer with two reserved references for each row, so one failing case leaves
        // no state behind for the next.
        EXPECT_THROW(row.write(file, first, second), Error) << row.name;
    }
}

// Four objects, one of them a stream, written out of their order.
TEST(SerializerFile, WritesHeaderObjectsCrossReferencesAndTrailer)
{
    Serializer file("1.7");
    // Reserved in this order, the objects get numbers 1 to 4; they are then written in the order
    // 2, 3, 1, 4.
    const Ref catalog = file.reserve();
    const Ref pages = file.reserve();
    const Ref metadata = file.reserve();
    const Ref info = file.reserve();
    file.dictionary(pages).pair("Type", Name("Pages")).pair("Count", 0).array("Kids");
    // The serializer adds the stream's /Length 3 after the caller's pairs, as the expected object
    // shows.
    file.stream(metadata, "abc").pair("Type", Name("Metadata")).pair("Subtype", Name("XML"));
    file.dictionary(catalog).pair("Type", Name("Catalog")).pair("Pages", pages).pair("Metadata", metadata);
    file.dictionary(info).pair("Producer", LiteralString("p"));
    const QByteArray pdf = std::move(file).finish(catalog, info, someIdentifier);

    // The header line, then a comment line of bytes above 127 that marks the file as binary.
    QByteArray expected = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    qsizetype offsets[4];
    // add records where each object starts, indexed by its number, before appending it. offsets is
    // therefore in number order even though the objects are written out of order.
    const auto add = [&](int number, const char *object) {
        offsets[number - 1] = expected.size();
        expected += QByteArray::number(number) + " 0 obj\n" + object + "\nendobj\n";
    };
    add(2, "<</Type/Pages/Count 0/Kids[]>>");
    add(3, "<</Type/Metadata/Subtype/XML/Length 3>>\nstream\nabc\nendstream");
    add(1, "<</Type/Catalog/Pages 2 0 R/Metadata 3 0 R>>");
    add(4, "<</Producer(p)>>");
    const qsizetype xref = expected.size();
    // Five entries: the free head entry for object 0, then one per object. Each entry is a
    // ten-digit offset, a five-digit generation and n.
    expected += "xref\n0 5\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        expected += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // finish was given one identifier, and it appears twice in /ID as the same hex.
    expected += "trailer\n<</Size 5/Root 1 0 R/Info 4 0 R/ID[<0123456789ABCDEFFEDCBA9876543210>"
                "<0123456789ABCDEFFEDCBA9876543210>]>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    EXPECT_EQ(pdf, expected);
}

TEST(SerializerFile, CompressedStreamSaysSoBeforeItsLength)
{
    Serializer file("1.4");
    const Ref program = file.reserve();
    const QByteArray data = compressed("0123456789 0123456789");
    // Length1 is the caller's pair. The serializer then appends /Filter and /Length, and the
    // length counts the compressed bytes, not the 21 plain ones.
    file.stream(program, data, Filter::FlateDecode).pair("Length1", 21);
    const QByteArray pdf = std::move(file).finish(program, program, someIdentifier);
    EXPECT_TRUE(pdf.contains("1 0 obj\n<</Length1 21/Filter/FlateDecode/Length " + QByteArray::number(data.size())
                             + ">>\nstream\n" + data + "\nendstream\nendobj\n"));
}

// A stream that every document of a template shares does not tell documents
// apart; what else was written and the extra bytes do.
TEST(SerializerFile, IdentifierLeavesOutStreamsThatDoNotIdentify)
{
    // Writes two streams, the second marked as not identifying, and returns the identifier
    // computed over them and the extra bytes.
    const auto identifier = [](const QByteArray &own, const QByteArray &shared, const QByteArray &extra) {
        Serializer file("1.4");
        file.stream(file.reserve(), own);
        file.stream(file.reserve(), shared, Filter::None, Identifying::No);
        return file.identifier(extra);
    };
    const QByteArray first = identifier("own", "shared", "title");
    EXPECT_EQ(first.size(), 16);
    // Changing only the shared stream leaves the identifier as it was; changing the own stream or
    // the extra bytes changes it.
    EXPECT_EQ(identifier("own", "SHARED", "title"), first);
    EXPECT_NE(identifier("OWN", "shared", "title"), first);
    EXPECT_NE(identifier("own", "shared", "other"), first);
}

// A page with a text in a standard font, and the document information with a
// title in PDFDocEncoding, as the readers' table looks for it, and a subject
// in UTF-16.
QByteArray sampleDocument(Serializer &file)
{
    // Reserved as objects 1 to 5; the information dictionary is reserved later as object 6, after
    // the identifier is taken.
    const Ref catalog = file.reserve();
    const Ref pages = file.reserve();
    const Ref page = file.reserve();
    const Ref font = file.reserve();
    const Ref content = file.reserve();
    file.dictionary(catalog).pair("Type", Name("Catalog")).pair("Pages", pages);
    file.dictionary(pages).pair("Type", Name("Pages")).pair("Count", 1).array("Kids").item(page);
    {
        Dictionary dictionary = file.dictionary(page);
        dictionary.pair("Type", Name("Page")).pair("Parent", pages).array("MediaBox").items(std::array{0, 0, 300, 100});
        dictionary.dictionary("Resources").dictionary("Font").pair("F1", font);
        dictionary.pair("Contents", content);
    }
    file.dictionary(font).pair("Type", Name("Font")).pair("Subtype", Name("Type1")).pair("BaseFont", Name("Helvetica"));
    file.stream(content, compressed("BT /F1 24 Tf 20 40 Td (Hello, reader) Tj ET"), Filter::FlateDecode);

    // The identifier is taken with "sample" as extra bytes while the information dictionary is not
    // yet written.
    const QByteArray identifier = file.identifier("sample");
    const Ref info = file.reserve();
    file.dictionary(info)
        .pair("Title", LiteralString("A sealed letter"))
        .pair("Subject", TextString(u"对账单"))
        .pair("Producer", LiteralString("BillPrintQZMW (tests)"));
    return std::move(file).finish(catalog, info, identifier);
}

// What the readers show of it once open.
const PdfShows sampleShows{QStringLiteral("Hello, reader"), QStringLiteral("A sealed letter")};

class SerializedDocument : public WrittenPdfTest {
protected:
    static QByteArray encrypted(const QByteArray &password)
    {
        // A serializer built on the handler encrypts what sampleDocument writes through it; the
        // last test checks that none of it stays in the clear.
        const StandardSecurity security(password);
        Serializer file(security);
        return sampleDocument(file);
    }
};

// The subject in UTF-16 too.
void expectOpensInEveryReader(const QString &path, const QString &password)
{
    expectEveryReaderOpens(path, password, sampleShows);
    // pdfinfo gets the password as the user password; for the clear document it is an empty
    // string.
    const QString information = outputOf(QStringLiteral("pdfinfo"), {QStringLiteral("-upw"), password, path});
    EXPECT_TRUE(information.contains(QRegularExpression(QStringLiteral("\nSubject:\\s+对账单\n"))))
        << information.toStdString();
}

TEST_F(SerializedDocument, ReadsTheSameInEveryReader)
{
    Serializer file("1.4");
    expectOpensInEveryReader(written(sampleDocument(file)), QString());
}

TEST_F(SerializedDocument, EncryptedOpensWithItsPasswordInEveryReader)
{
    expectOpensInEveryReader(written(encrypted("10000X")), QStringLiteral("10000X"));
}

TEST_F(SerializedDocument, EncryptedStaysClosedWithoutItsPassword)
{
    const QString path = written(encrypted("10000X"));
    // Neither no password nor the same one with a lower-case x opens the file.
    for (const QString &password : {QString(), QStringLiteral("10000x")})
        expectNoReaderOpens(path, password, sampleShows);
}

// Only the handler's own strings and the identifier are in the clear: no
// string or stream of the document shows as written.
TEST_F(SerializedDocument, EncryptedHoldsNoStringOrStreamInTheClear)
{
    const QByteArray pdf = encrypted("10000X");
    // A serializer built from the handler writes a PDF 2.0 header, unlike the 1.4 used elsewhere
    // in these tests.
    EXPECT_TRUE(pdf.startsWith("%PDF-2.0\n"));
    EXPECT_FALSE(pdf.contains("BillPrintQZMW"));
    EXPECT_FALSE(pdf.contains("A sealed letter"));
    // FEFF5BF9 begins the UTF-16 hex form of the subject, as in the text-string syntax case.
    EXPECT_FALSE(pdf.contains("FEFF5BF9"));
    // These are the bytes the same compressed() call in sampleDocument produced for the content
    // stream.
    EXPECT_FALSE(pdf.contains(compressed("BT /F1 24 Tf 20 40 Td (Hello, reader) Tj ET")));
    // Objects 1 to 6 are the document's, so the handler's dictionary is number 7, followed by /ID
    // in the trailer.
    EXPECT_TRUE(pdf.contains("/Encrypt 7 0 R/ID["));
    const QString shown = outputOf(QStringLiteral("qpdf"), {QStringLiteral("--password=10000X"),
                                                            QStringLiteral("--show-encryption"), written(pdf)});
    // Each line is matched with its newline, so a line must end where the expected text ends.
    for (const char *line : {"R = 6", "stream encryption method: AESv3", "string encryption method: AESv3"})
        EXPECT_TRUE(shown.contains(QLatin1String(line) + u'\n')) << line << "\n" << shown.toStdString();
}

} // namespace
