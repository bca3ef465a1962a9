#pragma once
// The reduction attached form of the non-resident declaration ("减免事项附表"): the reduction items
// behind the reduced tax (JMSE) of each payee and income item of the month, stored in KWO_FJM_JMMXB,
// and the tax-treaty rows ("税收协定") behind each royalties and interest income row that claims relief,
// stored in KWO_FJM_SSXDSXB.
//
// The reduction records are the relief schedule's records (declaring/reliefs/JMRecordsIntf.h):
// the two forms differ in where their amounts come from, not in their rows. The summaries of
// author's remuneration ("0501") whose only item is "SXA031999999" count as filled incompletely here.
//
// Fill states (TXZT) of a treaty row: 2 when income type, treaty, article, reduction item and nature are
// all given, else 1. A treaty list: 4 empty, 1 every row 1, 2 every row 2, 3 a mix.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo (code 1 a message for
// the user, 2 the path of a report file, 1000001 a caught exception).

#include <string>

#include "declaring/reliefs/ReliefRoadIntf.h"
#include "framework/module/RecordFields.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/ProgressViewIntf.h"

// The stored fields of a treaty row (framework/module/RecordFields.h) in the order of its properties:
// the income row it explains, then, after the country and the treaty's name, the reduced tax and the
// treaty details. FLDBID is the WYID of the classified-income row explained, empty for a row of the
// comprehensive table; XDNR the treaty income type; JMSE the income row's reduced tax.
// clang-format off
#define KWO_FJM_SSXD_ROW_FIELDS(X) \
    X(KJYWRID, INT)                \
    X(NSRID, TEXT)                 \
    X(FLDBID, TEXT)                \
    X(SDXM, TEXT)                  \
    X(SDYF, TEXT)                  \
    X(XDNR, TEXT)
#define KWO_FJM_SSXD_TREATY_FIELDS(X) \
    X(JMSE, MONEY)                    \
    X(SSXDDM, TEXT)                   \
    X(SSXDTK, TEXT)                   \
    X(SSXDJMSXDM, TEXT)               \
    X(SSXDJMXZDM, TEXT)
// clang-format on

namespace kwo {

// The treaty details of one income row that claims relief.
class IKWO_FJM_SSXDItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{50FEAEDB-2957-4B26-A3FF-F08974B2FEAF}");
    using Base = IBusinessObject;

    KWO_FJM_SSXD_ROW_FIELDS(KWO_FIELD_ABSTRACT)
    KWO_FJM_SSXD_TREATY_FIELDS(KWO_FIELD_ABSTRACT)
    virtual Ref<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* payee) = 0;
    // The payee's country; empty without a payee.
    virtual std::string GetXDGJDM() = 0;
    // Always the treaty dictionary's name of SSXDDM, whatever was written.
    virtual std::string GetSSXDMCJTK() = 0;
    virtual void SetSSXDMCJTK(const std::string& value) = 0;
    virtual int GetTXZT() = 0;
    // The treaty details of the source; the row keeps its own JMSE, and its payee unless it has none or
    // the source's is another.
    virtual void Assign(IKWO_FJM_SSXDItem* source) = 0;
};

class IKWO_FJM_SSXDItems : public virtual IInterface {
  public:
    KWO_INTERFACE("{BA743104-1BF6-49F6-AACD-BAAE917748F3}");

    // Null outside the list.
    virtual Ref<IKWO_FJM_SSXDItem> GetItem(int index) = 0;
    virtual void SetItem(int index, IKWO_FJM_SSXDItem* item) = 0;
    virtual int Add(IKWO_FJM_SSXDItem* item) = 0;
    // The same row objects, appended.
    virtual void AddItems(IKWO_FJM_SSXDItems* items) = 0;
    virtual void Insert(IKWO_FJM_SSXDItem* item, int index) = 0;
    // The first row of the same payee, agent, income item, month and FLDBID; -1 when none.
    virtual int IndexOf(IKWO_FJM_SSXDItem* item) = 0;
    virtual void Delete(int index) = 0;
    virtual void Remove(IKWO_FJM_SSXDItem* item) = 0;
    virtual void Clear() = 0;
    virtual int GetCount() = 0;
    // Count and summed JMSE of the rows matching every non-empty filter.
    virtual void SumJMSE(const std::string& xdnr, const std::string& country, const std::string& ssxdmcjtk,
                         int& count, Amount& sum) = 0;
    virtual void SumJMSEByTreaty(const std::string& xdnr, const std::string& ssxddm,
                                 const std::string& ssxdtk, const std::string& jmsx, const std::string& jmxz,
                                 int& count, Amount& sum) = 0;
    virtual int GetTXZT() = 0;

  protected:
    ~IKWO_FJM_SSXDItems() = default;
};

// The form's business service for the current agent and one income month.
class IKWO_FJM_JMXXManager : public virtual IReliefRoad {
  public:
    KWO_INTERFACE("{AB13F46D-58A5-46F5-877C-AC30164CC0C3}");
    using Base = IBusinessObject;

    // Of the shared calls: GetCanDeclare is true when the forms are complete, else false with the
    // reasons, one a line.

    // The manager's own lists (live, not copies): reduced-tax summaries derived from the income rows,
    // tax-exempt summaries saved since the manager was made, stored items without income behind them,
    // treaty rows derived from the income rows, stored treaty rows without income row.
    virtual Ref<IKWO_YKYJ_JMSummarys> GetJSSummarys() = 0;
    virtual Ref<IKWO_YKYJ_JMSummarys> GetMSSummarys() = 0;
    virtual Ref<IKWO_FJM_SSXDItems> GetSSXDItems() = 0;
    virtual Ref<IKWO_YKYJ_JMSummarys> GetInvalidJMSummarys() = 0;
    virtual Ref<IKWO_FJM_SSXDItems> GetInvalidSSXDItems() = 0;
    // Builds the month's lists; nothing to do for the month and agent already loaded unless `option` is
    // "FORCEUPDATE".
    virtual int Init(const std::string& sdyf, const std::string& option) = 0;

    virtual Ref<IKWO_FJM_SSXDItem> NewSSXDItem() = 0;
    virtual Ref<IKWO_FJM_SSXDItems> NewSSXDItems() = 0;
    virtual Ref<IKWO_YKYJ_JMQueryCondition> NewQueryCondition() = 0;

    // Empties `out` and fills it with the manager's summaries (the same objects) of the condition's
    // mode passing its job number, name, document kind and number, and fill state filters.
    virtual int LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out,
                            IProgressView* progress = nullptr) = 0;
    virtual int LoadSSXDObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_FJM_SSXDItems* out,
                                IProgressView* progress = nullptr) = 0;
    // Replaces the stored items of the summary by its items; "SAVETYPE=DELETE;" deletes them and drops
    // the summary from the manager's lists.
    virtual int SaveObject(IKWO_YKYJ_JMSummary* summary, const std::string& params) = 0;
    // Every summary in one transaction; nothing is stored when one fails.
    virtual int SaveObjects(IKWO_YKYJ_JMSummarys* summaries, const std::string& params,
                            IProgressView* progress = nullptr) = 0;
    virtual int SaveSSXDObject(IKWO_FJM_SSXDItem* item, const std::string& params) = 0;
    virtual int SaveSSXDObjects(IKWO_FJM_SSXDItems* items, const std::string& params,
                                IProgressView* progress = nullptr) = 0;
    virtual int ExportTemplate(const std::string& fileName, IProgressView* progress = nullptr) = 0;
    // The reduced-tax items and the treaty rows into the export form saved as `fileName` (written aside
    // and put in place only when complete).
    virtual int ExportObjects(IKWO_YKYJ_JMSummarys* jsSummarys, IKWO_YKYJ_JMSummarys* msSummarys,
                              IKWO_FJM_SSXDItems* ssxdItems, const std::string& fileName) = 0;
    // Deletes the stored rows of both invalid lists and empties them.
    virtual int ClearZeroList() = 0;
};

// The reduction-form manager of the process: the one the service factory holds, else made from its
// registered class and handed to the factory, so that every caller works on the same lists; null when
// there is no factory or no such class (the module is not loaded).
inline Ref<IKWO_FJM_JMXXManager> ObtainFJMJMXXManager() noexcept {
    try {
        IServiceFactory* factory = GetServiceFactory();
        if (!factory)
            return {};
        Ref<IKWO_FJM_JMXXManager> manager = factory->Find<IKWO_FJM_JMXXManager>();
        if (!manager && (manager = factory->Create<IKWO_FJM_JMXXManager>()))
            factory->RegisterService(IKWO_FJM_JMXXManager::IID, manager.get());
        return manager;
    } catch (...) {
        return {};
    }
}

}  // namespace kwo
