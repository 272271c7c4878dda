// The standard security handler against published values, and a small PDF
// encrypted with it, read back by Poppler, MuPDF, Ghostscript, pdf.js and qpdf.

#include "PdfReaders.h"
#include "ProgramRun.h"
#include "QStringPrinter.h"
#include "WrittenPdfTest.h"

#include "Deflate.h"
#include "StandardSecurity.h"

#include <gtest/gtest.h>

#include <initializer_list>

using pdf::SecretBytes;
using pdf::StandardSecurity;

namespace {

// Copies a list of byte values into a QByteArray, so that published vectors can be written as
// decimals.
QByteArray bytes(std::initializer_list<unsigned char> values)
{
    return QByteArray(reinterpret_cast<const char *>(std::data(values)), qsizetype(values.size()));
}

// The revision 6 vector of pdf.js's unit tests of its crypto module
// ("PDF20Algorithm"): user password "user", owner password "owner".
TEST(StandardSecurity, MakesThePublishedRevision6Entries)
{
    const QByteArray fileKey = bytes({42, 218, 213, 39, 73, 91, 72, 79, 67, 38, 248, 133, 18, 189, 61, 34,
                                      107, 79, 29, 56, 59, 181, 213, 118, 113, 34, 65, 210, 87, 174, 22, 239});
    const QByteArray userSalts = bytes({83, 245, 146, 101, 198, 247, 34, 198, 191, 11, 16, 94, 237, 216, 20, 175});
    const QByteArray ownerSalts = bytes({142, 232, 169, 208, 202, 214, 5, 185, 29, 208, 185, 46, 11, 76, 135, 149});
    // The second argument supplies the file key, owner password and salts that the handler would
    // otherwise draw at random, so its output can be compared with the vector.
    const StandardSecurity security("user", {SecretBytes(fileKey), SecretBytes("owner"), userSalts, ownerSalts,
                                             bytes({0, 0, 0, 0})});

    // U is the 32-byte hash followed by the 16 bytes of validation and key salts, which is why the
    // salts are appended.
    EXPECT_EQ(security.user(), bytes({94, 230, 205, 75, 166, 99, 250, 76, 219, 128, 17, 85, 57, 17, 33, 164,
                                      150, 46, 103, 176, 160, 156, 187, 233, 166, 223, 163, 253, 147, 235, 95, 184})
                                   + userSalts);
    EXPECT_EQ(security.userKey(), bytes({121, 208, 2, 181, 230, 89, 156, 60, 253, 143, 212, 28, 84, 180, 196, 177,
                                         173, 128, 221, 107, 46, 20, 94, 186, 135, 51, 95, 24, 20, 223, 254, 36}));
    EXPECT_EQ(security.owner(), bytes({88, 232, 62, 54, 245, 26, 245, 209, 137, 123, 221, 72, 199, 49, 37, 217,
                                       31, 74, 115, 167, 127, 158, 176, 77, 45, 163, 87, 47, 39, 90, 217, 141})
                                    + ownerSalts);
    EXPECT_EQ(security.ownerKey(), bytes({209, 73, 224, 77, 103, 155, 201, 181, 190, 68, 223, 20, 62, 90, 56, 210,
                                          5, 240, 178, 128, 238, 124, 68, 254, 253, 244, 62, 108, 208, 135, 10, 251}));
    // /Perms is checked only for its size: 16 bytes, one AES block.
    EXPECT_EQ(security.permissions().size(), 16);
}

TEST(StandardSecurity, EachDocumentAndEachStringHaveTheirOwnRandomness)
{
    const StandardSecurity first("10000X");
    const StandardSecurity second("10000X");
    // Two handlers with the same password draw their own random values, so their U, O and UE
    // differ.
    EXPECT_NE(first.user(), second.user());
    EXPECT_NE(first.owner(), second.owner());
    EXPECT_NE(first.userKey(), second.userKey());

    // A random IV, then whole blocks: a full block of padding after 16 bytes.
    for (const qsizetype size : {0, 1, 15, 16, 17, 50000}) {
        const QByteArray plain(size, 'a');
        const QByteArray once = first.encrypted(plain);
        // 16 bytes of IV, then the data padded to whole blocks: 0 and 15 bytes give 32, 16 and 17
        // give 48, and 50000 gives 16 + 3126 × 16 = 50032.
        EXPECT_EQ(once.size(), 16 + (size / 16 + 1) * 16) << size;
        // Encrypting the same input again gives other bytes, because each call takes a fresh IV.
        EXPECT_NE(once, first.encrypted(plain)) << size;
    }
}

// A one-page document in the PDF 2.0 form the writer gives an encrypted file:
// a compressed content stream with a text, a text string in the document
// information, and the /Encrypt dictionary.
QByteArray encryptedDocument(const StandardSecurity &security)
{
    // Wraps bytes as a PDF hex string, such as <00ff>.
    const auto hex = [](const QByteArray &data) { return '<' + data.toHex() + '>'; };
    const QByteArray content
        = pdf::Compressor(pdf::Compression::Fast).deflated("BT /F1 24 Tf 20 40 Td (Hello, reader) Tj ET");
    // The content is compressed first and the compressed bytes are then encrypted, so a reader
    // decrypts before it inflates; /Length counts the encrypted size.
    const QByteArray encryptedContent = security.encrypted(content);
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Resources << /Font << /F1 4 0 R >> >>"
        " /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Filter /FlateDecode /Length " + QByteArray::number(encryptedContent.size()) + " >>\nstream\n"
            + encryptedContent + "\nendstream",
        "<< /Title " + hex(security.encrypted("A sealed letter")) + " >>",
        "<< /Filter /Standard /V " + QByteArray::number(StandardSecurity::Version) + " /R "
            + QByteArray::number(StandardSecurity::Revision) + " /Length "
            + QByteArray::number(StandardSecurity::KeyBits) + " /CF << /" + StandardSecurity::CryptFilter
            + " << /CFM /" + StandardSecurity::CryptFilterMethod + " /AuthEvent /DocOpen /Length "
            + QByteArray::number(StandardSecurity::KeyBytes) + " >> >> /StmF /" + StandardSecurity::CryptFilter
            + " /StrF /" + StandardSecurity::CryptFilter + " /O " + hex(security.owner()) + " /U "
            + hex(security.user()) + " /OE " + hex(security.ownerKey()) + " /UE " + hex(security.userKey())
            + " /Perms " + hex(security.permissions()) + " /P "
            + QByteArray::number(StandardSecurity::Permissions) + " >>",
    };
    QByteArray pdf = QByteArray("%PDF-") + StandardSecurity::PdfVersion + "\n%\xE2\xE3\xCF\xD3\n";
    QByteArray xref = "xref\n0 8\n0000000000 65535 f \n";
    int number = 0;
    for (const QByteArray &object : objects) {
        // Each xref entry is taken before its object is appended, so it records the offset of that
        // object's "N 0 obj" line. Objects are numbered 1 to 7 in array order.
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(++number) + " 0 obj\n" + object + "\nendobj\n";
    }
    const qsizetype xrefOffset = pdf.size();
    // /Size 8 counts entry 0 and the seven objects; /Info 6 and /Encrypt 7 are the places of the
    // title and encryption dictionaries in objects.
    pdf += xref + "trailer\n<< /Size 8 /Root 1 0 R /Info 6 0 R /Encrypt 7 0 R /ID [<00112233445566778899aabbccddeeff>"
           "<00112233445566778899aabbccddeeff>] >>\nstartxref\n"
           + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return pdf;
}

// What the readers show of it once open.
const PdfShows sampleShows{QStringLiteral("Hello, reader"), QStringLiteral("A sealed letter")};

class EncryptedDocument : public WrittenPdfTest {
protected:
    // Hides the base written(pdf, name) and calls it explicitly, passing the document encrypted
    // for this password.
    QString written(const QByteArray &password)
    {
        return WrittenPdfTest::written(encryptedDocument(StandardSecurity(password)));
    }
};

TEST_F(EncryptedDocument, OpensWithItsPasswordInEveryReader)
{
    // The last six characters of an identity number; a password longer than
    // the 127 bytes that count, which the handler cuts as the readers do.
    for (const QByteArray &password : {QByteArray("10000X"), QByteArray(200, '7') + 'X'}) {
        // fromLatin1 turns the byte password into the QString the readers are given.
        expectEveryReaderOpens(written(password), QString::fromLatin1(password), sampleShows);
    }
}

TEST_F(EncryptedDocument, StaysClosedWithoutItsPassword)
{
    const QString path = written("10000X");
    // None, the check digit in the wrong case, a password cut short.
    for (const QString &password : {QString(), QStringLiteral("10000x"), QStringLiteral("10000")})
        expectNoReaderOpens(path, password, sampleShows);
}

TEST_F(EncryptedDocument, IsAes256Revision6WithPrintingAndCopyingAllowed)
{
    const QString path = written("10000X");
    // qpdf is given the user password, so the output also reports which kind of password was
    // supplied.
    const QString shown = outputOf(QStringLiteral("qpdf"), {QStringLiteral("--password=10000X"),
                                                            QStringLiteral("--show-encryption"), path});
    for (const char *line : {"R = 6", "Supplied password is user password", "stream encryption method: AESv3",
                             "string encryption method: AESv3", "file encryption method: AESv3",
                             "print high resolution: allowed", "extract for any purpose: allowed",
                             "extract for accessibility: allowed", "modify annotations: not allowed",
                             "modify forms: not allowed", "modify document assembly: not allowed",
                             "modify other: not allowed"})
        EXPECT_TRUE(shown.contains(QLatin1String(line) + u'\n')) << line << "\n" << shown.toStdString();
}

} // namespace
