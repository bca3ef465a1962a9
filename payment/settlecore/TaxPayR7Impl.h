#pragma once
// The classes behind the payment records of TaxPayR7Intf.h. Only this module makes them; other modules
// hold them through their interfaces.

#include "payment/settlecore/TaxPayR7Intf.h"

namespace kwo {

class TTaxPayR7ZSPMItem : public Extends<TTaxPayR7ZSPMItem, TBusinessObject, ITaxPayR7ZSPMItem> {
    KWO_PUBLISHED()
  public:
    using Self = TTaxPayR7ZSPMItem;
    KWO_PAY_ZSPM_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_PAY_ZSPM_FIELDS(KWO_FIELD_MEMBER)
};

class TTaxPayR7ZSPMItems : public Extends<TTaxPayR7ZSPMItems, TItems, ITaxPayR7ZSPMItems> {
  public:
    Ref<ITaxPayR7ZSPMItem> GetZSPMItem(int index) override;
    Ref<ITaxPayR7ZSPMItem> AddNew() override;
    Ref<ITaxPayR7ZSPMItem> NewItem() override;
    int IndexOfYZPZMXXH(int number) override;
};

class TTaxPayR7XYItem : public Extends<TTaxPayR7XYItem, TBusinessObject, ITaxPayR7XYItem> {
    KWO_PUBLISHED()
  public:
    using Self = TTaxPayR7XYItem;
    KWO_PAY_XY_FIELDS_A(KWO_FIELD_OVERRIDE)
    KWO_PAY_XY_FIELDS_B(KWO_FIELD_OVERRIDE)
    bool GetSFYX() override { return SFXYZTDM_ == "02"; }
    bool SFYXProp() const { return SFXYZTDM_ == "02"; }

  private:
    KWO_PAY_XY_FIELDS_A(KWO_FIELD_MEMBER)
    KWO_PAY_XY_FIELDS_B(KWO_FIELD_MEMBER)
};

class TTaxPayR7XYItems : public Extends<TTaxPayR7XYItems, TItems, ITaxPayR7XYItems> {
  public:
    Ref<ITaxPayR7XYItem> GetXYItem(int index) override;
    Ref<ITaxPayR7XYItem> AddNew() override;
    Ref<ITaxPayR7XYItem> NewItem() override;
    int IndexOfSFXYH(const std::string& sfxyh) override;
    int IndexOfJKZH(const std::string& jkzh) override;
    std::string GetJKZHByJKZHMC(const std::string& jkzhmc) override;
};

class TTaxPayR7PCItem : public Extends<TTaxPayR7PCItem, TBusinessObject, ITaxPayR7PCItem> {
    KWO_PUBLISHED()
  public:
    using Self = TTaxPayR7PCItem;
    TTaxPayR7PCItem();
    KWO_PAY_PC_FIELDS_A(KWO_FIELD_OVERRIDE)
    KWO_PAY_PC_FIELDS_B(KWO_FIELD_OVERRIDE)
    Ref<ITaxPayR7ZSPMItems> GetZSPMItems() override { return details_; }
    Ref<ITaxPayR7XYItem> GetSFXY() override;
    std::string GetJKZTText(int state) override;
    Ref<IInterface> SFXYProp() const;

  private:
    KWO_PAY_PC_FIELDS_A(KWO_FIELD_MEMBER)
    KWO_PAY_PC_FIELDS_B(KWO_FIELD_MEMBER)
    Ref<ITaxPayR7ZSPMItems> details_;
};

class TTaxPayR7PCItems : public Extends<TTaxPayR7PCItems, TItems, ITaxPayR7PCItems> {
  public:
    Ref<ITaxPayR7PCItem> GetPCItem(int index) override;
    Ref<ITaxPayR7PCItem> AddNew() override;
    Ref<ITaxPayR7PCItem> NewItem() override;
    int IndexOfWYSBH(const std::string& wysbh) override;
    int IndexOfYZPZXH(const std::string& yzpzxh) override;
};

class TTaxPayYHDJKPZItem : public Extends<TTaxPayYHDJKPZItem, TBusinessObject, ITaxPayYHDJKPZItem> {
  public:
    Ref<IKWO_DeclareInfo> GetDeclareInfo() override { return info_; }
    void SetDeclareInfo(IKWO_DeclareInfo* info) override { info_ = Ref<IKWO_DeclareInfo>(info); }
    KWO_PAY_YHDJKPZ_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_PAY_YHDJKPZ_FIELDS(KWO_FIELD_MEMBER)
    Ref<IKWO_DeclareInfo> info_;
};

class TTaxPayYHDJKPZItems : public Extends<TTaxPayYHDJKPZItems, TItems, ITaxPayYHDJKPZItems> {
  public:
    Ref<ITaxPayYHDJKPZItem> GetYHDJKPZItem(int index) override;
    Ref<ITaxPayYHDJKPZItem> AddNew() override;
    Ref<ITaxPayYHDJKPZItem> NewItem() override;
};

class TTaxPayR7PCQueryCondition : public Implements<TTaxPayR7PCQueryCondition, ITaxPayR7PCQueryCondition> {
  public:
    KWO_PAY_PCCONDITION_FIELDS(KWO_FIELD_OVERRIDE)
    void Reset() override;

  private:
    KWO_PAY_PCCONDITION_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo
