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

TEST(BatchShard, AnInputGoesToTheShardOfItsBaseNameWithoutExtension)
{
    const struct {
        QByteArray path;
        int count;
        int index; // the one shard of `count` that takes the path
    } cases[] = {
        {"in/bill-0001.txt", 4, 0},
        {"in/bill-0002.txt", 4, 1},
        {"/elsewhere/bill-0002.dat", 4, 1}, // folder and extension do not count
        {"bill-0002", 4, 1},
        {"in/.profile", 4, 2},                   // a name that starts with its only dot is whole
        {"in/a.b.txt", 10000, 1004},             // only the last extension goes
        {"in/\xd5\xc5\xc8\xfd.txt", 10000, 5192}, // "张三" in code page 936: its bytes
        {"in/a.txt", 10000, 1996},
        {"in/a.txt", 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " of " + std::to_string(c.count));
        for (int index = 0; index < c.count; ++index)
            EXPECT_EQ(BatchShard({index, c.count}).takes(c.path), index == c.index) << index;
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
