#pragma once
// A table from 8-bit text keys to object pointers in hash buckets (CRC-8 of the key), each bucket kept
// in key order, so that positions 0..count-1 walk the keys bucket by bucket. The table does not own the
// objects: its owner frees them before it clears or drops the table. Lookups of an absent key answer
// null, false or a negative number; nothing throws.

#include <string>
#include <utility>
#include <vector>

namespace kwo {

class THashTable {
  public:
    // The bucket count is brought into 256 .. 1048576; `capacity` reserves room in every bucket.
    explicit THashTable(int buckets = 256, int capacity = 0);
    virtual ~THashTable() = default;

    virtual int GetCount() const;
    // The key at a position in bucket order, in key order inside a bucket; empty outside the table.
    virtual std::string GetKey(int index) const;
    // CRC-8 (polynomial 0x07, initial 0) of the key's bytes; for keys of 32 bytes or more only every
    // (length / 32 + 1)-th byte before the last one.
    virtual int BucketOf(const std::string& key) const;
    virtual bool Contains(const std::string& key) const;
    // The position of GetKey; -1 when absent.
    virtual int IndexOf(const std::string& key) const;
    virtual void* GetObject(const std::string& key) const;
    // Replaces the object of a stored key: 0, or -1 and no change when absent.
    virtual int SetObject(const std::string& key, void* object);
    // "Count:%d; Buckets:%d; Max:%d; Min:%d; Spare:%d; Rehash:%d".
    virtual std::string GetStatistics() const;
    // Inserts without looking for an equal key (a second Add of a key stores a second entry).
    virtual void Add(const std::string& key, void* object);
    virtual void Clear();
    virtual void Delete(const std::string& key);
    // Replaces the object of a stored key, else inserts the pair.
    virtual void Put(const std::string& key, void* object);

  private:
    using Bucket = std::vector<std::pair<std::string, void*>>;
    Bucket::const_iterator Find(const Bucket& bucket, const std::string& key) const;
    // Entries in buckets 0..i, rebuilt after a change.
    const std::vector<int>& Totals() const;

    std::vector<Bucket> buckets_;
    mutable std::vector<int> totals_;
    mutable bool totalsValid_ = false;
};

}  // namespace kwo
