/*
 * Checks how BatchOptions reads --jobs after the fixed arguments. Only whole numbers from 1 to 64
 * are accepted; anything else is refused with one message, and the default stays within that
 * range.
 */
#include "app/batch/BatchOptions.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BatchOptions parse(std::vector<const char *> rest)
{
    // The fixed prefix has ',' at index 15 of argument 2 and '@' at index 14 of argument 3; the
    // test's own arguments follow it.
    std::vector<const char *> arguments{"BillPrintQZMW", "--batch", "field separator,", "quote mark is:@"};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return BatchOptions::parse(int(arguments.size()), arguments.data());
}

TEST(BatchOptions, JobsFrom1To64)
{
    // The cases include an out-of-range number, a value too large for int and a word, all expected
    // to be refused.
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

// The default depends on the machine's cores, so only its bounds are checked.
TEST(BatchOptions, DefaultJobsAreTheCoresAtMost64)
{
    const BatchOptions options = parse({"in"});
    EXPECT_TRUE(options.rejection.isEmpty());
    EXPECT_GE(options.jobs, 1);
    EXPECT_LE(options.jobs, 64);
}

} // namespace
