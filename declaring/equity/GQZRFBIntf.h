#pragma once
// The equity-transfer attached form of a month's declaration ("个人股东股权转让信息表"): for every
// equity-transfer income row of the month one record (the invested enterprise and its balance-sheet
// figures) with two lists, the transferors (one row per transfer contract of the payee) and the
// transferees (who acquired under which contract). The non-resident and the classified declarations
// carry the same form over their own tables; each module registers the manager under its own GUID
// (IFJM_GQZRFB_Manager, IFLSD_GQZRFB_Manager) and both hand out these records.
//
// Check answers true when its message is empty. The parameter text's "CHECK=ALL" collects every
// failing rule; any other value stops at the first.

#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/TypedItems.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

// The stored fields of the form's rows and records (framework/module/RecordFields.h), in the order of
// their properties. A record publishes NSRID and the payee's GH, XM, ZZLX, ZZHM and NSRSBH between its
// two runs of fields.
// clang-format off
#define KWO_GQZR_TRANSFEROR_FIELDS(X) \
    X(KJYWRID, INT)                   \
    X(SDYF, TEXT)                     \
    X(NSRID, TEXT)                    \
    X(GQZRWYID, TEXT)                 \
    X(ZRHTBH, TEXT)                   \
    X(GQZRFE, MONEY)                  \
    X(ZRGQZQYZGFBZ, MONEY)            \
    X(GQZRHTXYJG, MONEY)              \
    X(GQYZ, MONEY)                    \
    X(XGHLSF, MONEY)                  \
    X(YHS, MONEY)                     \
    X(SFFQDYNS, BOOL)                 \
    X(BABH, TEXT)                     \
    X(BZ, TEXT)
#define KWO_GQZR_TRANSFEREE_FIELDS(X) \
    X(KJYWRID, INT)                   \
    X(SDYF, TEXT)                     \
    X(NSRID, TEXT)                    \
    X(GQZRWYID, TEXT)                 \
    X(ZRHTBH, TEXT)                   \
    X(SRFLX, INT)                     \
    X(KJYWRBM, TEXT)                  \
    X(KJYWRMC, TEXT)                  \
    X(YHS, MONEY)                     \
    X(YGQCRFGX, INT)                  \
    X(BZ, TEXT)
#define KWO_GQZR_FIELDS_A(X) \
    X(GQZRWYID, TEXT)        \
    X(KJYWRID, INT)          \
    X(SDYF, TEXT)
#define KWO_GQZR_FIELDS_B(X)          \
    X(GQZRGRSDSSBLX, INT)             \
    X(BTZQYKJYWRBM, TEXT)             \
    X(BTZQYMC, TEXT)                  \
    X(BTZQYDJXH, TEXT)                \
    X(BTZQYZCZB, MONEY)               \
    X(GQZRSJ, DATE)                   \
    X(ZRSQYZMJZCJE, MONEY)            \
    X(SSZB, MONEY)                    \
    X(ZBGJ, MONEY)                    \
    X(YYGJ, MONEY)                    \
    X(WFPLR, MONEY)                   \
    X(QTZCJE, MONEY)                  \
    X(YYGDZCDQYZRSJZCGYJZ, MONEY)     \
    X(Tag, INT)
// clang-format on

namespace kwo {

// One transferor row: one transfer contract of the payee.
class IGQZR_TRANSFEROR_Item : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{C506C214-30F6-4A61-80D3-6F0FF5C27578}");
    using Base = IBusinessObject;

    KWO_GQZR_TRANSFEROR_FIELDS(KWO_FIELD_ABSTRACT)
    virtual bool Check(const std::string& params, std::string& message) = 0;
    // Every published property's text equal ignoring case.
    virtual bool Equals(IGQZR_TRANSFEROR_Item* other) = 0;
};

// One transferee row. SRFLX 1 natural person, 2 organisation; YGQCRFGX 1 direct relative, 2 other.
class IGQZR_TRANSFEREE_Item : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{54642D0C-AEE0-4816-B98C-C27E54736287}");
    using Base = IBusinessObject;

    KWO_GQZR_TRANSFEREE_FIELDS(KWO_FIELD_ABSTRACT)
    virtual bool Check(const std::string& params, std::string& message) = 0;
    virtual bool Equals(IGQZR_TRANSFEREE_Item* other) = 0;
};

// The list LIST of the rows ROW of one side of the transfer, under the GUID text of the list.
// FilterByGQZRWYID answers a new list holding the same row objects (not copies) of exactly that record id,
// Assign copies of the other list's rows.
#define KWO_GQZR_ROWS_INTERFACE(LIST, ROW, GUID)                       \
    class LIST : public virtual IItems {                               \
      public:                                                          \
        KWO_INTERFACE(GUID);                                           \
        using Base = IItems;                                           \
        KWO_ITEMS_ABSTRACT(Items, ROW)                                 \
        virtual Ref<LIST> FilterByGQZRWYID(const std::string& id) = 0; \
        virtual bool Equals(LIST* other) = 0;                          \
        virtual void Assign(LIST* other) = 0;                          \
    }

KWO_GQZR_ROWS_INTERFACE(IGQZR_TRANSFEROR_Items, IGQZR_TRANSFEROR_Item,
                        "{FFC58063-375A-4D12-95D3-1FC9DB1C94EB}");
KWO_GQZR_ROWS_INTERFACE(IGQZR_TRANSFEREE_Items, IGQZR_TRANSFEREE_Item,
                        "{6B4A08E3-2FD0-4A0A-94D2-A505633C7D08}");

// One equity-transfer record, owned by one equity-transfer income row (GQZRWYID is that row's WYID).
// GH, XM, ZZLX, ZZHM and NSRSBH are read from the payee; setting NSRID looks the payee up (an id not
// among the payees leaves none, and NSRID then reads empty). GQZRGRSDSSBLX 0 the agent declares, 1 the
// invested enterprise.
class IGQZR_Item : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{CB213E66-3F26-4AD0-A074-F6DEDD217917}");
    using Base = IBusinessObject;

    KWO_GQZR_FIELDS_A(KWO_FIELD_ABSTRACT)
    KWO_GQZR_FIELDS_B(KWO_FIELD_ABSTRACT)
    virtual std::string GetNSRID() = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual Ref<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* payee) = 0;
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetNSRSBH() = 0;
    virtual Ref<IGQZR_TRANSFEROR_Items> GetTransferors() = 0;
    virtual Ref<IGQZR_TRANSFEREE_Items> GetTransferees() = 0;
    virtual void SetTransferors(IGQZR_TRANSFEROR_Items* list) = 0;
    virtual void SetTransferees(IGQZR_TRANSFEREE_Items* list) = 0;

    virtual bool Check(const std::string& params, std::string& message) = 0;
    // A deep copy: the rows are copied.
    virtual Ref<IGQZR_Item> Clone() = 0;
    virtual bool Equals(IGQZR_Item* other) = 0;
    // Takes over the other's values (the payee looked up again) and copies of its rows.
    virtual void Assign(IGQZR_Item* other) = 0;
    // Both lists hold at least one row: the one fill rule of the form and its screens.
    virtual bool IsFilled() = 0;
};

// The records of a month.
class IGQZR_Items : public virtual IItems {
  public:
    KWO_INTERFACE("{154D8065-5AEE-4139-9642-B002CBF4244C}");
    using Base = IItems;

    KWO_ITEMS_ABSTRACT(Items, IGQZR_Item)
    // 4 with no record; else 1, 2 or 3 by the records' fill (both lists with a row: filled).
    virtual int GetFillState() = 0;
    virtual Ref<IGQZR_Item> FindByGQZRWYID(const std::string& id) = 0;
    virtual int IndexOfGQZRWYID(const std::string& id) = 0;
    // Distinct payee ids ignoring case.
    virtual int GetNsrCount() = 0;
};

// The form's manager of the current month (the module's declare manager's) and agent. Results: 0
// success, -1 failure with the reason in GetErrorInfo (SaveObjects 1: some records failed).
class IGQZRFB_Manager : public virtual IBusinessObject {
  public:
    // The form's interface both twins answer besides their own.
    KWO_INTERFACE("{52B4876F-E3E3-4121-B95F-59C069DEB62D}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The records whose income row exists: first the stored ones, then new ones in income order.
    virtual Ref<IGQZR_Items> GetItems() = 0;
    // Stored records whose income row is gone or whose payee is missing or abnormal.
    virtual Ref<IGQZR_Items> GetInvalidItems() = 0;
    // Loads the month when nothing is loaded; false with the reason when the load fails or a record
    // fails its check.
    virtual bool GetCanDeclare() = 0;
    virtual bool Init(IProgressView* progress) = 0;
    virtual Ref<IGQZR_Item> NewItem() = 0;
    virtual Ref<IGQZR_Items> NewItems() = 0;
    virtual Ref<IGQZR_TRANSFEROR_Item> NewTransferorItem() = 0;
    virtual Ref<IGQZR_TRANSFEREE_Item> NewTransfereeItem() = 0;
    // Saves (or with `remove` deletes) the record with its rows in one transaction.
    virtual int SaveObject(IGQZR_Item* item, bool remove) = 0;
    virtual int SaveObjects(IGQZR_Items* items, bool remove, IProgressView* progress) = 0;
    // One workbook per record with at least one contract pair, into `folder` (created when missing).
    virtual int ExportObjects(const std::string& folder, IProgressView* progress) = 0;
    // Clear (IBusinessObject's) empties both record lists and the error: the next Init loads anew.
};

// The form's name, its workbook's template, and the transferor's relation to the transferee.
inline constexpr const char* kEquityFormName = "个人股东股权转让信息表";
inline constexpr const char* kEquityFormTemplate = "非居民_个人股东股权转让信息表.xlsx";
inline constexpr const char* kCloseRelativeText = "直系亲属";
inline constexpr const char* kNotCloseRelativeText = "非直系亲属";

}  // namespace kwo

// The module PREFIX's names of the form's record interfaces (IPREFIX_GQZR_Item and the others), inside
// namespace kwo.
#define KWO_GQZR_MODULE_NAMES(PREFIX)                                 \
    using I##PREFIX##_GQZR_TRANSFEROR_Item = IGQZR_TRANSFEROR_Item;   \
    using I##PREFIX##_GQZR_TRANSFEREE_Item = IGQZR_TRANSFEREE_Item;   \
    using I##PREFIX##_GQZR_TRANSFEROR_Items = IGQZR_TRANSFEROR_Items; \
    using I##PREFIX##_GQZR_TRANSFEREE_Items = IGQZR_TRANSFEREE_Items; \
    using I##PREFIX##_GQZR_Item = IGQZR_Item;                         \
    using I##PREFIX##_GQZR_Items = IGQZR_Items;
