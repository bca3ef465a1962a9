#pragma once
// The sub-table rows of KWO_YKYJ_SBCB in memory, their list and the service that reads and writes them.

#include "declaring/SubTableStatements.h"
#include "framework/records/Items.h"
#include "withholding/declare/SBCBManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_SBCBItem : public Extends<TKWO_YKYJ_SBCBItem, TBusinessObject, IKWO_YKYJ_SBCBItem> {
    KWO_PUBLISHED()
  public:
    TKWO_YKYJ_SBCBItem();

    KWO_YKYJ_SBCB_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    void CopyFrom(IKWO_YKYJ_SBCBItem* source) override;

  private:
    Ref<IErrorInfo> error_;
    KWO_YKYJ_SBCB_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_SBCBItems : public Extends<TKWO_YKYJ_SBCBItems, TItems, IKWO_YKYJ_SBCBItems> {
  public:
    Ref<IKWO_YKYJ_SBCBItem> GetSBCBItemAt(int index) override;
    bool SetSBCBItemAt(int index, IKWO_YKYJ_SBCBItem* item) override { return SetItem(index, item); }
    int IndexOfSBCBItem(IKWO_YKYJ_SBCBItem* item) override;
};

class TKWO_YKYJ_SBCBManager : public Extends<TKWO_YKYJ_SBCBManager, TBusinessObject, IKWO_YKYJ_SBCBManager> {
  public:
    TKWO_YKYJ_SBCBManager();

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IKWO_YKYJ_SBCBItem> NewSBCBItem() override;
    Ref<IKWO_YKYJ_SBCBItems> NewSBCBItems() override;
    int SaveObjects(IKWO_YKYJ_SBCBItems* items, const std::string& params) override;
    int SaveObject(IKWO_YKYJ_SBCBItem* item, const std::string& params, IDBCommand* command) override;
    int GetSBCBItems(Ref<IKWO_YKYJ_SBCBItems>& items, const std::string& sdyf) override;
    int GetSBCBItem(Ref<IKWO_YKYJ_SBCBItem>& item, const std::string& sdyf, const std::string& sdxm) override;

  private:
    Ref<IErrorInfo> error_;
    TSubTableStatements statements_;
};

}  // namespace kwo
