#pragma once
// The manager of one classified income kind. Its column layout decides which table columns its
// statements write, which item property feeds each and which columns are the row key; rows are loaded
// with the shared filter, saved through the shared row statements with an upsert, and a month is
// cleared in blocks of row ids. The month it works on is the classified declare manager's.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "classified/service/FLSDKindInfo.h"
#include "classified/service/TaxItemManagerIntf.h"
#include "declaring/rows/KindManagerCore.h"
#include "declaring/rows/KindTable.h"
#include "declaring/rows/LoadConditionSQL.h"
#include "declaring/rows/ManagerPayees.h"
#include "declaring/rows/ReservedPayees.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

class IKWO_FLSD_DeclareManager;

// What tells the kind managers apart, read from the kind's row of the kind table.
struct FLSDManagerKind {
    const FLSDKindInfo* info;
    const char* className;           // "TKWO_FLSD_TaxItemManagerLGH"
    const char* name;                // GetSDXMName; empty: the income-item dictionary's name of the code
    const char* caption;             // GetCaption, the import template's name
    const char* layout;              // the column layout file without ".dat"
    std::vector<std::string> codes;  // the income items served, the first the manager's own
};

// The stored form a layout gives: every entry with a field name (those tagged "BG" only for the
// amendment copy); integer, amount, date or text by its field type; the key entries keying updates and
// deletions. Empty `error` when the layout can be written; else why not.
KindTable LayoutTable(IColumnInfos* layout, const std::string& table, bool amendmentCopy, std::string& error);

class TKWO_FLSD_TaxItemManager
    : public Extends<TKWO_FLSD_TaxItemManager, TBusinessObject, IKWO_FLSD_TaxItemManager>,
      protected KindManagerCore,
      private PayeeBindingHost<IKWO_FLSD_TaxItem> {
  public:
    static constexpr const char* kTable = "KWO_FLSD_MXB";

    explicit TKWO_FLSD_TaxItemManager(const FLSDKindInfo& kind);

    Ref<IColumnInfos> GetColumnInfos() override { return columns_; }
    std::string GetTableName() override { return kTable; }
    std::string GetBGTableName() override { return std::string(kTable) + "BG"; }
    std::string GetSDXM() override { return SDXM_; }
    std::string GetSDXMName() override;
    std::string GetCaption() override { return kind_.caption; }
    bool IsInitialized() override { return inited_; }
    Ref<IPageInfo> GetPageInfo() override { return pageInfo_; }
    Ref<IKWO_FLSD_TaxQueryCondition> GetQueryCondition() override { return condition_; }
    Ref<IKWO_FLSD_TaxItems> GetTaxItems() override { return items_; }
    Ref<IKWO_FLSD_TaxItems> GetPageTaxItems() override { return pageItems_; }
    std::string GetDisplayTextByCaption(IKWO_FLSD_TaxItem* row, const std::string& caption) override;
    std::string GetDisplayText(IKWO_FLSD_TaxItem* row, int column) override;
    std::string GetDisplayTextByProp(IKWO_FLSD_TaxItem* row, const std::string& name) override;
    bool SetValueTextByCaption(IKWO_FLSD_TaxItem* row, const std::string& caption,
                               const std::string& text) override;
    bool SetValueText(IKWO_FLSD_TaxItem* row, int column, const std::string& text) override;
    bool SetValueTextByProp(IKWO_FLSD_TaxItem* row, const std::string& name,
                            const std::string& text) override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int CurrentTotalRS() override;
    Amount CurrentTotalSRE() override { return CachedTotal("SREHS"); }
    Amount CurrentTotalYNSE() override { return CachedTotal("YNSE"); }
    Amount CurrentTotalYINGKJSE() override { return CachedTotal("YINGKJSE"); }
    Amount CurrentTotalYKJSE() override { return CachedTotal("YKJSE"); }
    Amount CurrentTotalYBTSE() override { return CachedTotal("YBTSE"); }
    int GetTotalRS(const std::string& month, int& count) override;
    int GetTotalSRE(const std::string& month, Amount& total) override { return Sum("SREHS", month, total); }
    int GetTotalYNSE(const std::string& month, Amount& total) override { return Sum("YNSE", month, total); }
    int GetTotalYBTSE(const std::string& month, Amount& total) override { return Sum("YBTSE", month, total); }
    bool IsEnabled() override { return true; }
    Ref<INsrItems> GetNsrInfos() override;
    void SetSDXM(const std::string& sdxm) override { SDXM_ = sdxm; }
    void AddColumnInfo(IColumnInfo* column) override { AddLayoutColumn(column); }
    int NewTaxItem(Ref<IKWO_FLSD_TaxItem>& item) override { return DoNewTaxItem(item, SDXM_); }
    Ref<IKWO_FLSD_TaxItems> NewTaxItems() override;
    Ref<IExportInfo> NewTaxExportInfo() override { return ExportInfoOver(NewTaxItems().get()); }
    Ref<IKWO_FLSD_TaxQueryCondition> NewTaxQueryCondition() override;
    int UpdateNsrInfo(const std::string& key, IKWO_FLSD_TaxItem* row, int rowNumber, bool byPayeeId) override;
    int UpdateTaxItemBasicData(IKWO_FLSD_TaxItem* row, IKWO_FLSD_TaxItems* rows, bool flag) override;
    int LoadExistData(IKWO_FLSD_TaxItem* row, bool& exists) override;
    int QueryNsrInfos(const std::string& options, INsrItems* list) override;
    int Init() override;
    void Reset() override { Clear(); }
    void Clear() override;
    int VerifyObject(IKWO_FLSD_TaxItem* row, std::string& caption) override;
    int LoadObjects(IKWO_FLSD_TaxItems* rows, bool clearFirst, IKWO_FLSD_TaxItems* rejected,
                    IProgressView* progress, IKWO_FLSD_TaxQueryCondition* condition,
                    bool checkPayees) override;
    int QueryObjects(IKWO_FLSD_TaxItems* result, IKWO_FLSD_TaxItems* source,
                     IKWO_FLSD_TaxQueryCondition* condition) override;
    int SaveObjects(IKWO_FLSD_TaxItems* rows, const std::string& params, IProgressView* progress) override;
    int ExportObjects(IExportInfo* info, IProgressView* progress) override {
        return ExportObjects(info, nullptr, progress);
    }
    int ExportObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) override;
    int ModifyEntireColumn(IKWO_FLSD_TaxItems* rows, const std::string& op, IProgressView* progress,
                           const std::string& operand, const std::string& caption) override;
    int ImportObjects(IKWO_FLSD_TaxItems* result, const std::string& fileName,
                      IProgressView* progress) override;
    std::string GetTempletFileName() override;
    bool GetCheckExistData() override { return checkExist_; }
    void SetCheckExistData(bool check) override { checkExist_ = check; }

    // The kind's income items as an SQL list (each quoted) and their number; one code: itself, bare.
    using KindManagerCore::GetSDXMList;
    using KindManagerCore::IsSupportSDXM;
    // The payee manager the rows' payees come from; without one the service library's.
    void SetTaxNsrManager(ITaxNsrManager* manager);
    // The block of row ids one statement of a month deletion removes; the system setting unless set.
    void SetDeleteBlockSize(int size) { blockSize_ = size; }

  protected:
    int DoNewTaxItem(Ref<IKWO_FLSD_TaxItem>& item, const std::string& sdxm);
    // The row a query-backed list asks for: a stored row of the kind, its payee checked when asked (a
    // refused payee marks the row "ISERROR"). 0, or -1 with the reason in `message`.
    int DoNewTaxItemEvent(Ref<IKWO_FLSD_TaxItem>& item, const std::string& sdxm, std::string& message,
                          bool checkPayee, const std::string& nsrid);
    // The payee's state in the month decides whether it may have a row; -1 with the reason.
    virtual int DoFilterNsr(INsrItem* payee, const std::string& month);
    // Completes a kind's row from what it derives before its tax is computed (the auction's voucher);
    // the base changes nothing.
    virtual int DoUpdateTaxItemBasicData(IKWO_FLSD_TaxItem*, IKWO_FLSD_TaxItems*, bool) { return 0; }

  private:
    struct Cached {
        std::string month;
        Amount amount;
        int count = 0;
    };
    using KindManagerCore::Fail;
    // An operation on the kind's rows: traced under the class's name with the operation's, the error
    // record cleared and the manager initialised before `body` runs with the caller's progress view
    // (or a silent one); an exception fails the operation under its name.
    int Operation(const char* name, IProgressView* progress, const std::function<int(IProgressView*)>& body);
    // A layout default with its macros (%KJYWRID%, %KJYWRBM%, %SDYF%, %ZCYF%, %KJYF%) filled in; only a
    // text that begins with "%" is expanded.
    std::string ExpandFieldDef(const std::string& text);
    int OpenLazy(IKWO_FLSD_QueryTaxItems* list, IDBQuery* query, const ConditionWhere& where);
    // The rows the manager's list holds, all made, put in the condition's order without being made
    // again (ReorderHeldRows); false, with the list as it was, when that cannot be done.
    bool ReorderLoaded(IKWO_FJM_TaxQueryCondition* filter, IProgressView* view);
    std::string CurrentMonth();
    Amount CachedTotal(const char* column);
    int Sum(const char* column, const std::string& month, Amount& total);
    // Reads with `read` the value of `select` over the agent's rows of the month and of the manager's
    // items: 0, or -1 with `failure` in the error record when the query fails.
    int MonthValue(const std::string& select, const std::string& month, const char* failure,
                   const std::function<void(IDBValue&)>& read);
    void StoreText(IKWO_FLSD_TaxItem* row, IColumnInfo* column, const std::string& text);
    int DoSaveObjects(IKWO_FLSD_TaxItems* rows, const std::string& params, IProgressView* view);
    int SaveList(IKWO_FLSD_TaxItems* rows, const std::string& type, bool amendmentCopy, IProgressView* view);
    int DeleteMonth(const std::string& month, const std::string& range, IProgressView* view);
    int DoImportObjects(IKWO_FLSD_TaxItems* result, const std::string& fileName, IProgressView* view);
    bool StoredKeys(const std::string& table, std::map<std::string, bool>& keys);

    explicit TKWO_FLSD_TaxItemManager(FLSDManagerKind kind);

    // What the payee binding does to a row.
    void BindReserved(IKWO_FLSD_TaxItem* row, const std::string& code, const ReservedPayee& payee,
                      const std::string& key) override;
    void BindFound(IKWO_FLSD_TaxItem* row, INsrItem* payee) override;
    int BindingFilter(INsrItem* payee, std::string& column, IKWO_FLSD_TaxItem* row) override;
    void BindingRefused(IKWO_FLSD_TaxItem* row, const std::string& column, IErrorInfo* error,
                        int rowNumber) override;

    FLSDManagerKind kind_;
    bool checkExist_ = true;
    int blockSize_ = 0;
    KindTable table_, backupTable_;
    std::map<std::string, Cached> totals_;
    Ref<IKWO_FLSD_TaxQueryCondition> condition_;
    Ref<IKWO_FLSD_TaxItems> items_;
    Ref<IKWO_FLSD_TaxItems> pageItems_;
};

}  // namespace kwo
