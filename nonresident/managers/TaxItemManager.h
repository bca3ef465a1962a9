#pragma once
// The manager of one non-resident income kind: its rows of the current income month in memory and
// paged, loaded with the payee filters, saved with the kind's statements in one transaction with the
// month totals and the declaration's totals, cleared by month, queried, edited by column, and the
// payee lists and zero-income rows of the month. The kinds (KindManagers.h) answer the hooks.

#include <unordered_set>
#include <vector>

#include "declaring/rows/KindManagerCore.h"
#include "declaring/rows/ManagerPayees.h"
#include "declaring/rows/ReservedPayees.h"
#include "declaring/rows/SheetImportOf.h"
#include "framework/services/TesseraIntf.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/items/FJMKinds.h"
#include "nonresident/managers/FJMKindEntry.h"
#include "nonresident/managers/FJMKindTables.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/managers/TaxItemManagerIntf.h"

namespace kwo {

// What tells the kinds apart beyond their hooks.
struct FJMManagerKind {
    TFJMKind kind;
    const char* className;    // "TKWO_FJM_TaxItemManagerLWBC"
    const char* displayName;  // GetSDXMMC; empty: the income-item dictionary's name of the code
    const char* caption;      // names the import template
    const char* layout;       // the column layout file without ".dat"
    bool uniqueByPayee;
    std::vector<std::string> codes;  // the income items served, the first the manager's own
};

class TKWO_FJM_TaxItemManager
    : public Extends<TKWO_FJM_TaxItemManager, TBusinessObject, IKWO_FJM_TaxItemManager>,
      protected KindManagerCore,
      private SheetImportHost<IKWO_FJM_TaxItem>,
      private PayeeBindingHost<IKWO_FJM_TaxItem> {
  public:
    // Of the kind's row of the managers' table.
    explicit TKWO_FJM_TaxItemManager(const FJMKindEntry& kind);
    explicit TKWO_FJM_TaxItemManager(const FJMManagerKind& kind);

    Ref<IColumnInfos> GetColumnInfos() override { return columns_; }
    std::string GetTableName() override;
    std::string GetBGTableName() override { return GetTableName() + "BG"; }
    std::string GetSDXM() override { return SDXM_; }
    std::string GetSDXMMC() override;
    bool IsInited() override { return inited_; }
    Ref<IPageInfo> GetPageInfo() override { return pageInfo_; }
    Ref<IKWO_FJM_TaxQueryCondition> GetQueryCondition() override { return condition_; }
    Ref<IKWO_FJM_TaxItems> GetTaxItems() override { return items_; }
    Ref<IKWO_FJM_TaxItems> GetPageTaxItems() override { return pageItems_; }
    bool GetUniqueByPayee() override { return uniqueByPayee_; }
    std::string GetTextByCaption(IKWO_FJM_TaxItem* row, const std::string& caption) override;
    std::string GetTextByColumn(IKWO_FJM_TaxItem* row, int column) override;
    std::string GetTextByPropName(IKWO_FJM_TaxItem* row, const std::string& name) override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int GetSBRS() override { return Summary().payees; }
    int GetSBRC() override { return Summary().rows; }
    Amount GetSRE() override { return Summary().sre; }
    Amount GetMSSD() override { return Summary().mssd; }
    Amount GetYNSE() override { return Summary().ynse; }
    Amount GetYBTSE() override { return Summary().ybtse; }
    Amount GetYKJSE() override { return Summary().ykjse; }
    Amount GetYINGKJSE() override { return Summary().yingkjse; }
    Ref<INsrItems> GetNsrItems() override;
    std::string GetTempletFileName() override;
    void SetUniqueByPayee(bool unique) override { uniqueByPayee_ = unique; }
    void SetSDXM(const std::string& sdxm) override { SDXM_ = sdxm; }
    bool SetTextByCaption(IKWO_FJM_TaxItem* row, const std::string& caption,
                          const std::string& text) override;
    bool SetTextByColumn(IKWO_FJM_TaxItem* row, int column, const std::string& text) override;
    bool SetTextByPropName(IKWO_FJM_TaxItem* row, const std::string& name, const std::string& text) override;
    void AddColumnInfo(IColumnInfo* column) override { AddLayoutColumn(column); }
    int NewTaxItem(Ref<IKWO_FJM_TaxItem>& item, const std::string& sdxm) override;
    Ref<IKWO_FJM_TaxItems> NewTaxItems() override;
    Ref<IExportInfo> NewExportInfo() override { return ExportInfoOver(NewTaxItems().get()); }
    Ref<IKWO_FJM_TaxQueryCondition> NewQueryCondition() override;
    int UpdateTaxItemBasicData(IKWO_FJM_TaxItem* row, const std::string& data, bool flag) override;
    int UpdateNsrInfo(const std::string& key, IKWO_FJM_TaxItem* row, int rowNumber, int unused,
                      bool byPayeeId) override;
    int QueryNsrInfos(const std::string& options, INsrItems* list) override;
    int Init() override;
    void RefreshData() override { ResetData(); }
    void ResetData() override;
    int DownLoadTemplet() override;
    int VerifyObject(IKWO_FJM_TaxItem* row, std::string& params) override;
    int LoadExistData(IKWO_FJM_TaxItem* row, bool& found) override;
    int LoadWSRNsr(INsrItems* list, bool clearFirst, IKWO_FJM_TaxItems* rows, IProgressView* progress,
                   int option, const std::string& month) override;
    int LoadObjects(IKWO_FJM_TaxItems* rows, bool clearFirst, IKWO_FJM_TaxItems* rejected,
                    IProgressView* progress, IKWO_FJM_TaxQueryCondition* condition,
                    bool checkPayees) override;
    int QueryObjects(IKWO_FJM_TaxItems* result, IKWO_FJM_TaxItems* source, IProgressView* progress,
                     IKWO_FJM_TaxQueryCondition* condition, bool, bool) override;
    int SaveObjects(IKWO_FJM_TaxItems* rows, std::string& params, IProgressView* progress) override;
    int SaveObject(IKWO_FJM_TaxItem* row, std::string& params) override;
    int ExportObjects(IExportInfo* info, IProgressView* progress) override;
    int ExportObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) override;
    int ExportErrorObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) override;
    int ImportExcelObjects(const std::string& fileName, IKWO_FJM_TaxItems* good, IProgressView* progress,
                           const std::vector<ImportColumn>& mapping, bool reread,
                           IKWO_FJM_TaxItems* errors) override;
    int ModifyEntireColumn(IKWO_FJM_TaxItems* rows, const std::string& op, IProgressView* progress,
                           const std::string& operand, const std::string& caption) override;
    int GenerateZeroSRObjects(INsrItems* payees, IKWO_FJM_TaxItems* rows, IProgressView* progress,
                              const std::string& params) override;
    int ClearMemItems() override;
    bool IsSupportSDXM(const std::string& sdxm) override { return KindManagerCore::IsSupportSDXM(sdxm); }

    // The payee manager the rows' payees come from; without one the service library's.
    void SetTaxNsrManager(ITaxNsrManager* manager);
    ImportCounts GetImportCounts() const { return importCounts_; }
    // The layout's import columns matched by caption to the header of the file's first sheet.
    int MapExcelColumns(const std::string& fileName, std::vector<ImportColumn>& mapping);
    // Copies the rows of an earlier month (yyyymm) of payees still registered, employed and normal into
    // the current month, recomputed without withheld tax, and saves them; the copies go to `copied` (may
    // be null). 0, 6 when nothing was copied (the report names every row left out), or -1.
    int ImportFromPreMonth(const std::string& month, IProgressView* progress, IKWO_FJM_TaxItems* copied);
    // The kind's codes, each quoted, joined by "," and their number (one code: bare).
    using KindManagerCore::GetSDXMList;

  protected:
    // The payee's state in the month (empty: the current income month) decides whether the row may be
    // made; -1 with the column and the reason in the error info. The base refuses abnormal payees and
    // resident identity cards.
    virtual int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row,
                            const std::string& month);
    // Steps around a list save inside its transaction; -1 with the reason in the error info.
    virtual int DoBeforeSaveObjects(const std::string& type, IKWO_FJM_TaxItems* rows, IProgressView* view);
    virtual int DoAfterSaveObjects(IKWO_FJM_TaxItems*, const std::string&, IProgressView*) { return 0; }
    virtual int DoUpdateTaxItemBasicData(IKWO_FJM_TaxItem*, const std::string&, bool) { return 0; }
    // The shown text of a stored value of the column (the column may be null).
    virtual std::string GetDisplayText(const std::string& value, IColumnInfo* column);
    // Stores a typed or imported text the kind handles itself; false leaves it to the common texts.
    // Throws std::runtime_error with the reason for a refused text.
    virtual bool SetPropHook(IKWO_FJM_TaxItem*, IColumnInfo*, const std::string&) { return false; }
    // Option 5 of LoadWSRNsr: the payees of the month's rows who are not normal in the month (the kind
    // may check each row instead).
    virtual int DoLoadNsrUnNormal(INsrItems* list, IKWO_FJM_TaxItems* rows, const std::string& month);
    // Picks from the payee's loaded rows the one that stands for `row` into it.
    virtual int DoFilterLoadedList(IKWO_FJM_TaxItem* row, IKWO_FJM_TaxItems* loaded, bool& found);

    const FJMManagerKind& Kind() const { return kind_; }
    int AgentId();
    std::string CurrentMonth();
    using KindManagerCore::DB;
    Ref<ITaxNsrManager> NsrManager();
    Ref<INsrItem> FindPayee(const std::string& nsrid);
    // The error info's code 1000001 with "[class.operation]text", traced; -1.
    using KindManagerCore::Fail;
    // True, with code 2002004, when the current month's declaration was declared.
    bool RefuseDeclaredMonth();
    // The module's declaration manager; throws when it cannot be had.
    Ref<IFJMDeclareManager> DeclareManager();
    bool EnsureInited() { return inited_ || Init() == 0; }
    // Whether a batch of `count` entries may change the month: -1 when the kind cannot be loaded or the
    // month is declared, kNothingToDo (code 1 "没有可处理的数据！") without entries, else 0.
    int BatchRefusal(int count);
    // The save of a list inside the caller's transaction.
    int DoSaveObjects(IKWO_FJM_TaxItems* rows, const std::string& params, IProgressView* view);
    // The SQL condition of the kind's items (" AND SDXM='0401'" or " AND SDXM IN (...)").
    using KindManagerCore::ItemsSQL;
    void StoreText(IKWO_FJM_TaxItem* row, IColumnInfo* column, const std::string& text);

  private:
    // The rows the manager's list holds, asked for again in another order: the statement gives their ids
    // in that order and the rows are put in it without being made again. False, with the list as it
    // was, when the ids are not exactly those of the rows held (or the order needs no statement).
    bool ReorderLoaded(IKWO_FJM_TaxQueryCondition* filter, const KindTable& table, IProgressView* view);
    struct Totals {
        int payees = 0, rows = 0;
        Amount sre, mssd, ynse, ybtse, ykjse, yingkjse;
    };
    const Totals& Summary();
    int UpdateSBCB();
    int Resummarize(IProgressView* view);
    int DoSaveObjectsByList(IKWO_FJM_TaxItems* rows, const std::string& type, IProgressView* view);
    int DoDeleteObjectsBySDYF(const std::string& month, const std::string& range, IProgressView* view);
    ReservedPayees Reserved();
    int ColumnOfCaption(const std::string& caption);
    int Export(IExportInfo* info, IColumnInfos* columns, bool withErrors, IProgressView* progress);

    // What the sheet import asks of the manager.
    IErrorInfo* ImportError() override { return error_.get(); }
    IColumnInfos* ImportLayout() override { return columns_.get(); }
    std::string ImportItemCode(const std::string& cell, std::string& error) override;
    int ImportNewRow(Ref<IKWO_FJM_TaxItem>& row, const std::string& sdxm) override {
        return NewTaxItem(row, sdxm);
    }
    std::string ImportOwnItem() override { return SDXM_; }
    int ImportBind(IKWO_FJM_TaxItem* row, const std::string& key, int rowNumber) override {
        return UpdateNsrInfo(key, row, rowNumber, 0, false);
    }
    int ImportColumnOfCaption(const std::string& caption) override { return ColumnOfCaption(caption); }
    void ImportSetCell(IKWO_FJM_TaxItem* row, int column, const std::string& text) override {
        StoreText(row, columns_->GetItem(column).get(), text);
    }
    void ImportCalc(IKWO_FJM_TaxItem* row) override { row->CalcTax(""); }
    bool ImportUniqueByPayee() override { return uniqueByPayee_; }

    // What the payee binding does to a row.
    void BindReserved(IKWO_FJM_TaxItem* row, const std::string& code, const ReservedPayee& payee,
                      const std::string& key) override;
    void BindFound(IKWO_FJM_TaxItem* row, INsrItem* payee) override;
    int BindingFilter(INsrItem* payee, std::string& column, IKWO_FJM_TaxItem* row) override;
    void BindingRefused(IKWO_FJM_TaxItem* row, const std::string& column, IErrorInfo* error,
                        int rowNumber) override;
    const PayeeBindingTexts& BindingTexts() override;

    FJMManagerKind kind_;
    bool uniqueByPayee_;
    bool summaryStale_ = true;
    Totals summary_;
    ImportCounts importCounts_;
    Ref<IKWO_FJM_TaxQueryCondition> condition_;
    Ref<IKWO_FJM_TaxItems> items_;
    Ref<IKWO_FJM_TaxItems> pageItems_;
};

}  // namespace kwo
