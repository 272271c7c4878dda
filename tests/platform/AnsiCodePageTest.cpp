/*
 * Tests AnsiCodePage's conversion between QString and the double-byte code page that iconv calls
 * CP936. Bad or unassigned codes decode to U+FFFD, and characters the page lacks encode as ?. Text
 * is cut to a byte budget without splitting a double-byte character. One test checks every
 * double-byte code against iconv.
 */
#include "platform/AnsiCodePage.h"

#include "QStringPrinter.h"

#include <QStringList>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <iconv.h>

using namespace Qt::StringLiterals;

namespace {

struct DecodeCase {
    const char *name;
    QByteArray bytes;
    QString text;
};

TEST(AnsiCodePage, Decodes)
{
    const DecodeCase cases[] = {
        {"ascii", "abc, '1'", u"abc, '1'"_s},
        {"double-byte", "\xd6\xd0\xce\xc4", u"中文"_s},
        {"euro sign is single-byte", "\x80" "1", u"€1"_s},
        {"trail byte in ASCII range", "\xb1\x7c", u"眧"_s},
        {"invalid byte, then on at the next", "a\xff" "b", u"a\uFFFDb"_s},
        {"lead byte without trail", "a\x81", u"a\uFFFD"_s},
        {"lead byte before a non-trail", "\x81\x0a\xd6\xd0", u"\uFFFD\n中"_s},
        // User-defined and unassigned codes: the trail byte never stands alone.
        {"unassigned double-byte code is one character", "\xa1\x7c|\xaa\xa1" "a\xd7\xfa",
         u"\uFFFD|\uFFFDa\uFFFD"_s},
    };
    // Each case names itself when it fails. In "lead byte before a non-trail", 0x0A cannot follow
    // the lead 0x81, so the lead alone becomes U+FFFD and the newline is kept.
    for (const auto &c : cases)
        EXPECT_EQ(AnsiCodePage::decode(c.bytes), c.text) << c.name;
}

// Decoding looks double-byte codes up in a table that it fills with iconv row
// by row; every code must come out as iconv decodes it on its own.
TEST(AnsiCodePage, DecodesEveryDoubleByteCodeAsIconvDoes)
{
    const iconv_t iconv936 = iconv_open(
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", "CP936");
    ASSERT_NE(iconv936, iconv_t(-1));
    QStringList wrong;
    // Every lead from 0x81 to 0xFE with every trail from 0x40 to 0xFE except 0x7F: the whole
    // two-byte space of the code page.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            char code[] = {char(lead), char(trail)};
            char16_t unit = 0;
            char *in = code;
            size_t inLeft = sizeof code;
            char *out = reinterpret_cast<char *>(&unit);
            size_t outLeft = sizeof unit;
            // Resets the converter's state, so that each code is converted on its own.
            iconv(iconv936, nullptr, nullptr, nullptr, nullptr);
            // The output has room for one UTF-16 unit; a code that iconv cannot convert into it
            // counts as unassigned and is expected as U+FFFD.
            const bool assigned = iconv(iconv936, &in, &inLeft, &out, &outLeft) != size_t(-1);
            // The code sits between a and b, so a decode that swallows or leaks a neighbour also
            // fails. For example, D6 D0 must give a中b.
            const QString expected = u"a"_s + QChar(assigned ? unit : u'\uFFFD') + u"b"_s;
            if (AnsiCodePage::decode(QByteArray("a") + code[0] + code[1] + "b") != expected)
                wrong.append(QString::number(lead * 256 + trail, 16));
        }
    }
    iconv_close(iconv936);
    EXPECT_EQ(wrong, QStringList());
}

TEST(AnsiCodePage, DecodesLargeTextWithScatteredErrors)
{
    QByteArray bytes;
    QString expected;
    for (int i = 0; i < 20000; ++i) {
        bytes += "\xd6\xd0x";
        expected += u"中x"_s;
        // An invalid 0xFF after repetitions 0, 1000, …, 19000 gives twenty errors spread through
        // 60020 bytes.
        if (i % 1000 == 0) {
            bytes += '\xff';
            expected += QChar(0xFFFD);
        }
    }
    EXPECT_EQ(AnsiCodePage::decode(bytes), expected);
}

TEST(AnsiCodePage, EncodesWithQuestionMarkForMissingCharacters)
{
    EXPECT_EQ(AnsiCodePage::encode(u"中文 a€"_s), QByteArray("\xd6\xd0\xce\xc4 a\x80"));
    // Hangul is not in the code page; a character beyond the basic plane is one "?".
    EXPECT_EQ(AnsiCodePage::encode(u"a한b😀c"_s), QByteArray("a?b?c"));
}

TEST(AnsiCodePage, TruncatesToBytesWithoutSplittingCharacters)
{
    const QString chinese151 = QString(151, QChar(u'中'));
    const struct {
        const char *name;
        QString text;
        int maxBytes;
        QString expected;
    } cases[] = {
        {"301 single-byte characters", QString(301, u'a'), 300, QString(300, u'a')},
        {"151 double-byte characters", chinese151, 300, chinese151.left(150)},
        {"half character is dropped", u"a"_s + chinese151, 300, u"a"_s + chinese151.left(149)},
        {"euro signs take one byte", QString(300, u'€'), 300, QString(300, u'€')},
        {"short text stays", u"中文"_s, 300, u"中文"_s},
        {"exact fit", QString(150, u'中'), 300, QString(150, u'中')},
    };
    // With "a" and 151 中 at 300 bytes, 1 + 149 × 2 = 299 bytes are kept, since a 150th character
    // would need 301. 151 中 alone keeps 150 characters, exactly 300 bytes.
    for (const auto &c : cases)
        EXPECT_EQ(AnsiCodePage::truncateToBytes(c.text, c.maxBytes), c.expected) << c.name;
}

} // namespace
