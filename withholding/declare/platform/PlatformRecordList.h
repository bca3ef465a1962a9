#pragma once
// The list of a platform kind's records (PlatformManagerIntf.h), over the common record list.

#include "framework/records/Items.h"

namespace kwo::platform {

// The list of a kind's records.
template <class Record, class Records>
class TPlatformRecordList : public Extends<TPlatformRecordList<Record, Records>, TItems, Records> {
  public:
    int AddItem(Record* item) override { return this->Add(item); }
    Ref<Record> GetItemAt(int index) override { return Query<Record>(this->GetItem(index)); }
};

}  // namespace kwo::platform
