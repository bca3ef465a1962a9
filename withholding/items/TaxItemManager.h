#pragma once
// The item managers of the income kinds as far as the rows and the category manager need them: the
// kind's table, income item and caption, its rows in memory, new rows and conditions, and loading the
// rows of a condition.

#include <vector>

#include "framework/dictionaries/IncomeNames.h"
#include "withholding/items/TaxItemGZXJ.h"
#include "withholding/items/TaxItemHZXM.h"
#include "withholding/items/TaxItemKinds.h"
#include "withholding/items/TaxItemManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_TaxItemManager
    : public Extends<TKWO_YKYJ_TaxItemManager, TBusinessObject, IKWO_YKYJ_TaxItemManager> {
  public:
    TKWO_YKYJ_TaxItemManager();

    std::string GetTableName() override = 0;
    std::string GetBGTableName() override = 0;
    std::string GetSDXM() override { return SDXM_; }
    std::string GetCaption() override { return {}; }
    bool GetInited() override { return inited_; }
    Ref<IKWO_YKYJ_TaxQueryCondition> GetQueryCondition() override { return condition_; }
    Ref<IKWO_YKYJ_TaxItems> GetAllItems() override { return allItems_; }
    Ref<IKWO_YKYJ_TaxItems> GetPageItems() override { return pageItems_; }
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    void SetSDXM(const std::string& sdxm) override { SDXM_ = sdxm; }
    int NewTaxItem(Ref<IKWO_YKYJ_TaxItem>& item, const std::string& sdxm) override;
    Ref<IKWO_YKYJ_TaxItems> NewTaxItems() override;
    Ref<IKWO_YKYJ_TaxQueryCondition> NewQueryCondition() override;
    int Init() override;
    void ClearData() override;
    int LoadObjects(IKWO_YKYJ_TaxItems* items, bool clearFirst, IKWO_YKYJ_TaxItems* rejected,
                    IProgressView* progress, IKWO_YKYJ_TaxQueryCondition* condition,
                    bool checkPayees) override;
    int ClearMemItems() override;
    bool IsSupportedSDXM(const std::string& sdxm) override;

  protected:
    // A new row of the kind's class.
    virtual Ref<IKWO_YKYJ_TaxItem> CreateItem() = 0;
    // The SQL condition of the kind's income items, used when the condition names none.
    virtual std::string GetSDXMCondition();
    virtual const char* ClassName() const { return "TKWO_YKYJ_TaxItemManager"; }

    bool singleRowPerPayee_ = true;
    std::string caption_;

  private:
    void FillRow(IKWO_YKYJ_TaxItem* row, IDBQuery* query);

    // What every new row of one income month gets, found once per month (not once per row).
    struct MonthValues {
        std::string sdyf, kjyf;
        DateTime first, last;
    };
    MonthValues month_;

    std::string SDXM_;
    bool inited_ = false;
    Ref<IKWO_YKYJ_TaxQueryCondition> condition_;
    Ref<IKWO_YKYJ_TaxItems> allItems_;
    Ref<IKWO_YKYJ_TaxItems> pageItems_;
    Ref<IErrorInfo> error_;
};

// One manager class per kind: its interface, row class, table and income item.
template <class Self, class I, class Row>
class TKindManager : public Extends<Self, TKWO_YKYJ_TaxItemManager, I> {
  public:
    using RowType = Row;

  protected:
    Ref<IKWO_YKYJ_TaxItem> CreateItem() override { return Ref<IKWO_YKYJ_TaxItem>(new Row); }
};

#define KWO_YKYJ_MANAGER_CLASS(NAME, INTF, ROW)                                 \
    class NAME : public TKindManager<NAME, INTF, ROW> {                         \
      public:                                                                   \
        NAME();                                                                 \
        std::string GetTableName() override;                                    \
        std::string GetBGTableName() override { return GetTableName() + "BG"; } \
        std::string GetCaption() override { return caption_; }                  \
                                                                                \
      protected:                                                                \
        const char* ClassName() const override { return #NAME; }                \
    };

KWO_YKYJ_MANAGER_CLASS(TKWO_YKYJ_TaxItemManagerGZXJ, IKWO_YKYJ_TaxItemManagerGZXJ, TKWO_YKYJ_TaxItemGZXJ)
KWO_YKYJ_MANAGER_CLASS(TKWO_YKYJ_TaxItemManagerGCSD, IKWO_YKYJ_TaxItemManagerGCSD, TKWO_YKYJ_TaxItemGCSD)
KWO_YKYJ_MANAGER_CLASS(TKWO_YKYJ_TaxItemManagerTXQSYFSD, IKWO_YKYJ_TaxItemManagerTXQSYFSD,
                       TKWO_YKYJ_TaxItemTXQSYFSD)
KWO_YKYJ_MANAGER_CLASS(TKWO_YKYJ_TaxItemManagerQNJ, IKWO_YKYJ_TaxItemManagerQNJ, TKWO_YKYJ_TaxItemQNJ)
KWO_YKYJ_MANAGER_CLASS(TKWO_YKYJ_TaxItemManagerNJLQ, IKWO_YKYJ_TaxItemManagerNJLQ, TKWO_YKYJ_TaxItemNJLQ)
KWO_YKYJ_MANAGER_CLASS(TKWO_YKYJ_TaxItemManagerTQTX, IKWO_YKYJ_TaxItemManagerTQTX, TKWO_YKYJ_TaxItemTQTX)
KWO_YKYJ_MANAGER_CLASS(TKWO_YKYJ_TaxItemManagerJCLDHTYCXBC, IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC,
                       TKWO_YKYJ_TaxItemJCLDHTYCXBC)
KWO_YKYJ_MANAGER_CLASS(TKWO_YKYJ_TaxItemManagerGQJL, IKWO_YKYJ_TaxItemManagerGQJL, TKWO_YKYJ_TaxItemGQJL)

// The summary rows: several income items, one row per item, rate and month.
class TKWO_YKYJ_TaxItemManagerHZXM
    : public TKindManager<TKWO_YKYJ_TaxItemManagerHZXM, IKWO_YKYJ_TaxItemManagerHZXM, TKWO_YKYJ_TaxItemHZXM> {
  public:
    TKWO_YKYJ_TaxItemManagerHZXM() { caption_ = "汇总申报"; }
    std::string GetTableName() override { return "KWO_YKYJ_HZSJMXB"; }
    std::string GetBGTableName() override { return "KWO_YKYJ_HZSJMXBBG"; }
    std::string GetCaption() override { return caption_; }
    bool IsSupportedSDXM(const std::string& sdxm) override { return !sdxm.empty(); }

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemManagerHZXM"; }
    std::string GetSDXMCondition() override { return {}; }
};

// Labour remuneration: several rows of one payee and month, each with its own WYID, over the codes
// of general and other labour (the accumulated manager: insurance agents and securities brokers).
class TKWO_YKYJ_TaxItemManagerLWBC
    : public TKindManager<TKWO_YKYJ_TaxItemManagerLWBC, IKWO_YKYJ_TaxItemManagerLWBC, TKWO_YKYJ_TaxItemLWBC> {
  public:
    TKWO_YKYJ_TaxItemManagerLWBC();
    std::string GetTableName() override { return "KWO_YKYJ_FGZXJB"; }
    std::string GetBGTableName() override { return "KWO_YKYJ_FGZXJBBG"; }
    std::string GetCaption() override { return captionText_; }
    bool IsSupportedSDXM(const std::string& sdxm) override;

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemManagerLWBC"; }
    std::string GetSDXMCondition() override;

    std::vector<std::string> SDXMCodes_;
    std::string captionText_ = kGeneralLabourKindName;
};

class TKWO_YKYJ_TaxItemManagerAccumulateLWBC
    : public Extends<TKWO_YKYJ_TaxItemManagerAccumulateLWBC, TKWO_YKYJ_TaxItemManagerLWBC,
                     IKWO_YKYJ_TaxItemManagerLWBCAccumulate> {
  public:
    TKWO_YKYJ_TaxItemManagerAccumulateLWBC();

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemManagerAccumulateLWBC"; }
};

#undef KWO_YKYJ_MANAGER_CLASS

}  // namespace kwo
