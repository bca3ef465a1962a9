#pragma once
// The rows of the income kinds other than wages: labour remuneration, author's remuneration,
// royalties, the annual one-off bonus, annuity receipts, equity incentives, compensation for ending a
// labour contract and the one-off subsidy for early retirement.

#include "withholding/items/TaxItem.h"

namespace kwo {

class TKWO_YKYJ_TaxItemLWBC
    : public Extends<TKWO_YKYJ_TaxItemLWBC, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemLWBC> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_TaxItemLWBC;
    explicit TKWO_YKYJ_TaxItemLWBC(const PropList* shared = nullptr);

    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }
    KWO_YKYJ_LWBC_FIELDS(KWO_FIELD_OVERRIDE)

    // The fee; for insurance agents and securities brokers also the business cost (25% of the income
    // after the fee) and the month's basic deduction.
    void Calc(const std::string& params) override;
    void ResetValues() override;
    void AssignFrom(IBusinessObject* source) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemLWBC"; }
    void DoVerify(const std::string& rowId) override;
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return BQQTKC_->GetJCFY() + BQQTKC_->GetQT() + BQQTKC_->GetZYCB(); }
    std::string ItemKey() const override;

  private:
    bool IsCommission() const;
    void CheckEmploymentType(const std::string& code, const std::string& type, const std::string& rowId);

    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_;
    KWO_YKYJ_LWBC_FIELDS(KWO_FIELD_MEMBER)
};

// Author's remuneration and royalties: a fee and the other deductions, several rows a month.
template <class Self, class I>
class TFeeItem : public Extends<Self, TKWO_YKYJ_TaxItem, I> {
  public:
    explicit TFeeItem(const PropList* shared) : Extends<Self, TKWO_YKYJ_TaxItem, I>(shared) {
        BQQTKC_->SetTJJCFY(true);
    }
    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }
    KWO_YKYJ_FY_FIELDS(KWO_FIELD_OVERRIDE)
    void ResetValues() override {
        this->TKWO_YKYJ_TaxItem::ResetValues();
        BQQTKC_->ResetValues();
    }

    // Const readers for the property tables of the two kinds.
    Ref<IKWO_YKYJ_BQQTKC> QTKC() const { return BQQTKC_; }
    Amount FYValue() const { return FY_; }

  protected:
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return BQQTKC_->GetJCFY() + BQQTKC_->GetQT(); }
    std::string ItemKey() const override {
        return this->StoredWYID().empty() ? this->TKWO_YKYJ_TaxItem::ItemKey() : this->StoredWYID();
    }
    // The author's-remuneration checks; royalties leave out the default exempt income.
    void FeeChecks(const std::string& rowId, bool withDefaultMSSD, Amount defaultMSSD);

    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_{new TKWO_YKYJ_BQQTKC};
    KWO_YKYJ_FY_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_TaxItemGCSD : public TFeeItem<TKWO_YKYJ_TaxItemGCSD, IKWO_YKYJ_TaxItemGCSD> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_YKYJ_TaxItemGCSD(const PropList* shared = nullptr) : TFeeItem(shared) {}
    Amount GetDefaultMSSD() override;
    // The fee; on an import, the default exempt income when it is above the row's.
    void Calc(const std::string& params) override;
    void AssignFrom(IBusinessObject* source) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemGCSD"; }
    void DoVerify(const std::string& rowId) override;
};

class TKWO_YKYJ_TaxItemTXQSYFSD : public TFeeItem<TKWO_YKYJ_TaxItemTXQSYFSD, IKWO_YKYJ_TaxItemTXQSYFSD> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_YKYJ_TaxItemTXQSYFSD(const PropList* shared = nullptr) : TFeeItem(shared) {}
    void Calc(const std::string& params) override;
    void AssignFrom(IBusinessObject* source) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemTXQSYFSD"; }
    void DoVerify(const std::string& rowId) override;
};

class TKWO_YKYJ_TaxItemQNJ : public Extends<TKWO_YKYJ_TaxItemQNJ, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemQNJ> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_TaxItemQNJ;
    explicit TKWO_YKYJ_TaxItemQNJ(const PropList* shared = nullptr);

    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }
    KWO_YKYJ_QNJ_FIELDS(KWO_FIELD_OVERRIDE)
    int CheckGzxjExist(std::string& message) override;
    int CheckQnjExist(std::string& message) override;

    void Calc(const std::string& params) override;
    void ResetValues() override;
    void AssignFrom(IBusinessObject* source) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemQNJ"; }
    void DoVerify(const std::string& rowId) override;
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return BQQTKC_->GetJCFY() + BQQTKC_->GetQT(); }

  private:
    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_;
    KWO_YKYJ_QNJ_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_TaxItemNJLQ
    : public Extends<TKWO_YKYJ_TaxItemNJLQ, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemNJLQ> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_TaxItemNJLQ;
    explicit TKWO_YKYJ_TaxItemNJLQ(const PropList* shared = nullptr);

    KWO_YKYJ_NJLQ_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }

    void Calc(const std::string&) override {}
    void AssignFrom(IBusinessObject* source) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemNJLQ"; }
    void DoVerify(const std::string& rowId) override;
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return BQQTKC_->GetQT(); }

  private:
    KWO_YKYJ_NJLQ_FIELDS(KWO_FIELD_MEMBER)
    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_;
};

class TKWO_YKYJ_TaxItemGQJL
    : public Extends<TKWO_YKYJ_TaxItemGQJL, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemGQJL> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_TaxItemGQJL;
    explicit TKWO_YKYJ_TaxItemGQJL(const PropList* shared = nullptr) : Extends(shared) {}

    KWO_YKYJ_GQJL_FIELDS(KWO_FIELD_OVERRIDE)
    void LoadPreMonthLJSRE() override;

    void Calc(const std::string&) override {}

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemGQJL"; }
    void DoVerify(const std::string& rowId) override;

  private:
    KWO_YKYJ_GQJL_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_TaxItemJCLDHTYCXBC
    : public Extends<TKWO_YKYJ_TaxItemJCLDHTYCXBC, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemJCLDHTYCXBC> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_YKYJ_TaxItemJCLDHTYCXBC(const PropList* shared = nullptr);

    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }
    Amount GetDefaultMSSD() override;

    // On an import without exempt income, the default exempt income.
    void Calc(const std::string& params) override;
    void ResetValues() override;
    void AssignFrom(IBusinessObject* source) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemJCLDHTYCXBC"; }
    void DoVerify(const std::string& rowId) override;
    // The basic deduction counts once: it is part of BQQTKCHJ here.
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return BQQTKC_->GetQT(); }

  private:
    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_;
};

class TKWO_YKYJ_TaxItemTQTX
    : public Extends<TKWO_YKYJ_TaxItemTQTX, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemTQTX> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_TaxItemTQTX;
    explicit TKWO_YKYJ_TaxItemTQTX(const PropList* shared = nullptr);

    KWO_YKYJ_TQTX_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }

    // The basic deduction: the years times the yearly deduction.
    void Calc(const std::string& params) override;
    void AssignFrom(IBusinessObject* source) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemTQTX"; }
    void DoVerify(const std::string& rowId) override;

  private:
    KWO_YKYJ_TQTX_FIELDS(KWO_FIELD_MEMBER)
    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_;
};

}  // namespace kwo
