#pragma once
// The rows of the income kinds other than wages: labour remuneration, author's remuneration,
// royalties, the annual one-off bonus, annuity receipts, equity incentives, compensation for ending a
// labour contract and the one-off subsidy for early retirement.

#include <span>

#include "framework/records/KindRecord.h"
#include "withholding/items/TaxItem.h"

namespace kwo {

// What a kind that holds the other deductions and the basic deduction does with them.
struct QTKCKind {
    bool countsBasic;                     // the basic deduction is part of their total (TJJCFY)
    bool resetsWithRow;                   // ResetValues empties them with the row's amounts
    std::span<const char* const> copied;  // the dotted paths AssignFrom copies from another row
};

// A kind whose row holds the other deductions and the basic deduction, published read-only as
// "BQQTKC", as its description `kind` (a constant that outlives the row) says.
template <class Self, class I>
class TQTKCItem : public Extends<Self, TKWO_YKYJ_TaxItem, I> {
  public:
    TQTKCItem(const PropList* shared, const QTKCKind& kind)
        : Extends<Self, TKWO_YKYJ_TaxItem, I>(shared), kind_(kind) {
        BQQTKC_->SetTJJCFY(kind.countsBasic);
    }
    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return BQQTKC_; }
    void ResetValues() override {
        this->TKWO_YKYJ_TaxItem::ResetValues();
        if (kind_.resetsWithRow)
            BQQTKC_->ResetValues();
    }
    // The published copy, then the deductions of the kind's paths; nothing from no row or the row
    // itself.
    void AssignFrom(IBusinessObject* source) override {
        if (!source || source->GetObject() == this->GetObject())
            return;
        this->TKWO_YKYJ_TaxItem::AssignFrom(source);
        this->CopyPaths(source, kind_.copied);
        Assigned();
    }
    // The const reader for the property tables.
    Ref<IKWO_YKYJ_BQQTKC> QTKC() const { return BQQTKC_; }

  protected:
    // After AssignFrom copied from another row: what the kind derives from the copy.
    virtual void Assigned() {}

    Ref<IKWO_YKYJ_BQQTKC> BQQTKC_{new TKWO_YKYJ_BQQTKC};

  private:
    const QTKCKind& kind_;
};

class TKWO_YKYJ_TaxItemLWBC : public TQTKCItem<TKWO_YKYJ_TaxItemLWBC, IKWO_YKYJ_TaxItemLWBC> {
    KWO_KIND_FIELDS(TKWO_YKYJ_TaxItemLWBC, KWO_YKYJ_LWBC_FIELDS)
    explicit TKWO_YKYJ_TaxItemLWBC(const PropList* shared = nullptr);

    // The fee; for insurance agents and securities brokers also the business cost (25% of the income
    // after the fee) and the month's basic deduction.
    void Calc(const std::string& params) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemLWBC"; }
    void DoVerify(const std::string& rowId) override;
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return BQQTKC_->GetJCFY() + BQQTKC_->GetQT() + BQQTKC_->GetZYCB(); }
    std::string ItemKey() const override;

  private:
    bool IsCommission() const;
    void CheckEmploymentType(const std::string& code, const std::string& type, const std::string& rowId);
};

// Author's remuneration and royalties: a fee and the other deductions, several rows a month.
template <class Self, class I>
class TFeeItem : public TQTKCItem<Self, I> {
    KWO_PUBLISHED()
  public:
    explicit TFeeItem(const PropList* shared);
    KWO_YKYJ_FY_FIELDS(KWO_FIELD_OVERRIDE)

    // The const reader for the property tables of the two kinds.
    Amount FYValue() const { return FY_; }

  protected:
    Amount ComputeKCJJCHJ() const override { return this->BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return this->BQQTKC_->GetJCFY() + this->BQQTKC_->GetQT(); }
    std::string ItemKey() const override {
        return this->StoredWYID().empty() ? this->TKWO_YKYJ_TaxItem::ItemKey() : this->StoredWYID();
    }
    // The author's-remuneration checks; royalties leave out the default exempt income.
    void FeeChecks(const std::string& rowId, bool withDefaultMSSD, Amount defaultMSSD);

    KWO_YKYJ_FY_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_TaxItemGCSD : public TFeeItem<TKWO_YKYJ_TaxItemGCSD, IKWO_YKYJ_TaxItemGCSD> {
  public:
    explicit TKWO_YKYJ_TaxItemGCSD(const PropList* shared = nullptr) : TFeeItem(shared) {}
    Amount GetDefaultMSSD() override;
    // The fee; on an import, the default exempt income when it is above the row's.
    void Calc(const std::string& params) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemGCSD"; }
    void DoVerify(const std::string& rowId) override;
};

class TKWO_YKYJ_TaxItemTXQSYFSD : public TFeeItem<TKWO_YKYJ_TaxItemTXQSYFSD, IKWO_YKYJ_TaxItemTXQSYFSD> {
  public:
    explicit TKWO_YKYJ_TaxItemTXQSYFSD(const PropList* shared = nullptr) : TFeeItem(shared) {}
    void Calc(const std::string& params) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemTXQSYFSD"; }
    void DoVerify(const std::string& rowId) override;
};

class TKWO_YKYJ_TaxItemQNJ : public TQTKCItem<TKWO_YKYJ_TaxItemQNJ, IKWO_YKYJ_TaxItemQNJ> {
    KWO_KIND_FIELDS(TKWO_YKYJ_TaxItemQNJ, KWO_YKYJ_QNJ_FIELDS)
    explicit TKWO_YKYJ_TaxItemQNJ(const PropList* shared = nullptr);

    int CheckGzxjExist(std::string& message) override;
    int CheckQnjExist(std::string& message) override;

    void Calc(const std::string& params) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemQNJ"; }
    void DoVerify(const std::string& rowId) override;
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }

  private:
    bool IsNewRow();
    Amount ComputeQTJE() const override { return BQQTKC_->GetJCFY() + BQQTKC_->GetQT(); }
};

class TKWO_YKYJ_TaxItemNJLQ : public TQTKCItem<TKWO_YKYJ_TaxItemNJLQ, IKWO_YKYJ_TaxItemNJLQ> {
    KWO_KIND_FIELDS(TKWO_YKYJ_TaxItemNJLQ, KWO_YKYJ_NJLQ_FIELDS)
    explicit TKWO_YKYJ_TaxItemNJLQ(const PropList* shared = nullptr);

    void Calc(const std::string&) override {}

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemNJLQ"; }
    void DoVerify(const std::string& rowId) override;
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return BQQTKC_->GetQT(); }
};

class TKWO_YKYJ_TaxItemGQJL
    : public Extends<TKWO_YKYJ_TaxItemGQJL, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemGQJL> {
    KWO_KIND_FIELDS(TKWO_YKYJ_TaxItemGQJL, KWO_YKYJ_GQJL_FIELDS)
    explicit TKWO_YKYJ_TaxItemGQJL(const PropList* shared = nullptr) : Extends(shared) {}

    void LoadPreMonthLJSRE() override;

    // An imported row whose sheet gives no earlier income of the year starts from the payee's earlier
    // months (LoadPreMonthLJSRE), as a row entered on the screen does; a withheld tax the sheet gives
    // stays.
    void Calc(const std::string& params) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemGQJL"; }
    void DoVerify(const std::string& rowId) override;
};

class TKWO_YKYJ_TaxItemJCLDHTYCXBC
    : public TQTKCItem<TKWO_YKYJ_TaxItemJCLDHTYCXBC, IKWO_YKYJ_TaxItemJCLDHTYCXBC> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_YKYJ_TaxItemJCLDHTYCXBC(const PropList* shared = nullptr);

    Amount GetDefaultMSSD() override;

    // On an import without exempt income, the default exempt income.
    void Calc(const std::string& params) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemJCLDHTYCXBC"; }
    void DoVerify(const std::string& rowId) override;
    // The basic deduction counts once: it is part of BQQTKCHJ here.
    Amount ComputeKCJJCHJ() const override { return BQQTKC_->GetBQQTKCHJ(); }
    Amount ComputeQTJE() const override { return BQQTKC_->GetQT(); }

  private:
    // The untaxed compensation at most: the local annual average wage times the month's multiple.
    Amount ExemptCeiling();
};

class TKWO_YKYJ_TaxItemTQTX : public TQTKCItem<TKWO_YKYJ_TaxItemTQTX, IKWO_YKYJ_TaxItemTQTX> {
    KWO_KIND_FIELDS(TKWO_YKYJ_TaxItemTQTX, KWO_YKYJ_TQTX_FIELDS)
    explicit TKWO_YKYJ_TaxItemTQTX(const PropList* shared = nullptr);

    // The basic deduction: the years times the yearly deduction.
    void Calc(const std::string& params) override;

  protected:
    // The deductions' basic deduction follows the row's.
    void Assigned() override { BQQTKC_->SetJCFY(JCFY_); }
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemTQTX"; }
    void DoVerify(const std::string& rowId) override;
};

}  // namespace kwo
