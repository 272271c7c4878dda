/*
 * Tests BatchOptions::parse on batch arguments, and answerWithoutRunning, which decides whether
 * the process ends before a batch starts. A rejection gives status 2 with the rejection and the
 * batch usage on the error stream. Help gives 0 with the batch help on the output stream. No value
 * means the batch should run. parse keeps a problem as rejection text for answerWithoutRunning to
 * report.
 */
#include "app/batch/BatchMain.h"
#include "app/batch/BatchOptions.h"
#include "app/HelpText.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Puts the program name, --batch and the two format arguments first, so each test lists only what
// follows them.
BatchOptions parse(std::vector<const char *> rest)
{
    std::vector<const char *> arguments{"BillPrintQZMW", "--batch", "field separator,", "quote mark is:@"};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return BatchOptions::parse(int(arguments.size()), arguments.data());
}

TEST(BatchOptions, JobsFrom1To64)
{
    const struct {
        const char *jobs;
        int parsed; // 0: refused
    } cases[] = {{"1", 1}, {"64", 64}, {"0", 0}, {"-2", 0}, {"65", 0}, {"100000", 0}, {"99999999999", 0}, {"two", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.jobs);
        const BatchOptions options = parse({"--jobs", c.jobs, "in"});
        if (c.parsed == 0) {
            EXPECT_EQ(options.rejection, QStringLiteral("--jobs needs a whole number from 1 to 64"));
        } else {
            EXPECT_TRUE(options.rejection.isEmpty()) << options.rejection.toStdString();
            EXPECT_EQ(options.jobs, c.parsed);
        }
    }
}

TEST(BatchOptions, DefaultJobsAreTheCoresAtMost64)
{
    // The default follows the machine's core count, so only its range is checked.
    const BatchOptions options = parse({"in"});
    EXPECT_TRUE(options.rejection.isEmpty());
    EXPECT_GE(options.jobs, 1);
    EXPECT_LE(options.jobs, 64);
}

TEST(BatchOptions, JobsOnThePrintQueueAre100UnlessGiven)
{
    // 100 is the default even without --printer. 10000 is the top of the range the usage errors
    // name.
    EXPECT_EQ(parse({"in"}).maxQueued, 100);
    EXPECT_EQ(parse({"--printer", "P", "--max-queued", "10000", "in"}).maxQueued, 10000);
}

TEST(BatchOptions, EncryptGoesWithThePdfFolder)
{
    EXPECT_FALSE(parse({"--pdf-dir", "out", "in"}).encrypt);
    // Options and input paths may come in any order: --encrypt is taken before or after --pdf-dir.
    for (const BatchOptions &options : {parse({"--pdf-dir", "out", "--encrypt", "in"}),
                                        parse({"--encrypt", "in", "--pdf-dir", "out"})}) {
        EXPECT_TRUE(options.rejection.isEmpty()) << options.rejection.toStdString();
        EXPECT_TRUE(options.encrypt);
        EXPECT_EQ(options.pdfDirectory, "out");
        // The input "in" is collected as a path wherever it stands.
        EXPECT_EQ(options.paths, QByteArrayList{"in"});
    }
}

TEST(BatchOptions, UsageErrorsEndWithStatus2AndTheUsageBeforeAnythingRuns)
{
    // The two arguments after --batch are always the format arguments, so an option found there is
    // reported as missing format arguments. An empty value counts as no value.
    const struct {
        std::vector<const char *> arguments;
        const char *rejection;
    } cases[] = {
        {{"--batch"}, "--batch needs the two format arguments and at least one input"},
        {{"--batch", "s", "q"}, "No input: give files, folders or --files-from"},
        {{"--batch", "s", "q", "--pdf-dir", "out", "--printer", "P", "in"}, "--pdf-dir and --printer exclude each other"},
        {{"--batch", "s", "q", "--colour", "in"}, "Unknown option: --colour"},
        {{"--batch", "--pdf-dir", "out", "in"}, "The format arguments are missing before --pdf-dir"},
        {{"--batch", "s", "q", "--jobs", "0", "in"}, "--jobs needs a whole number from 1 to 64"},
        {{"--batch", "s", "q", "--shard", "4/4", "in"}, "--shard needs K/N, whole numbers with 0 <= K < N <= 10000"},
        {{"--batch", "s", "q", "--max-queued", "0", "in"}, "--max-queued needs a whole number from 1 to 10000"},
        {{"--batch", "s", "q", "--max-queued", "many", "in"}, "--max-queued needs a whole number from 1 to 10000"},
        {{"--batch", "s", "q", "--pdf-dir", "out", "--max-queued", "5", "in"},
         "--pdf-dir and --max-queued exclude each other"},
        {{"--batch", "s", "q", "--printer", "", "in"}, "Option --printer needs a value"},
        {{"--batch", "s", "q", "in", "--pdf-dir"}, "Option --pdf-dir needs a value"},
        {{"--batch", "s", "q", "--pdf-dir", "a", "--pdf-dir", "b", "in"}, "Option --pdf-dir is given twice"},
        {{"--batch", "s", "q", "--null", "in"}, "--null needs --files-from"},
        {{"--batch", "s", "q", "in", "--batch"}, "--batch must come first"},
        {{"--batch", "s", "q", "--encrypt", "in"}, "--encrypt needs --pdf-dir: a print job is never encrypted"},
        {{"--batch", "s", "q", "--printer", "P", "--encrypt", "in"},
         "--encrypt needs --pdf-dir: a print job is never encrypted"},
        {{"--batch", "--encrypt", "q", "--pdf-dir", "out", "in"}, "The format arguments are missing before --encrypt"},
    };
    for (const auto &c : cases) {
        std::vector<const char *> arguments = c.arguments;
        arguments.insert(arguments.begin(), "BillPrintQZMW");
        SCOPED_TRACE(c.rejection);
        std::ostringstream output;
        std::ostringstream errors;
        const BatchOptions options = BatchOptions::parse(int(arguments.size()), arguments.data());
        // Every rejection ends with status 2, before any input is touched.
        EXPECT_EQ(answerWithoutRunning(options, output, errors), 2);
        // The error stream holds exactly the rejection line followed by the whole batch usage, and
        // nothing else.
        EXPECT_EQ(errors.str(), std::string(c.rejection) + '\n' + HelpText::batchUsage().toStdString());
        EXPECT_TRUE(output.str().empty());
    }
}

TEST(BatchOptions, HelpIsAnsweredAndABatchIsRun)
{
    const char *help[] = {"BillPrintQZMW", "--batch", "--help"};
    std::ostringstream output;
    std::ostringstream errors;
    EXPECT_EQ(answerWithoutRunning(BatchOptions::parse(3, help), output, errors), 0);
    EXPECT_EQ(output.str(), HelpText::batch().toStdString());

    // The same streams are reused: a valid batch gives no value and adds nothing to the error
    // stream.
    EXPECT_EQ(answerWithoutRunning(parse({"in"}), output, errors), std::nullopt);
    EXPECT_TRUE(errors.str().empty());
}

} // namespace
