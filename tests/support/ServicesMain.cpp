#include "PrintServices.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// The main of the suites that drive real windows and real print queues: unlike
// the other suites they need the X server and CUPS servers of
// scripts/test-services.sh, and say in one line what is missing.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (for ctest) needs no services.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (const QString missing = printservices::missingServices(); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    // The default printer must be the test server's, not one chosen by the user.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // Windows on the X server; the programs the tests start choose their own.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    if (platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", platform);
    return RUN_ALL_TESTS();
}
