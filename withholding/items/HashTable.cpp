#include "withholding/items/HashTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace kwo {

namespace {

uint8_t Crc8(uint8_t crc, uint8_t byte) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = static_cast<uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    return crc;
}

bool KeyBelow(const std::pair<std::string, void*>& entry, const std::string& key) {
    return entry.first < key;
}

}  // namespace

THashTable::THashTable(int buckets, int capacity)
    : buckets_(static_cast<size_t>(std::clamp(buckets, 256, 1'048'576))) {
    if (capacity > 0) {
        for (Bucket& bucket : buckets_)
            bucket.reserve(static_cast<size_t>(capacity));
    }
}

int THashTable::BucketOf(const std::string& key) const {
    uint8_t crc = 0;
    const size_t length = key.size();
    if (length < 32) {
        for (char c : key)
            crc = Crc8(crc, static_cast<uint8_t>(c));
    } else {
        const size_t step = length / 32 + 1;
        for (size_t i = 0; i + 1 < length; i += step)
            crc = Crc8(crc, static_cast<uint8_t>(key[i]));
    }
    return static_cast<int>(crc % buckets_.size());
}

THashTable::Bucket::const_iterator THashTable::Find(const Bucket& bucket, const std::string& key) const {
    auto it = std::lower_bound(bucket.begin(), bucket.end(), key, KeyBelow);
    return it != bucket.end() && it->first == key ? it : bucket.end();
}

const std::vector<int>& THashTable::Totals() const {
    if (!totalsValid_) {
        totals_.resize(buckets_.size());
        int sum = 0;
        for (size_t i = 0; i < buckets_.size(); ++i) {
            sum += static_cast<int>(buckets_[i].size());
            totals_[i] = sum;
        }
        totalsValid_ = true;
    }
    return totals_;
}

int THashTable::GetCount() const {
    return Totals().back();
}

std::string THashTable::GetKey(int index) const {
    const std::vector<int>& totals = Totals();
    if (index < 0 || index >= totals.back())
        return {};
    // The first bucket whose running total passes the position.
    size_t bucket =
        static_cast<size_t>(std::upper_bound(totals.begin(), totals.end(), index) - totals.begin());
    const int before = bucket == 0 ? 0 : totals[bucket - 1];
    return buckets_[bucket][static_cast<size_t>(index - before)].first;
}

bool THashTable::Contains(const std::string& key) const {
    const Bucket& bucket = buckets_[static_cast<size_t>(BucketOf(key))];
    return Find(bucket, key) != bucket.end();
}

int THashTable::IndexOf(const std::string& key) const {
    const size_t b = static_cast<size_t>(BucketOf(key));
    const Bucket& bucket = buckets_[b];
    auto it = Find(bucket, key);
    if (it == bucket.end())
        return -1;
    const int before = b == 0 ? 0 : Totals()[b - 1];
    return before + static_cast<int>(it - bucket.begin());
}

void* THashTable::GetObject(const std::string& key) const {
    const Bucket& bucket = buckets_[static_cast<size_t>(BucketOf(key))];
    auto it = Find(bucket, key);
    return it == bucket.end() ? nullptr : it->second;
}

int THashTable::SetObject(const std::string& key, void* object) {
    Bucket& bucket = buckets_[static_cast<size_t>(BucketOf(key))];
    auto it = std::lower_bound(bucket.begin(), bucket.end(), key, KeyBelow);
    if (it == bucket.end() || it->first != key)
        return -1;
    it->second = object;
    return 0;
}

std::string THashTable::GetStatistics() const {
    size_t largest = 0;
    size_t smallest = buckets_.front().size();
    int spare = 0;
    for (const Bucket& bucket : buckets_) {
        largest = std::max(largest, bucket.size());
        smallest = std::min(smallest, bucket.size());
        spare += bucket.empty() ? 1 : 0;
    }
    char text[128];
    std::snprintf(text, sizeof text, "Count:%d; Buckets:%d; Max:%d; Min:%d; Spare:%d; Rehash:%d", GetCount(),
                  static_cast<int>(buckets_.size()), static_cast<int>(largest), static_cast<int>(smallest),
                  spare, 0);
    return text;
}

void THashTable::Add(const std::string& key, void* object) {
    Bucket& bucket = buckets_[static_cast<size_t>(BucketOf(key))];
    bucket.emplace(std::lower_bound(bucket.begin(), bucket.end(), key, KeyBelow), key, object);
    totalsValid_ = false;
}

void THashTable::Clear() {
    for (Bucket& bucket : buckets_)
        bucket.clear();
    totalsValid_ = false;
}

void THashTable::Delete(const std::string& key) {
    Bucket& bucket = buckets_[static_cast<size_t>(BucketOf(key))];
    auto it = std::lower_bound(bucket.begin(), bucket.end(), key, KeyBelow);
    if (it != bucket.end() && it->first == key) {
        bucket.erase(it);
        totalsValid_ = false;
    }
}

void THashTable::Put(const std::string& key, void* object) {
    if (SetObject(key, object) != 0)
        Add(key, object);
}

}  // namespace kwo
