// Which inputs a run of --shard K/N takes: the same answer for a name in every
// process, checked against values worked out apart from the program.

#include "app/batch/BatchShard.h"

#include <gtest/gtest.h>

namespace {

TEST(BatchShard, Fnv1a64GivesThePublishedValues)
{
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
}

// The README's table of names.
TEST(BatchShard, AnInputGoesToTheShardOfItsBaseNameWithoutExtension)
{
    const struct {
        QByteArray path;
        int ofFour;         // the one shard of 4 that takes it
        int ofTenThousand;  // and of 10000
    } cases[] = {
        {"in/bill-0001.txt", 0, 7376},
        {"in/bill-0002.txt", 1, 2009},
        {"/elsewhere/bill-0002.dat", 1, 2009}, // folder and extension do not count
        {"bill-0002", 1, 2009},
        {"in/.profile", 2, 2338},              // a name that starts with its only dot is whole
        {"in/a.b.txt", 0, 1004},               // only the last extension goes
        {"in/\xd5\xc5\xc8\xfd.txt", 0, 5192},  // "张三" in code page 936: its bytes
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_TRUE(BatchShard().takes(c.path)) << "the whole batch";
        for (const auto &[count, taker] : {std::pair{4, c.ofFour}, std::pair{10000, c.ofTenThousand}}) {
            for (int index = 0; index < count; ++index)
                EXPECT_EQ(BatchShard({index, count}).takes(c.path), index == taker) << index << " of " << count;
        }
    }
}

TEST(BatchShard, ParsedFromKSlashNWith0AtMostKBelowNAtMost10000)
{
    const struct {
        const char *text;
        int index; // -1: refused
        int count;
    } cases[] = {
        {"0/1", 0, 1},      {"3/4", 3, 4},       {"9999/10000", 9999, 10000}, {"007/8", 7, 8},
        {"4/4", -1, 0},     {"0/0", -1, 0},      {"0/10001", -1, 0},          {"-1/4", -1, 0},
        {"+1/4", -1, 0},    {" 1/4", -1, 0},     {"1/4 ", -1, 0},             {"1", -1, 0},
        {"1/", -1, 0},      {"/4", -1, 0},       {"1/4/8", -1, 0},            {"one/4", -1, 0},
        {"99999999999999999999/4", -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<BatchShard> shard = BatchShard::parse(c.text);
        ASSERT_EQ(shard.has_value(), c.index >= 0);
        if (shard) {
            EXPECT_EQ(shard->index, c.index);
            EXPECT_EQ(shard->count, c.count);
        }
    }
}

} // namespace
