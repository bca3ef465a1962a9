#pragma once
// The restricted-stock transfer manager (XSGZRMgrIntf.h) over the shared pieces of the item managers:
// the kind manager core (the failure and trace frame, the connection, the error info, layout and
// paging, the payees and their binding), the column layout and page size of the settings, the reserved
// payees, the bound load filter, the row statements of a described table and the save report.

#include <functional>
#include <string>
#include <vector>

#include "declaring/rows/KindManagerCore.h"
#include "declaring/rows/KindTable.h"
#include "declaring/rows/PayeeBinding.h"
#include "declaring/rows/ReservedPayees.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "stock/manager/XSGZRMgrIntf.h"

namespace kwo {

// The stored form of the rows: every property of the row and the two amounts of the declaration
// (YBTSE, YSBSE), keyed by agent and WYID; `amendment` is the copy the amendment works on.
const KindTable& XSGZRTable(bool amendment);

class TKWO_FLSD_XSGMgr : public Extends<TKWO_FLSD_XSGMgr, TBusinessObject, IKWO_FLSD_XSGMgr>,
                         protected KindManagerCore,
                         private PayeeBindingHost<IKWO_FLSD_XSGItem> {
  public:
    TKWO_FLSD_XSGMgr();

    Ref<IErrorInfo> GetLastError() override { return error_; }
    Ref<IPageInfo> GetPageInfo() override { return pageInfo_; }
    Ref<IColumnInfos> GetColumnInfos() override { return columns_; }
    void SetSBZRS(int value) override { SBZRS_ = value; }
    void SetSRZEHZ(Amount value) override { SRZEHZ_ = value; }
    void SetYKJSEHZ(Amount value) override { YKJSEHZ_ = value; }
    void SetYNSEHZ(Amount value) override { YNSEHZ_ = value; }
    int GetSBZRS() override { return SBZRS_; }
    Amount GetSRZEHZ() override { return SRZEHZ_; }
    Amount GetYKJSEHZ() override { return YKJSEHZ_; }
    Amount GetYNSEHZ() override { return YNSEHZ_; }
    std::string Getsdyf() override;
    std::string GetTempletMC() override { return kRestrictedStockIncomeName; }
    std::string Getkjyf() override;
    std::string GetSDXM() override;

    int LoadObjects(IKWO_FLSD_XSGZRQueryCondition* condition, Ref<IKWO_FLSD_XSGItems>& items, bool clear,
                    bool checkNsr, IProgressView* progress, IKWO_FLSD_XSGItems* errorItems) override;
    int QueryObjects(IKWO_FLSD_XSGZRQueryCondition* condition, Ref<IKWO_FLSD_XSGItems>& items,
                     IKWO_FLSD_XSGItems* errorItems, IProgressView* progress) override;
    int VerifyObject(IKWO_FLSD_XSGItem* item, std::string& caption, const std::string& params) override;
    int SaveObjects(IKWO_FLSD_XSGItems* items, const std::string& params, IProgressView* progress) override;
    int DeleteObjects(const std::vector<std::string>& wyids, IProgressView* progress) override;
    int ImportObjects(const std::string& fileName, int& importCount, int& failCount, IErrorList* errors,
                      std::string& params, IProgressView* progress) override;
    int ExportObjects(const std::string& fileName, const std::string& mode,
                      const std::vector<std::string>& wyids, IProgressView* progress) override;
    Ref<IKWO_FLSD_XSGItems> NewItems() override { return Ref<IKWO_FLSD_XSGItems>(new TKWO_FLSD_XSGItems); }
    int NewItem(Ref<IKWO_FLSD_XSGItem>& item) override;
    Ref<IKWO_FLSD_XSGZRQueryCondition> NewQueryCondition() override;
    Ref<IErrorList> NewErrorList() override { return Ref<IErrorList>(new TErrorList); }

    // The payee manager the rows' payees come from; without one the service library's.
    void SetTaxNsrManager(ITaxNsrManager* manager) { UsePayeeManager(manager); }
    // The payee of a row: by payee id (`byNsrID`) or by "<document type>_<number>"; the row takes the
    // payee's identity. -1 with the reason in the error info and a copy in the row's own.
    int UpdateNsrInfo(const std::string& key, IKWO_FLSD_XSGItem* item, bool byNsrID);
    // The four totals of the current month anew from the table.
    int QueryTotalInfo();

  private:
    int Init();
    bool EnsureInited() { return inited_ || Init() == 0; }
    int DoNewTaxItem(Ref<IKWO_FLSD_XSGItem>& item, const std::string& sdxm);
    int DoLoadObjects(Ref<IKWO_FLSD_XSGItems>& items, IKWO_FLSD_XSGZRQueryCondition* condition, bool clear,
                      bool checkNsr, IKWO_FLSD_XSGItems* errorItems, IProgressView* view);
    int DoUpdateNsrInfo(const std::string& key, IKWO_FLSD_XSGItem* item, bool byNsrID);
    // What the payee binding does to a row.
    void BindReserved(IKWO_FLSD_XSGItem* item, const std::string& code, const ReservedPayee& payee,
                      const std::string& key) override;
    void BindFound(IKWO_FLSD_XSGItem* item, INsrItem* payee) override { item->SetNsrInfo(payee); }
    int BindingFilter(INsrItem* payee, std::string& column, IKWO_FLSD_XSGItem* item) override;
    void BindingRefused(IKWO_FLSD_XSGItem* item, const std::string&, IErrorInfo* error, int) override {
        item->GetLastError()->Assign(error);
    }
    int DoSaveObjects(IKWO_FLSD_XSGItems* items, const std::string& params, IProgressView* view);
    // Runs `work` in a transaction of its own unless the caller holds one: committed when it answers 0.
    int InTransaction(const char* operation, const std::function<int()>& work);
    // True, with 2002003, while the month's declaration record does not allow declaring.
    bool RefuseDeclaredMonth();
    // The month's record brought up to date after its rows changed.
    bool SummarizeMonth();
    void ResetTotals();
    // The spreadsheet side.
    int DoImportObjects(IKWO_FLSD_XSGItems* items, const std::string& fileName, int& importCount,
                        int& failCount, IErrorList* errors, IProgressView* view);
    bool CheckImportTemplate(const std::string& fileName, std::string& message);
    // Stores a cell's text in the row by the layout column; throws with the refusal of a coded value.
    void SetItemCell(IKWO_FLSD_XSGItem* item, int column, const std::string& text);
    int DoExportObjects(const std::string& fileName, const std::string& mode,
                        const std::vector<std::string>& wyids, IProgressView* view);
    std::string GetExportCellText(IKWO_FLSD_XSGItem* item, int column);
    void Count(IKWO_FLSD_XSGItem* item, std::vector<std::string>& payees);

    bool ListedAgent();

    Ref<IKWO_FLSD_QueryXSGItems> queryItems_;
    Ref<IKWO_FLSD_XSGItems> pageItems_;
    int SBZRS_ = 0;
    Amount SRZEHZ_, YNSEHZ_, YKJSEHZ_;
    std::string extParams_;  // the marks every new row is given, built once
    struct Period {
        std::string sdyf, sdxm, kjyf, rate;
        DateTime first, last;
    } period_;  // what new rows of the income month share
};

}  // namespace kwo
