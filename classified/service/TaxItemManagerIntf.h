#pragma once
// The manager service of one classified income kind as screens and the declaration reach it: the rows
// of its income items in KWO_FLSD_MXB, loaded with a filter, paged, checked, saved, cleared by month,
// exported, edited a whole column at once, and the month totals. The eight kinds' services answer this
// interface and their kind's own one, found by the kind's GUID.
//
// Results: 0 success, -1 failure with the reason in GetErrorInfo, 6 nothing to process. A list save
// leaves error code 2 with the name of its report file, which names every refused row and the counts;
// the rows that were written are kept when others were refused. No call throws.

#include <functional>
#include <string>

#include "classified/service/TaxItemIntf.h"
#include "declaring/rows/LoadConditionIntf.h"
#include "declaring/rows/ManagerResults.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

// The filter of a load: the non-resident rows' filter fields (payee filters, income item, period,
// payee id, months, amount bounds), under the classified family's own identity.
KWO_KIND_INTERFACE(IKWO_FLSD_TaxQueryCondition, IKWO_FJM_TaxQueryCondition,
                   "{C6FEA388-3347-49DA-8AD6-A6E11421D237}");

// An ordered list of classified rows, found by row key (GetUniqueID) and payee id, ignoring letter case.
class IKWO_FLSD_TaxItems : public virtual IItems {
  public:
    KWO_INTERFACE("{6F5B8E9A-0C9A-4A4D-9C3F-2E7B1C5D8A31}");
    using Base = IItems;

    virtual Ref<IKWO_FLSD_TaxItem> GetTaxItem(int index) = 0;
    virtual std::string GetName() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual int AddTaxItem(IKWO_FLSD_TaxItem* item) = 0;
    // The first entry holding this very row; -1 when none.
    virtual int IndexOf(IKWO_FLSD_TaxItem* item) = 0;
    // The last row of the key or payee id; -1 when none.
    virtual int IndexOfKey(const std::string& key) = 0;
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    // Removes the entry holding this very row; its former index or -1.
    virtual int Remove(IKWO_FLSD_TaxItem* item) = 0;
    // The sum of an amount property over the rows (0 for a name no row has).
    virtual Amount Total(const std::string& prop) = 0;
    // A stable order by a published property, equal values by the second (may be empty); values that
    // cannot be compared count as equal. 0, or -1 for an empty name or list or an unknown property.
    virtual int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1,
                       bool ascending2) = 0;
};

// A list of classified rows made from an open query a page at a time: the count is the result's from
// the start, a row is made (by the handler) and filled when an index past the rows made so far is
// asked for, with at most one page made beyond it; once the result is read through, the query is
// closed and the list is a plain list. The SREHS and YBTSE totals of an attached result are the ones
// set (the manager sums them in the database); the other totals and the look-ups by key or payee see
// only the rows made so far.
class IKWO_FLSD_QueryTaxItems : public virtual IKWO_FLSD_TaxItems {
  public:
    KWO_INTERFACE("{368A35BA-5FA6-4E4C-BBB2-CFC67A9F3573}");
    using Base = IKWO_FLSD_TaxItems;
    // Makes the row of a result row of income item `sdxm` and payee `nsrid`; 0, or non-zero with the
    // reason in `errorText`.
    using NewTaxItemHandler = std::function<int(Ref<IKWO_FLSD_TaxItem>& item, const std::string& sdxm,
                                                std::string& errorText, int flag, const std::string& nsrid)>;

    virtual int GetPageSize() = 0;
    virtual void SetPageSize(int size) = 0;
    virtual Ref<IDBQuery> GetDataSet() = 0;
    // Drops the rows and any result attached, then reads `query` (open, or null for none) from here on.
    virtual void SetDataSet(IDBQuery* query) = 0;
    virtual NewTaxItemHandler GetOnNewTaxItem() = 0;
    virtual void SetOnNewTaxItem(NewTaxItemHandler handler) = 0;
    // SetDataSet, with the totals then given by SetTotals.
    virtual void OpenDataSet(IDBQuery* query) = 0;
    virtual void SetTotals(Amount totalSREHS, Amount totalYBTSE) = 0;
};

class IKWO_FLSD_TaxItemManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{00696EBF-AAD8-43B6-9263-74D849CFAAE1}");
    using Base = IBusinessObject;

    virtual Ref<IColumnInfos> GetColumnInfos() = 0;
    virtual std::string GetTableName() = 0;    // "KWO_FLSD_MXB"
    virtual std::string GetBGTableName() = 0;  // the amendment copy
    virtual std::string GetSDXM() = 0;
    virtual std::string GetSDXMName() = 0;  // the kind in messages
    virtual std::string GetCaption() = 0;   // the kind's title, the import template's name
    virtual bool IsInitialized() = 0;
    virtual Ref<IPageInfo> GetPageInfo() = 0;
    virtual Ref<IKWO_FLSD_TaxQueryCondition> GetQueryCondition() = 0;
    virtual Ref<IKWO_FLSD_TaxItems> GetTaxItems() = 0;
    virtual Ref<IKWO_FLSD_TaxItems> GetPageTaxItems() = 0;
    // Cell texts as grids and spreadsheets show them; empty for a missing row or column.
    virtual std::string GetDisplayTextByCaption(IKWO_FLSD_TaxItem* row, const std::string& caption) = 0;
    virtual std::string GetDisplayText(IKWO_FLSD_TaxItem* row, int column) = 0;
    virtual std::string GetDisplayTextByProp(IKWO_FLSD_TaxItem* row, const std::string& name) = 0;
    // False with the reason in the error info for a text the column refuses; the row is unchanged.
    virtual bool SetValueTextByCaption(IKWO_FLSD_TaxItem* row, const std::string& caption,
                                       const std::string& text) = 0;
    virtual bool SetValueText(IKWO_FLSD_TaxItem* row, int column, const std::string& text) = 0;
    virtual bool SetValueTextByProp(IKWO_FLSD_TaxItem* row, const std::string& name,
                                    const std::string& text) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The totals of the declare manager's month, cached until a save, an Init, a Clear or another month.
    virtual int CurrentTotalRS() = 0;
    virtual Amount CurrentTotalSRE() = 0;
    virtual Amount CurrentTotalYNSE() = 0;
    virtual Amount CurrentTotalYINGKJSE() = 0;
    virtual Amount CurrentTotalYKJSE() = 0;
    virtual Amount CurrentTotalYBTSE() = 0;
    // The same of any month, asked of the database each time.
    virtual int GetTotalRS(const std::string& month, int& count) = 0;
    virtual int GetTotalSRE(const std::string& month, Amount& total) = 0;
    virtual int GetTotalYNSE(const std::string& month, Amount& total) = 0;
    virtual int GetTotalYBTSE(const std::string& month, Amount& total) = 0;
    virtual bool IsEnabled() = 0;
    virtual Ref<INsrItems> GetNsrInfos() = 0;
    virtual void SetSDXM(const std::string& sdxm) = 0;
    virtual void AddColumnInfo(IColumnInfo* column) = 0;
    // A new row of the manager's income item for the declare manager's month, agent and period.
    virtual int NewTaxItem(Ref<IKWO_FLSD_TaxItem>& item) = 0;
    virtual Ref<IKWO_FLSD_TaxItems> NewTaxItems() = 0;
    virtual Ref<IExportInfo> NewTaxExportInfo() = 0;
    virtual Ref<IKWO_FLSD_TaxQueryCondition> NewTaxQueryCondition() = 0;
    // Binds the row to the payee of `key` (a payee id when `byPayeeId`, else "<document type>_<number>")
    // and checks the payee's state in the row's month; the row number names the row in the reason.
    virtual int UpdateNsrInfo(const std::string& key, IKWO_FLSD_TaxItem* row, int rowNumber,
                              bool byPayeeId) = 0;
    // Lets the kind bring the row's dependent values up to date once its payee and cells are set (the
    // auction drops the original value and the rate 20 without a voucher); `rows` is the list the row
    // goes to, may be null. 0, or -1 when the kind refused the row.
    virtual int UpdateTaxItemBasicData(IKWO_FLSD_TaxItem* row, IKWO_FLSD_TaxItems* rows, bool flag) = 0;
    // Copies the stored row of the same payee, month and income item into `row`; `exists` tells.
    virtual int LoadExistData(IKWO_FLSD_TaxItem* row, bool& exists) = 0;
    // The agent's payees of a search (ZZLX, QUERYMATCH=PRECISE, GH, XM, ZZHM, GJ), normal in the month.
    virtual int QueryNsrInfos(const std::string& options, INsrItems* list) = 0;
    // Loads the column layout; a layout that marks no key column is refused (code 1000003).
    virtual int Init() = 0;
    // Forgets the loaded rows, the filters (the income item stays) and the cached totals; the same as
    // Clear of the business object.
    virtual void Reset() = 0;
    // The row's checks: 0 valid, 1 valid with a hint, -1 refused; `caption` the column to focus.
    virtual int VerifyObject(IKWO_FLSD_TaxItem* row, std::string& caption) = 0;
    // Loads the rows of the condition (the manager's own when null) into `rows` (null: the manager's
    // list); with checkPayees the rows whose payee fails its check go to `rejected` (may be null).
    virtual int LoadObjects(IKWO_FLSD_TaxItems* rows, bool clearFirst, IKWO_FLSD_TaxItems* rejected,
                            IProgressView* progress, IKWO_FLSD_TaxQueryCondition* condition,
                            bool checkPayees) = 0;
    // Appends to `result` (null: the manager's list) the rows of `source` meeting the condition.
    virtual int QueryObjects(IKWO_FLSD_TaxItems* result, IKWO_FLSD_TaxItems* source,
                             IKWO_FLSD_TaxQueryCondition* condition) = 0;
    // SAVETYPE INSERT (stored or repeated keys become updates), UPDATE, DELETE, DELFFYF (the month
    // DELSDYF, else the declare manager's), DELETEBySJLY (the same, data sources DELSJLY "low,high") or
    // CANCELFFYF; SAVEBG addresses the amendment copy. In the caller's transaction when it holds one,
    // else in one of its own, with the month's declaration totals.
    virtual int SaveObjects(IKWO_FLSD_TaxItems* rows, const std::string& params, IProgressView* progress) = 0;
    // The export columns of the layout, or those of `columns` marked for export.
    virtual int ExportObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual int ExportObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) = 0;
    // Operator "=", "＋", "－", "×" or "÷" with the operand on the column of the caption; the rows
    // change only when the save of the edited copies committed. 0, 6 or -1.
    virtual int ModifyEntireColumn(IKWO_FLSD_TaxItems* rows, const std::string& op, IProgressView* progress,
                                   const std::string& operand, const std::string& caption) = 0;
    // The rows of the kind's import sheet as new rows of the kind appended to `result`, each bound to its
    // payee, computed and checked; nothing is saved. The sheet's header must read as the kind's template
    // (the captions compared as texts). Error code 2 names the report of every refused row; -1 with the
    // reason when the file, its header or the month refuse the whole import.
    virtual int ImportObjects(IKWO_FLSD_TaxItems* result, const std::string& fileName,
                              IProgressView* progress) = 0;
    // The kind's import template: help folder + "zy/<caption>.xlsx".
    virtual std::string GetTempletFileName() = 0;
    virtual bool GetCheckExistData() = 0;
    virtual void SetCheckExistData(bool check) = 0;
};

// A kind's manager interface.
#define KWO_FLSD_KIND_MANAGER(NAME, GUID) KWO_KIND_INTERFACE(NAME, IKWO_FLSD_TaxItemManager, GUID);

KWO_FLSD_KIND_MANAGER(IKWO_FLSD_TaxItemManagerLGH, "{A0D55D8C-0E5E-4AD1-BCA6-595D9B4F5C37}")
KWO_FLSD_KIND_MANAGER(IKWO_FLSD_TaxItemManagerCCZL, "{18CE97B8-ABDA-4F3C-ABA1-DAD74C2FEF93}")
KWO_FLSD_KIND_MANAGER(IKWO_FLSD_TaxItemManagerPMSD, "{A502C955-F78C-4324-BB0E-72D61C54B6CA}")
KWO_FLSD_KIND_MANAGER(IKWO_FLSD_TaxItemManagerGQZR, "{FC19D265-ED0E-408D-BA5F-BFA45CC8F103}")
KWO_FLSD_KIND_MANAGER(IKWO_FLSD_TaxItemManagerCCZR, "{22AC88F1-FCE1-4ECA-91FB-F835769EE57D}")
KWO_FLSD_KIND_MANAGER(IKWO_FLSD_TaxItemManagerORSD, "{A4C65384-F6F3-450D-8714-54CA883A3FF7}")
KWO_FLSD_KIND_MANAGER(IKWO_FLSD_TaxItemManagerQTSD, "{B89C1AA2-A12F-4CFB-8F40-856882995AA9}")
KWO_FLSD_KIND_MANAGER(IKWO_FLSD_TaxItemManagerSYYL, "{879654FD-BDF8-42A3-ABC9-BC07E9B9F98B}")

#undef KWO_FLSD_KIND_MANAGER

}  // namespace kwo
