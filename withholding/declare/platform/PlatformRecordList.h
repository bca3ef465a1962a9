#pragma once
// The list of a platform kind's records (PlatformManagerIntf.h), over the common record list, and the
// query condition class of a kind.

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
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

// The query condition TKWO_YKYJ_ZBX<KIND>QueryCondition of the kind KIND, inside namespace kwo: its
// fields KWO_YKYJ_ZBX<KIND>_QUERY_FIELDS published over the business object's properties (the table
// defined by KWO_PLATFORM_QUERY_CONDITION_PROPS).
#define KWO_PLATFORM_QUERY_CONDITION(KIND)                                     \
    class TKWO_YKYJ_ZBX##KIND##QueryCondition                                  \
        : public Extends<TKWO_YKYJ_ZBX##KIND##QueryCondition, TBusinessObject, \
                         IKWO_YKYJ_ZBX##KIND##QueryCondition> {                \
        KWO_PUBLISHED()                                                        \
      public:                                                                  \
        using Self = TKWO_YKYJ_ZBX##KIND##QueryCondition;                      \
        KWO_YKYJ_ZBX##KIND##_QUERY_FIELDS(KWO_FIELD_OVERRIDE)                  \
                                                                               \
            private : KWO_YKYJ_ZBX##KIND##_QUERY_FIELDS(KWO_FIELD_MEMBER)      \
    };

#define KWO_PLATFORM_QUERY_CONDITION_PROPS(KIND)                                \
    KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_ZBX##KIND##QueryCondition, TBusinessObject, \
                          KWO_YKYJ_ZBX##KIND##_QUERY_FIELDS)
