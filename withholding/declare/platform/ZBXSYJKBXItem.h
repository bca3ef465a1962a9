#pragma once
// The commercial health insurance platform record, its list and its query condition
// (ZBXSYJKBXManagerIntf.h).

#include "withholding/declare/platform/ZBXSYJKBXManagerIntf.h"

namespace kwo {

// "01" 有效, "02" 中止, "03" 终止, "00" 全部 and back; empty for anything else.
std::string ZBXBDZTCaption(const std::string& code);
std::string ZBXBDZTCode(const std::string& caption);

class TKWO_YKYK_ZBXSYJKBXItem
    : public Extends<TKWO_YKYK_ZBXSYJKBXItem, TBusinessObject, IKWO_YKYJ_ZBXSYJKBXItem> {
    KWO_PUBLISHED()
  public:
    std::string GetBDSXRQ() override { return BDSXRQ_; }
    std::string GetRemark() override { return remark_; }
    std::string GetBDZT() override { return BDZT_; }
    Amount GetBQKCJE() override { return BQKCJE_; }
    std::string GetDKZT() override { return DKZT_; }
    Amount GetNDBF() override { return NDBF_; }
    std::string GetPushtotaxID() override { return PushtotaxID_; }
    std::string GetSYSBM() override { return SYSBM_; }
    std::string GetXM() override { return XM_; }
    Amount GetYDBF() override { return YDBF_; }
    std::string GetZZHM() override { return ZZHM_; }
    std::string GetZZLX() override { return ZZLX_; }
    std::string GetBDZTCaption() override { return ZBXBDZTCaption(BDZT_); }
    std::string GetDKZTCaption() override;
    std::string GetNsrID() override { return NsrID_; }
    std::string GetGJ() override { return GJ_; }
    Amount GetNDKDKBF() override { return NDKDKBF_; }
    std::string GetSJXGSJ() override { return SJXGSJ_; }
    Amount GetYDKDKBF() override { return YDKDKBF_; }
    void SetNDKDKBF(Amount value) override { NDKDKBF_ = value; }
    void SetSJXGSJ(const std::string& value) override { SJXGSJ_ = value; }
    void SetYDKDKBF(Amount value) override { YDKDKBF_ = value; }
    void SetGJ(const std::string& value) override { GJ_ = value; }
    void SetBDSXRQ(const std::string& value) override { BDSXRQ_ = value; }
    void SetRemark(const std::string& value) override { remark_ = value; }
    void SetBDZT(const std::string& value) override { BDZT_ = value; }
    void SetBQKCJE(Amount value) override { BQKCJE_ = value; }
    void SetDKZT(const std::string& value) override { DKZT_ = value; }
    void SetNDBF(Amount value) override { NDBF_ = value; }
    void SetPushtotaxID(const std::string& value) override { PushtotaxID_ = value; }
    void SetSYSBM(const std::string& value) override { SYSBM_ = value; }
    void SetXM(const std::string& value) override { XM_ = value; }
    void SetYDBF(Amount value) override { YDBF_ = value; }
    void SetZZHM(const std::string& value) override { ZZHM_ = value; }
    void SetZZLX(const std::string& value) override { ZZLX_ = value; }
    void SetNsrID(const std::string& value) override { NsrID_ = value; }
    int Verify(IKWO_YKYJ_TaxItems* taxItems, std::string& field, const std::string& params,
               std::string& message) override;
    std::string GetGH() override { return GH_; }
    void SetGH(const std::string& value) override { GH_ = value; }

  private:
    // The record's own fields; empty when they pass.
    std::string CheckFields(std::string& field);

    std::string BDSXRQ_, remark_, BDZT_;
    Amount BQKCJE_;
    std::string DKZT_;
    Amount NDBF_;
    std::string PushtotaxID_, SYSBM_, XM_;
    Amount YDBF_;
    std::string ZZHM_, ZZLX_, NsrID_, GJ_;
    Amount NDKDKBF_;
    std::string SJXGSJ_;
    Amount YDKDKBF_;
    std::string GH_;
};

class TKWO_YKYK_ZBXSYJKBXItems : public Extends<TKWO_YKYK_ZBXSYJKBXItems, TItems, IKWO_YKYJ_ZBXSYJKBXItems> {
  public:
    int AddItem(IKWO_YKYJ_ZBXSYJKBXItem* item) override { return Add(item); }
    Ref<IKWO_YKYJ_ZBXSYJKBXItem> GetItemAt(int index) override {
        return Query<IKWO_YKYJ_ZBXSYJKBXItem>(GetItem(index));
    }
};

class TKWO_YKYJ_ZBXSYJKBXQueryCondition
    : public Extends<TKWO_YKYJ_ZBXSYJKBXQueryCondition, TBusinessObject, IKWO_YKYJ_ZBXSYJKBXQueryCondition> {
    KWO_PUBLISHED()
  public:
    std::string GetBDZT() override { return BDZT_; }
    std::string GetDKZT() override { return DKZT_; }
    std::string GetSYSBM() override { return SYSBM_; }
    std::string GetXM() override { return XM_; }
    void SetBDZT(const std::string& value) override { BDZT_ = value; }
    void SetDKZT(const std::string& value) override { DKZT_ = value; }
    void SetSYSBM(const std::string& value) override { SYSBM_ = value; }
    void SetXM(const std::string& value) override { XM_ = value; }

  private:
    std::string BDZT_, DKZT_, SYSBM_, XM_;
};

}  // namespace kwo
