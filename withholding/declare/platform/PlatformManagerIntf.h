#pragma once
// What the interfaces of both insurance platform managers have in common, over a kind's record and
// query condition interfaces: the list of records and the manager's operations that do not name the
// kind. Each kind's interfaces (ZBXSYJKBXManagerIntf.h, ZBXSYYLBXManagerIntf.h) derive these and add
// their fields, their identities and the exchange with the platform (the macros at the end declare
// what follows from the kind's name).
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo; after VerifyObjects
// and ImportToDKDJ the error info holds the import report. No call throws.

#include <string>
#include <utility>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class IKWO_DeclareInfo;
class IKWO_YKYJ_TaxItems;

// The income items whose rows carry the platform deductions: income-item code and its table, in order.
using SDXMTables = std::vector<std::pair<std::string, std::string>>;

namespace platform {

template <class Record>
class IPlatformRecords : public virtual IItems {
  public:
    virtual int AddItem(Record* item) = 0;
    // Null outside 0 .. count-1.
    virtual Ref<Record> GetItemAt(int index) = 0;
};

template <class Record, class Records, class Condition>
class IPlatformManager : public virtual IBusinessObject {
  public:
    using RecordIntf = Record;
    using RecordsIntf = Records;
    using ConditionIntf = Condition;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The map itself: changes through the reference change the manager's.
    virtual SDXMTables& GetSDXMTables() = 0;
    virtual void SetSDXMTables(SDXMTables tables) = 0;
    // Makes the qualifying records the deduction of their payees' rows of the income item "0100" or
    // "0401" and the month's schedule rows, in one transaction; the report stays in the error info.
    virtual int ImportToDKDJ(Records* items, const std::string& sdxm, IProgressView* progress) = 0;
    // The stored records of the month that the condition lets through (made when null, emptied first).
    virtual int LoadObjects(Ref<Records>& items, Condition* condition, IProgressView* progress) = 0;
    virtual int ExportObjects(Records* items, const std::string& fileName, IProgressView* progress) = 0;
    virtual int PrintObjects(Records* items) = 0;
    // The records that qualify into `passed` (made when null, emptied first); the report of the others
    // and the counts become the error info's message.
    virtual int VerifyObjects(Records* items, IKWO_YKYJ_TaxItems* taxItems, Ref<Records>& passed,
                              const std::string& params) = 0;
    virtual std::string GetDKZTCaptionByCode(const std::string& code) = 0;
    virtual std::string GetDKZTCodeByCaption(const std::string& caption) = 0;
    virtual Ref<Condition> NewQueryCondition() = 0;
    virtual Ref<Records> NewItems() = 0;
    virtual Ref<Record> NewItem() = 0;
};

}  // namespace platform
}  // namespace kwo

// The list IKWO_YKYJ_ZBX<KIND>Items of the platform kind KIND's records IKWO_YKYJ_ZBX<KIND>Item and its
// query condition IKWO_YKYJ_ZBX<KIND>QueryCondition with the fields KWO_YKYJ_ZBX<KIND>_QUERY_FIELDS
// (empty texts filter nothing), inside namespace kwo; their identities in that order.
#define KWO_PLATFORM_RECORD_INTERFACES(KIND, ITEMS_ID, CONDITION_ID)             \
    class IKWO_YKYJ_ZBX##KIND##Items                                             \
        : public virtual platform::IPlatformRecords<IKWO_YKYJ_ZBX##KIND##Item> { \
      public:                                                                    \
        KWO_INTERFACE(ITEMS_ID);                                                 \
        using Base = IItems;                                                     \
    };                                                                           \
    class IKWO_YKYJ_ZBX##KIND##QueryCondition : public virtual IBusinessObject { \
      public:                                                                    \
        KWO_INTERFACE(CONDITION_ID);                                             \
        using Base = IBusinessObject;                                            \
        KWO_YKYJ_ZBX##KIND##_QUERY_FIELDS(KWO_FIELD_ABSTRACT)                    \
    };

// The manager interface the kind KIND's manager interface derives.
#define KWO_PLATFORM_MANAGER_BASE(KIND)                                               \
    platform::IPlatformManager<IKWO_YKYJ_ZBX##KIND##Item, IKWO_YKYJ_ZBX##KIND##Items, \
                               IKWO_YKYJ_ZBX##KIND##QueryCondition>

// The kind KIND's exchange with the platform, in its manager interface: DownLoad<KIND>XX fetches the
// month's records and replaces the stored month with them (the list made when null, emptied first);
// UpLoad<KIND>XX reports the month's schedule, 0 also when it has no rows.
#define KWO_PLATFORM_EXCHANGE(KIND)                                                                      \
    virtual int DownLoad##KIND##XX(Ref<IKWO_YKYJ_ZBX##KIND##Items>& items, IProgressView* progress) = 0; \
    virtual int UpLoad##KIND##XX(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
