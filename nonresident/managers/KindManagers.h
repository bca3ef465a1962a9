#pragma once
// The non-resident kind managers' classes: a kind whose manager adds nothing to the module's manager but
// its interface is TFJMKindManager of that interface; the others have rules of their own. Each is made
// from its kind's row of the managers' table, which registers it under its kind's GUID while the module
// runs; and the accessors that find them.

#include <span>

#include "declaring/KindServices.h"
#include "nonresident/managers/FJMKindEntry.h"
#include "nonresident/managers/TaxItemManager.h"

namespace kwo {

// The manager of the kind whose manager interface is I, over the module's manager.
template <class Self, class I>
class TFJMKindManagerOf : public Extends<Self, TKWO_FJM_TaxItemManager, I> {
  public:
    explicit TFJMKindManagerOf(const FJMKindEntry& kind) : Extends<Self, TKWO_FJM_TaxItemManager, I>(kind) {}
};

template <class I>
class TFJMKindManager final : public TFJMKindManagerOf<TFJMKindManager<I>, I> {
  public:
    using TFJMKindManagerOf<TFJMKindManager<I>, I>::TFJMKindManagerOf;
};

// The kinds paid to employees only: the payee is an employee ("10") in the month.
template <class Self, class I>
class TFJMEmployeeKindManager : public TFJMKindManagerOf<Self, I> {
  public:
    using TFJMKindManagerOf<Self, I>::TFJMKindManagerOf;

  protected:
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row,
                    const std::string& month) override;
};

class TKWO_FJM_TaxItemManagerWJRYSYJJ
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerWJRYSYJJ, IKWO_FJM_TaxItemManagerWJRYSYJJ> {
  public:
    using TFJMEmployeeKindManager::TFJMEmployeeKindManager;
};
class TKWO_FJM_TaxItemManagerQNJ
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerQNJ, IKWO_FJM_TaxItemManagerQNJ> {
  public:
    using TFJMEmployeeKindManager::TFJMEmployeeKindManager;
};

// Normal wages keep the payee's whole-year bonus rows in step: a wage row of a payee with a bonus row
// is not deleted, and saved wages recompute the payee's bonus rows of the month.
class TKWO_FJM_TaxItemManagerWJRZCGZXJ
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerWJRZCGZXJ, IKWO_FJM_TaxItemManagerWJRZCGZXJ> {
  public:
    using TFJMEmployeeKindManager::TFJMEmployeeKindManager;

  protected:
    int DoBeforeSaveObjects(const std::string& type, IKWO_FJM_TaxItems* rows, IProgressView* view) override;
    int DoAfterSaveObjects(IKWO_FJM_TaxItems* rows, const std::string& params, IProgressView* view) override;

  private:
    Ref<IKWO_FJM_TaxItems> bonusRows_;
};

// A tax-free part left empty or zero is the smaller of the income and three local annual average wages.
class TKWO_FJM_TaxItemManagerJCLDHTYCXBC
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerJCLDHTYCXBC, IKWO_FJM_TaxItemManagerJCLDHTYCXBC> {
  public:
    using TFJMEmployeeKindManager::TFJMEmployeeKindManager;

  protected:
    bool SetPropHook(IKWO_FJM_TaxItem* row, IColumnInfo* column, const std::string& text) override;
};

// An equity incentive without accumulated income or withheld tax takes them from the payee's latest
// earlier row of the year.
class TKWO_FJM_TaxItemManagerGPQQXQSR
    : public TFJMEmployeeKindManager<TKWO_FJM_TaxItemManagerGPQQXQSR, IKWO_FJM_TaxItemManagerGPQQXQSR> {
  public:
    using TFJMEmployeeKindManager::TFJMEmployeeKindManager;

  protected:
    int DoUpdateTaxItemBasicData(IKWO_FJM_TaxItem* row, const std::string& data, bool flag) override;
};

// Labour remuneration: never an employee, and the payee's employment type must fit the item.
class TKWO_FJM_TaxItemManagerLWBC
    : public TFJMKindManagerOf<TKWO_FJM_TaxItemManagerLWBC, IKWO_FJM_TaxItemManagerLWBC> {
  public:
    using TFJMKindManagerOf::TFJMKindManagerOf;
    int NewTaxItem(Ref<IKWO_FJM_TaxItem>& item, const std::string& sdxm) override;

  protected:
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row,
                    const std::string& month) override;
    // The payees of the month's rows that fail the rules for their row (a payee twice for two rows).
    int DoLoadNsrUnNormal(INsrItems* list, IKWO_FJM_TaxItems* rows, const std::string& month) override;
};

// The kinds whose payees may take no treaty rate (royalties; interest, dividends and bonuses): a treaty
// rate of -1 shows as "不享受", and that text, typed or imported, stores -1.
template <class Self, class I>
class TFJMTreatyKindManager : public TFJMKindManagerOf<Self, I> {
  public:
    using TFJMKindManagerOf<Self, I>::TFJMKindManagerOf;

  protected:
    std::string GetDisplayText(const std::string& value, IColumnInfo* column) override;
    bool SetPropHook(IKWO_FJM_TaxItem* row, IColumnInfo* column, const std::string& text) override;
};

class TKWO_FJM_TaxItemManagerTXQSYFSD
    : public TFJMTreatyKindManager<TKWO_FJM_TaxItemManagerTXQSYFSD, IKWO_FJM_TaxItemManagerTXQSYFSD> {
  public:
    using TFJMTreatyKindManager::TFJMTreatyKindManager;
};
class TKWO_FJM_TaxItemManagerLGH
    : public TFJMTreatyKindManager<TKWO_FJM_TaxItemManagerLGH, IKWO_FJM_TaxItemManagerLGH> {
  public:
    using TFJMTreatyKindManager::TFJMTreatyKindManager;
};

// Auction income: before its tax is computed a row's certificate choice settles its deductions and its
// rate (AdjustData of the row); the result is the row's, -1 when it could not be taken as an auction row.
class TKWO_FJM_TaxItemManagerPMSD
    : public TFJMKindManagerOf<TKWO_FJM_TaxItemManagerPMSD, IKWO_FJM_TaxItemManagerPMSD> {
  public:
    using TFJMKindManagerOf::TFJMKindManagerOf;

  protected:
    int DoUpdateTaxItemBasicData(IKWO_FJM_TaxItem* row, const std::string& data, bool flag) override;
};

// The kinds' rows of the managers' table, made of the kinds' table (nonresident/items/FJMKindTable.h),
// in its order, the order of their registration.
std::span<const FJMKindEntry> FJMKindEntries();
const FJMKindEntry& FJMKindEntryOf(TFJMKind kind);

// Registers the kinds' classes under their GUIDs, in the table's order (with the module's registry
// unless another registrar is given); and removes them again.
using FJMClassRegistrar = KindClassRegistrar;
void RegisterFJMManagers(FJMClassRegistrar registrar = nullptr);
void UnregisterFJMManagers() noexcept;

// The kinds' managers, cached: GetKWO_FJM_TaxItemManager<manager name>(); null when one cannot be had,
// the failure traced under the kind's tag.
#define KWO_FJM_ACCESSOR_DECLARATION(NAME, MANAGER_NAME, ...) \
    Ref<IKWO_FJM_TaxItemManager##MANAGER_NAME> GetKWO_FJM_TaxItemManager##MANAGER_NAME() noexcept;
KWO_FJM_KIND_TABLE(KWO_FJM_ACCESSOR_DECLARATION)
#undef KWO_FJM_ACCESSOR_DECLARATION

// The manager of a kind's GUID; null for any other GUID.
Ref<IBusinessObject> GetTaxItemManagerByGUID(const Guid& guid);
// Forgets the cached managers (the module's end).
void ReleaseFJMManagers() noexcept;

}  // namespace kwo
