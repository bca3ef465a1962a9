#pragma once
// The payee manager of the current agent. All payees are held in memory after Init, indexed by id,
// document and job number; queries, paging and lookups work on them, and every save writes the
// payee tables in one transaction before the memory follows.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/corehub/NetIntf.h"
#include "payees/manager/NsrItems.h"
#include "payees/manager/NsrQueryCondition.h"
#include "payees/manager/NsrStore.h"

namespace kwo {

class NsrExchange;
class TraceScope;

// Where a manager without SetContext takes its connection and agent from (the module sets it to the
// global services). False with the reason when there is none.
using NsrContextProvider = std::function<bool(Ref<IDBMechanism>& db, int& kjywrid, std::string& error)>;
void SetNsrContextProvider(NsrContextProvider provider);

class TTaxNsrManager : public Implements<TTaxNsrManager, ITaxNsrManager> {
  public:
    TTaxNsrManager();
    ~TTaxNsrManager() override;

    // The folder of the shipped resources (the import template); default: "resources" beside the module.
    void SetResourceFolder(const std::string& folder) { resourceFolder_ = folder; }

    Ref<IErrorInfo> GetErrorInfo() override { return errorInfo_; }
    void SetContext(IDBMechanism* db, int kjywrid) override;
    int Init(std::string& params, IProgressView* view) override;
    int Reload() override;
    void ClearNsrItems() override;
    int LoadNsrItems(const std::string& params, IProgressView* view) override;

    Ref<INsrItems> GetAllNsrItems() override;
    Ref<INsrItems> GetCurrentNsrItems() override { return current_; }
    Ref<INsrItems> GetPageNsrItems() override;
    Ref<INsrPageInfo> GetPageInfo() override { return pageInfo_; }
    Ref<INsrQueryCondition> GetQueryCondition() override { return condition_; }
    Ref<INsrQueryCondition> NewQueryCondition() override {
        return Ref<INsrQueryCondition>(new TNsrQueryCondition);
    }
    Ref<INsrItems> NewNsrItems() override;
    Ref<INsrItem> NewNsrItem() override;
    Ref<INsrItem> FindNsrItemByNSRID(const std::string& nsrid) override;
    int FillNsrIDByDocument(INsrItems* items) override;

    int QueryNsrItems(INsrItems* result, bool fresh, INsrQueryCondition* condition,
                      IProgressView* view) override;
    int QueryCopiedNsr(INsrItems* result, const std::string& params, IProgressView* view) override;
    void SetHideAbnormal(bool hide) override { hideAbnormal_ = hide; }
    int RefreshHiddenNsr(int reserved) override;

    int SaveNsrItems(INsrItems* items, const std::string& params, IProgressView* view, int reserved) override;
    int CheckNsrItem(INsrItem* item, std::string& text, const std::string& params) override;
    int BatchUpdateProp(INsrItems* items, const std::string& prop, const std::string& value,
                        const std::string& format, IProgressView* view) override;
    int CheckBeforeDeclare(const std::string& params, IProgressView* view) override;
    bool HasCheckResultFile() override;
    std::string GetPendingResult() override { return pendingResult_; }

    std::string GetImportTemplateName() override { return "人员信息"; }
    std::string GetImportTemplateFile() override;
    int ImportNsrItems(const std::string& fileName, INsrItems* okItems, INsrItems* badItems, int mode,
                       IItems* mapping, IProgressView* view) override;
    int GetSavedDomesticCount() override { return savedDomestic_; }
    int GetSavedForeignCount() override { return savedForeign_; }
    Ref<IExportInfo> NewExportInfo() override;
    bool ExportNsrItems(IExportInfo* info, IProgressView* view) override;
    bool ExportImportErrors(const std::string& fileName, INsrItems* badItems, IItems* errors,
                            IProgressView* view) override;

    int SubmitNsrItems(INsrItems* items, const std::string& params, IProgressView* view) override;
    int FetchFeedback(IProgressView* view) override;
    int FetchVerifyResults(INsrItems* items, IProgressView* view) override;
    int QueryCollectedInfo(int kind, INsrItems* items, IProgressView* view) override;
    int UpdateNsrName(INsrItem* item, const std::string& params, IProgressView* view) override;
    bool IsIdentityVerifyAvailable() override { return false; }

    int GetMonthIncreaseCount() override;
    int GetMonthDecreaseCount() override;
    int GetInServiceCountA() override;
    int GetInServiceCountB() override;
    int GetUnverifiedCount() override;
    int GetUnreportedCount() override;
    int GetPersonCount() override;
    int GetFiledPersonCount() override;
    int SetIncomeMonth(const std::string& month) override;
    std::string GetIncomeMonth() override { return incomeMonth_; }

    // The columns of the payee list layouts, read at the first need (empty when they cannot be read;
    // the reason in the error info).
    Ref<IColumnInfos> GetColumnInfos() override;
    std::string GetDisplayText(INsrItem* item, const std::string& prop) override;
    std::string GetFieldText(INsrItem* item, const std::string& field) override;
    bool SetFieldText(INsrItem* item, const std::string& field, const std::string& text) override;
    std::string GetRZZTNames() override;
    std::string GetSBZTNames() override;
    int GetRZZTCode(const std::string& caption) override;
    int GetSBZTCode(const std::string& caption) override;

  private:
    enum class Op { Insert, Update, Delete };
    struct Row {
        int position = 0;  // in the caller's list, from 0
        Ref<TNsrItem> item;
        Op op = Op::Insert;
        TNsrItem* stored = nullptr;  // the manager's record of the payee (update, delete)
        std::vector<NsrMonthStateData> states;

        // The update of the stored payee to `item`, a changed copy of it.
        static Row Update(int position, Ref<TNsrItem> item, TNsrItem* stored) {
            return {.position = position,
                    .item = std::move(item),
                    .op = Op::Update,
                    .stored = stored,
                    .states = {}};
        }
    };
    struct Refusal {
        int position;
        Ref<TNsrItem> item;
        std::string reason;
    };

    // The payee list's no-income and no-tax filters of the income month and the month before: a payee
    // passes when it is in none of the sets a ticked filter reads.
    struct MonthActivityFilter {
        std::optional<std::set<std::string>> incomeNow, taxNow, incomeBefore, taxBefore;
        bool Matches(const std::string& nsrid) const;
    };
    bool ReadMonthActivity(INsrQueryCondition& condition, MonthActivityFilter& filter);

    bool EnsureContext();
    bool EnsureLoaded();
    bool EnsureColumns();
    int Fail(int code, const std::string& message, int result = -1);
    // Runs the part of a traced entry that may throw: a failure is traced and answered as error 1000001
    // under the entry's name.
    template <class Body>
    int Guarded(const TraceScope& trace, Body&& body);
    // A traced entry over the loaded payees: `missing` as error 1 where what it works on was not given,
    // -1 where the payees cannot be loaded, else the body, guarded.
    template <class Body>
    int OverPayees(const char* entry, bool given, const char* missing, Body&& body);
    // Checks a row to be inserted or updated; the reason, or empty.
    std::string CheckRow(Row& row, const std::string& params);
    // Writes the rows in one transaction and then updates the memory; all or nothing.
    int WriteRows(std::vector<Row>& rows, IProgressView* view);
    int RefuseRows(const std::vector<Refusal>& refused, const std::string& title);
    // The JSON message manager of the global services; false with `failure` and the reason.
    bool BureauLink(Ref<IWireLink>& link, const std::string& failure);
    // One exchange with the bureau over that link; false after the link or the exchange failed, the
    // failure reported with `failure` before its reason.
    bool AskBureau(const std::string& failure,
                   const std::function<bool(NsrExchange&, std::string&)>& exchange);
    std::string NewNsrID();
    int Count(const std::function<bool(TNsrItem&)>& test);
    // The same count before the payees are loaded, from the stored rows `condition` selects: the home
    // page of a large agent counts at every showing without reading every payee.
    int Count(const std::function<bool(TNsrItem&)>& test, std::string_view condition);

    Ref<IErrorInfo> errorInfo_;
    Ref<IDBMechanism> db_;
    int kjywrid_ = -1;
    bool hasContext_ = false;
    bool loaded_ = false;
    std::unique_ptr<NsrStore> store_;
    Ref<TNsrItems> all_;
    Ref<TNsrItems> current_;
    Ref<TNsrItems> page_;
    Ref<TNsrPageInfo> pageInfo_;
    Ref<TNsrQueryCondition> condition_;
    Ref<IColumnInfos> columns_;
    Ref<IBaseFuncs> baseFuncs_;
    bool hideAbnormal_ = false;
    std::string incomeMonth_;
    std::string resourceFolder_;
    std::string pendingResult_;
    int savedDomestic_ = 0;
    int savedForeign_ = 0;
    unsigned idCounter_ = 0;
};

}  // namespace kwo
