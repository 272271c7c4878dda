#include "PrintServices.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// The printing tests drive real windows and real print queues, so unlike the
// other tests they need the X server and CUPS servers of
// scripts/test-services.sh, and say so plainly when these are not running.
int main(int argc, char **argv)
{
    if (const QString missing = printservices::missingServices(); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The default printer must be the test server's, not one chosen by the user.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
