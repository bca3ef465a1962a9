#pragma once
// The commercial health insurance platform manager (ZBXSYJKBXManagerIntf.h).

#include "withholding/declare/platform/PlatformCore.h"
#include "withholding/declare/platform/ZBXSYJKBXItem.h"

namespace kwo {

class IDBQuery;

class TKWO_YKYJ_ZBXSYJKBXManager
    : public Extends<TKWO_YKYJ_ZBXSYJKBXManager, TBusinessObject, IKWO_YKYJ_ZBXSYJKBXManager> {
  public:
    TKWO_YKYJ_ZBXSYJKBXManager();

    Ref<IErrorInfo> GetErrorInfo() override { return core_.Error(); }
    SDXMTables& GetSDXMTables() override { return core_.Tables(); }
    void SetSDXMTables(SDXMTables tables) override { core_.Tables() = std::move(tables); }
    int DownLoadSYJKBXXX(Ref<IKWO_YKYJ_ZBXSYJKBXItems>& items, IProgressView* progress) override;
    int UpLoadSYJKBXXX(IKWO_DeclareInfo* info, IProgressView* progress) override;
    int ImportToDKDJ(IKWO_YKYJ_ZBXSYJKBXItems* items, const std::string& sdxm,
                     IProgressView* progress) override;
    int LoadObjects(Ref<IKWO_YKYJ_ZBXSYJKBXItems>& items, IKWO_YKYJ_ZBXSYJKBXQueryCondition* condition,
                    IProgressView* progress) override;
    int ExportObjects(IKWO_YKYJ_ZBXSYJKBXItems* items, const std::string& fileName,
                      IProgressView* progress) override;
    int PrintObjects(IKWO_YKYJ_ZBXSYJKBXItems* items) override;
    int VerifyObjects(IKWO_YKYJ_ZBXSYJKBXItems* items, IKWO_YKYJ_TaxItems* taxItems,
                      Ref<IKWO_YKYJ_ZBXSYJKBXItems>& passed, const std::string& params) override;
    std::string GetBDZTCaptionByCode(const std::string& code) override { return ZBXBDZTCaption(code); }
    std::string GetBDZTCodeByCaption(const std::string& caption) override { return ZBXBDZTCode(caption); }
    std::string GetDKZTCaptionByCode(const std::string& code) override { return platform::DKZTCaption(code); }
    std::string GetDKZTCodeByCaption(const std::string& caption) override {
        return platform::DKZTCode(caption);
    }
    std::string GetBDZTCaptionList() override { return "全部\r\n有效\r\n中止\r\n终止"; }
    Ref<IKWO_YKYJ_ZBXSYJKBXQueryCondition> NewQueryCondition() override;
    Ref<IKWO_YKYJ_ZBXSYJKBXItems> NewItems() override {
        return Ref<IKWO_YKYJ_ZBXSYJKBXItems>(new TKWO_YKYK_ZBXSYJKBXItems);
    }
    Ref<IKWO_YKYJ_ZBXSYJKBXItem> NewItem() override {
        return Ref<IKWO_YKYJ_ZBXSYJKBXItem>(new TKWO_YKYK_ZBXSYJKBXItem);
    }

    // The PDF of the last successful print.
    const std::string& LastPrintFile() const { return printFile_; }

    // Internal steps, public for their tests.
    bool MakeUpQuerySQL(std::string& sql);
    int SaveObjects(IKWO_YKYJ_ZBXSYJKBXItems* items, IProgressView* progress);
    bool SyncInfoFormNSRJCXXB();
    // -1 failure, 0 body built, 1 nothing to upload.
    int GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView* progress);

  private:
    bool FillItemByQuery(IKWO_YKYJ_ZBXSYJKBXItem* item, IDBQuery* query);
    int ImportToSDXMMX(IKWO_YKYJ_TaxItems* rows, IKWO_YKYJ_ZBXSYJKBXItems* passed, const std::string& sdxm);
    int ImportToSYJKMXB(IKWO_YKYJ_ZBXSYJKBXItems* passed);

    platform::TPlatformCore core_;
    std::string printFile_;
};

}  // namespace kwo
