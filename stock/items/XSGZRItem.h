#pragma once
// The restricted-stock transfer row (XSGZRItemIntf.h) over the published properties that the item
// manager stores in KWO_FLSD_XSGZRSDB, columns named like the properties.

#include <cstdint>
#include <string>

#include "stock/items/XSGZRItemIntf.h"

namespace kwo {

class TKWO_FLSD_XSGItem : public Extends<TKWO_FLSD_XSGItem, TBusinessObject, IKWO_FLSD_XSGItem> {
    KWO_PUBLISHED()
  public:
    // `shared`: the class's property list a manager read once (may be null).
    explicit TKWO_FLSD_XSGItem(const PropList* shared = nullptr);

    int GetKJYWRID() override { return KJYWRID_; }
    std::string GetWYID() override { return RowId(); }
    std::string GetNSRID() override { return NSRID_; }
    std::string GetGH() override { return GH_; }
    std::string GetXM() override { return XM_; }
    std::string GetZZLX() override { return ZZLX_; }
    std::string GetZZLXMC() override { return ZZLXMC_; }
    std::string GetZZHM() override { return ZZHM_; }
    std::string GetGJ() override { return GJ_; }
    std::string GetGZDW() override { return GZDW_; }
    DateTime GetQSRQ() override { return QSRQ_; }
    DateTime GetZZRQ() override { return ZZRQ_; }
    std::string GetSDYF() override { return SDYF_; }
    std::string GetSDXM() override { return SDXM_; }
    std::string GetKJYF() override { return KJYF_; }
    std::string GetZQZH() override { return ZQZH_; }
    std::string GetGPMC() override { return GPMC_; }
    std::string GetGPDM() override { return GPDM_; }
    double GetMGJSJG() override { return static_cast<double>(mgjsjgMicros_) / kPriceScale; }
    int GetZRGS() override { return ZRGS_; }
    Amount GetXSGYZ() override { return XSGYZ_; }
    Amount GetSRE_CJ() override { return SRE_CJ_; }
    Amount GetSRE() override { return SRE_; }
    Amount GetHLSF() override { return HLSF_; }
    Amount GetYZSFHJ() override { return YZSFHJ_; }
    Amount GetYNSSDE() override { return YNSSDE_; }
    Amount GetSL() override { return SL_; }
    Amount GetYNSE() override { return YNSE_; }
    Amount GetJMSE() override { return JMSE_; }
    Amount GetMSSD() override { return MSSD_; }
    Amount GetKCJJCXMHJ() override { return KCJJCXMHJ_; }
    Amount GetSJYNSE() override { return SJYNSE_; }
    Amount GetMSXMHJ() override { return MSXMHJ_; }

    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetWYID(const std::string& value) override {
        WYID_ = value;
        idGiven_ = true;
    }
    void SetNSRID(const std::string& value) override { NSRID_ = value; }
    void SetGH(const std::string& value) override { GH_ = value; }
    void SetXM(const std::string& value) override { XM_ = value; }
    void SetZZHM(const std::string& value) override { ZZHM_ = value; }
    void SetQSRQ(DateTime value) override { QSRQ_ = value; }
    void SetZZRQ(DateTime value) override { ZZRQ_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetKJYF(const std::string& value) override { KJYF_ = value; }
    void SetZQZH(const std::string& value) override { ZQZH_ = value; }
    void SetGPMC(const std::string& value) override { GPMC_ = value; }
    void SetGPDM(const std::string& value) override { GPDM_ = value; }
    void SetMGJSJG(double value) override;
    void SetZRGS(int value) override { ZRGS_ = value; }
    void SetXSGYZ(Amount value) override { XSGYZ_ = value; }
    void SetSRE(Amount value) override { SRE_ = value; }
    void SetHLSF(Amount value) override { HLSF_ = value; }
    void SetYZSFHJ(Amount value) override { YZSFHJ_ = value; }
    void SetYNSE(Amount value) override { YNSE_ = value; }
    void SetJMSE(Amount value) override { JMSE_ = value; }
    void SetMSSD(Amount value) override { MSSD_ = value; }
    void SetSJYNSE(Amount value) override { SJYNSE_ = value; }

    Ref<INsrItem> GetNsrInfo() override;
    void SetNsrInfo(INsrItem* nsr) override;
    void SetNsrInfoProc(NsrFinder finder) override { finder_ = std::move(finder); }

    std::string GetExtParams() override { return extParams_; }
    void SetExtParams(const std::string& params) override { extParams_ = params; }
    std::string GetExtParam(const std::string& key) override;
    void SetExtParam(const std::string& key, const std::string& value) override;

    Ref<IErrorInfo> GetLastError() override { return lastError_; }
    int Verify(std::string& propName) override;
    int CalcTax(const std::string& params) override;

  protected:
    virtual int CalcTax_HS(const std::string& params);

  private:
    static constexpr int64_t kPriceScale = 1000000;  // MGJSJG in millionths
    // Published forms of the price: a double rounded to six decimals.
    double PublishedMGJSJG() const { return static_cast<double>(mgjsjgMicros_) / kPriceScale; }
    // The checks; throws on a fault inside them.
    int DoVerify(std::string& propName);

    int KJYWRID_ = 0;
    // The row id is made at its first reading: a row read from the database takes its stored id
    // before that, and a page of stored rows then costs no random numbers.
    std::string RowId() const;
    mutable std::string WYID_;
    mutable bool idGiven_ = false;
    std::string NSRID_, GH_, XM_, ZZLX_, ZZLXMC_, ZZHM_, GJ_, GZDW_;
    DateTime QSRQ_, ZZRQ_;
    std::string SDYF_, SDXM_, SDZM_, KJYF_;
    int GXBZ_ = 0, SJLY_ = 0;
    std::string ZQZH_, GPMC_, GPDM_;
    int64_t mgjsjgMicros_ = 0;
    int ZRGS_ = 0;
    Amount XSGYZ_, SRE_CJ_, SRE_, HLSF_, YZSFHJ_, YNSSDE_, SL_, SSKCS_, YNSE_, JMSE_, MSSD_, KCJJCXMHJ_,
        YSBSRE_, CBYNSE_, SJYNSE_;
    int SFDY_ = 0;
    Amount MSXMHJ_;
    std::string BZ_;
    int XZCS_ = 0;

    std::string extParams_;
    Ref<IErrorInfo> lastError_;
    Ref<INsrItem> nsr_;
    bool nsrTried_ = false;
    NsrFinder finder_;
};

}  // namespace kwo
