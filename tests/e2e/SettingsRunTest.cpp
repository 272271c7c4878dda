// The program as a fund company runs it: its own contact in a settings file,
// and a service user's environment, where standard error carries nothing but
// the program's own message.

#include "ExampleCopy.h"
#include "PdfFiles.h"
#include "PrintQueue.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A relative path, placed under the system configuration folder by `systemSettingsFile`.
const QString SettingsFile = QStringLiteral("BillPrintQZMW/BillPrintQZMW.conf");

class SettingsRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory_.isValid()); }

    QString path(const QString &name) const { return directory_.filePath(name); }

    // Writes the system-wide settings file of the run's own configuration folders.
    void writeSettings(const QByteArray &content) const
    {
        // The folder is created first; `WriteOnly` truncates, so each call replaces the previous
        // content entirely.
        QDir().mkpath(QFileInfo(systemSettingsFile()).path());
        QFile file(systemSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Lies under the folder that `pdfRun` passes as `XDG_CONFIG_DIRS`, so the run reads it as its
    // system-wide settings file.
    QString systemSettingsFile() const { return path(QStringLiteral("xdg/") + SettingsFile); }

    // A headless run to a PDF file, as a service user without a login: no
    // display, no runtime folder, configuration folders of the test's own.
    ProgramRun pdfRun(const QString &billData, const QString &pdf) const
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = {billData, QStringLiteral("field separator,"), QStringLiteral("quote mark is:@"),
                         QStringLiteral("--pdf"), pdf};
        // Removing `DISPLAY` and `XDG_RUNTIME_DIR` imitates a service account that has no session.
        run.environment.remove(QStringLiteral("DISPLAY"));
        run.environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // The `home` folder is never created here, so the system file is the only settings the run
        // finds.
        run.environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home")));
        run.environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("xdg")));
        return run;
    }

    QTemporaryDir directory_;
};

TEST_F(SettingsRunTest, BothDocumentsCarryTheConfiguredContactAndStandardErrorStaysEmpty)
{
    // Written once and used by both example runs.
    writeSettings("[ServiceContact]\nServiceHotline=400-820-8888\nServiceEmail=kefu@xlmc-fund.com.cn\n");
    for (const char *example : {"confirmation", "statement"}) {
        SCOPED_TRACE(example);
        const QString billData = path(QStringLiteral("bill.txt"));
        const QString pdf = path(QLatin1StringView(example) + QStringLiteral(".pdf"));
        // Both iterations reuse the same bill file name, because each successful run deletes its
        // input.
        copyExample(example, billData);

        ProgramRun run = pdfRun(billData, pdf);
        run.run();

        EXPECT_EQ(run.exitCode, 0);
        // Expects standard error to be completely empty, so any note written by Qt or a library
        // also fails the test.
        EXPECT_EQ(run.standardError, QString());
        EXPECT_FALSE(QFile::exists(billData));
        // White space is removed because PDF text extraction breaks and spaces lines depending on
        // the layout.
        EXPECT_TRUE(withoutWhiteSpace(pdfText(pdf))
                        .contains(QStringLiteral("客服热线400-820-8888或发送邮件至kefu@xlmc-fund.com.cn。")));
    }
}

TEST_F(SettingsRunTest, BrokenSettingsFailTheRunAndKeepTheBillData)
{
    const struct {
        QByteArray content;
        QString message;
    } cases[] = {
        {"[ServiceContact]\nServiceHotline=\n",
         QStringLiteral("ServiceContact/ServiceHotline is empty in the settings file %1.")},
        {"[ServiceContact]\nServiceEmail=\"kefu@xlmc.cn\\r\"\n",
         QStringLiteral("ServiceContact/ServiceEmail contains a control character in the settings file %1.")},
    };
    for (const auto &broken : cases) {
        SCOPED_TRACE(broken.content.toStdString());
        writeSettings(broken.content);
        const QString billData = path(QStringLiteral("bill.txt"));
        const QString pdf = path(QStringLiteral("out.pdf"));
        copyExample("statement", billData);

        ProgramRun run = pdfRun(billData, pdf);
        run.run();

        // A settings error must end the run with code 1 before anything is written and without
        // deleting the bill data.
        EXPECT_EQ(run.exitCode, 1);
        // `%1` is filled with the full path the run read, and the message must be all of standard
        // error.
        EXPECT_EQ(run.standardError, broken.message.arg(systemSettingsFile()) + QLatin1Char('\n'));
        EXPECT_TRUE(QFile::exists(billData));
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
