#pragma once
// The donation schedule of classified income: for every payee whose rows of a month carry a
// deductible donation, the single donations behind it (recipient, project, voucher, amount), kept in
// KWO_FLSD_JZMXB. One summary per payee from the month's rows and the stored donations; payees with
// donations but no deductible donation left are the unmatched summaries, which DeleteUseLessData clears.
//
// Results: 0 success, -1 failure with the reason in GetErrorInfo. No call throws.

#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

// A single donation (framework/module/RecordFields.h), in the order of its properties; its data source
// SJLY is stored and published without an accessor.
#define KWO_FLSD_JZXX_FIELDS(X, R, P) \
    X(KJYWRID, INT)                   \
    X(NSRID, TEXT)                    \
    X(SDYF, TEXT)                     \
    X(JZLX, INT)                      \
    X(XMMC, TEXT) X(SJZDWMC, TEXT) X(SJZDWKJYWRBM, TEXT) P(SJLY, INT) X(JZPZH, TEXT) X(JZJE, MONEY)
// The filter of the summaries besides the payee filters.
#define KWO_FLSD_JZXXCONDITION_FIELDS(X) X(SDYF, TEXT) X(KJYWRID, INT) X(TXZT, INT)

namespace kwo {

class IKWO_FLSD_JZXXItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{D1B4425D-E8F6-4F1C-8B07-BC82EC6DA47F}");
    using Base = IBusinessObject;

    KWO_FLSD_JZXX_FIELDS(KWO_FIELD_ABSTRACT, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
};

class IKWO_FLSD_JZXXSummery : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{F6FD47D2-736C-43D4-95A3-47E4DD4CD14B}");
    using Base = IBusinessObject;

    virtual int GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    // The payee: the payee manager's, or a virtual payee of the classified declarations.
    virtual Ref<INsrItem> GetNsr() = 0;
    virtual std::string GetNSRID() = 0;
    // The deductible and the actual donation of the payee's rows.
    virtual Amount GetZYKCJZEHZ() = 0;
    virtual Amount GetSJJZJEHZ() = 0;
    // The payee's rows' donation method; the mixed code when they differ; -999 without such rows.
    virtual int GetJZLXHZ() = 0;
    // The donations, in the order entered.
    virtual int GetItemCount() = 0;
    virtual Ref<IKWO_FLSD_JZXXItem> GetItem(int index) = 0;
    virtual void AddItem(IKWO_FLSD_JZXXItem* item) = 0;
    virtual void ClearItems() = 0;
    virtual Amount GetTotalJZJEByJZXXItems() = 0;
    // 1 not filled (no donation), 2 filled (the donations add up to the actual donation), 3 incomplete.
    virtual int GetTXZT() = 0;
};

// Which summaries LoadObjects hands out: the payee filters of the base (job number, name and document
// number contained, document kind equal ignoring case) and the fill status (0 for any).
KWO_KIND_INTERFACE(IKWO_FLSD_JZXXQueryCondition, IQueryCondition, "{1CF796FE-BF07-412D-9595-2C3E82B166BE}",
                   KWO_FLSD_JZXXCONDITION_FIELDS);

class IKWO_FLSD_JZXXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{A39B9D7F-A25D-4B9A-A07E-7489FD372BFB}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual int GetSummeryCount() = 0;
    virtual Ref<IKWO_FLSD_JZXXSummery> GetSummery(int index) = 0;
    virtual Ref<IKWO_FLSD_JZXXSummery> FindByNSRID(const std::string& nsrid) = 0;
    virtual int GetUnmatchedCount() = 0;
    virtual Ref<IKWO_FLSD_JZXXSummery> GetUnmatched(int index) = 0;
    // 1 when no summary is filled, 2 when all are, 3 when some are (also for none: 1).
    virtual int GetTXZT() = 0;
    virtual bool IsValid() = 0;
    // Loads the month's summaries; again only for another month or agent, or with flag "FORCEUPDATE".
    virtual int Init(const std::string& sdyf, const std::string& flag) = 0;
    virtual Ref<IKWO_FLSD_JZXXItem> NewItem() = 0;
    // A condition for the month loaded (or the client's current month) and the current agent.
    virtual Ref<IKWO_FLSD_JZXXQueryCondition> NewQueryCondition() = 0;
    // Appends the main summaries that pass the condition to `target` (not cleared): the manager's own
    // objects, loaded first for the condition's month when nothing is loaded.
    virtual int LoadObjects(IKWO_FLSD_JZXXQueryCondition* condition,
                            std::vector<Ref<IKWO_FLSD_JZXXSummery>>& target, IProgressView* progress) = 0;
    // Replaces the summary's payee's donations of the month, in a transaction of its own unless the
    // caller holds one. It does not check: VerifyJZXXSummary first.
    virtual int SaveObject(IKWO_FLSD_JZXXSummery* summary) = 0;
    // SaveObject for each summary in one transaction (unless the caller holds one): all or none.
    virtual int SaveObjects(const std::vector<Ref<IKWO_FLSD_JZXXSummery>>& summaries,
                            IProgressView* progress) = 0;
    // Every main summary's checks; the first failure.
    virtual int Verify() = 0;
    // Each donation with every column of the edit layout ("FLSD_QTFB_JZQKFB_Edit.dat") filled, a positive
    // amount and its own voucher number, and the donations adding up to the actual donation.
    virtual int VerifyJZXXSummary(IKWO_FLSD_JZXXSummery* summary) = 0;
    // Deletes the donations of exactly the unmatched payees of the month.
    virtual int DeleteUseLessData(const std::string& sdyf) = 0;
};

Ref<IKWO_FLSD_JZXXManager> GetKWO_FLSD_JZXXManager() noexcept;

}  // namespace kwo
