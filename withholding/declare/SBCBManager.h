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

    int GetKJYWRID() override { return KJYWRID_; }
    std::string GetSDYF() override { return SDYF_; }
    std::string GetKJYF() override { return KJYF_; }
    std::string GetSDXM() override { return SDXM_; }
    int GetSBRC() override { return SBRC_; }
    int GetSBRS() override { return SBRS_; }
    Amount GetSRE() override { return SRE_; }
    Amount GetKCJJCHJ() override { return KCJJCHJ_; }
    Amount GetYBTSE() override { return YBTSE_; }
    Amount GetMSSD() override { return MSSD_; }
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int GetGXBZ() override { return GXBZ_; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetKJYF(const std::string& value) override { KJYF_ = value; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetSBRC(int value) override { SBRC_ = value; }
    void SetSBRS(int value) override { SBRS_ = value; }
    void SetSRE(Amount value) override { SRE_ = value; }
    void SetKCJJCHJ(Amount value) override { KCJJCHJ_ = value; }
    void SetYBTSE(Amount value) override { YBTSE_ = value; }
    void SetMSSD(Amount value) override { MSSD_ = value; }
    void SetGXBZ(int value) override { GXBZ_ = value; }
    void CopyFrom(IKWO_YKYJ_SBCBItem* source) override;

  private:
    Ref<IErrorInfo> error_;
    int KJYWRID_ = 0;
    std::string SDYF_;
    std::string KJYF_;
    std::string SDXM_;
    int SBRS_ = 0;
    int SBRC_ = 0;
    Amount YBTSE_;
    int GXBZ_ = 0;
    Amount SRE_;
    Amount KCJJCHJ_;
    Amount MSSD_;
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
