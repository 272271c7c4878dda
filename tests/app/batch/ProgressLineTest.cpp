// The batch's progress line on a terminal: what it shows, and that it fits
// the terminal's width in display columns in both interface languages.

#include "app/InterfaceTranslations.h"
#include "app/batch/ProgressLine.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row of the table below: a label for the trace, the locale to speak, the figures, the
// terminal width in columns and the exact line expected there.
struct LineCase {
    const char *what;
    const char *locale;
    ProgressFigures figures;
    int columns;
    const char *expected;
};

class ProgressLineTest : public ::testing::Test {
protected:
    // Each call replaces the translations of the case before, so a case's locale holds until the
    // next case sets its own.
    void speak(const char *locale)
    {
        translations_.reset();
        translations_.emplace(QLocale(QString::fromLatin1(locale)), QStringLiteral(BILLPRINT_BUILD_TRANSLATIONS_DIR));
    }

    // Empty until the first case speaks, so the fixture sets no language of its own.
    std::optional<InterfaceTranslations> translations_;
};

TEST_F(ProgressLineTest, BarNarrowsThenTheRateTheBarAndTheTimeLeftGo)
{
    // The expected times fit rounding to the nearest second: (1000 − 312) / 305.2 ≈ 2.25 s shows
    // 0:02, and later (40 − 12) / 30.5 ≈ 0.92 s shows 0:01. The filled part of the bar is floored:
    // 312/1000 of a 30-column bar is 9.36, so nine '=' come before the '>'.
    const ProgressFigures midway{312, 1000, 1, 305.2};
    const ProgressFigures small{12, 40, 0, 30.5};
    // As the width falls, the line gives up room in this order: the bar narrows, the rate goes,
    // the bar goes, the time left goes, and last the text is cut at the right. At zero columns it
    // is empty.
    const LineCase cases[] = {
        {"wide", "C", midway, 120,
         "[=========>                    ] 312/1000  305.2/s  0:02 left  1 failed"},
        {"bar narrowed", "C", midway, 60, "[=====>            ] 312/1000  305.2/s  0:02 left  1 failed"},
        {"no rate", "C", small, 40, "[===>      ] 12/40  0:01 left  0 failed"},
        {"no bar", "C", midway, 40, "312/1000  0:02 left  1 failed"},
        {"count and failures", "C", midway, 20, "312/1000  1 failed"},
        {"cut", "C", midway, 8, "312/100"},
        {"no room", "C", midway, 0, ""},
        {"not started", "C", {0, 40, 0, 0}, 80, "[>                             ] 0/40  0.0/s  -:-- left  0 failed"},
        {"all done", "C", {40, 40, 2, 20}, 50, "[============] 40/40  20.0/s  0:00 left  2 failed"},
        {"hours", "C", {0, 100000, 0, 10}, 36, "0/100000  2:46:40 left  0 failed"},
        {"Chinese, no rate", "zh_CN", small, 40, "[==>      ] 12/40  剩余 0:01  失败 0 份"},
        {"Chinese, wide", "zh_CN", small, 80,
         "[=========>                    ] 12/40  30.5 份/秒  剩余 0:01  失败 0 份"},
        // Waiting for room on the print queue: the wait in place of the rate and the time left.
        {"waiting", "C", {312, 1000, 1, 305.2, 100}, 80,
         "[====>           ] 312/1000  waiting for the printer: 100 jobs queued  1 failed"},
        {"waiting, narrow", "C", {312, 1000, 1, 305.2, 100}, 40, "312/1000  1 failed"},
        {"Chinese, waiting", "zh_CN", {12, 40, 0, 30.5, 3}, 60, "[===>       ] 12/40  等待打印机：已排队 3 个作业  失败 0 份"},
    };
    // Each case first checks the exact text, then the room it takes.
    for (const LineCase &line : cases) {
        SCOPED_TRACE(line.what);
        speak(line.locale);
        const QString shown = progressLine(line.figures, line.columns);
        EXPECT_EQ(shown, QString::fromUtf8(line.expected));
        // The line always stays short of the last column. With zero columns the bound is taken as
        // 1, so only the empty line passes.
        EXPECT_LT(displayColumns(shown), std::max(line.columns, 1));
    }
}

// Every width from 1 to 150 in both languages, with large figures so that each field is at its
// widest.
TEST_F(ProgressLineTest, NeverReachesTheLastColumnAtAnyWidth)
{
    const ProgressFigures figures{9999, 10000, 1234, 1234.5};
    for (const char *locale : {"C", "zh_CN"}) {
        speak(locale);
        for (int columns = 1; columns <= 150; ++columns) {
            SCOPED_TRACE(std::string(locale) + ", " + std::to_string(columns) + " columns");
            EXPECT_LT(displayColumns(progressLine(figures, columns)), columns);
        }
    }
}

// The plain text has no bar and no width to fit, and it names what it counts ("documents", "份").
// Waiting for the printer takes the place of the rate and the time left here too.
TEST_F(ProgressLineTest, PlainTextSaysWhatIsCounted)
{
    const ProgressFigures figures{89, 400, 3, 65.6};
    speak("C");
    EXPECT_EQ(progressText(figures), QStringLiteral("89/400 documents  65.6/s  0:05 left  3 failed"));
    speak("zh_CN");
    EXPECT_EQ(progressText(figures), QStringLiteral("89/400 份  65.6 份/秒  剩余 0:05  失败 3 份"));

    const ProgressFigures waiting{89, 400, 3, 65.6, 100};
    speak("C");
    EXPECT_EQ(progressText(waiting), QStringLiteral("89/400 documents  waiting for the printer: 100 jobs queued  3 failed"));
}

// A character outside the basic plane is one character of two UTF-16 units and still counts as two
// columns, not four.
TEST(DisplayColumnsTest, WideCharactersTakeTwoColumnsAndMarksNone)
{
    EXPECT_EQ(displayColumns(u"312/1000"), 8);
    EXPECT_EQ(displayColumns(u"失败 3 份"), 9);
    EXPECT_EQ(displayColumns(u"ＡＢ"), 4);                // full-width forms
    EXPECT_EQ(displayColumns(u"e\u0301"), 1);            // e and a combining accent
    EXPECT_EQ(displayColumns(QString::fromUcs4(U"\U00020000")), 2); // outside the basic plane
}

} // namespace
