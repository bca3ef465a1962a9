#pragma once
// The records behind CalcPublicIntf.h. A calculation record is made through a kind class (CalcItem.h);
// it takes the current agent's id when it is made.

#include <string>

#include "withholding/calc/formulas/CalcPublicIntf.h"

namespace kwo {

class TYKYJCalcBase : public Extends<TYKYJCalcBase, TBusinessObject, IYKYJCalcBase> {
    KWO_PUBLISHED()
  public:
    TYKYJCalcBase() = default;

    int GetKJYWRID() override { return KJYWRID_; }
    std::string GetSDYF() override { return SDYF_; }
    Ref<INsrItem> GetNsrItem() override { return payee_; }
    std::string GetNSRID() override { return PayeeNSRID(); }
    std::string GetXM() override;
    std::string GetZZLX() override;
    std::string GetZZHM() override;
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetNsrItem(INsrItem* payee) override { payee_ = Ref<INsrItem>(payee); }
    void SetNSRID(const std::string& value) override;
    void Assign(IYKYJCalcBase* source) override;

  protected:
    std::string PayeeNSRID() const;
    // The payee's job number; empty without a payee.
    std::string PayeeGH() const;

  private:
    int KJYWRID_ = 0;
    std::string SDYF_;
    Ref<INsrItem> payee_;
};

// The payee of an id in the current agent's payee list (the payee manager of the service factory);
// empty when the list does not hold it or there is no payee manager.
Ref<INsrItem> FindCalcPayee(const std::string& nsrid) noexcept;

class TYKYJCalcItem : public Extends<TYKYJCalcItem, TYKYJCalcBase, IYKYJCalcItem> {
    KWO_PUBLISHED()
  public:
    std::string GetSDXM() override { return SDXM_; }
    std::string GetSDZM() override { return SDZM_; }
    Amount GetSRE() override { return SRE_; }
    Amount GetMSSR() override { return MSSR_; }
    Amount GetJCFY() override { return JCFY_; }
    Amount GetZXKC() override { return ZXKC_; }
    Amount GetQTKC() override { return QTKC_; }
    Amount GetZXFJKC() override { return ZXFJKC_; }
    Amount GetKCXMHJ() override { return KCXMHJ_; }
    Amount GetYNSSDE() override { return YNSSDE_; }
    Amount GetSL() override { return SL_; }
    Amount GetSSKCS() override { return SSKCS_; }
    Amount GetYNSE() override { return YNSE_; }
    Amount GetJMSE() override { return JMSE_; }
    Amount GetYINGKJSE() override { return YINGKJSE_; }
    Amount GetYKJSE() override { return YKJSE_; }
    Amount GetYBTSE() override { return YBTSE_; }
    uint32_t GetStatus() override { return Status_; }
    Amount GetYGZXJSDYJCFYECE() override { return YGZXJSDYJCFYECE_; }
    uint32_t GetFTYFS() override { return FTYFS_; }
    Ref<IErrorInfo> GetLastError() override { return LastError_; }

    void SetSDZM(const std::string& value) override { SDZM_ = value; }
    void SetSRE(Amount value) override { SRE_ = value; }
    void SetMSSR(Amount value) override { MSSR_ = value; }
    void SetJCFY(Amount value) override { JCFY_ = value; }
    void SetZXKC(Amount value) override { ZXKC_ = value; }
    void SetQTKC(Amount value) override { QTKC_ = value; }
    void SetZXFJKC(Amount value) override { ZXFJKC_ = value; }
    void SetKCXMHJ(Amount value) override { KCXMHJ_ = value; }
    void SetYNSSDE(Amount value) override { YNSSDE_ = value; }
    void SetSL(Amount value) override { SL_ = value; }
    void SetSSKCS(Amount value) override { SSKCS_ = value; }
    void SetYNSE(Amount value) override { YNSE_ = value; }
    void SetJMSE(Amount value) override { JMSE_ = value; }
    void SetYINGKJSE(Amount value) override { YINGKJSE_ = value; }
    void SetYKJSE(Amount value) override { YKJSE_ = value; }
    void SetYBTSE(Amount value) override { YBTSE_ = value; }
    void SetStatus(uint32_t value) override { Status_ = value; }

    Amount GetZYKCDJZE() override { return ZYKCDJZE_; }
    void SetZYKCDJZE(Amount value) override { ZYKCDJZE_ = value; }
    Amount GetNJ() override { return NJ_; }
    void SetNJ(Amount value) override { NJ_ = value; }
    Amount GetFY() override { return FY_; }
    void SetFY(Amount value) override { FY_ = value; }

    void SetYGZXJSDYJCFYECE(Amount value) override { YGZXJSDYJCFYECE_ = value; }
    Amount GetDYGZ() override { return DYGZ_; }
    Amount GetDYGZJCFY() override { return DYGZJCFY_; }
    void SetDYGZ(Amount value) override { DYGZ_ = value; }
    void SetDYGZJCFY(Amount value) override { DYGZJCFY_ = value; }
    void SetFTYFS(uint32_t value) override { FTYFS_ = value; }

    Amount GetSREHJ() override { return SREHJ_; }
    void SetSREHJ(Amount value) override { SREHJ_ = value; }
    Amount GetLJSRE() override { return LJSRE_; }
    void SetLJSRE(Amount value) override { LJSRE_ = value; }
    std::string GetWYID() override { return WYID_; }
    void SetWYID(const std::string& value) override { WYID_ = value; }

    // The inputs: income not below 0, tax-exempt income not above the income (for equity incentives
    // the income with the earlier incentives of the year). False with code 1 and the message in
    // LastError.
    virtual bool Check();
    virtual bool CalcJCFY() = 0;
    virtual bool CalcSL() = 0;
    int CalcTax() override = 0;

  protected:
    // `sdxm`: the kind's income item code.
    explicit TYKYJCalcItem(std::string sdxm);

    // Code 1 and the message in LastError; false.
    bool Refuse(const std::string& message);

    std::string SDXM_;
    std::string SDZM_;
    Amount SRE_;
    Amount MSSR_;
    Amount JCFY_;
    Amount ZXKC_;
    Amount QTKC_;
    Amount ZXFJKC_;
    Amount KCXMHJ_;
    Amount YNSSDE_;
    Amount SL_;
    Amount SSKCS_;
    Amount YNSE_;
    Amount JMSE_;
    Amount YINGKJSE_;
    Amount YKJSE_;
    Amount YBTSE_;
    uint32_t Status_ = 0;
    Ref<IErrorInfo> LastError_;
    Amount FY_;
    Amount ZYKCDJZE_;
    Amount YGZXJSDYJCFYECE_;
    Amount DYGZ_;
    Amount DYGZJCFY_;
    uint32_t FTYFS_ = 0;
    Amount NJ_;
    Amount SREHJ_;
    Amount LJSRE_;
    std::string WYID_;
};

class TYKYJCalcFilter : public Implements<TYKYJCalcFilter, IYKYJCalcFilter> {
  public:
    std::string GetXM() override { return XM_; }
    std::string GetZZLX() override { return ZZLX_; }
    std::string GetZZHM() override { return ZZHM_; }
    std::string GetGH() override { return GH_; }
    void SetXM(const std::string& value) override { XM_ = value; }
    void SetZZLX(const std::string& value) override { ZZLX_ = value; }
    void SetZZHM(const std::string& value) override { ZZHM_ = value; }
    void SetGH(const std::string& value) override { GH_ = value; }
    void Clear() override;

  private:
    std::string XM_;
    std::string ZZLX_;
    std::string ZZHM_;
    std::string GH_;
};

class TYKYJCalcItems : public Extends<TYKYJCalcItems, TItems, IYKYJCalcItems> {
  public:
    Ref<IYKYJCalcItem> GetCalcItem(int index) override;
    bool SetCalcItem(int index, IYKYJCalcItem* item) override;
    Ref<IYKYJCalcItems> Filte(IYKYJCalcFilter* filter) override;
    Ref<IYKYJCalcItems> PageItems(uint32_t size, uint32_t page) override;
};

}  // namespace kwo
