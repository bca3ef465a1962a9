#pragma once
// The classes behind the payment records of TaxPayR7Intf.h. Only this module makes them; other modules
// hold them through their interfaces.

#include "payment/settlecore/TaxPayR7Intf.h"

namespace kwo {

#define KWO_PAY_PROP(T, NAME, KIND) b.Field(#NAME, &Self::NAME##_, PropKind::KIND);

class TTaxPayR7ZSPMItem : public Extends<TTaxPayR7ZSPMItem, TBusinessObject, ITaxPayR7ZSPMItem> {
    KWO_PUBLISHED()
  public:
    using Self = TTaxPayR7ZSPMItem;
    KWO_PAY_ZSPM_FIELDS(KWO_PAY_MEMBER)

  private:
    KWO_PAY_ZSPM_FIELDS(KWO_PAY_FIELD)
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
    KWO_PAY_XY_FIELDS_A(KWO_PAY_MEMBER)
    KWO_PAY_XY_FIELDS_B(KWO_PAY_MEMBER)
    bool GetSFYX() override { return SFXYZTDM_ == "02"; }
    bool SFYXProp() const { return SFXYZTDM_ == "02"; }

  private:
    KWO_PAY_XY_FIELDS_A(KWO_PAY_FIELD)
    KWO_PAY_XY_FIELDS_B(KWO_PAY_FIELD)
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
    KWO_PAY_PC_FIELDS_A(KWO_PAY_MEMBER)
    KWO_PAY_PC_FIELDS_B(KWO_PAY_MEMBER)
    Ref<ITaxPayR7ZSPMItems> GetZSPMItems() override { return details_; }
    Ref<ITaxPayR7XYItem> GetSFXY() override;
    std::string GetJKZTText(int state) override;
    Ref<IInterface> SFXYProp() const;

  private:
    KWO_PAY_PC_FIELDS_A(KWO_PAY_FIELD)
    KWO_PAY_PC_FIELDS_B(KWO_PAY_FIELD)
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
    int GetDYCS() override { return dycs_; }
    DateTime GetDYSJ() override { return dysj_; }
    Amount GetSJJE() override { return sjje_; }
    std::string GetWYSBH() override { return wysbh_; }
    std::string GetYHDZSPHM() override { return yhdzsphm_; }
    void SetDeclareInfo(IKWO_DeclareInfo* info) override { info_ = Ref<IKWO_DeclareInfo>(info); }
    void SetDYCS(int value) override { dycs_ = value; }
    void SetDYSJ(DateTime value) override { dysj_ = value; }
    void SetSJJE(Amount value) override { sjje_ = value; }
    void SetWYSBH(const std::string& value) override { wysbh_ = value; }
    void SetYHDZSPHM(const std::string& value) override { yhdzsphm_ = value; }

  private:
    std::string wysbh_, yhdzsphm_;
    int dycs_ = 0;
    DateTime dysj_;
    Amount sjje_;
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
    int GetJKZT() override { return jkzt_; }
    std::string GetSDYF_Q() override { return sdyfQ_; }
    std::string GetSDYF_Z() override { return sdyfZ_; }
    DateTime GetRQ_Q() override { return rqQ_; }
    DateTime GetRQ_Z() override { return rqZ_; }
    void SetJKZT(int value) override { jkzt_ = value; }
    void SetRQ_Q(DateTime value) override { rqQ_ = value; }
    void SetRQ_Z(DateTime value) override { rqZ_ = value; }
    void SetSDYF_Q(const std::string& value) override { sdyfQ_ = value; }
    void SetSDYF_Z(const std::string& value) override { sdyfZ_ = value; }
    void Reset() override;

  private:
    int jkzt_ = 0;
    std::string sdyfQ_, sdyfZ_;
    DateTime rqQ_, rqZ_;
};

}  // namespace kwo
