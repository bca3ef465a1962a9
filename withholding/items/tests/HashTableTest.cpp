/*
 * Pins down the hash table's bucket choice, its walk by index and its handling of absent and
 * repeated keys. The statistics text is compared literally, so a change to its wording or to the
 * bucket count fails here.
 */
#include <gmock/gmock.h>

#include <set>

#include "withholding/items/HashTable.h"

namespace {

using kwo::THashTable;

TEST(HashTable, BucketsByCrc8AndWalksEveryKeyOnce) {
    THashTable table;
    EXPECT_EQ(table.BucketOf("123456789"), 0xF4);  // the CRC-8 check value of polynomial 0x07
    EXPECT_EQ(table.BucketOf(""), 0);
    const std::string longKey(40, 'k');  // 40 bytes: bytes 0, 2, ... 38 count
    EXPECT_EQ(table.BucketOf(longKey), table.BucketOf(std::string(20, 'k')));

    // Only the addresses are stored and compared; the values are never read. With 300 keys in 256
    // buckets, some buckets must hold several keys.
    int objects[300];
    std::set<std::string> keys;
    for (int i = 0; i < 300; ++i) {
        std::string key = "NSR" + std::to_string(i);
        keys.insert(key);
        table.Add(key, &objects[i]);
    }
    ASSERT_EQ(table.GetCount(), 300);
    std::set<std::string> seen;
    int lastBucket = -1;
    for (int i = 0; i < table.GetCount(); ++i) {
        std::string key = table.GetKey(i);
        // The index runs through the buckets in ascending order, so positions follow the hash and
        // not the order of adding.
        EXPECT_GE(table.BucketOf(key), lastBucket);
        lastBucket = table.BucketOf(key);
        EXPECT_EQ(table.IndexOf(key), i);
        seen.insert(key);
    }
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(table.GetKey(300), "");
    EXPECT_EQ(table.GetKey(-1), "");
    EXPECT_EQ(table.GetObject("NSR42"), &objects[42]);
}

TEST(HashTable, KeysAreExactAndAbsentKeysAnswerQuietly) {
    THashTable table;
    int a = 1;
    int b = 2;
    table.Add("a", &a);
    table.Add("A", &b);
    EXPECT_EQ(table.GetObject("a"), &a);
    EXPECT_EQ(table.GetObject("A"), &b);
    EXPECT_EQ(table.GetObject("b"), nullptr);
    EXPECT_FALSE(table.Contains("b"));
    EXPECT_EQ(table.IndexOf("b"), -1);
    // SetObject only changes an entry that exists; Put below adds a missing one.
    EXPECT_EQ(table.SetObject("b", &a), -1);
    table.Put("a", &b);
    EXPECT_EQ(table.GetObject("a"), &b);
    table.Put("c", &a);
    EXPECT_EQ(table.GetCount(), 3);
    table.Delete("zz");
    table.Delete("A");
    EXPECT_EQ(table.GetCount(), 2);
    table.Add("c", &b);  // Add stores a second entry of a key
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.GetStatistics().substr(0, 21), "Count:3; Buckets:256;");
    // The entries are a, c and c: two buckets in use, 256 - 2 = 254 spare.
    EXPECT_THAT(table.GetStatistics(), ::testing::EndsWith("Min:0; Spare:254; Rehash:0"));
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(THashTable(10).GetStatistics(), "Count:0; Buckets:256; Max:0; Min:0; Spare:256; Rehash:0");
}

}  // namespace
