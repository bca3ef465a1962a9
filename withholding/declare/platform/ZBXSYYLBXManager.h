#pragma once
// The tax-deferred pension insurance platform manager (ZBXSYYLBXManagerIntf.h).

#include "withholding/declare/platform/PlatformCore.h"
#include "withholding/declare/platform/ZBXSYYLBXItem.h"

namespace kwo {

class IDBQuery;

class TKWO_YKYJ_ZBXSYYLBXManager
    : public Extends<TKWO_YKYJ_ZBXSYYLBXManager, TBusinessObject, IKWO_YKYJ_ZBXSYYLBXManager> {
  public:
    TKWO_YKYJ_ZBXSYYLBXManager();

    Ref<IErrorInfo> GetErrorInfo() override { return core_.Error(); }
    SDXMTables& GetSDXMTables() override { return core_.Tables(); }
    void SetSDXMTables(SDXMTables tables) override { core_.Tables() = std::move(tables); }
    int DownLoadSYYLBXXX(Ref<IKWO_YKYJ_ZBXSYYLBXItems>& items, IProgressView* progress) override;
    int UpLoadSYYLBXXX(IKWO_DeclareInfo* info, IProgressView* progress) override;
    int ImportToDKDJ(IKWO_YKYJ_ZBXSYYLBXItems* items, const std::string& sdxm,
                     IProgressView* progress) override;
    int LoadObjects(Ref<IKWO_YKYJ_ZBXSYYLBXItems>& items, IKWO_YKYJ_ZBXSYYLBXQueryCondition* condition,
                    IProgressView* progress) override;
    int ExportObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, const std::string& fileName,
                      IProgressView* progress) override;
    int PrintObjects(IKWO_YKYJ_ZBXSYYLBXItems* items) override;
    int VerifyObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, IKWO_YKYJ_TaxItems* taxItems,
                      Ref<IKWO_YKYJ_ZBXSYYLBXItems>& passed, const std::string& params) override;
    std::string GetDKZTCaptionByCode(const std::string& code) override { return platform::DKZTCaption(code); }
    std::string GetDKZTCodeByCaption(const std::string& caption) override {
        return platform::DKZTCode(caption);
    }
    Ref<IKWO_YKYJ_ZBXSYYLBXQueryCondition> NewQueryCondition() override {
        return Ref<IKWO_YKYJ_ZBXSYYLBXQueryCondition>(new TKWO_YKYJ_ZBXSYYLBXQueryCondition);
    }
    Ref<IKWO_YKYJ_ZBXSYYLBXItems> NewItems() override {
        return Ref<IKWO_YKYJ_ZBXSYYLBXItems>(new TKWO_YKYJ_ZBXSYYLBXItems);
    }
    Ref<IKWO_YKYJ_ZBXSYYLBXItem> NewItem() override {
        return Ref<IKWO_YKYJ_ZBXSYYLBXItem>(new TKWO_YKYJ_ZBXSYYLBXItem);
    }

    const std::string& LastPrintFile() const { return printFile_; }

    bool MakeUpQuerySQL(std::string& sql);
    int SaveObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, IProgressView* progress);
    bool SyncInfoFormNSRJCXXB();
    int GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView* progress);

  private:
    bool FillItemByQuery(IKWO_YKYJ_ZBXSYYLBXItem* item, IDBQuery* query);
    int ImportToSDXMMX(IKWO_YKYJ_TaxItems* rows, IKWO_YKYJ_ZBXSYYLBXItems* passed, const std::string& sdxm);
    int ImportToSYYLMXB(IKWO_YKYJ_ZBXSYYLBXItems* passed);

    platform::TPlatformCore core_;
    std::string printFile_;
};

}  // namespace kwo
