/*
 * Checks MeasuringBox, which measures text with built-in per-character pixel widths and breaks it
 * into lines that fit its width. The helper sets a width, clears, adds one text and collects the
 * lines; the tests cover the width table, where lines break, and rewrapping after the width
 * changes.
 */
#include "MeasuringBox.h"

#include <gtest/gtest.h>

namespace {

// Returns the lines that one text wraps into at a box width given in pixels.
QStringList wrapped(int boxWidthPx, const QString &text)
{
    MeasuringBox box;
    box.setWidth(boxWidthPx);
    box.clear();
    box.addLine(text);
    QStringList lines;
    for (int i = 0; i < box.lineCount(); ++i)
        lines.append(box.line(i));
    return lines;
}

// Each group of printable ASCII sums to a fixed width, control characters count zero, and the last
// case measures characters outside ASCII.
TEST(MeasuringBox, MeasuresWithTheBuiltInCharacterWidths)
{
    const struct {
        QString text;
        int widthPx;
    } cases[] = {
        {QStringLiteral(" !\"#$%&'()*+,-./"), 70},
        {QStringLiteral("0123456789"), 60},
        {QStringLiteral(":;<=>?@"), 41},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 188},
        {QStringLiteral("[\\]^_`"), 26},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 135},
        {QStringLiteral("{|}~"), 17},
        {QStringLiteral("\t\r\x01\x7f"), 0},
        {QStringLiteral("天　Ａé"), 44},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MeasuringBox::textWidthPx(c.text), c.widthPx) << c.text.toStdString();
}

// "0000000000." measures exactly 63 px, so it stays whole in an 84 px box and breaks before the
// dot at 83 px. A breaking blank stays at the end of its line, the last blank that fits is chosen,
// a word wider than the line is cut, and each line holds at least one character even in a 20 px
// box.
TEST(MeasuringBox, BreaksLinesAtItsTextWidth)
{
    // Box widths 84, 82 and 72 px leave lines of 63, 61 and 51 px.
    const struct {
        const char *what;
        int boxWidthPx;
        QString text;
        QStringList lines;
    } cases[] = {
        {"exactly the line width", 84, QStringLiteral("0000000000."), {QStringLiteral("0000000000.")}},
        {"one pixel more", 83, QStringLiteral("0000000000."),
         {QStringLiteral("0000000000"), QStringLiteral(".")}},
        {"control characters take no room", 84, QStringLiteral("0000000000.\t"),
         {QStringLiteral("0000000000.\t")}},
        {"break at a blank", 72, QStringLiteral("Fund Agency"),
         {QStringLiteral("Fund "), QStringLiteral("Agency")}},
        {"the breaking blank is not counted", 72, QStringLiteral("00000000. xyz"),
         {QStringLiteral("00000000. "), QStringLiteral("xyz")}},
        {"a trailing blank makes no further line", 72, QStringLiteral("00000000. "),
         {QStringLiteral("00000000. ")}},
        {"the last blank that qualifies", 72, QStringLiteral("ab cd efghijk lm"),
         {QStringLiteral("ab cd "), QStringLiteral("efghijk lm")}},
        {"a long word is cut", 72, QStringLiteral("ABCDEFGHIJ"),
         {QStringLiteral("ABCDEFG"), QStringLiteral("HIJ")}},
        {"a long word after a blank", 72, QStringLiteral("ab ABCDEFGHIJ"),
         {QStringLiteral("ab "), QStringLiteral("ABCDEFG"), QStringLiteral("HIJ")}},
        {"five Chinese characters in 61 px", 82, QStringLiteral("天天基金网"),
         {QStringLiteral("天天基金网")}},
        {"five Chinese characters in 51 px", 72, QStringLiteral("天天基金网"),
         {QStringLiteral("天天基金"), QStringLiteral("网")}},
        {"Chinese over three lines", 72, QStringLiteral("中国工商银行股份有限公司"),
         {QStringLiteral("中国工商"), QStringLiteral("银行股份"), QStringLiteral("有限公司")}},
        {"the ideographic space is no break", 72, QStringLiteral("天天　基金网"),
         {QStringLiteral("天天　基"), QStringLiteral("金网")}},
        {"at least one character a line", 20, QStringLiteral("ab"),
         {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wrapped(c.boxWidthPx, c.text), c.lines) << c.what;
}

TEST(MeasuringBox, RewrapsWhenItsWidthChanges)
{
    MeasuringBox box;
    box.clear();
    box.addLine(QStringLiteral("天天基金网"));
    box.setWidth(72);
    EXPECT_EQ(box.lineCount(), 2);
    box.setWidth(82);
    EXPECT_EQ(box.lineCount(), 1);
    EXPECT_EQ(box.line(1), QString());
}

} // namespace
