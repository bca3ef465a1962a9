#pragma once
// What the interfaces of the declaring modules' sub-tables have in common (SubTableStatements.h), over
// a sub-table's row interface: the row's own operations, the list of rows and the manager. Each
// sub-table's interfaces derive these and add their fields and their identities
// (KWO_SUBTABLE_INTERFACES).
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/TypedItems.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

template <class Row>
class ISubTableItem : public virtual IBusinessObject {
  public:
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // Copies the fields the sub-table's interface names; the others stay.
    virtual void CopyFrom(Row* source) = 0;
};

template <class Row>
class ISubTableItems : public virtual IItems {
  public:
    KWO_ITEMS_ABSTRACT(SBCBItemAt, Row)
    // The first entry with the same KJYWRID, SDYF and SDXM; -1 when none.
    virtual int IndexOfSBCBItem(Row* item) = 0;
};

template <class Row, class Rows>
class ISubTableManager : public virtual IBusinessObject {
  public:
    using RowIntf = Row;
    using RowsIntf = Rows;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<Row> NewSBCBItem() = 0;
    virtual Ref<Rows> NewSBCBItems() = 0;
    // Every item in one transaction (the caller's when one is open); an empty list saves nothing, -1.
    virtual int SaveObjects(Rows* items, const std::string& params) = 0;
    // params "SAVETYPE=INSERT" (an update when the row exists), "SAVETYPE=UPDATE" or "SAVETYPE=DELETE";
    // the statement runs on `command`, or on a new command of the current connection when null.
    virtual int SaveObject(Row* item, const std::string& params, IDBCommand* command) = 0;
    // The current agent's rows of the month; a month without rows leaves `items` as it was.
    virtual int GetSBCBItems(Ref<Rows>& items, const std::string& sdyf) = 0;
    // The stored row, else a new one (KJYF the month, counts and amounts 0, then as the sub-table
    // starts a row); nothing is written.
    virtual int GetSBCBItem(Ref<Row>& item, const std::string& sdyf, const std::string& sdxm) = 0;
};

// A module's sub-table manager cannot be had from the service factory.
inline constexpr const char* kSubTableManagerUnavailableText = "创建申报从表管理接口失败！";

}  // namespace kwo

// The interfaces of the module PREFIX's sub-table, inside namespace kwo: the row IKWO_<PREFIX>_SBCBItem
// with the fields KWO_<PREFIX>_SBCB_FIELDS, its list and its manager; their identities in that order.
#define KWO_SUBTABLE_INTERFACES(PREFIX, ITEM_ID, ITEMS_ID, MANAGER_ID)                           \
    class IKWO_##PREFIX##_SBCBItem : public virtual ISubTableItem<IKWO_##PREFIX##_SBCBItem> {    \
      public:                                                                                    \
        KWO_INTERFACE(ITEM_ID);                                                                  \
        using Base = IBusinessObject;                                                            \
        KWO_##PREFIX##_SBCB_FIELDS(KWO_FIELD_ABSTRACT)                                           \
    };                                                                                           \
    class IKWO_##PREFIX##_SBCBItems : public virtual ISubTableItems<IKWO_##PREFIX##_SBCBItem> {  \
      public:                                                                                    \
        KWO_INTERFACE(ITEMS_ID);                                                                 \
        using Base = IItems;                                                                     \
    };                                                                                           \
    class IKWO_##PREFIX##_SBCBManager                                                            \
        : public virtual ISubTableManager<IKWO_##PREFIX##_SBCBItem, IKWO_##PREFIX##_SBCBItems> { \
      public:                                                                                    \
        KWO_INTERFACE(MANAGER_ID);                                                               \
        using Base = IBusinessObject;                                                            \
    };
