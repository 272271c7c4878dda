#include "preview/QtPlatformChoice.h"

#include <QApplication>

#include <gtest/gtest.h>

// Tests lay out and paint text, which needs a GUI application; without a
// display they use Qt's offscreen platform, as the program does.
int main(int argc, char **argv)
{
    preview::chooseQtPlatformForDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
