#pragma once
// What the kind managers of the classified and the non-resident families keep and do alike: their
// income items, layout, paging, error record and payees; the defaults of a new row in the month; the
// cell texts' guard; the scope of a row's payee binding; the agent's payees of a search; opening a load's
// rows; the save in the caller's transaction; and clearing a month in blocks. Each family reaches its
// rows through its own interfaces, so the steps that touch rows are templates over the row type.
//
// A manager derives from it (besides its business-object base) and keeps only what its family adds.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "declaring/rows/ManagerPayees.h"
#include "declaring/rows/PayeeBinding.h"
#include "declaring/rows/PayeeWhere.h"
#include "declaring/rows/ReservedPayees.h"
#include "framework/core/DateTime.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// Makes a load's filter of the reserved payees, whether the agent is listed and the kind's item list.
using KindWhereBuilder =
    std::function<TSQLWhere(const ReservedPayees&, bool listedAgent, const std::string&)>;

class KindManagerCore {
  public:
    KindManagerCore(const char* className, std::vector<std::string> codes);
    virtual ~KindManagerCore() = default;

    // The payee manager the rows' payees come from; without one the service library's.
    void UsePayeeManager(ITaxNsrManager* manager);
    // The connection; throws std::runtime_error when there is none.
    static Ref<IDBMechanism> DB();

  protected:
    // The class failures and traces name: the constructor's, unless the manager knows its name only
    // once it is whole (the withholding kinds').
    virtual const char* CoreClassName() { return coreClass_; }
    // A manager whose kind's part keeps its error info shares it here, before its first operation.
    void ShareErrorInfo(Ref<IErrorInfo> error) { error_ = std::move(error); }
    // Catches an exception of an operation into the error info: code 1000001, "[class.operation]text"
    // (traced so), or "class.operationtext" where the manager's callers expect it without brackets.
    int Fail(const char* operation, const std::exception& e);
    bool IsSupportSDXM(const std::string& sdxm) const;
    // The kind's income items as an SQL list (each quoted) and their number; one code: itself, bare.
    int GetSDXMList(std::string& list) const;
    std::string ItemsSQL(const char* column = "SDXM") const;

    // The module's month: the declare manager's, else the settings' (read by `settings`).
    static std::string ModuleMonth(const std::string& declared,
                                   const std::function<void(std::string&)>& settings);
    // Whether the document type cell of a row shows blank: the pseudo payees' special type on rows of
    // incidental and other income.
    static bool IsPseudoDocumentType(const std::string& sdxm, const std::string& path,
                                     const std::string& zzlx);

    // A new empty list of the family named after the table; a new filter of the kind's income item.
    template <class Impl, class List>
    static Ref<List> NamedList(const std::string& table) {
        Ref<List> items(new Impl);
        items->SetName(table);
        return items;
    }
    template <class Impl, class Condition>
    Ref<Condition> KindCondition() const {
        Ref<Condition> c(new Impl);
        c->SetSDXM(SDXM_);
        return c;
    }
    // An export record over a list of its own.
    static Ref<IExportInfo> ExportInfoOver(IItems* items);
    void AddLayoutColumn(IColumnInfo* column);

    // Init's first step: not initialised, no error, the payees looked up again.
    void BeginInit();
    // Init's paging step over the manager's two lists. 0, or -1 with the reason.
    int BindPages(IItems* all, IItems* page, int pageSize);

    // A new row's agent, month, withholding month (read with `kjyf` once a month), period and tag.
    template <class Row>
    void StampNewRow(Row* row, const std::string& sdyf, const std::function<void(std::string&)>& kjyf) {
        RefreshPeriod(sdyf, kjyf);
        row->SetKJYWRID(ManagerPayees::AgentId());
        row->SetSDYF(sdyf);
        row->SetKJYF(periodKJYF_);
        row->SetQSRQ(periodStart_);
        row->SetZZRQ(periodEnd_);
        row->SetTag(NewRowTag());
    }
    // The next new row reads its month's withholding month and period again.
    void ForgetPeriod() { periodMonth_.clear(); }
    // "STATE=1;EDITSTATE=0;" of a new row, "STATE=0;EDITSTATE=0;" of a loaded one.
    const std::string& NewRowTag();
    const std::string& LoadedTag();

    // The text of a layout column of a row: `shown` (column, property path) gives it; empty for a
    // missing row or column, and (traced under `operation`) when it fails.
    template <class Row, class Shown>
    std::string ColumnText(Row* row, int index, const char* operation, Shown shown) {
        if (!row || index < 0 || index >= columns_->GetCount())
            return {};
        try {
            Ref<IColumnInfo> column = columns_->GetItem(index);
            return shown(column.get(), column->GetPropName());
        } catch (const std::exception& e) {
            TraceFailure(operation, e);
            return {};
        }
    }
    // Writes a text into a layout column of a row through `store` (column, text), which throws its
    // refusal; true for a missing row or column, false with the refusal in the error info.
    template <class Row, class Store>
    bool StoreColumnText(Row* row, int index, const std::string& text, Store store) {
        if (!row || index < 0 || index >= columns_->GetCount())
            return true;
        try {
            error_->Clear();
            store(columns_->GetItem(index).get(), text);
            return true;
        } catch (const std::exception& e) {
            error_->SetError(1, e.what());
            return false;
        }
    }

    // Writes a cell's text into the row's property as `stored` (column, text) turns it (nullopt: as it
    // stands); nothing for a property the row lacks. Throws std::runtime_error with the refusal.
    template <class Row, class Stored>
    static void WriteCell(Row* row, IColumnInfo* column, const std::string& text, Stored stored) {
        const std::string path = column->GetPropName();
        if (!row->PropExists(path))
            return;
        const std::optional<std::string> value = stored(column, text);
        std::string reason;
        if (!row->SetPropTextByName(path, value ? *value : text, &reason))
            throw std::runtime_error("[" + column->GetCaption() + "]的值[" + text + "]不正确：" + reason);
    }

    // Where the payee binding (PayeeBinding.h) of a row looks its payee up: the error info, the
    // agent's reserved payees and payees. Made afresh for each call, except while a hold lives: then
    // made at the first call and kept for the others (valid until the next call or the hold's end).
    const PayeeBindingScope& BindingScope();
    // A job that binds many rows and changes neither the agent, its payees nor the dictionaries (the
    // rows of a workbook read and checked) holds the scope for its length. Holds may nest.
    void HoldBindingScope(bool hold);
    // The agent's payees of a search (QUERYMATCH=PRECISE, GH, XM, ZZHM contained or equal, ZZLX and GJ
    // equal) that `admit` lets into the month. 0 or -1 (a failure caught under "QueryNsrInfos").
    int QueryPayees(const std::string& options, INsrItems* list, const std::function<bool(INsrItem*)>& admit);
    // The payees of the empty search, made once (the list is forgotten by Init and a new payee manager);
    // a failure is caught under `operation`.
    Ref<INsrItems> CachedPayees(const std::function<int(INsrItems*)>& query, const char* operation);

    // The list a load fills: the caller's, else the manager's own; emptied first when asked.
    template <class Rows>
    static Ref<Rows> LoadTarget(Rows* rows, const Ref<Rows>& own, bool clearFirst) {
        Ref<Rows> target(rows ? rows : own.get());
        if (clearFirst)
            target->Clear();
        return target;
    }
    // The open result of a load statement with the filter's values bound; null (error 2002007) when it
    // cannot be opened.
    Ref<IDBQuery> OpenLoad(const std::string& sql, const TSQLWhere& where);
    // A load of the kind: the progress started under its name, the filter made by `build` (the reserved
    // payees, whether the agent is listed, the kind's item list for a kind of several items, else
    // empty), and its statement (`sql` of the table and filter) opened; null (the progress finished)
    // when it cannot be.
    Ref<IDBQuery> OpenKindLoad(const std::string& kindName, IProgressView* view,
                               const KindWhereBuilder& build,
                               std::string (*sql)(const std::string&, const TSQLWhere&),
                               const std::string& table, TSQLWhere& where);
    // The filter of a stored row of the same payee, month and income item as `row`.
    template <class Condition, class Row>
    static void SameRowCondition(Condition* c, Row* row) {
        c->SetSDYF_Q(row->GetSDYF());
        c->SetSDYF_Z(row->GetSDYF());
        c->SetNSRID(row->GetNSRID());
        c->SetSDXM(row->GetSDXM());
        c->SetPreciseQuery(true);
    }
    // Appends the rows of `source` that `matches` to `target`; the manager's own list pages again.
    template <class Rows, class Match>
    int FilterRows(Rows* target, Rows* source, IItems* managersList, Match matches) {
        error_->Clear();
        if (!source) {
            error_->SetError(1, kNothingToProcessText);
            return -1;
        }
        using RowRef = decltype(source->GetTaxItem(0));
        std::vector<RowRef> found;
        for (int i = 0; i < source->GetCount(); ++i)
            if (RowRef row = source->GetTaxItem(i); row && matches(row.get()))
                found.push_back(row);
        for (const RowRef& row : found)
            target->AddTaxItem(row.get());
        if (static_cast<IItems*>(target) == managersList)
            pageInfo_->RefreshPage();
        return 0;
    }

    // The save's progress at row `i` of `count`, told every hundred rows.
    static void SaveProgress(IProgressView* view, int i, int count);
    // Runs `save` in the caller's transaction when it holds one, else in one of its own that commits
    // only when `save` gives 0. Its result, or -1 when the transaction could not begin or commit.
    int InTransaction(const std::function<int()>& save);
    // Deletes the kind's rows of a month (of the data sources `range`, "low,high", when given) in
    // blocks of row ids, and logs it under the kind's name. 0 or -1.
    int DeleteKindMonth(const std::string& table, const std::string& month, const std::string& range,
                        const std::string& kindName, int blockSize, IProgressView* view);

    const char* coreClass_;
    std::vector<std::string> codes_;
    std::string SDXM_;
    bool inited_ = false;
    bool bracketedFailure_ = true;  // Fail's text in the error info
    Ref<IColumnInfos> columns_;
    Ref<IPageInfo> pageInfo_;
    Ref<IErrorInfo> error_;
    Ref<INsrItems> nsrItems_;
    ManagerPayees payees_;  // its finder made again after Init and a change of payee manager

  private:
    void RefreshPeriod(const std::string& sdyf, const std::function<void(std::string&)>& kjyf);
    void TraceFailure(const char* operation, const std::exception& e);

    std::string periodMonth_, periodKJYF_, newRowTag_, loadedTag_;
    DateTime periodStart_, periodEnd_;
    PayeeBindingScope scope_;
    int scopeHolds_ = 0;
    bool scopeKept_ = false;  // scope_ made under the holds
};

}  // namespace kwo
