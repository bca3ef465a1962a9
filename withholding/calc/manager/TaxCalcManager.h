#pragma once
// The tax calculation manager: the month run and its drivers, the gatherings per income kind, the
// single-payee calculations, the storage of results and their loading and month summary. The parts
// are implemented in TaxCalcManager.cpp (drivers), IncomeGathering.cpp, SinglePayeeCalc.cpp,
// ResultStorage.cpp and ResultLoading.cpp.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "withholding/calc/formulas/CalcItem.h"
#include "withholding/calc/formulas/CalcSplitItem.h"
#include "withholding/calc/manager/CalcKinds.h"
#include "withholding/calc/manager/StatementCache.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/declare/DeclareManagerIntf.h"

namespace kwo {

class IKWO_DeclareInfo;

class TYKYJTaxCalcManager : public Extends<TYKYJTaxCalcManager, TBusinessObject, IYKYJTaxCalcManager> {
  public:
    TYKYJTaxCalcManager();

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    bool Init(IProgressView* progress) override;
    Ref<IYKYJCalcItem> NewCalcItem(const std::string& sdxm) override;
    int LoadData(const std::string& sdxm, Ref<IYKYJCalcItems>& items, Ref<IYKYJCalcItems>& invalid,
                 IProgressView* progress) override;
    int CalcTax(IKWO_YKYJ_TaxItems* items, const std::string& sdxm, IProgressView* progress) override;
    int CalcTax(IKWO_YKYJ_TaxItem* item, IProgressView* progress) override;
    int CalcTax(IProgressView* progress) override;
    Ref<IYKYJCalcItems> NewCalcItems() override;
    bool ExportItems(IInterface* unused, const std::string& file, const std::string& params,
                     IProgressView* progress) override;
    int DeleteInvalidItems(IYKYJCalcItems* items) override;
    Ref<IYKYJCalcFilter> NewCalcFilter() override;
    Ref<INsrItems> UnCalcClerkList() override;
    bool Summarize(IProgressView* progress) override;
    int LoadData(const std::string& sdxm, Ref<IYKYJCalcItems>& items, Ref<IYKYJCalcItems>& invalid,
                 IProgressView* progress, const std::string& params) override;
    bool CleanDirtyData(const std::string& sdyf, IProgressView* progress) override;
    TaxCalcRunReport GetLastRun() override { return lastRun_; }

    // Single payees: 0 saved, -1 failed (wage); 0 all saved, 1 some failed, -1 not run (the others).
    // `listed`: the payee of `nsrid` as the caller already found it (null for none), else looked up.
    int DoCalcSingleNsrForWage(const std::string& nsrid, IYKYJPreviousTaxItems* previous,
                               const Ref<INsrItem>* listed = nullptr);
    int DoCalcSingleNsrForNonWage(const std::string& nsrid, int& total, int& failed, const std::string& sdxm,
                                  IYKYJPreviousTaxItems* previous, const Ref<INsrItem>* listed = nullptr);
    int DoCalcSingleNsrForQNJ(const std::string& nsrid, int& total, int& failed, const std::string& sdxm,
                              const Ref<INsrItem>* listed = nullptr);
    void FilteMinSDXM(IYKYJSplitItems* items, std::string& code);

    int SaveCalcTax(IYKYJCalcItem* record) { return SaveResult(record, true); }
    int SaveSplitTax(IYKYJSplitItems* items) { return SaveSplits(items, true); }
    // Clears the change flags of what was just computed: the payee's rows of the kind (narrowed to the
    // row code and WYID for the labour table) and its earlier-period rows of the same codes. Inside a
    // block of a month run, a payee's whole wage or labour group is cleared with the block's others as
    // the block ends (UnflagBlock).
    int DoRelativeAction(const std::string& nsrid, const std::string& sdxm, const std::string& sdzm,
                         const std::string& wyid);
    bool DoDeleteInvalidItem(IYKYJCalcItem* record, std::string& message);
    bool DoInit(IProgressView* progress);
    int DoLoadData(const std::string& sdxm, IYKYJCalcItems* items, IYKYJCalcItems* invalid,
                   IProgressView* progress, const std::string& params);
    bool DoSummarize(IKWO_DeclareInfo* info, IProgressView* progress);
    // `everyRow`: every income row of the month is flagged (FlagEditedPayees), so that the rows need
    // not be read for their flags. `withPrevious` false: the payees of the income rows only, without
    // those of the earlier-period rows that call for the kind.
    bool QueryNsrNeedCalcTax(const std::string& incomeTable, std::vector<std::string>& nsrids,
                             bool everyRow = false, bool withPrevious = true);
    bool DoExecuteQuery(const std::string& sql, Ref<IDBQuery>& query);

  private:
    // What every operation reads afresh: the connection, agent, month and codes; the prepared
    // statements of the operation live as long as it.
    struct Context {
        Ref<IDBMechanism> db;
        int agent = 0;
        std::string month;
        CalcCodes codes;
        std::unique_ptr<TStatementCache> statements;
        TYKYJCalcItemBase::DeductionMemo deductions;
    };
    // Sets up the context for an outermost operation; nested calls reuse it.
    class ContextScope {
      public:
        explicit ContextScope(TYKYJTaxCalcManager& owner);
        ~ContextScope();
        ContextScope(const ContextScope&) = delete;
        ContextScope& operator=(const ContextScope&) = delete;
        bool Ok() const { return owner_.ctx_ != nullptr; }
        // Without the context (no connection): true, the owner's error set to
        // "执行数据库操作失败，请联系服务商。".
        bool Failed() const;

      private:
        TYKYJTaxCalcManager& owner_;
        bool outermost_ = false;
    };

    Context& Ctx() { return *ctx_; }
    // A record of the kind of `sdxm` (NewCalcItem) that the operation computes and drops, sharing the
    // operation's cumulative deductions.
    Ref<IYKYJCalcItem> NewOwnCalcItem(const std::string& sdxm);
    Ref<IYKYJDeclareManager> DeclareManager();
    Ref<IYKYJPreviousTaxManager> PreviousManager();
    // The payee of the agent's list; empty when unknown.
    Ref<INsrItem> FindPayee(const std::string& nsrid);
    // Loads the month's earlier-period items; false with the earlier-period manager's error copied.
    // With `range`, only those of the payees from its first id to its last.
    bool LoadPreviousItems(Ref<IYKYJPreviousTaxItems>& items, IProgressView* progress,
                           const std::pair<const std::string*, const std::string*>& range = {});
    // Whether the earlier-period items of the payees of `nsrids` (a gathering's, in order) can be read
    // block by block with them: a payee's items are found by the id without regard to case, a range
    // of ids is read byte by byte, and the two agree while no id of either side has a small letter.
    bool PreviousByBlock(const std::vector<std::string>& nsrids);
    // Marks for the month run the rows of every payee changed since the month's last run began (the
    // dates of employment and leaving, the status and the document decide the tax as much as the
    // rows do); with no run of the month on record, every row of the month (`everyRow` then true):
    // the wage and labour rows then block by block as the gatherings read them (flagByBlock_), before
    // anything reads their flags. False on a database failure.
    bool FlagEditedPayees(bool& everyRow);
    // When the month's last committed run began; none when the month has no run on record.
    std::optional<DateTime> LastRunBegan();
    // The ids, in order, of the payees changed since `since`.
    std::vector<std::string> PayeesEditedSince(const DateTime& since);
    // Marks every row of the month of the tables of `kinds`, or of the payees whose ids lie between
    // `first` and `last` when given, that is not yet marked; false on a database failure.
    bool FlagMonthRows(std::span<const IncomeKind> kinds, const std::string* first = nullptr,
                       const std::string* last = nullptr);
    // Runs a statement of FlagEditedPayees or FlagMonthRows with the agent, the month and `texts` bound
    // by name; false (the error set) on a database failure.
    bool ExecFlagging(const std::string& sql, const std::vector<std::pair<std::string, std::string>>& texts);
    // Set while the wage and labour rows of a month run with no earlier run are still to be flagged by
    // the blocks of their gatherings, which read every payee's rows of the month.
    bool flagByBlock_ = false;
    // Calls `each` with every payee of the manager who has a changed row of the month; false (the error
    // set) when they could not be read.
    bool ForEachUnCalcClerk(const std::function<void(const Ref<INsrItem>&)>& each);
    // The payees a payee gathering takes (QueryNsrNeedCalcTax), in the order of their ids, each with
    // the manager's payee of that id (null when it has none).
    struct ListedPayees {
        std::vector<std::string> nsrids;
        std::vector<Ref<INsrItem>> payees;
        // Every payee with a row of the kind in the month is listed: the rows of a block of the list
        // are those of the range of its ids.
        bool everyPayee = false;
    };
    enum class PayeeKind { Wage, NonWage, Bonus };
    static constexpr int kPayeeKinds = 3;
    // The month run's payees: those of each payee gathering, read once as the run begins (by
    // PayeeKind), and how many payees ForEachUnCalcClerk would find. Each payee is looked up once for
    // the run, every list reads its table once and the earlier-period table is read once for all of
    // them. False when a list could not be read: the gatherings then read their own, and the run
    // counts with ForEachUnCalcClerk.
    bool ListRunPayees(std::array<ListedPayees, kPayeeKinds>& lists, int& count, bool everyRow);
    // Runs a query with the agent and the month bound by name, and calls `each` with every row's first
    // column as text and the row's fields; false on a database failure.
    bool ForEachMonthRow(const std::string& sql,
                         const std::function<void(const std::string&, IDBRecord*)>& each);
    // Remembers when the month's run that just committed began.
    void RememberRun(DateTime began);
    // Code 1 "执行数据库操作失败，请联系服务商。" and the trace line.
    void DatabaseFailure(const std::string& operation, const std::string& sql, const std::string& reason);
    // A month before the cumulative withholding's first month is not computed at all: true, with the
    // reason naming that month in the error info.
    bool RefusedMonth();
    // Code 1000001 with "[TYKYJTaxCalcManager.<operation>]" and the text.
    void ExceptionFailure(const std::string& operation, const std::string& what);
    // A gathering's common failure of the kind manager.
    bool KindManagerAvailable(IncomeKind kind, const char* operation, const char* traceText,
                              std::string& table);
    // Gatherings per income kind, by rows or by payees: 0 nothing failed, 1 some failed, -1 every one
    // failed or the kind did not run (`ran` then false).
    enum class RowKind { Equity, Severance, Annuity, EarlyRetire };
    int AccumulateRows(RowKind kind, int& total, int& failed, IProgressView* progress, bool& ran);
    // `listed`: the gathering's payees as ListRunPayees found them; null to read them.
    int AccumulatePayees(PayeeKind kind, int& total, int& failed, IProgressView* progress, bool& ran,
                         const ListedPayees* listed);
    // What every gathering does around its `work` on the kind's table: the trace, the counts and error
    // cleared, the operation's context, the kind manager's table, an exception's failure.
    int Gather(const char* operation, IncomeKind income, const char* managerTrace, int& total, int& failed,
               bool& ran, const std::function<int(const std::string& table)>& work);
    // A gathering of the month run: its name in the run report, its caption in the message of a kind
    // that did not run, and what it gathers: the rows of `row` when `byRows`, else the payees of `payee`.
    struct Gathering {
        const char* name;
        const char* caption;
        bool byRows;
        PayeeKind payee;
        RowKind row;
    };
    // The payee of a single-payee calculation (`listed` when given); empty, with the error set and
    // traced, when unknown.
    Ref<INsrItem> KnownPayee(const std::string& nsrid, const char* operation, const Ref<INsrItem>* listed);
    // A single-payee calculation under `operation`: the manager's context for its span and the payee
    // known (under `payeeOperation`), then calc(payee); -1 when the context or the payee cannot be
    // had, and for an exception (the operation's failure).
    template <class Calc>
    int CalcForPayee(const std::string& nsrid, const char* operation, const char* payeeOperation,
                     const Ref<INsrItem>* listed, Calc calc);
    // The prepared query of a payee's rows of the month (SDXM bound where the text asks), opened;
    // null after the operation's database failure.
    IDBQuery* OpenPayeeRows(const std::string& sql, const std::string& nsrid, const std::string& sdxm,
                            const char* operation);
    // Clears the payee's change flags of a group without rows, in a savepoint; 0 or -1.
    int UnflagEmptyGroup(const std::string& nsrid, const std::string& group);
    // Computes and saves a payee's records in one savepoint, undone when all `total` failed. A failure
    // adds its line to `failureText` (`reasonOf` when the record gives no reason). Labour rows clear
    // their flags by row (`byRow`: SDZM and WYID). 0 all saved, 1 some failed, -1 the database failed.
    int CalcAndSaveRecords(const char* operation, const std::string& nsrid,
                           const std::vector<Ref<IYKYJCalcItem>>& records, bool byRow, int total, int& failed,
                           std::string& failureText,
                           const std::function<std::string(IYKYJCalcItem*)>& reasonOf);
    // Saves one computed record and clears its flags; false with the reason in the error record.
    bool SaveAndUnflag(IYKYJCalcItem* record, const std::string& sdzm, const std::string& wyid);
    std::string WriteFailureFile(const std::string& text);

    bool busy_ = false;
    // The payee the single-payee drivers restrict a row gathering to; empty for the whole month.
    std::string rowNsrid_;
    // Set while a block of payees shares one savepoint: a payee whose work must be undone marks it.
    bool* blockSpoilt_ = nullptr;
    // The wage rows of the block's payees, read in one query (LoadBlockWageRows); null outside a block
    // and when they could not be read, the payees then reading their own.
    struct WageRows;
    std::shared_ptr<WageRows> blockWageRows_;
    // `noneStored`: the month has no results of the kind stored (NoResultsStored) as the gathering
    // begins.
    // `byRange`: the block's rows are all the rows of the range of its ids.
    void LoadBlockWageRows(const std::vector<std::string>& nsrids, size_t begin, size_t end, bool noneStored,
                           bool byRange);
    bool NoResultsStored(PayeeKind kind);  // of the wage or the labour gathering
    // The block's rows of the wage or the labour gathering were read, and every one is flagged.
    bool BlockRowsFlagged(PayeeKind kind) const;
    // The labour, author's and royalty rows of the block's payees, read in one query
    // (LoadBlockLabourRows); null outside a block of that gathering and when they could not be read.
    struct LabourRows;
    std::shared_ptr<LabourRows> blockLabourRows_;
    void LoadBlockLabourRows(const std::vector<std::string>& nsrids, size_t begin, size_t end,
                             bool noneStored, bool byRange);
    // The opened query of the `columns` (after NSRID) of the rows of `kind` of the payees
    // nsrids[begin, end) (`byRange`: of the range of their ids), by payee and then `order`; null when
    // it could not be opened.
    IDBQuery* OpenBlockRows(IncomeKind kind, const char* columns, const char* order,
                            const std::vector<std::string>& nsrids, size_t begin, size_t end, bool byRange);
    // SaveCalcTax and SaveSplitTax; without `replace` (a payee the block knows to have no stored
    // result) the rows are inserted without first deleting what is not there.
    int SaveResult(IYKYJCalcItem* record, bool replace);
    int SaveSplits(IYKYJSplitItems* items, bool replace);
    // The results of the block's payees, written as the block ends (FlushBlockWrites): each table's
    // rows one after another rather than a payee's rows of every table in turn. A wage result comes
    // with its split rows; a labour, author's or royalty result (no split rows) is one of its payee's
    // records, which follow one another.
    struct PendingResult {
        Ref<IYKYJCalcItem> record;
        Ref<IYKYJSplitItems> splits;
        bool replace = true;
    };
    std::vector<PendingResult> blockWrites_;
    // Writes blockWrites_; 0, or -1 with the error set.
    int FlushBlockWrites();
    // Saves a computed record of `nsrid` and clears its rows' flags (by its code and WYID when
    // `byRow`), or leaves both to the block's end; 0, or -1 with the error set.
    int SaveRecord(const std::string& nsrid, IYKYJCalcItem* record, bool byRow);
    // Whether the saved `records` of the payee cover each of its flagged rows of the block.
    bool SavedEveryFlaggedRow(const std::string& nsrid, std::span<const PendingResult> records) const;
    // The payees of the block whose whole group of a kind was saved, to be unflagged together.
    std::vector<std::pair<IncomeKind, std::string>> blockUnflags_;
    // Clears the change flags of blockUnflags_ and those of the labour records of blockWrites_ in few
    // statements and empties blockUnflags_; 0, or -1 with the error set. `block` (in order) are the
    // block's payees of the wage gathering, or empty.
    int UnflagBlock(std::span<const std::string> block);
    Ref<IErrorInfo> error_;
    Context* ctx_ = nullptr;
    TaxCalcRunReport lastRun_;
};

}  // namespace kwo
