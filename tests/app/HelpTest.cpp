// What the real program prints for help, for a batch usage error, and the
// manual page made from its help.

#include "ProgramRun.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One expected run of the program: its arguments, its exit status, which stream carries the text,
// the exact first line of that text, and pieces that must or must not appear in it.
struct HelpCase {
    QStringList arguments;
    int exitCode;
    bool onStandardOutput;
    const char *firstLine;
    QStringList says;
    QStringList doesNotSay;
};

// General help and batch help both exit with 0 on standard output. A bare --batch is a usage
// error: it exits with 2 on standard error and points to the batch help.
TEST(HelpTest, EachModeHasItsHelpAndABatchUsageErrorPointsToIt)
{
    // The batch help must not mention --dump or --pdf PATH, which belong only to the single-file
    // usage.
    const HelpCase cases[] = {
        {{QStringLiteral("--help")}, 0, true,
         "Usage: BillPrintQZMW FILE ARG2 ARG3 [--pdf PATH [--encrypt]] [--printer NAME] [--dump]",
         {QStringLiteral("  or:  BillPrintQZMW --batch ARG2 ARG3"), QStringLiteral("\n  --dump "),
          QStringLiteral("\nBatch options:\n"), QStringLiteral("\n  --null "), QStringLiteral("\n  file_bytes "),
          QStringLiteral("\nSignals:\n"), QStringLiteral("\n  XDG_CONFIG_DIRS "),
          QStringLiteral("/etc/xdg/BillPrintQZMW/BillPrintQZMW.conf"), QStringLiteral("\n  --encrypt "),
          QStringLiteral("Section [PdfPassword]")},
         {}},
        {{QStringLiteral("--batch"), QStringLiteral("--help")}, 0, true,
         "Usage: BillPrintQZMW --batch ARG2 ARG3 [--pdf-dir DIR [--encrypt] | --printer NAME",
         {QStringLiteral("\n  --jobs N "), QStringLiteral("\n  --encrypt "), QStringLiteral("1 to 64"),
          QStringLiteral("\n  --max-queued N "), QStringLiteral("\n  --shard K/N "), QStringLiteral("FNV-1a 64"),
          QStringLiteral("\nReport lines:\n"),
          QStringLiteral("\nExit status:\n  In a batch:")},
         {QStringLiteral("--dump"), QStringLiteral("--pdf PATH")}},
        {{QStringLiteral("--batch")}, 2, false, "--batch needs the two format arguments and at least one input",
         {QStringLiteral("Usage: BillPrintQZMW --batch"), QStringLiteral("Try 'BillPrintQZMW --batch --help'")},
         {}},
    };
    for (const HelpCase &help : cases) {
        // All cases share one loop, so each failure is labelled with the arguments that caused it.
        SCOPED_TRACE(help.arguments.join(QLatin1Char(' ')).toStdString());
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY), help.arguments};
        run.run();
        EXPECT_EQ(run.exitCode, help.exitCode);
        // standardOutput is decoded from UTF-8 here, while standardError is used as it is. The
        // text checked comes from whichever stream the case names.
        const QString printed = help.onStandardOutput ? QString::fromUtf8(run.standardOutput) : run.standardError;
        // The other stream must stay empty, so help never goes to standard error and a usage error
        // prints nothing on standard output.
        EXPECT_EQ(help.onStandardOutput ? run.standardError : QString::fromUtf8(run.standardOutput), QString());
        // section(..., 0, 0) keeps everything before the first newline, so the whole first line
        // must match exactly.
        EXPECT_EQ(printed.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(help.firstLine));
        for (const QString &text : help.says)
            EXPECT_TRUE(printed.contains(text)) << text.toStdString();
        for (const QString &text : help.doesNotSay)
            EXPECT_FALSE(printed.contains(text)) << text.toStdString();
    }
}

TEST(HelpTest, ManualPageHasASectionForEachPartOfTheHelp)
{
    // The manual page is read through zcat, so the file at BILLPRINT_MANUAL must be
    // gzip-compressed.
    const QString manual = outputOf(QStringLiteral("zcat"), {QStringLiteral(BILLPRINT_MANUAL)});
    QStringList sections;
    // Matches roff .SH lines and captures the title with or without quotes; for example `.SH
    // "CALLER'S ARGUMENTS"` gives CALLER'S ARGUMENTS. MultilineOption lets ^ and $ match at each
    // line.
    const QRegularExpression heading(QStringLiteral("^\\.SH \"?([^\"\\n]+)\"?$"),
                                     QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : heading.globalMatch(manual))
        sections.append(match.captured(1));
    // The whole list is compared, so a reordered, added, dropped or renamed section fails the
    // test.
    EXPECT_EQ(sections, (QStringList{"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "CALLER'S ARGUMENTS",
                                     "BILL DATA FILE", "PRINTING AND DISPLAY", "BATCH MODE", "BATCH OPTIONS",
                                     "REPORT LINES", "EXIT STATUS", "SIGNALS", "ENVIRONMENT", "FILES", "EXAMPLES",
                                     "SEE ALSO"}));
    EXPECT_TRUE(manual.contains(QStringLiteral("--batch ARG2 ARG3 "))) << "the batch's synopsis";
}

TEST(HelpTest, HelpNamesThePasswordRuleInForceAndTheManualPageTheBuiltInOne)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // Builds the per-user settings file under a fresh config home. Its [PdfPassword] section picks
    // all of header field 10 (LastCharacters=0), so the rule in force differs from the built-in
    // one.
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("BillPrintQZMW")));
    QFile settings(config.filePath(QStringLiteral("BillPrintQZMW/BillPrintQZMW.conf")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[PdfPassword]\nField=10\nLastCharacters=0\n");
    settings.close();
    for (const QStringList &arguments : {QStringList{QStringLiteral("--help")},
                                         QStringList{QStringLiteral("--batch"), QStringLiteral("--help")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY), arguments};
        run.environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // XDG_CONFIG_DIRS points at a path that is never created inside the fresh folder, so only
        // the file written above is read.
        run.environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), config.filePath(QStringLiteral("none")));
        run.run();
        EXPECT_TRUE(QString::fromUtf8(run.standardOutput)
                        .contains(QStringLiteral("The password rule in force when this help was written: all of "
                                                 "header field 10.\n")));
    }
    // The manual page does not depend on this run's settings; it names the built-in rule, the last
    // 6 characters of field 14.
    EXPECT_TRUE(outputOf(QStringLiteral("zcat"), {QStringLiteral(BILLPRINT_MANUAL)})
                    .contains(QStringLiteral("the last 6 characters of header field 14.")));
}

} // namespace
