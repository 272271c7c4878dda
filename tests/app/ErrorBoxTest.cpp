#include "app/ErrorBox.h"

#include "QStringPrinter.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a reader of the box sees, as a screen reader would read it out.
QString shownText(const QMessageBox &box)
{
    const auto *label = box.findChild<QLabel *>(u"qt_msgbox_label"_s);
    return label ? QAccessible::queryAccessibleInterface(const_cast<QLabel *>(label))
                       ->text(QAccessible::Name)
                 : QString();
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
