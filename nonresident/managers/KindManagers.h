#pragma once
// The fourteen non-resident kind managers, each registered under its kind's GUID while the module runs,
// and the accessors that find them.

#include "declaring/KindServices.h"
#include "framework/module/ModuleAbi.h"
#include "nonresident/managers/TaxItemManager.h"

namespace kwo {

// The kind's description with its income items read from the income-item dictionary; throws when the
// dictionary cannot be had.
FJMManagerKind FJMManagerKindOf(TFJMKind kind);

template <class Self, class I, TFJMKind K>
using TFJMKindManager = TKindManagerOf<Self, TKWO_FJM_TaxItemManager, I, K, FJMManagerKindOf>;

// The kinds paid to employees only: the payee is an employee ("10") in the month.
template <class Self, class I, TFJMKind K>
class TFJMEmployeeKindManager : public TFJMKindManager<Self, I, K> {
  protected:
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row,
                    const std::string& month) override;
};

class TKWO_FJM_TaxItemManagerWJRYSYJJ
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerWJRYSYJJ, IKWO_FJM_TaxItemManagerWJRYSYJJ,
                                     TFJMKind::WJRYSYJJ> {};
class TKWO_FJM_TaxItemManagerQNJ
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerQNJ, IKWO_FJM_TaxItemManagerQNJ, TFJMKind::QNJ> {
};

// Normal wages keep the payee's whole-year bonus rows in step: a wage row of a payee with a bonus row
// is not deleted, and saved wages recompute the payee's bonus rows of the month.
class TKWO_FJM_TaxItemManagerWJRZCGZXJ
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerWJRZCGZXJ, IKWO_FJM_TaxItemManagerWJRZCGZXJ,
                                     TFJMKind::WJRZCGZXJ> {
  protected:
    int DoBeforeSaveObjects(const std::string& type, IKWO_FJM_TaxItems* rows, IProgressView* view) override;
    int DoAfterSaveObjects(IKWO_FJM_TaxItems* rows, const std::string& params, IProgressView* view) override;

  private:
    Ref<IKWO_FJM_TaxItems> bonusRows_;
};

// A tax-free part left empty or zero is the smaller of the income and three local annual average wages.
class TKWO_FJM_TaxItemManagerJCLDHTYCXBC
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerJCLDHTYCXBC, IKWO_FJM_TaxItemManagerJCLDHTYCXBC,
                                     TFJMKind::JCLDHTYCXBC> {
  protected:
    bool SetPropHook(IKWO_FJM_TaxItem* row, IColumnInfo* column, const std::string& text) override;
};

// An equity incentive without accumulated income or withheld tax takes them from the payee's latest
// earlier row of the year.
class TKWO_FJM_TaxItemManagerGPQQXQSR
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerGPQQXQSR, IKWO_FJM_TaxItemManagerGPQQXQSR,
                                     TFJMKind::GPQQXQSR> {
  protected:
    int DoUpdateTaxItemBasicData(IKWO_FJM_TaxItem* row, const std::string& data, bool flag) override;
};

// Labour remuneration: never an employee, and the payee's employment type must fit the item.
class TKWO_FJM_TaxItemManagerLWBC
    : public TFJMKindManager<TKWO_FJM_TaxItemManagerLWBC, IKWO_FJM_TaxItemManagerLWBC, TFJMKind::LWBC> {
  public:
    int NewTaxItem(Ref<IKWO_FJM_TaxItem>& item, const std::string& sdxm) override;

  protected:
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row,
                    const std::string& month) override;
    // The payees of the month's rows that fail the rules for their row (a payee twice for two rows).
    int DoLoadNsrUnNormal(INsrItems* list, IKWO_FJM_TaxItems* rows, const std::string& month) override;
};

// Royalties show a treaty rate of -1 as "不享受" and take that text.
class TKWO_FJM_TaxItemManagerTXQSYFSD
    : public TFJMKindManager<TKWO_FJM_TaxItemManagerTXQSYFSD, IKWO_FJM_TaxItemManagerTXQSYFSD,
                             TFJMKind::TXQSYFSD> {
  protected:
    std::string GetDisplayText(const std::string& value, IColumnInfo* column) override;
    bool SetPropHook(IKWO_FJM_TaxItem* row, IColumnInfo* column, const std::string& text) override;
};

#define KWO_FJM_PLAIN_MANAGER(NAME, INTF, KIND) \
    class NAME : public TFJMKindManager<NAME, INTF, TFJMKind::KIND> {};

KWO_FJM_PLAIN_MANAGER(TKWO_FJM_TaxItemManagerGCSD, IKWO_FJM_TaxItemManagerGCSD, GCSD)
KWO_FJM_PLAIN_MANAGER(TKWO_FJM_TaxItemManagerLGH, IKWO_FJM_TaxItemManagerLGH, LGH)
KWO_FJM_PLAIN_MANAGER(TKWO_FJM_TaxItemManagerQTCCZL, IKWO_FJM_TaxItemManagerQTCCZL, CCZL)
KWO_FJM_PLAIN_MANAGER(TKWO_FJM_TaxItemManagerPMSD, IKWO_FJM_TaxItemManagerPMSD, PMSD)
KWO_FJM_PLAIN_MANAGER(TKWO_FJM_TaxItemManagerGQZR, IKWO_FJM_TaxItemManagerGQZR, GQZR)
KWO_FJM_PLAIN_MANAGER(TKWO_FJM_TaxItemManagerCCZR, IKWO_FJM_TaxItemManagerCCZR, CCZR)
KWO_FJM_PLAIN_MANAGER(TKWO_FJM_TaxItemManagerORSD, IKWO_FJM_TaxItemManagerORSD, ORSD)

#undef KWO_FJM_PLAIN_MANAGER

// Registers the fourteen classes under their GUIDs, in the kinds' order (with the module's registry
// unless another registrar is given); and removes them again.
using FJMClassRegistrar = void (*)(const Guid& iid, KwoServiceCreator creator);
void RegisterFJMManagers(FJMClassRegistrar registrar = nullptr);
void UnregisterFJMManagers() noexcept;

// The fourteen kinds in the order of registration, each with its accessor's failure text.
#define KWO_FJM_KINDS(X)                                 \
    X(WJRZCGZXJ, "创建外籍人正常工资薪金管理接口失败！") \
    X(WJRYSYJJ, "创建外籍人数月奖金管理接口失败！")      \
    X(JCLDHTYCXBC, "创建解除劳动合同管理接口失败！")     \
    X(GPQQXQSR, "创建股票期权行权管理接口失败！")        \
    X(LWBC, "创建劳务报酬管理接口失败！")                \
    X(GCSD, "创建稿酬所得管理接口失败！")                \
    X(TXQSYFSD, "创建特许权使用费所得管理接口失败！")    \
    X(LGH, "创建利息股息红利管理接口失败！")             \
    X(QTCCZL, "创建其他财产租赁管理接口失败！")          \
    X(PMSD, "创建拍卖所得管理接口失败！")                \
    X(GQZR, "创建股权转让管理接口失败！")                \
    X(CCZR, "创建财产转让管理接口失败！")                \
    X(ORSD, "创建偶然所得管理接口失败！")                \
    X(QNJ, "创建全年一次性奖金管理接口失败！")

// The kinds' managers, cached: GetKWO_FJM_TaxItemManager<kind>(); null when one cannot be had, the
// failure traced under the kind's tag.
#define KWO_FJM_ACCESSOR_DECLARATION(KIND, TEXT) \
    Ref<IKWO_FJM_TaxItemManager##KIND> GetKWO_FJM_TaxItemManager##KIND() noexcept;
KWO_FJM_KINDS(KWO_FJM_ACCESSOR_DECLARATION)
#undef KWO_FJM_ACCESSOR_DECLARATION

// The manager of a kind's GUID (tried in the kinds' order); null for any other GUID.
Ref<IBusinessObject> GetTaxItemManagerByGUID(const Guid& guid);
// The relief-item or the equity-transfer attached-form manager; null for any other GUID.
Ref<IBusinessObject> GetFormManagerByGUID(const Guid& guid);
// Forgets the cached managers (the module's end).
void ReleaseFJMManagers() noexcept;

}  // namespace kwo
