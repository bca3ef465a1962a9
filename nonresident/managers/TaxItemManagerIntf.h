#pragma once
// The manager service of one non-resident income kind as screens and the declaration reach it: the
// rows of its income item for the current income month, loaded, paged, queried, edited, checked,
// saved, cleared and summed. Each kind's service answers this interface and its kind's own one, found
// by the kind's GUID.
//
// Results: 0 success, -1 failure with the reason in GetErrorInfo, 6 nothing to process. A list save
// leaves error code 2 with the name of its report file, which names every row and the reason of each
// refused one; a save in which any row failed answers -1 and keeps nothing of the list. No call throws.

#include <string>
#include <vector>

#include "declaring/rows/LoadConditionIntf.h"
#include "declaring/rows/ManagerResults.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/QueryCondition.h"
#include "framework/services/ProgressViewIntf.h"
#include "nonresident/items/TaxItems.h"

namespace kwo {

class IKWO_FJM_TaxItemManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{BE2AF7EB-FE96-48B6-8389-CEB59D06D245}");
    using Base = IBusinessObject;

    virtual Ref<IColumnInfos> GetColumnInfos() = 0;
    virtual std::string GetTableName() = 0;
    virtual std::string GetBGTableName() = 0;  // the amendment copy
    virtual std::string GetSDXM() = 0;
    virtual std::string GetSDXMMC() = 0;  // the kind's display name
    virtual bool IsInited() = 0;
    virtual Ref<IPageInfo> GetPageInfo() = 0;
    virtual Ref<IKWO_FJM_TaxQueryCondition> GetQueryCondition() = 0;
    virtual Ref<IKWO_FJM_TaxItems> GetTaxItems() = 0;  // every loaded row, the pages' source
    virtual Ref<IKWO_FJM_TaxItems> GetPageTaxItems() = 0;
    // Whether a payee has one row a month and income item (else rows are told apart by WYID).
    virtual bool GetUniqueByPayee() = 0;
    // Cell texts as grids and spreadsheets show them; empty for a missing row, name or column.
    virtual std::string GetTextByCaption(IKWO_FJM_TaxItem* row, const std::string& caption) = 0;
    virtual std::string GetTextByColumn(IKWO_FJM_TaxItem* row, int column) = 0;
    virtual std::string GetTextByPropName(IKWO_FJM_TaxItem* row, const std::string& name) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The month totals of the current income month, as the kind's summary record holds them after
    // the last save.
    virtual int GetSBRS() = 0;  // distinct payees
    virtual int GetSBRC() = 0;  // rows
    virtual Amount GetSRE() = 0;
    virtual Amount GetMSSD() = 0;
    virtual Amount GetYNSE() = 0;
    virtual Amount GetYBTSE() = 0;
    virtual Amount GetYKJSE() = 0;
    virtual Amount GetYINGKJSE() = 0;
    // The agent's payees that are normal in the current income month, found on first use.
    virtual Ref<INsrItems> GetNsrItems() = 0;
    // The kind's import template: help folder + "zy/<kind caption>.xlsx".
    virtual std::string GetTempletFileName() = 0;
    virtual void SetUniqueByPayee(bool unique) = 0;
    virtual void SetSDXM(const std::string& sdxm) = 0;
    // False with the reason in the error info for a text the column refuses; the row is unchanged.
    virtual bool SetTextByCaption(IKWO_FJM_TaxItem* row, const std::string& caption,
                                  const std::string& text) = 0;
    virtual bool SetTextByColumn(IKWO_FJM_TaxItem* row, int column, const std::string& text) = 0;
    virtual bool SetTextByPropName(IKWO_FJM_TaxItem* row, const std::string& name,
                                   const std::string& text) = 0;
    virtual void AddColumnInfo(IColumnInfo* column) = 0;
    // A new row of the kind for the current months, agent and period; -1 for a code the kind lacks.
    virtual int NewTaxItem(Ref<IKWO_FJM_TaxItem>& item, const std::string& sdxm) = 0;
    virtual Ref<IKWO_FJM_TaxItems> NewTaxItems() = 0;
    virtual Ref<IExportInfo> NewExportInfo() = 0;
    virtual Ref<IKWO_FJM_TaxQueryCondition> NewQueryCondition() = 0;
    // Completes what the kind derives from other rows or stored data before a row's tax is computed.
    virtual int UpdateTaxItemBasicData(IKWO_FJM_TaxItem* row, const std::string& data, bool flag) = 0;
    // Binds a row to its payee (by payee id, or by "<document type>_<number>") and applies the kind's
    // payee rule for the row's month; the row number goes into the row's error entries.
    virtual int UpdateNsrInfo(const std::string& key, IKWO_FJM_TaxItem* row, int rowNumber, int unused,
                              bool byPayeeId) = 0;
    // The agent's payees of a search (ZZLX, QUERYMATCH=PRECISE, GH, XM, ZZHM, GJ) normal in the month.
    virtual int QueryNsrInfos(const std::string& options, INsrItems* list) = 0;
    virtual int Init() = 0;
    virtual void RefreshData() = 0;
    // Forgets the loaded rows and the filters (the income item stays), and the month totals.
    virtual void ResetData() = 0;
    virtual int DownLoadTemplet() = 0;
    // The row's checks; the result of the row's Verify.
    virtual int VerifyObject(IKWO_FJM_TaxItem* row, std::string& params) = 0;
    // Reloads the stored row of the same payee, month and income item (by WYID where rows are not
    // unique by payee) into `row`; `found` tells whether there was one.
    virtual int LoadExistData(IKWO_FJM_TaxItem* row, bool& found) = 0;
    // Option 0 payees without a row in the month, 1 with rows of no income, 2 with income, 5 with rows
    // who are not normal in the month; -1 for other options. `rows` (may be null) stands for the table.
    virtual int LoadWSRNsr(INsrItems* list, bool clearFirst, IKWO_FJM_TaxItems* rows, IProgressView* progress,
                           int option, const std::string& month) = 0;
    // Loads the rows of the condition (the manager's own when null; null rows: the manager's list);
    // with checkPayees the rows whose payee fails the kind's rule go to `rejected`.
    virtual int LoadObjects(IKWO_FJM_TaxItems* rows, bool clearFirst, IKWO_FJM_TaxItems* rejected,
                            IProgressView* progress, IKWO_FJM_TaxQueryCondition* condition,
                            bool checkPayees) = 0;
    // Appends to `result` (null: the manager's list) the rows of `source` meeting the condition.
    virtual int QueryObjects(IKWO_FJM_TaxItems* result, IKWO_FJM_TaxItems* source, IProgressView* progress,
                             IKWO_FJM_TaxQueryCondition* condition, bool, bool) = 0;
    // SAVETYPE INSERT (stored keys become updates), UPDATE, DELETE, DELFFYF (the month DELSDYF, default
    // the current income month) or DELETEBySJLY (the same, data sources DELSJLY "low,high"), in one
    // transaction with the month totals and the declaration's totals.
    virtual int SaveObjects(IKWO_FJM_TaxItems* rows, std::string& params, IProgressView* progress) = 0;
    virtual int SaveObject(IKWO_FJM_TaxItem* row, std::string& params) = 0;
    virtual int ExportObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual int ExportObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) = 0;
    // The rejected rows of an import, each with its reasons ("1、a;2、b;") in a first column.
    virtual int ExportErrorObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) = 0;
    virtual int ImportExcelObjects(const std::string& fileName, IKWO_FJM_TaxItems* good,
                                   IProgressView* progress, const std::vector<ImportColumn>& mapping,
                                   bool reread, IKWO_FJM_TaxItems* errors) = 0;
    // Operator "=", "＋", "－", "×" or "÷" with the operand on the column of the caption; the rows
    // change only when the save of the edited rows committed. 0, 6 or -1.
    virtual int ModifyEntireColumn(IKWO_FJM_TaxItems* rows, const std::string& op, IProgressView* progress,
                                   const std::string& operand, const std::string& caption) = 0;
    // One zero-income row per payee, checked and saved; the refused payees in the report.
    virtual int GenerateZeroSRObjects(INsrItems* payees, IKWO_FJM_TaxItems* rows, IProgressView* progress,
                                      const std::string& params) = 0;
    virtual int ClearMemItems() = 0;
    virtual bool IsSupportSDXM(const std::string& sdxm) = 0;
};

// A kind's manager interface.
#define KWO_FJM_KIND_MANAGER(NAME, GUID) KWO_KIND_INTERFACE(NAME, IKWO_FJM_TaxItemManager, GUID);

KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerWJRZCGZXJ, "{01B335A8-6DC7-4238-9743-8894A91ABC23}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerWJRYSYJJ, "{212A2EEB-2278-4341-8553-AA1FDF8E812A}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerJCLDHTYCXBC, "{1950365F-9807-4470-A81C-B500F1539593}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerGPQQXQSR, "{E355C807-28EF-4C49-9341-19E904453424}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerLWBC, "{F67DA4AB-BB58-4EC2-A601-63C61560CA11}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerGCSD, "{70143A2A-09CF-4BEE-823C-D814B7873275}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerTXQSYFSD, "{853EF1BA-B769-4F21-A187-424BF3986DD6}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerLGH, "{5C41F2A3-5C1E-493F-B4D2-912026F678B5}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerQTCCZL, "{CEBBDFFB-1B6B-4577-B5B9-2240B769313A}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerPMSD, "{58CAC878-EC50-4BF4-905B-141E2061117E}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerGQZR, "{9F23A4C1-0EBF-4D43-82AC-0DECD939A3B8}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerCCZR, "{4E8E5ECA-AEAF-484D-BE84-C808281E22EC}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerORSD, "{4B879CEC-647C-42A7-B305-F5FD576DE4D1}")
KWO_FJM_KIND_MANAGER(IKWO_FJM_TaxItemManagerQNJ, "{33640ED8-CACC-4628-A5CB-D6BFC6915335}")

#undef KWO_FJM_KIND_MANAGER

}  // namespace kwo
