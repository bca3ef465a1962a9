#pragma once
// The tax-deferred pension insurance platform record, its list and its query condition
// (ZBXSYYLBXManagerIntf.h).

#include "withholding/declare/platform/ZBXSYYLBXManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_ZBXSYYLBXItem
    : public Extends<TKWO_YKYJ_ZBXSYYLBXItem, TBusinessObject, IKWO_YKYJ_ZBXSYYLBXItem> {
    KWO_PUBLISHED()
  public:
    std::string GetBDZT() override { return BDZT_; }
    std::string GetBSJYM() override { return BSJYM_; }
    std::string GetDKZT() override { return DKZT_; }
    std::string GetDKZTCaption() override;
    std::string GetGJ() override { return GJ_; }
    std::string GetJFQQ() override { return JFQQ_; }
    std::string GetJFQZ() override { return JFQZ_; }
    Amount GetNDBF() override { return NDBF_; }
    std::string GetNsrID() override { return NsrID_; }
    std::string GetPushtotaxID() override { return PushtotaxID_; }
    std::string GetSBKCYF() override { return SBKCYF_; }
    std::string GetSJXGSJ() override { return SJXGSJ_; }
    std::string GetSYYLZHBH() override { return SYYLZHBH_; }
    std::string GetXM() override { return XM_; }
    Amount GetYDBF() override { return YDBF_; }
    std::string GetZZHM() override { return ZZHM_; }
    std::string GetZZLX() override { return ZZLX_; }
    Amount GetBQKCJE() override { return BQKCJE_; }
    void SetBQKCJE(Amount value) override { BQKCJE_ = value; }
    void SetBDZT(const std::string& value) override { BDZT_ = value; }
    void SetBSJYM(const std::string& value) override { BSJYM_ = value; }
    void SetDKZT(const std::string& value) override { DKZT_ = value; }
    void SetGJ(const std::string& value) override { GJ_ = value; }
    void SetJFQQ(const std::string& value) override { JFQQ_ = value; }
    void SetJFQZ(const std::string& value) override { JFQZ_ = value; }
    void SetNDBF(Amount value) override { NDBF_ = value; }
    void SetNsrID(const std::string& value) override { NsrID_ = value; }
    void SetPushtotaxID(const std::string& value) override { PushtotaxID_ = value; }
    void SetSBKCYF(const std::string& value) override { SBKCYF_ = value; }
    void SetSJXGSJ(const std::string& value) override { SJXGSJ_ = value; }
    void SetSYYLZHBH(const std::string& value) override { SYYLZHBH_ = value; }
    void SetXM(const std::string& value) override { XM_ = value; }
    void SetYDBF(Amount value) override { YDBF_ = value; }
    void SetZZHM(const std::string& value) override { ZZHM_ = value; }
    void SetZZLX(const std::string& value) override { ZZLX_ = value; }
    int Verify(IKWO_YKYJ_TaxItems* taxItems, std::string& field, const std::string& params,
               std::string& message) override;
    Amount GetYDPJBF() override { return YDPJBF_; }
    void SetYDPJBF(Amount value) override { YDPJBF_ = value; }
    std::string GetGH() override { return GH_; }
    void SetGH(const std::string& value) override { GH_ = value; }

  private:
    std::string CheckFields(std::string& field);

    std::string BDZT_, BSJYM_, DKZT_, GJ_, JFQQ_, JFQZ_;
    Amount NDBF_;
    std::string NsrID_, PushtotaxID_, SBKCYF_, SJXGSJ_, SYYLZHBH_, XM_;
    Amount YDBF_;
    std::string ZZHM_, ZZLX_;
    Amount BQKCJE_, YDPJBF_;
    std::string GH_;
};

class TKWO_YKYJ_ZBXSYYLBXItems : public Extends<TKWO_YKYJ_ZBXSYYLBXItems, TItems, IKWO_YKYJ_ZBXSYYLBXItems> {
  public:
    int AddItem(IKWO_YKYJ_ZBXSYYLBXItem* item) override { return Add(item); }
    Ref<IKWO_YKYJ_ZBXSYYLBXItem> GetItemAt(int index) override {
        return Query<IKWO_YKYJ_ZBXSYYLBXItem>(GetItem(index));
    }
};

class TKWO_YKYJ_ZBXSYYLBXQueryCondition
    : public Extends<TKWO_YKYJ_ZBXSYYLBXQueryCondition, TBusinessObject, IKWO_YKYJ_ZBXSYYLBXQueryCondition> {
    KWO_PUBLISHED()
  public:
    std::string GetDKZT() override { return DKZT_; }
    std::string GetSYYLZHBH() override { return SYYLZHBH_; }
    std::string GetXM() override { return XM_; }
    std::string GetBSJYM() override { return BSJYM_; }
    void SetBSJYM(const std::string& value) override { BSJYM_ = value; }
    void SetDKZT(const std::string& value) override { DKZT_ = value; }
    void SetSYYLZHBH(const std::string& value) override { SYYLZHBH_ = value; }
    void SetXM(const std::string& value) override { XM_ = value; }

  private:
    std::string DKZT_, SYYLZHBH_, XM_, BSJYM_;
};

}  // namespace kwo
