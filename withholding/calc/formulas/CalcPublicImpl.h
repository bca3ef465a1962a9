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
    KWO_YKYJ_CALC_FIELDS_A(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)
    KWO_YKYJ_CALC_FIELDS_B(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)
    Ref<IErrorInfo> GetLastError() override { return LastError_; }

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

    KWO_YKYJ_CALC_FIELDS_A(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
    Ref<IErrorInfo> LastError_;
    KWO_YKYJ_CALC_FIELDS_B(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
};

class TYKYJCalcFilter : public Implements<TYKYJCalcFilter, IYKYJCalcFilter> {
  public:
    KWO_PAYEE_KEY_FIELDS(KWO_FIELD_OVERRIDE)
    void Clear() override;

  private:
    KWO_PAYEE_KEY_FIELDS(KWO_FIELD_MEMBER)
};

class TYKYJCalcItems : public Extends<TYKYJCalcItems, TItems, IYKYJCalcItems> {
  public:
    KWO_ITEMS_OVERRIDE(CalcItem, IYKYJCalcItem)
    Ref<IYKYJCalcItems> Filte(IYKYJCalcFilter* filter) override;
    Ref<IYKYJCalcItems> PageItems(uint32_t size, uint32_t page) override;
};

}  // namespace kwo
