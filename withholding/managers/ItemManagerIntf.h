#pragma once
// The operations of the item managers beyond loading: the column layout and cell texts, saving and
// whole-month deletion, spreadsheet import and export, the whole-column edit, the payee lists of a
// month and the month totals. Every manager of an income kind answers this interface beside its kind's
// own one; the wage manager and the summary manager add theirs.
//
// Results: 0 success, -1 failure with the reason in GetErrorInfo, 6 nothing to process. A save or an
// edit that ran leaves error code 2 with the name of its report file; the report names every refused
// row. A list save in which some rows were refused answers kSaveRowsRefused and keeps nothing of the
// list: the caller reads the report and saves again. No call throws.

#include <string>
#include <vector>

#include "declaring/rows/ManagerResults.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "withholding/items/TaxItemManagerIntf.h"

namespace kwo {

class IKWO_YKYJ_TaxItemManagerEx : public virtual IKWO_YKYJ_TaxItemManager {
  public:
    KWO_INTERFACE("{7B0E5C2A-4F3D-4C8B-9E61-2D5A8F0C3B17}");
    using Base = IKWO_YKYJ_TaxItemManager;

    virtual Ref<IColumnInfos> GetColumnInfos() = 0;
    virtual Ref<IPageInfo> GetPageInfo() = 0;
    // The payee manager the rows' payees come from; without one the service factory's is used.
    virtual void SetTaxNsrManager(ITaxNsrManager* manager) = 0;
    // What tells one stored row of a month from another: the row's key, and its period where the kind
    // keeps a row for each part of a month (upper case). Two rows of one save key are one stored row.
    virtual std::string GetSaveKey(IKWO_YKYJ_TaxItem* row) = 0;
    // How many new rows of the list an insert would write over, each meeting a stored row of its save
    // key (a row loaded from the store is its own stored row); 0, or -1 with the reason.
    virtual int CountStoredRows(IKWO_YKYJ_TaxItems* rows, int& replaced) = 0;

    // Cell texts as grids and spreadsheets show them. The getters answer empty text for a missing row,
    // name or column; the setters answer false with the reason in the error info for a refused text.
    virtual std::string GetTextByCaption(IKWO_YKYJ_TaxItem* row, const std::string& caption) = 0;
    virtual std::string GetTextByColumn(IKWO_YKYJ_TaxItem* row, int column) = 0;
    virtual std::string GetTextByPropName(IKWO_YKYJ_TaxItem* row, const std::string& name) = 0;
    virtual bool SetTextByCaption(IKWO_YKYJ_TaxItem* row, const std::string& caption,
                                  const std::string& text) = 0;
    virtual bool SetTextByColumn(IKWO_YKYJ_TaxItem* row, int column, const std::string& text) = 0;
    virtual bool SetTextByPropName(IKWO_YKYJ_TaxItem* row, const std::string& name,
                                   const std::string& text) = 0;
    virtual void AddColumnInfo(IColumnInfo* column) = 0;
    // The import template of the kind: help folder + "zy/综合所得预扣预缴-<caption>.xlsx".
    virtual std::string GetTempletFileName() = 0;
    // Asks where to save the import template and copies it there, telling the user how it went; 0 also
    // when the user cancels.
    virtual int DownLoadTemplet() = 0;

    // Binds a row to its payee: by payee id, or by "<document type>_<number>"; the row number goes
    // into the row's error entries.
    virtual int UpdateNsrInfo(const std::string& key, IKWO_YKYJ_TaxItem* row, int rowNumber,
                              bool byPayeeId) = 0;
    virtual int VerifyObject(IKWO_YKYJ_TaxItem* row, const std::string& rowId) = 0;
    // Reloads the stored version of a row into it; `found` tells whether there was one.
    virtual int LoadExistData(IKWO_YKYJ_TaxItem* row, bool& found) = 0;

    // SAVETYPE INSERT, UPDATE, DELETE, DELFFYF (the month DELSDYF, default the declaration month) or
    // DELETEBySJLY (the same, data sources DELSJLY "low,high"). An insert of a new row that meets a
    // stored row of its save key is refused before anything is written, naming the payee and the stored
    // row, unless OVERWRITE=1 says the caller asked: then it writes over the stored row and the report
    // counts it "覆盖". Rows loaded from the store and saved as inserts update themselves.
    virtual int SaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string& options,
                            IProgressView* progress) = 0;
    virtual int SaveObject(IKWO_YKYJ_TaxItem* row, const std::string& options) = 0;

    // Reads the sheet rows into good and error rows; nothing is saved. With `reread` only the sheet rows
    // of the error rows are read again.
    virtual int ImportExcelObjects(const std::string& fileName, IKWO_YKYJ_TaxItems* good,
                                   IProgressView* progress, const std::vector<ImportColumn>& mapping,
                                   bool reread, IKWO_YKYJ_TaxItems* errors) = 0;
    virtual ImportCounts GetImportCounts() = 0;
    // The layout's columns as the import screen maps them, each matched to the header of the file's
    // first sheet; -1 for a column whose caption the header lacks.
    virtual int MapExcelColumns(const std::string& fileName, std::vector<ImportColumn>& mapping) = 0;

    virtual Ref<IExportInfo> NewItemsExportInfo() = 0;
    virtual int ExportObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual int ExportSelectedObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) = 0;
    virtual int ExportErrorObjects(IExportInfo* info, IProgressView* progress) = 0;

    // Operator "=", "＋", "－", "×" or "÷" with the operand on the column of the caption. The rows change
    // only when the save of the edited rows committed.
    virtual int ModifyEntireColumn(IKWO_YKYJ_TaxItems* rows, const std::string& op, IProgressView* progress,
                                   const std::string& operand, const std::string& caption) = 0;

    // Option 0 payees without a row of the kind in the month, 1 with an income of 0, 2 with income,
    // 5 not normal in the month. `rows` (may be null) stands in for the table.
    virtual int LoadNsrByOption(INsrItems* list, bool clearFirst, IKWO_YKYJ_TaxItems* rows,
                                IProgressView* progress, int option, const std::string& month) = 0;

    // The payees of a search (option text: ZZLX, QUERYMATCH=PRECISE, ADVANCE, GH, XM, ZZHM, GJ, NSRZT,
    // SFGY, SFGDTZZ, SFCJLSGL, SFWJR) that are normal in the declaration month, into `list` (emptied).
    virtual int QueryNsrInfos(const std::string& options, INsrItems* list) = 0;
    // The payees of an empty search, found once after Init.
    virtual Ref<INsrItems> GetNsrItems() = 0;
    // Appends to `result` (null: the rows in memory) every row of `source` that meets the condition
    // (null: the manager's own), in source order. The two flags have no effect.
    virtual int QueryObjects(IKWO_YKYJ_TaxItems* result, IKWO_YKYJ_TaxItems* source, IProgressView* progress,
                             IKWO_YKYJ_TaxQueryCondition* condition, bool, bool) = 0;

    // Month totals of the declaration month: the kind's row of the declaration sub-table (refreshed by
    // every save), read again after a save or Init.
    virtual int GetSBRS() = 0;
    virtual int GetSBRC() = 0;
    virtual Amount GetSRE() = 0;
    virtual Amount GetMSSD() = 0;
    virtual Amount GetKCJJCHJ() = 0;
};

// What the kinds with one row per payee and month (wages, the accumulated labour remuneration) do
// alike: the zero rows of the payees without income, the copy of an earlier month and the months
// declared before.
class IKWO_YKYJ_TaxItemManagerPerMonthEx : public virtual IKWO_YKYJ_TaxItemManagerEx {
  public:
    KWO_INTERFACE("{B4951A11-ABED-459D-A323-56B5BA1CAC59}");
    using Base = IKWO_YKYJ_TaxItemManagerEx;

    // One zero row per payee, checked and saved.
    virtual int GenerateZeroSRObjects(INsrItems* payees, IKWO_YKYJ_TaxItems* rows, IProgressView* progress,
                                      const std::string& options) = 0;
    // Copies the rows of an earlier month into the declaration month; 6 when none was copied.
    virtual int ImportFromPreMonth(const std::string& month, IProgressView* progress,
                                   IKWO_YKYJ_TaxItems* rows) = 0;
    // The earlier months whose declaration was sent, one per line, each line closed by "\r\n".
    virtual std::string GetHistorySBYFList() = 0;
};

// The wage manager's own operations.
class IKWO_YKYJ_TaxItemManagerGZXJEx : public virtual IKWO_YKYJ_TaxItemManagerPerMonthEx {
  public:
    KWO_INTERFACE("{3E9D4B61-8A27-4F0C-B5D2-6C1F7A9E0D48}");
    using Base = IKWO_YKYJ_TaxItemManagerPerMonthEx;

    // Of the shared calls: the zero rows take the options "SDXM" and "SJLY".

    // Fills the cumulative special additional deductions of the month's wage rows ("FG" = "1"
    // overwrites, "FW" = "2" clears only the listed payees).
    virtual int AutoFillZXFJKC(INsrItems* payees, const std::string& options, IProgressView* progress) = 0;
    virtual Amount GetTotalZXFJKCHJLJ() = 0;
};

// The summary-declaration manager's own operations: totals of the declaration month per income item
// (an empty code: every item opened for summary declaration), and the rate table of an item.
class IKWO_YKYJ_TaxItemManagerHZXMEx : public virtual IKWO_YKYJ_TaxItemManagerEx {
  public:
    KWO_INTERFACE("{5C2E8A71-3D94-4B6F-A0E5-8F17C3D2B946}");
    using Base = IKWO_YKYJ_TaxItemManagerEx;
    using IKWO_YKYJ_TaxItemManagerEx::GetSRE;

    virtual int GetCount(const std::string& sdxm) = 0;
    virtual Amount GetSRE(const std::string& sdxm) = 0;
    virtual Amount GetLJSRE(const std::string& sdxm) = 0;
    virtual Amount GetYingKJSE(const std::string& sdxm) = 0;  // at least 0: sum of YNSE - JMSE
    virtual Amount GetYKJSE(const std::string& sdxm) = 0;     // negative sums as they are
    virtual Amount GetYBTSE(const std::string& sdxm) = 0;     // at least 0
    virtual Amount GetYNSE(const std::string& sdxm) = 0;      // at least 0
    // The item's rates and quick deductions ("20.00", "0.00", ...) at the same positions; both empty
    // for an item without a rate table. False only after an exception.
    virtual bool GetSLSSKCSListFromSDXM(const std::string& sdxm, std::vector<std::string>& rates,
                                        std::vector<std::string>& quickDeductions) = 0;
};

// The accumulated labour-remuneration manager.
class IKWO_YKYJ_TaxItemManagerLWBCAccumulateEx : public virtual IKWO_YKYJ_TaxItemManagerPerMonthEx {
  public:
    KWO_INTERFACE("{C4A17E92-5B3D-4E60-8F1A-9D2B6E7C0A35}");
    using Base = IKWO_YKYJ_TaxItemManagerPerMonthEx;

    // Of the shared calls: the zero rows are "0402" for insurance agents (type "21") and "0403" for
    // securities brokers ("22"), other payees named in the report; the copy of an earlier month is not
    // offered (-1 with "暂不支持该功能。").
};

}  // namespace kwo
