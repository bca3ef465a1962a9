#pragma once
// The operations every item manager shares beyond its kind's table and rows: the column layout and
// paging, loading with the payee conditions and payee binding, cell texts, saving and whole-month
// deletion, import, export, the whole-column edit, the payee lists of a month and the month totals.
//
// A manager class joins its kind's row manager (withholding/items) with these operations; the steps
// that depend on the kind are the virtual operations below. The operations reach the kind's own
// (table, income item, new rows, error info, lists) through the item manager interface.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "declaring/rows/KindManagerCore.h"
#include "declaring/rows/PayeeBinding.h"
#include "framework/module/PropPath.h"
#include "framework/records/DBTransaction.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/managers/KindTables.h"
#include "withholding/managers/ManagerParts.h"

namespace kwo {

class TItemManagerOps : public virtual IItemManagerParts,
                        protected KindManagerCore,
                        private PayeeBindingHost<IKWO_YKYJ_TaxItem> {
  public:
    TItemManagerOps();

    Ref<IColumnInfos> GetColumnInfos() override { return columns_; }
    Ref<IPageInfo> GetPageInfo() override { return pageInfo_; }
    std::string GetSaveKey(IKWO_YKYJ_TaxItem* row) override;
    int CountStoredRows(IKWO_YKYJ_TaxItems* rows, int& replaced) override;
    void SetTaxNsrManager(ITaxNsrManager* manager) override { UsePayeeManager(manager); }

    std::string GetTextByCaption(IKWO_YKYJ_TaxItem* row, const std::string& caption) override;
    std::string GetTextByColumn(IKWO_YKYJ_TaxItem* row, int column) override;
    std::string GetTextByPropName(IKWO_YKYJ_TaxItem* row, const std::string& name) override;
    bool SetTextByCaption(IKWO_YKYJ_TaxItem* row, const std::string& caption,
                          const std::string& text) override;
    bool SetTextByColumn(IKWO_YKYJ_TaxItem* row, int column, const std::string& text) override;
    bool SetTextByPropName(IKWO_YKYJ_TaxItem* row, const std::string& name, const std::string& text) override;
    void AddColumnInfo(IColumnInfo* column) override;
    std::string GetTempletFileName() override;
    int DownLoadTemplet() override;

    int UpdateNsrInfo(const std::string& key, IKWO_YKYJ_TaxItem* row, int rowNumber, bool byPayeeId) override;
    int VerifyObject(IKWO_YKYJ_TaxItem* row, const std::string& rowId) override;
    int LoadExistData(IKWO_YKYJ_TaxItem* row, bool& found) override;

    int SaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string& options, IProgressView* progress) override;
    int SaveObject(IKWO_YKYJ_TaxItem* row, const std::string& options) override;

    int ImportExcelObjects(const std::string& fileName, IKWO_YKYJ_TaxItems* good, IProgressView* progress,
                           const std::vector<ImportColumn>& mapping, bool reread,
                           IKWO_YKYJ_TaxItems* errors) override;
    ImportCounts GetImportCounts() override { return importCounts_; }
    int MapExcelColumns(const std::string& fileName, std::vector<ImportColumn>& mapping) override;

    Ref<IExportInfo> NewItemsExportInfo() override;
    int ExportObjects(IExportInfo* info, IProgressView* progress) override;
    int ExportSelectedObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) override;
    int ExportErrorObjects(IExportInfo* info, IProgressView* progress) override;

    int ModifyEntireColumn(IKWO_YKYJ_TaxItems* rows, const std::string& op, IProgressView* progress,
                           const std::string& operand, const std::string& caption) override;

    int LoadNsrByOption(INsrItems* list, bool clearFirst, IKWO_YKYJ_TaxItems* rows, IProgressView* progress,
                        int option, const std::string& month) override;
    int QueryNsrInfos(const std::string& options, INsrItems* list) override;
    Ref<INsrItems> GetNsrItems() override;
    int QueryObjects(IKWO_YKYJ_TaxItems* result, IKWO_YKYJ_TaxItems* source, IProgressView* progress,
                     IKWO_YKYJ_TaxQueryCondition* condition, bool, bool) override;

    int GetSBRS() override;
    int GetSBRC() override;
    Amount GetSRE() override;
    Amount GetMSSD() override;
    Amount GetKCJJCHJ() override;

    // ---- for the manager classes and the units of this library

    // The kind's stored form and layout name.
    virtual const KindTable& Table() = 0;
    virtual std::string GetColumnConfigName() = 0;
    virtual const char* OpsClassName() = 0;
    // A row of the kind for a stored record of the income item, whose values the record gives; null with
    // the reason in the error info when the kind does not handle the item.
    virtual Ref<IKWO_YKYJ_TaxItem> NewStoredRow(const std::string& sdxm) = 0;
    // The income item's name the import template is named after.
    virtual std::string TempletCaption() = 0;
    // The kinds that save a single row by itself answer for that row alone: a row of another kind is
    // refused with this text and a statement that fails with "数据保存出错。". Null for the kinds whose
    // single row goes through the list save and its report.
    virtual const char* SingleRowRefusal() { return nullptr; }
    // Whether the row is of the kind's own row class.
    virtual bool IsKindRow(IKWO_YKYJ_TaxItem* row) = 0;

    std::string DeclareMonth() override;
    int AgentId() override { return ManagerPayees::AgentId(); }
    Ref<IDBMechanism> DB() override { return KindManagerCore::DB(); }
    Ref<ITaxNsrManager> NsrManager() override { return payees_.NsrManager(); }
    // The payee of an id in the payee manager's list, or the record of a reserved payee; null when
    // there is none.
    Ref<INsrItem> FindPayee(const std::string& nsrid) { return payees_.FindPayee(nsrid); }
    // What new rows find their payee with; made again after Init and a change of payee manager.
    const NsrFinder& PayeeFinder() { return payees_.Finder(); }
    ReservedPayees Reserved() override { return payees_.Reserved(); }
    void HoldBindingScope(bool hold) override { KindManagerCore::HoldBindingScope(hold); }

    // Whether a typed month may separate year and month by any character ("2024-06-") or only as
    // "2024年06月".
    virtual bool MonthWithAnySeparators() { return false; }
    std::string SDXMCondition() override;
    // The part of a load's filter that the condition's row id (and rate) make.
    virtual std::string RowFilterSQL(IKWO_YKYJ_TaxQueryCondition* condition);
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                    const std::string& month) override;
    void DoCompleteTaxItem(IKWO_YKYJ_TaxItem*) override {}
    virtual int DoAfterSaveObjects(IKWO_YKYJ_TaxItems*, const std::string&, IProgressView*) { return 0; }
    // The kind's checks of an insert or update over the rows of the save together with the stored rows,
    // before anything is written; -1 with the refusal in the error info.
    virtual int DoVerifySaveRows(IKWO_YKYJ_TaxItems*) { return 0; }
    // The month totals' statement: income, deductions, tax-free income and rows of the month.
    virtual std::string SummarySQL();
    // Writes the month totals of the kind's income item into the declaration sub-table (KWO_YKYJ_SBCB),
    // inside the save's transaction. 0, or -1 with the reason in the error info.
    virtual int UpdateSBCB();
    // Whether the kind has its row in the declaration sub-table, which the month totals then read;
    // without one they are summed from the kind's table.
    virtual bool KeepsSBCBRow() { return true; }

    // True, with the refusal in the error info, when the declaration month was declared already.
    bool RefuseDeclaredMonth();
    // Init's part: layout and paging. 0 or -1.
    int OpsInit();
    bool OpsInited() const { return inited_; }
    // Runs Init when needed; false when it failed.
    bool EnsureInited();
    int OpsLoadObjects(IKWO_YKYJ_TaxItems* items, bool clearFirst, IKWO_YKYJ_TaxItems* rejected,
                       IProgressView* progress, IKWO_YKYJ_TaxQueryCondition* condition, bool checkPayees);
    // A load's condition (the manager's own when null): the key's part, the other filters, and whether
    // they ask a payee column.
    struct LoadWhere {
        std::string keyed, filter;
        bool join = false;
        std::string stretch;  // the stored numbers a scan is kept to ("t.rowid BETWEEN ... AND "), if any
    };
    LoadWhere LoadCondition(IKWO_YKYJ_TaxQueryCondition* condition);
    // The SELECT of a condition, or with `count` the count of its rows. The rows come in stored order,
    // their stored number first as KWO_STORED_ROW; with `scan` (when no payee column is asked) one pass
    // over the table chooses them, else the key's index does.
    std::string LoadSQL(const LoadWhere& where, bool count, bool scan = false);

    // The save of a list inside the caller's transaction (none is opened here).
    int DoSaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string& options, IProgressView* progress);
    int DoDeleteObjectsBySDYF(const std::string& month, const std::string& range, IProgressView* progress);
    void MarkSummaryStale() { summaryStale_ = true; }

    int ColumnOfCaption(const std::string& caption) override;
    void SetCellText(IKWO_YKYJ_TaxItem* row, int column, const std::string& text) override;
    Ref<IKWO_YKYJ_TaxItem> CopyRow(IKWO_YKYJ_TaxItem* row) override;
    std::string WriteReport(const std::string& text) override;
    // Catches an exception of an operation into the error info: code 1000001, "[class.operation]text".
    using KindManagerCore::Fail;
    // The kind's part keeps the error info the frame writes.
    using KindManagerCore::ShareErrorInfo;

    // A row of the month as stored: its row id (where the table makes them) and its income.
    struct StoredRow {
        std::string wyid;
        Amount income;
    };
    // The month's stored rows by save key; false with the reason in the error info.
    bool LoadStoredKeys(std::unordered_map<std::string, StoredRow>& stored, IProgressView* progress);
    // The stored row a new row of the list would write over: one of the same save key that is not the
    // row itself (a row loaded or saved before, which an insert only updates). Kinds without a payee in
    // their key (the summary rows of a rate) keep one row per key and are updated in place.
    const StoredRow* ReplacedBy(IKWO_YKYJ_TaxItem* row,
                                const std::unordered_map<std::string, StoredRow>& stored);

  private:
    const char* CoreClassName() override { return OpsClassName(); }
    struct Totals {
        int payees = 0;
        int rows = 0;
        Amount income, freeIncome, deductions;
    };
    const Totals& MonthTotals();
    bool QueryTotals(Totals& totals);
    bool SBCBTotals(Totals& totals);
    void AddSummaryColumns(const std::string& folder);
    // The condition's terms on the payee (joinPayees tells whether they need the payee table) and
    // on the row's own columns outside its key.
    std::string FilterSQL(IKWO_YKYJ_TaxQueryCondition* c, bool& joinPayees);
    // The condition's terms on the row's key: agent, payee, period and income item.
    std::string KeySQL(IKWO_YKYJ_TaxQueryCondition* c);
    int DoBeforeSaveObjects(const std::string& type, IKWO_YKYJ_TaxItems* rows, const std::string& options,
                            IProgressView* progress);
    int DoSaveObjectsByList(IKWO_YKYJ_TaxItems* rows, const std::string& options, IProgressView* progress);
    // What the payee binding does to a row: the withholding rows take no reserved payee.
    const PayeeBindingTexts& BindingTexts() override;
    void BindFound(IKWO_YKYJ_TaxItem* row, INsrItem* payee) override { row->SetNsrItem(payee); }
    int BindingFilter(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row) override {
        return DoFilterNsr(payee, column, row, row->GetSDYF());
    }
    void BindingRefused(IKWO_YKYJ_TaxItem* row, const std::string& column, IErrorInfo* error,
                        int rowNumber) override;
    // The property path of layout column `index` (whose property is `path`), its names looked up once.
    PropPath& ColumnPath(int index, const std::string& path);

    std::vector<std::optional<PropPath>> columnPaths_;  // per layout column, made at its first write
    ImportCounts importCounts_;
    bool summaryStale_ = true;
    Totals totals_;
    // The rows of the last list save whose statements ran; their tags say so once it committed.
    std::vector<Ref<IKWO_YKYJ_TaxItem>> savedRows_;
    std::string lastRowError_;  // why the last refused row of a list save was not stored
    // The period part of the last save key made ("_<start>_<end>"): a month's rows share their period.
    struct KeyPeriod {
        DateTime from, to;
        std::string text;
    } keyPeriod_;
};

}  // namespace kwo
