#include "app/ErrorBox.h"

#include "QStringPrinter.h"

#include <QAccessible>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a reader of the box sees, as a screen reader would read it out: the
// one text among the box's parts (the others are the icon and the button).
QString shownText(QMessageBox &box)
{
    QStringList texts;
    QAccessibleInterface *boxParts = QAccessible::queryAccessibleInterface(&box);
    for (int i = 0; i < boxParts->childCount(); ++i) {
        QAccessibleInterface *part = boxParts->child(i);
        if (part->role() == QAccessible::StaticText && !part->text(QAccessible::Name).isEmpty())
            texts << part->text(QAccessible::Name);
    }
    EXPECT_EQ(texts.size(), 1) << texts.join(u" | ").toStdString();
    return texts.value(0);
}

TEST(ErrorBox, ShowsTheMessageAsItStandsWithAFullStop)
{
    const struct {
        QString message;
        QString shown;
    } cases[] = {
        {u"Cannot open file /tmp/bill.txt"_s, u"Cannot open file /tmp/bill.txt."_s},
        {u"Cannot open file "_s, u"Cannot open file "_s},
        {u"Already ends."_s, u"Already ends."_s},
        {u"Lower codes (\")!-"_s, u"Lower codes (\")!-"_s},
        {u"打印失败"_s, u"打印失败."_s},
        {u"Cannot open file /tmp/<b>1</b>.txt"_s, u"Cannot open file /tmp/<b>1</b>.txt."_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shownText(*ErrorBox::create(c.message)), c.shown);
}

} // namespace
