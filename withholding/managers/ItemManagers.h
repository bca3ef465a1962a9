#pragma once
// The item managers of the income kinds: each kind's row manager joined with the shared operations,
// with its stored form, its layout and its payee rules. The category manager hands them out under the
// kinds' interfaces once kItemManagerClasses registered their classes.

#include "declaring/rows/RowTexts.h"
#include "framework/dictionaries/IncomeNames.h"
#include "withholding/items/TaxItemManager.h"
#include "withholding/managers/ItemManagerOps.h"

namespace kwo {

template <class KindBase, class... Extra>
class TItemManagerOf
    : public Extends<TItemManagerOf<KindBase, Extra...>, KindBase, IKWO_YKYJ_TaxItemManagerEx, Extra...>,
      public TItemManagerOps {
  public:
    // The frame's failures go into the error info of the kind's part.
    TItemManagerOf() { this->ShareErrorInfo(KindBase::GetErrorInfo()); }

    int Init() override {
        if (KindBase::Init() != 0)
            return -1;
        return OpsInit();
    }
    bool GetInited() override { return KindBase::GetInited() && OpsInited(); }
    int LoadObjects(IKWO_YKYJ_TaxItems* items, bool clearFirst, IKWO_YKYJ_TaxItems* rejected,
                    IProgressView* progress, IKWO_YKYJ_TaxQueryCondition* condition,
                    bool checkPayees) override {
        return OpsLoadObjects(items, clearFirst, rejected, progress, condition, checkPayees);
    }
    void ClearData() override {
        if (!GetInited())
            return;
        KindBase::ClearData();
        GetPageInfo()->SetPageIndex(1);
    }
    bool SingleRowPerPayee() override { return this->singleRowPerPayee_; }
    bool IsKindRow(IKWO_YKYJ_TaxItem* row) override {
        return dynamic_cast<typename KindBase::RowType*>(row) != nullptr;
    }
    std::string TempletCaption() override { return this->caption_; }
    // A loaded record sets every value a new row would get (agent, months, dates, WYID), so the row is
    // made without asking the global services for them once per record.
    Ref<IKWO_YKYJ_TaxItem> NewStoredRow(const std::string& sdxm) override {
        if (!this->IsSupportedSDXM(sdxm)) {
            this->GetErrorInfo()->SetError(1, UnsupportedItemKindText(sdxm) + "！");
            return {};
        }
        Ref<IKWO_YKYJ_TaxItem> row = this->CreateItem();
        row->SetSDXM(sdxm);
        row->SetGXBZ(1);
        row->SetNsrFinder(this->PayeeFinder());
        return row;
    }
    int NewTaxItem(Ref<IKWO_YKYJ_TaxItem>& item, const std::string& sdxm) override {
        if (KindBase::NewTaxItem(item, sdxm) != 0)
            return -1;
        if (item)
            item->SetNsrFinder(this->PayeeFinder());
        return 0;
    }
};

// The rule of the kinds paid to employees only: the payee's employment type in the month is "10".
int FilterEmployee(TItemManagerOps& manager, INsrItem* payee, std::string& column, const std::string& month);

#define KWO_YKYJ_SIMPLE_MANAGER(NAME, BASE, TABLE, LAYOUT, SINGLE, REFUSAL)           \
    class NAME : public TItemManagerOf<BASE> {                                        \
      public:                                                                         \
        NAME() { this->singleRowPerPayee_ = SINGLE; }                                 \
        const KindTable& Table() override { return TABLE(); }                         \
        std::string GetColumnConfigName() override { return LAYOUT; }                 \
        const char* OpsClassName() override { return #BASE; }                         \
        const char* SingleRowRefusal() override { return REFUSAL; }                   \
        int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row, \
                        const std::string& month) override;                           \
    };

// Author's remuneration and royalties may have several rows per payee and month, each with its WYID.
KWO_YKYJ_SIMPLE_MANAGER(TAuthorItemManager, TKWO_YKYJ_TaxItemManagerGCSD, AuthorTable, "KWO_YKYJ_GCSDMXB",
                        false, "传入的税收对象不支持稿酬所得接口。")
KWO_YKYJ_SIMPLE_MANAGER(TRoyaltyItemManager, TKWO_YKYJ_TaxItemManagerTXQSYFSD, RoyaltyTable,
                        "KWO_YKYJ_TXQSYFMXB", false, "传入的税收对象不支持特许权使用费所得接口。")
// The annual bonus saves its single row through the list save.
KWO_YKYJ_SIMPLE_MANAGER(TBonusItemManager, TKWO_YKYJ_TaxItemManagerQNJ, BonusTable, "KWO_YKYJ_QNJMXB", true,
                        nullptr)
KWO_YKYJ_SIMPLE_MANAGER(TAnnuityItemManager, TKWO_YKYJ_TaxItemManagerNJLQ, AnnuityTable, "KWO_YKYJ_NJLQMXB",
                        true, "传入的税收对象不支持年金领取接口。")
KWO_YKYJ_SIMPLE_MANAGER(TSeveranceItemManager, TKWO_YKYJ_TaxItemManagerJCLDHTYCXBC, SeveranceTable,
                        "KWO_YKYJ_JCLDHTYCXBC", true, "传入的税收对象不支持解除劳动合同一次补偿金接口。")
KWO_YKYJ_SIMPLE_MANAGER(TEarlyRetirementItemManager, TKWO_YKYJ_TaxItemManagerTQTX, EarlyRetirementTable,
                        "KWO_YKYJ_TQTXMXB", true, "传入的税收对象不支持提前退休一次性补贴接口。")

#undef KWO_YKYJ_SIMPLE_MANAGER

// Equity incentives: the month's income counts the accumulated income too, its deductions are QT.
class TEquityItemManager : public TItemManagerOf<TKWO_YKYJ_TaxItemManagerGQJL> {
  public:
    const KindTable& Table() override { return EquityTable(); }
    std::string GetColumnConfigName() override { return "KWO_YKYJ_GRGQJLSRMXB"; }
    const char* OpsClassName() override { return "TKWO_YKYJ_TaxItemManagerGQJL"; }
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                    const std::string& month) override;
    std::string SummarySQL() override;
};

// Labour remuneration of general and other labour: several rows per payee and month, each with its
// WYID; only payees of employment type "29".
class TLabourItemManager : public TItemManagerOf<TKWO_YKYJ_TaxItemManagerLWBC> {
  public:
    const KindTable& Table() override { return LabourTable(false); }
    std::string GetColumnConfigName() override { return "KWO_YKYJ_LWBCMXB"; }
    const char* OpsClassName() override { return "TKWO_YKYJ_TaxItemManagerLWBC"; }
    const char* SingleRowRefusal() override { return "传入的税收对象不支持劳务报酬接口。"; }
    std::string SDXMCondition() override;
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                    const std::string& month) override;
};

// The labour remuneration of insurance agents ("0402", type "21") and securities brokers ("0403",
// type "22"), one row per payee and month.
class TAccumulatedLabourItemManager : public TItemManagerOf<TKWO_YKYJ_TaxItemManagerAccumulateLWBC,
                                                            IKWO_YKYJ_TaxItemManagerLWBCAccumulateEx> {
  public:
    const KindTable& Table() override { return LabourTable(true); }
    std::string GetColumnConfigName() override { return "KWO_YKYJ_LWBCAccumulateMXB"; }
    const char* OpsClassName() override { return "TKWO_YKYJ_TaxItemManagerAccumulateLWBC"; }
    std::string GetCaption() override { return kAgentLabourKindName; }
    int GenerateZeroSRObjects(INsrItems* payees, IKWO_YKYJ_TaxItems* rows, IProgressView* progress,
                              const std::string& options) override;
    int ImportFromPreMonth(const std::string&, IProgressView*, IKWO_YKYJ_TaxItems*) override {
        this->GetErrorInfo()->SetError(1, "暂不支持该功能。");
        return -1;
    }
    std::string GetHistorySBYFList() override;
    std::string SDXMCondition() override;
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                    const std::string& month) override;
};

}  // namespace kwo
