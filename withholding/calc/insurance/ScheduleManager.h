#pragma once
// The manager code both insurance schedules share, over a schedule S: its records (S derives
// HealthRecords or PensionRecords), its manager interface and record classes, its detail table, its
// name in messages and what is its own in loading, storing and carrying rows. The base keeps the
// month's summary list and zero list, loads the month (the income rows' summaries, the stored rows
// attached to them), carries groups forward, saves groups (one or many in one transaction), deletes
// the zero list's groups, imports and exports the spreadsheets and checks the month before declaring;
// the schedule's manager adds its checks.
//
// A stored row has one column of the same name per published property of the row, the payee's NSRID
// and the columns S::kBlankColumns, which the schedule keeps empty; KJYWRID is always the current
// agent's.

#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/RowFill.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/calc/insurance/InsuranceContext.h"

namespace kwo::insurance {

// The names of S that follow from the schedule's tag, written inside S: the manager interface and
// query condition, the record classes, the manager's class name, the tag, the detail table
// KWO_YKYJ_<TAG>MXB and the spreadsheet import and export (Import<TAG>Sheet, Export<TAG>Sheet).
#define KWO_INSURANCE_SCHEDULE_NAMES(TAG)                              \
    using Manager = IKWO_YKYJ_##TAG##Manager;                          \
    using QueryCondition = IKWO_YKYJ_##TAG##QueryCondition;            \
    using ItemClass = TKWO_YKYJ_##TAG##Item;                           \
    using ItemsClass = TKWO_YKYJ_##TAG##Items;                         \
    using SummaryClass = TKWO_YKYJ_##TAG##SummaryItem;                 \
    using SummariesClass = TKWO_YKYJ_##TAG##SummaryItems;              \
    using QueryConditionClass = TKWO_YKYJ_##TAG##QueryCondition;       \
    static constexpr const char* kClass = "TKWO_YKYJ_" #TAG "Manager"; \
    static constexpr const char* kTag = #TAG;                          \
    static constexpr const char* kTable = "KWO_YKYJ_" #TAG "MXB";      \
    static constexpr auto kImportSheet = &Import##TAG##Sheet;          \
    static constexpr auto kExportSheet = &Export##TAG##Sheet;

template <class S>
class TScheduleManager : public Extends<TScheduleManager<S>, TBusinessObject, typename S::Manager> {
  public:
    using Item = typename S::Item;
    using Items = typename S::Items;
    using Summary = typename S::Summary;
    using Summaries = typename S::Summaries;
    using Condition = typename S::QueryCondition;

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<Summaries> GetSummaryItems() override { return summaries_; }
    Ref<Summaries> GetZeroList() override { return zeroList_; }
    Ref<Item> NewItem() override { return Ref<Item>(new typename S::ItemClass); }
    Ref<Items> NewItems() override { return Ref<Items>(new typename S::ItemsClass); }
    Ref<Summary> NewSummaryItem() override { return Ref<Summary>(new typename S::SummaryClass); }
    Ref<Summaries> NewSummaryItems() override { return Ref<Summaries>(new typename S::SummariesClass); }
    Ref<Condition> NewQueryCondition() override {
        return Ref<Condition>(new typename S::QueryConditionClass);
    }
    int LoadObjects(IInterface*) override { return 0; }
    void SetTaxNsrManager(ITaxNsrManager* manager) override { payees_.Set(manager); }

    int SaveObject(Summary* summary) override {
        TraceScope trace(Op("SaveObject"));
        if (DoSaveObject(summary) != 0)
            return -1;
        TakeOver(summary);
        return 0;
    }

    int SaveObjects(Summaries* list, const std::string&, IProgressView* view) override {
        TraceScope trace(Op("SaveObjects"));
        Ref<IProgressView> progress = ProgressViewOrDefault(view);
        try {
            Ref<IDBMechanism> db = Database();
            Transaction tx(db.get());
            const int count = list->GetCount();
            progress->Show();
            progress->SetMax(count);
            for (int i = 0; i < count; ++i) {
                progress->SetText(IErrorInfo::FormatText("正在保存[%d/%d]", i + 1, count));
                progress->SetPosition(i);
                if (DoSaveObject(list->GetSummaryItem(i).get()) != 0) {
                    error_->SetError(1000001, std::string("批量修改") + S::kName + "保存时失败。");
                    tx.Rollback();
                    progress->Finish();
                    return -1;
                }
            }
            if (!tx.Commit()) {
                error_->SetError(1000002, kDatabaseFailureText);
                progress->Finish();
                return -1;
            }
            progress->Finish();
            TSummaryIndex<S> held(summaries_.get());
            for (int i = 0; i < count; ++i) {
                Ref<Summary> saved = list->GetSummaryItem(i);
                if (TakeOver(saved.get(), held.Find(saved->GetNsrItem()->GetNSRID())))
                    held.Add(saved.get());
            }
            return 0;
        } catch (const std::exception& e) {
            Fail("SaveObjects", e);
            progress->Finish();
            return -1;
        }
    }

    bool GetCanDeclare() override {
        TraceScope trace(Op("GetCanDeclare"));
        try {
            // A month that did not load cannot be called complete; the load's reason stays in the error info.
            if (Reload(CurrentMonth()) != 0)
                return false;
            std::string report;
            for (int i = 0; i < summaries_->GetCount(); ++i) {
                Ref<Summary> s = summaries_->GetSummaryItem(i);
                std::string field;
                if (VerifyForDeclare(s.get(), field) != -1)
                    continue;
                Ref<INsrItem> p = s->GetNsrItem();
                report += "\r\n" +
                          IErrorInfo::FormatText("证照类型【%s】证照号码【%s】 姓名【%s】：",
                                                 KindName(p->GetZZLX()), p->GetZZHM(), p->GetXM()) +
                          error_->GetErrorMsg() + "\r\n";
            }
            if (report.empty())
                return true;
            report = std::string(kReportRule) + S::kName + "数据校验失败，详细错误信息如下：\r\n" +
                     kReportRule + report;
            error_->Clear();
            error_->SetError(2, WriteReportFile(report));
            return false;
        } catch (const std::exception& e) {
            Fail("GetCanDeclare", e);
            return false;
        }
    }

    int ClearZeroList() override {
        TraceScope trace(Op("ClearZeroList"));
        try {
            Ref<IDBMechanism> db = Database();
            Transaction tx(db.get());
            for (int i = 0; i < zeroList_->GetCount(); ++i) {
                Ref<Summary> s = zeroList_->GetSummaryItem(i);
                // The group of the month it was loaded for, not of whatever month is current now.
                if (!DeleteGroup(s->GetNsrItem()->GetNSRID(), S::GroupMonth(s.get())))
                    return -1;
            }
            if (!tx.Commit()) {
                error_->SetError(1000002, kDatabaseFailureText);
                return -1;
            }
            zeroList_->Clear();
            return 0;
        } catch (const std::exception& e) {
            Fail("ClearZeroList", e);
            return -1;
        }
    }

  protected:
    TScheduleManager()
        : error_(NewErrorInfo()),
          summaries_(new typename S::SummariesClass),
          zeroList_(new typename S::SummariesClass) {}
    ~TScheduleManager() override {
        summaries_->Clear();
        zeroList_->Clear();
    }

    // Replaces the payee's stored rows of the group's month (S::SavedMonth) with the group's rows; 0 or -1.
    int DoSaveObject(Summary* summary) {
        TraceScope trace(Op("DoSaveObject"));
        try {
            Ref<IDBMechanism> db = Database();
            Transaction tx(db.get());
            const std::string nsrid = summary->GetNsrItem()->GetNSRID();
            if (!DeleteGroup(nsrid, S::SavedMonth(summary)))
                return -1;
            std::string reason;
            Ref<Items> items = S::Rows(summary);
            for (int i = 0; i < items->GetCount(); ++i) {
                if (!Execute(InsertSQL(), RowValues(S::Row(items.get(), i).get(), nsrid), reason)) {
                    error_->SetError(1, std::string("新增") + S::kName + "明细数据失败。");
                    return -1;
                }
            }
            if (!tx.Commit()) {
                error_->SetError(1000002, kDatabaseFailureText);
                return -1;
            }
            return 0;
        } catch (const std::exception& e) {
            Fail("DoSaveObject", e);
            return -1;
        }
    }

    // Of every payee the rows of the latest of the eleven months before, moved into the month
    // (S::IntoMonth); null when the query fails (error set).
    Ref<Items> LoadRecentRecords(const std::string& month) {
        TraceScope trace(Op("LoadRecentRecords"));
        Ref<IDBQuery> q = OpenRecentRows(month);
        if (!q)
            return {};
        Ref<Items> items = StoredRows(q.get());
        const auto intoMonth = S::IntoMonth(month);
        for (int i = 0; i < items->GetCount(); ++i)
            intoMonth(S::Row(items.get(), i).get());
        return items;
    }

    // Init: the month's summaries from the income rows, the stored rows attached to them (the others
    // form the zero list), then, when asked, the groups without rows carried forward.
    int InitMonth(const std::string& month, bool carryForward) {
        TraceScope trace(Op("Init"));
        try {
            // Each load names only its own month's payees: a list left from another month would have
            // ClearZeroList delete groups that are valid now.
            zeroList_->Clear();
            if (!LoadSummaries(month))
                return -1;
            Ref<Items> items = LoadMonthRows(month);
            if (!items)
                return -1;
            TraceScope deal(Op("DealWith" + std::string(S::kTag) + "MXItems"));
            AttachRows(items.get());
            return !carryForward || CarryForward(month) ? 0 : -1;
        } catch (const std::exception& e) {
            Fail("Init", e);
            return -1;
        }
    }
    // Whether a group carried forward into the month is saved. The checks of one carrying forward run
    // between PrepareCarries and FinishCarries, before anything carried is saved.
    virtual bool Carries(Summary* carried) = 0;
    virtual void PrepareCarries(const std::string&) {}
    virtual void FinishCarries() {}
    // Init of the month without carrying forward, and the check of a group before declaring.
    virtual int Reload(const std::string& month) = 0;
    virtual int VerifyForDeclare(Summary* summary, std::string& field) = 0;

    static std::string Op(const std::string& operation) { return std::string(S::kClass) + "." + operation; }

    // Traces an exception of an operation and keeps it as code 1000001.
    void Fail(const char* operation, const std::exception& e) {
        const std::string text = "[" + Op(operation) + "]" + e.what();
        TraceError(text);
        error_->SetError(1000001, text);
    }

    // A spreadsheet operation: an exception becomes code 1000001 with its bare text.
    template <class F>
    int Guarded(const char* operation, F&& run) {
        TraceScope trace(Op(operation));
        try {
            return run();
        } catch (const std::exception& e) {
            TraceError("[" + Op(operation) + "]" + e.what());
            error_->SetError(1000001, e.what());
            return -1;
        }
    }

    // The open query of the agent's rows of the month; null (error set) when it fails.
    Ref<IDBQuery> OpenMonthRows(const std::string& month) {
        std::string reason;
        Ref<IDBQuery> q = OpenQuery(
            std::string("SELECT * FROM ") + S::kTable + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF",
            {{"KJYWRID", CurrentAgentId()}, {"SDYF", month}}, reason);
        if (!q)
            error_->SetError(1, std::string("查询") + S::kName + "明细数据失败。");
        return q;
    }

    // The open query of every payee's rows of the payee's latest month strictly within the eleven months
    // before, in the table's order (the order a query of one payee gives).
    Ref<IDBQuery> OpenRecentRows(const std::string& month) {
        const std::string table = S::kTable;
        std::string reason;
        Ref<IDBQuery> q = OpenQuery(
            "SELECT A.* FROM " + table + " A JOIN (SELECT NSRID, MAX(SDYF) AS SDYF FROM " + table +
                " WHERE KJYWRID = :KJYWRID AND SDYF < :SDYF AND SDYF > :EARLIEST GROUP BY NSRID) B " +
                "ON A.NSRID = B.NSRID AND A.SDYF = B.SDYF WHERE A.KJYWRID = :KJYWRID ORDER BY A.ROWID",
            {{"KJYWRID", CurrentAgentId()}, {"SDYF", month}, {"EARLIEST", YearBefore(month)}}, reason);
        if (!q)
            error_->SetError(1, std::string("查询") + S::kName + "明细历史数据失败。");
        return q;
    }

    // Deletes the agent's rows of a payee and month (another agent's rows of the same payee id are not
    // this schedule's); false (error set) when it fails.
    bool DeleteGroup(const std::string& nsrid, const std::string& month) {
        std::string reason;
        if (Execute(std::string("DELETE FROM ") + S::kTable +
                        " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND SDYF = :SDYF",
                    {{"KJYWRID", CurrentAgentId()}, {"NSRID", nsrid}, {"SDYF", month}}, reason))
            return true;
        error_->SetError(1, std::string("删除") + S::kName + "明细数据失败。");
        return false;
    }

    // The rows of an open query of the detail table, from its first, each published property read from
    // its column; rows of payees outside the agent's list are left out.
    Ref<Items> StoredRows(IDBQuery* q) {
        Ref<Items> items = NewItems();
        const std::vector<std::string>& columns = RowColumns();
        EachPayeeRow(
            q, [this] { return NewItem(); },
            [&](Item* row, IDBFields* f) {
                for (const std::string& column : columns) {
                    const int index = row->IndexOfProp(column);
                    row->SetPropValue(index,
                                      StoredValue(row->GetPropKind(index), f->FieldByName(column).get()));
                }
                items->Add(row);
            });
        return items;
    }

    // For each row of the query, from its first, whose NSRID is one of the agent's payees: a new record
    // of `make` with the current agent and the payee, handed to `take` with the row's fields.
    template <class Make, class Take>
    void EachPayeeRow(IDBQuery* q, Make make, Take take) {
        for (q->First(); !q->IsEof(); q->Next()) {
            Ref<IDBFields> f = q->GetFields();
            Ref<INsrItem> payee = payees_.Find(f->FieldByName("NSRID")->AsString());
            if (!payee)
                continue;
            auto record = make();
            record->SetKJYWRID(CurrentAgentId());
            record->SetNsrItem(payee.get());
            take(record.get(), f.get());
        }
    }

    // The schedule's spreadsheet import (S::kImportSheet) and export (S::kExportSheet), an exception
    // becoming code 1000001 with its bare text.
    int ImportSheet(const std::string& fileName, Ref<Summaries>& summaries, IProgressView* view) {
        return Guarded("ImportObjectsFromFile",
                       [&] { return S::kImportSheet(*this, payees_, fileName, summaries, view); });
    }
    int ExportSheet(const char* operation, const std::string& fileName, Items* items, IProgressView* view) {
        return Guarded(operation, [&] { return S::kExportSheet(*error_, fileName, items, view); });
    }

    // Adds each row to its payee's summary, else to the payee's group of the zero list.
    void AttachRows(Items* rows) {
        const TSummaryIndex<S> held(summaries_.get());
        TSummaryIndex<S> zero(zeroList_.get());
        const int agent = CurrentAgentId();
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<Item> row = S::Row(rows, i);
            const std::string nsrid = row->GetNsrItem()->GetNSRID();
            Ref<Summary> s = held.Find(nsrid);
            if (!s)
                s = zero.Find(nsrid);
            if (!s) {
                s = NewSummaryItem();
                s->SetKJYWRID(agent);
                s->SetNsrItem(row->GetNsrItem().get());
                S::StartGroup(s.get(), row.get());
                zeroList_->Add(s.get());
                zero.Add(s.get());
            }
            S::Rows(s.get())->Add(row.get());
        }
    }

    // Writes into the month the latest earlier rows of the payees with an amount and no rows.
    bool CarryForward(const std::string& month) {
        std::vector<Ref<Summary>> empty;
        for (int i = 0; i < summaries_->GetCount(); ++i) {
            Ref<Summary> s = summaries_->GetSummaryItem(i);
            if (S::Rows(s.get())->GetCount() == 0)
                empty.push_back(s);
        }
        if (empty.empty())
            return true;
        // One query for all payees; a failed one carries nothing, its reason stays in the error info.
        std::unordered_map<std::string, Ref<Items>> recent;
        if (Ref<Items> rows = LoadRecentRecords(month)) {
            for (int i = 0; i < rows->GetCount(); ++i) {
                Ref<Item> row = S::Row(rows.get(), i);
                Ref<Items>& group = recent[row->GetNsrItem()->GetNSRID()];
                if (!group)
                    group = NewItems();
                group->Add(row.get());
            }
        }
        Ref<Summaries> carried = NewSummaryItems();
        if (!recent.empty()) {
            PrepareCarries(month);
            struct Finish {
                TScheduleManager* self;
                ~Finish() { self->FinishCarries(); }
            } finish{this};
            for (const Ref<Summary>& s : empty) {
                auto it = recent.find(s->GetNsrItem()->GetNSRID());
                if (it == recent.end())
                    continue;
                Ref<Summary> copy = NewSummaryItem();
                copy->Assign(s.get());
                S::Rows(copy.get())->AssignItems(it->second.get());
                if (Carries(copy.get()))
                    carried->Add(copy.get());
            }
        }
        if (carried->GetCount() > 0 && SaveObjects(carried.get(), "", nullptr) == -1) {
            error_->SetError(1, std::string("初始化") + S::kName + "失败。");
            return false;
        }
        return true;
    }

    // Whether the agent has a row in the current month; false with `failText` when the query fails.
    bool RowsExist(const char* operation, const char* failText) {
        TraceScope trace(Op(operation));
        try {
            std::string reason;
            Ref<IDBQuery> q = OpenQuery(std::string("SELECT 1 FROM ") + S::kTable +
                                            " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF LIMIT 0, 1",
                                        {{"KJYWRID", CurrentAgentId()}, {"SDYF", CurrentMonth()}}, reason);
            if (!q) {
                error_->SetError(1, failText);
                return false;
            }
            return !q->IsEof();
        } catch (const std::exception& e) {
            Fail(operation, e);
            return false;
        }
    }

    Ref<IErrorInfo> error_;
    Ref<Summaries> summaries_;
    Ref<Summaries> zeroList_;
    PayeeSource payees_;

  private:
    // The summaries of the payees whose income rows of the month carry an amount (S::SummarySQL, filled
    // by S::FillSummary).
    bool LoadSummaries(const std::string& month) {
        TraceScope trace(Op("Load" + std::string(S::kTag) + "Summarys"));
        std::vector<SqlBinding> values = S::SummaryValues();
        values.insert(values.begin(), {{"KJYWRID", CurrentAgentId()}, {"SDYF", month}});
        std::string reason;
        Ref<IDBQuery> q = OpenQuery(S::SummarySQL(), values, reason);
        if (!q) {
            error_->SetError(1, std::string("查询") + S::kName + "信息失败。");
            return false;
        }
        summaries_->Clear();
        EachPayeeRow(
            q.get(), [this] { return NewSummaryItem(); },
            [&](Summary* s, IDBFields* f) {
                S::FillSummary(s, f, month);
                summaries_->Add(s);
            });
        return true;
    }

    Ref<Items> LoadMonthRows(const std::string& month) {
        TraceScope trace(Op("Load" + std::string(S::kTag) + "MXItems"));
        Ref<IDBQuery> q = OpenMonthRows(month);
        return q ? StoredRows(q.get()) : Ref<Items>();
    }

    // The published properties of a row but KJYWRID, in their order: the columns a row is read from and
    // written to besides KJYWRID and NSRID.
    const std::vector<std::string>& RowColumns() {
        if (columns_.empty()) {
            Ref<Item> row = NewItem();
            for (int i = 0; i < row->GetPropCount(); ++i)
                if (row->GetPropName(i) != "KJYWRID")
                    columns_.push_back(row->GetPropName(i));
        }
        return columns_;
    }

    const std::string& InsertSQL() {
        if (insert_.empty()) {
            std::string names = "KJYWRID, NSRID", values = ":KJYWRID, :NSRID";
            for (const std::string& column : RowColumns()) {
                names += ", " + column;
                values += ", :" + column;
            }
            for (const char* column : S::kBlankColumns) {
                names += std::string(", ") + column;
                values += std::string(", :") + column;
            }
            insert_ = "INSERT INTO " + std::string(S::kTable) + " (" + names + ") VALUES (" + values + ")";
        }
        return insert_;
    }

    // A row's values for InsertSQL; days and dates with time are stored as their day "yyyy-MM-dd".
    std::vector<SqlBinding> RowValues(Item* row, const std::string& nsrid) {
        std::vector<SqlBinding> values{{"KJYWRID", CurrentAgentId()}, {"NSRID", nsrid}};
        for (const std::string& column : RowColumns()) {
            const int index = row->IndexOfProp(column);
            const PropValue value = row->GetPropValue(index);
            if (const auto* n = std::get_if<int64_t>(&value))
                values.emplace_back(column.c_str(), static_cast<int>(*n));
            else if (const auto* a = std::get_if<Amount>(&value))
                values.emplace_back(column.c_str(), *a);
            else if (const auto* d = std::get_if<DateTime>(&value))
                values.emplace_back(column.c_str(), d->DateText());
            else if (const auto* t = std::get_if<std::string>(&value))
                values.emplace_back(column.c_str(), *t);
            else
                throw std::logic_error("no stored form for the property " + column);
        }
        for (const char* column : S::kBlankColumns)
            values.emplace_back(column, std::string());
        return values;
    }

    std::vector<std::string> columns_;
    std::string insert_;

    // The summary list takes over a saved payee's group.
    void TakeOver(Summary* saved) { TakeOver(saved, summaries_->Find(saved->GetNsrItem()->GetNSRID())); }
    // `mine` is what the list's Find gives for the saved group's payee; true when `saved` was appended.
    bool TakeOver(Summary* saved, const Ref<Summary>& mine) {
        if (!mine) {
            summaries_->Add(saved);
            return true;
        }
        if (!SameObject(mine.get(), saved))
            mine->Assign(saved);
        return false;
    }
};

}  // namespace kwo::insurance
