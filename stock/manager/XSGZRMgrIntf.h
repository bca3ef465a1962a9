#pragma once
// The restricted-stock transfer manager: the rows of the current agent's income month in
// KWO_FLSD_XSGZRSDB, read (a page at a time through the paging record), checked, saved, deleted,
// imported from the template and exported, with the month's four totals. After every change it brings
// the month's declaration record of the module's declare manager up to date.
//
// What a caller may rely on:
// - Results are 0 for success and -1 for failure, the reason in GetLastError; SaveObjects answers 6
//   when there is nothing to save, VerifyObject the row's own check code (1 is a warning).
// - A progress view may be null (nothing is shown then).
// - While the month's declaration record does not allow declaring (sent, declared), rows are neither
//   saved, deleted nor imported: 2002003.
// - After a save or import that ran, GetLastError holds code 2 and the name of a temporary GBK report
//   file (".~tmp") that the caller shows and deletes.

#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/records/PageInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "stock/manager/XSGZRItemImpl.h"

namespace kwo {

class IKWO_FLSD_XSGMgr : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{62BD2C8F-565D-4FBC-9F02-334B44E8A0BC}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetLastError() = 0;
    // Pages through the rows of the last load.
    virtual Ref<IPageInfo> GetPageInfo() = 0;
    virtual Ref<IColumnInfos> GetColumnInfos() = 0;
    virtual void SetSBZRS(int value) = 0;
    virtual void SetSRZEHZ(Amount value) = 0;
    virtual void SetYKJSEHZ(Amount value) = 0;
    virtual void SetYNSEHZ(Amount value) = 0;
    // The month totals: distinct payees, income, tax and tax to withhold.
    virtual int GetSBZRS() = 0;
    virtual Amount GetSRZEHZ() = 0;
    virtual Amount GetYKJSEHZ() = 0;
    virtual Amount GetYNSEHZ() = 0;
    virtual std::string Getsdyf() = 0;       // the income month "yyyyMM"
    virtual std::string GetTempletMC() = 0;  // the import template's name
    virtual std::string Getkjyf() = 0;       // the withholding month
    virtual std::string GetSDXM() = 0;       // the income item of the transfers

    // The rows that meet the condition (null: the current month's) into `items` (made when null, emptied
    // first with `clear`, which also resets the totals). With `checkNsr` each row's payee is resolved and
    // a row whose payee does not resolve goes to `errorItems` (may be null) instead.
    virtual int LoadObjects(IKWO_FLSD_XSGZRQueryCondition* condition, Ref<IKWO_FLSD_XSGItems>& items,
                            bool clear, bool checkNsr, IProgressView* progress,
                            IKWO_FLSD_XSGItems* errorItems) = 0;
    // LoadObjects that clears and checks the payees.
    virtual int QueryObjects(IKWO_FLSD_XSGZRQueryCondition* condition, Ref<IKWO_FLSD_XSGItems>& items,
                             IKWO_FLSD_XSGItems* errorItems, IProgressView* progress) = 0;
    // The row's checks: 0, else the check's code with the message in GetLastError and the caption of the
    // offending column in `caption`.
    virtual int VerifyObject(IKWO_FLSD_XSGItem* item, std::string& caption, const std::string& params) = 0;
    // Writes the rows in one transaction ("SAVETYPE" INSERT or UPDATE; "SAVEBG" for the amendment copy).
    // Each row is its own statement: rows that fail are named in the report while the others are kept;
    // -1 when none was written.
    virtual int SaveObjects(IKWO_FLSD_XSGItems* items, const std::string& params,
                            IProgressView* progress) = 0;
    // Deletes the rows of these WYIDs in one transaction.
    virtual int DeleteObjects(const std::vector<std::string>& wyids, IProgressView* progress) = 0;
    // Reads the rows of a workbook filled from the template, checks them and saves the good ones; the
    // counts of the rows kept and dropped, the dropped rows' reasons in `errors` (may be null).
    virtual int ImportObjects(const std::string& fileName, int& importCount, int& failCount,
                              IErrorList* errors, std::string& params, IProgressView* progress) = 0;
    // Writes the rows of the last load ("all") or those of the WYIDs in their order ("lists") to a
    // workbook.
    virtual int ExportObjects(const std::string& fileName, const std::string& mode,
                              const std::vector<std::string>& wyids, IProgressView* progress) = 0;
    virtual Ref<IKWO_FLSD_XSGItems> NewItems() = 0;
    // A row of the current month prepared for the agent, with its tax rate.
    virtual int NewItem(Ref<IKWO_FLSD_XSGItem>& item) = 0;
    // A condition of the current income month, found anywhere in the texts.
    virtual Ref<IKWO_FLSD_XSGZRQueryCondition> NewQueryCondition() = 0;
    virtual Ref<IErrorList> NewErrorList() = 0;
};

}  // namespace kwo
