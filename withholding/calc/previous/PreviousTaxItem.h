#pragma once
// One earlier-period record, published with the columns of KWO_YKYJ_WYLJB in their order (agent,
// month and payee id from the calculation records' base).

#include <string>

#include "withholding/calc/formulas/CalcPublicImpl.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"

namespace kwo {

class TYKYJPreviousTaxItem : public Extends<TYKYJPreviousTaxItem, TYKYJCalcBase, IYKYJPreviousTaxItem> {
    KWO_PUBLISHED()
  public:
    std::string GetSDXM() override { return SDXM_; }
    Amount GetSRE() override { return SRE_; }
    Amount GetMSSR() override { return MSSR_; }
    Amount GetZXKC() override { return ZXKC_; }
    Amount GetZXFJKC() override { return ZXFJKC_; }
    Amount GetQTKC() override { return QTKC_; }
    Amount GetJMSE() override { return JMSE_; }
    Amount GetYKJSE() override { return YKJSE_; }
    unsigned GetGXBZ() override { return GXBZ_; }
    Amount GetJXJYZC() override { return JXJYZC_; }
    Amount GetSYLRZC() override { return SYLRZC_; }
    Amount GetZFDKLXZC() override { return ZFDKLXZC_; }
    Amount GetZFZJZC() override { return ZFZJZC_; }
    Amount GetZNJYZC() override { return ZNJYZC_; }
    Amount GetZYKCDJZE() override { return ZYKCDJZE_; }
    void SetJXJYZC(Amount value) override { JXJYZC_ = value; }
    void SetSYLRZC(Amount value) override { SYLRZC_ = value; }
    void SetZFDKLXZC(Amount value) override { ZFDKLXZC_ = value; }
    void SetZFZJZC(Amount value) override { ZFZJZC_ = value; }
    void SetZNJYZC(Amount value) override { ZNJYZC_ = value; }
    void SetZYKCDJZE(Amount value) override { ZYKCDJZE_ = value; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetSRE(Amount value) override { SRE_ = value; }
    void SetMSSR(Amount value) override { MSSR_ = value; }
    void SetZXKC(Amount value) override { ZXKC_ = value; }
    void SetZXFJKC(Amount value) override { ZXFJKC_ = value; }
    void SetQTKC(Amount value) override { QTKC_ = value; }
    void SetJMSE(Amount value) override { JMSE_ = value; }
    void SetYKJSE(Amount value) override { YKJSE_ = value; }
    void SetGXBZ(unsigned value) override { GXBZ_ = value; }
    bool Equals(IYKYJPreviousTaxItem* other) override;
    Amount GetFY() override { return FY_; }
    void SetFY(Amount value) override { FY_ = value; }

  private:
    std::string SDXM_;
    Amount SRE_, MSSR_, ZXKC_, ZXFJKC_, QTKC_, JMSE_, YKJSE_;
    unsigned GXBZ_ = 0;
    Amount ZNJYZC_, SYLRZC_, ZFDKLXZC_, ZFZJZC_, JXJYZC_, ZYKCDJZE_, FY_;
};

}  // namespace kwo
