#pragma once
// The non-resident declaration sub-table KWO_FJM_SBCB: per agent, income month and income item one
// summary row of the month's declared persons, person-times, income, tax-free income and tax. Its
// statements are the declaring kit's (declaring/SubTableStatements.h); its rows go into the month's
// backup around an amendment.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "declaring/SubTableStatements.h"
#include "framework/accessors/CacheCell.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"

// The fields of a sub-table row (framework/module/RecordFields.h), in the order of its properties;
// KJYWRID, SDYF and SDXM are its key.
// clang-format off
#define KWO_FJM_SBCB_FIELDS(X) \
    X(KJYWRID, INT)            \
    X(SDYF, TEXT)              \
    X(KJYF, TEXT)              \
    X(SDXM, TEXT)              \
    X(SBRS, INT)               \
    X(SBRC, INT)               \
    X(YBTSE, MONEY)            \
    X(YNSE, MONEY)             \
    X(SRE, MONEY)              \
    X(YINGKJSE, MONEY)         \
    X(YKJSE, MONEY)            \
    X(MSSD, MONEY)
// clang-format on

namespace kwo {

class IKWO_FJM_SBCBItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{1EE578E7-57C2-482B-93A7-EF806588C91C}");
    using Base = IBusinessObject;

    KWO_FJM_SBCB_FIELDS(KWO_FIELD_ABSTRACT)
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // Copies KJYWRID, SDYF, SDXM, YNSE, SRE, YBTSE, SBRS, SBRC, KJYF, YINGKJSE and YKJSE; MSSD stays.
    virtual void CopyFrom(IKWO_FJM_SBCBItem* source) = 0;
};

class IKWO_FJM_SBCBItems : public virtual IItems {
  public:
    KWO_INTERFACE("{60CFA0F0-46BC-4B50-A266-F125E62C20BD}");
    using Base = IItems;

    // Null outside 0 .. count-1.
    virtual Ref<IKWO_FJM_SBCBItem> GetSBCBItemAt(int index) = 0;
    virtual bool SetSBCBItemAt(int index, IKWO_FJM_SBCBItem* item) = 0;
    // The first entry with the same KJYWRID, SDYF and SDXM; -1 when none.
    virtual int IndexOfSBCBItem(IKWO_FJM_SBCBItem* item) = 0;
};

class IKWO_FJM_SBCBManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{46507939-4908-44CD-81FA-142604B5BD04}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<IKWO_FJM_SBCBItem> NewSBCBItem() = 0;
    virtual Ref<IKWO_FJM_SBCBItems> NewSBCBItems() = 0;
    // Every item in one transaction (the caller's when one is open); an empty list saves nothing, -1.
    virtual int SaveObjects(IKWO_FJM_SBCBItems* items, const std::string& params) = 0;
    // params "SAVETYPE=INSERT" (an update when the row exists), "SAVETYPE=UPDATE" or "SAVETYPE=DELETE".
    virtual int SaveObject(IKWO_FJM_SBCBItem* item, const std::string& params, IDBCommand* command) = 0;
    // The current agent's rows of the month; a month without rows leaves `items` as it was.
    virtual int GetSBCBItems(Ref<IKWO_FJM_SBCBItems>& items, const std::string& sdyf) = 0;
    // The stored row, else a zero row (KJYF the month); nothing is written.
    virtual int GetSBCBItem(Ref<IKWO_FJM_SBCBItem>& item, const std::string& sdyf,
                            const std::string& sdxm) = 0;
};

class TKWO_FJM_SBCBItem : public Extends<TKWO_FJM_SBCBItem, TBusinessObject, IKWO_FJM_SBCBItem> {
    KWO_PUBLISHED()
  public:
    TKWO_FJM_SBCBItem();

    KWO_FJM_SBCB_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    void CopyFrom(IKWO_FJM_SBCBItem* source) override;

  private:
    Ref<IErrorInfo> error_;
    KWO_FJM_SBCB_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_FJM_SBCBItems : public Extends<TKWO_FJM_SBCBItems, TItems, IKWO_FJM_SBCBItems> {
  public:
    Ref<IKWO_FJM_SBCBItem> GetSBCBItemAt(int index) override {
        return Query<IKWO_FJM_SBCBItem>(GetItem(index));
    }
    bool SetSBCBItemAt(int index, IKWO_FJM_SBCBItem* item) override { return SetItem(index, item); }
    int IndexOfSBCBItem(IKWO_FJM_SBCBItem* item) override;
};

class TKWO_FJM_SBCBManager : public Extends<TKWO_FJM_SBCBManager, TBusinessObject, IKWO_FJM_SBCBManager> {
  public:
    TKWO_FJM_SBCBManager();

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IKWO_FJM_SBCBItem> NewSBCBItem() override { return Ref<IKWO_FJM_SBCBItem>(new TKWO_FJM_SBCBItem); }
    Ref<IKWO_FJM_SBCBItems> NewSBCBItems() override {
        return Ref<IKWO_FJM_SBCBItems>(new TKWO_FJM_SBCBItems);
    }
    int SaveObjects(IKWO_FJM_SBCBItems* items, const std::string& params) override;
    int SaveObject(IKWO_FJM_SBCBItem* item, const std::string& params, IDBCommand* command) override {
        return statements_.Save(item, params, command);
    }
    int GetSBCBItems(Ref<IKWO_FJM_SBCBItems>& items, const std::string& sdyf) override;
    int GetSBCBItem(Ref<IKWO_FJM_SBCBItem>& item, const std::string& sdyf, const std::string& sdxm) override;

  private:
    Ref<IErrorInfo> error_;
    TSubTableStatements statements_;
};

// The module's sub-table manager, got or created through the service factory; null (traced) when it
// cannot be had.
Ref<IKWO_FJM_SBCBManager> GetKWO_FJM_SBCBManager() noexcept;

}  // namespace kwo
