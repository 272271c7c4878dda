/*
 * Checks that installStartupNoteFilter drops the warning about an unset XDG_RUNTIME_DIR and passes
 * every other message, in order, to the handler installed before it. The same text at critical
 * level is still passed on.
 */
#include "app/StartupNoteFilter.h"

#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// A Qt message handler is a plain function, so what reaches it is gathered in this global.
QStringList passedOn;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    passedOn << message;
}

TEST(StartupNoteFilter, DropsTheRuntimeFolderNoteAndPassesOnEverythingElse)
{
    // collect must be installed first so that the filter has it as the previous handler.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    installStartupNoteFilter();

    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
    qWarning("QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0");
    qCritical("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
    qWarning("qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\"");

    // Restores the test runner's handler before checking.
    qInstallMessageHandler(previous);
    EXPECT_EQ(passedOn, QStringList({
                            QStringLiteral("QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0"),
                            QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"),
                            QStringLiteral("qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\""),
                        }));
}

} // namespace
