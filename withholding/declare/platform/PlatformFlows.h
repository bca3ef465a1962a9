#pragma once
// The operations both platform managers run alike: the load and save of the month's records, the
// download and upload over the tax-risk service, the verification and import of the automatic
// deduction, the export and the print. Each kind is described once (TPlatformKind); the steps that
// read or write the fields of its own records are handed in by its manager. The templates work on
// either record interface (IKWO_YKYJ_ZBXSYJKBXItem or IKWO_YKYJ_ZBXSYYLBXItem and their lists), whose
// shared members have the same names.

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "withholding/calc/insurance/InsuranceContext.h"
#include "withholding/declare/platform/PlatformCore.h"

namespace kwo {
class IKWO_DeclareInfo;
}

namespace kwo::platform {

// A column of the export and the print: the field of the print's data set and its width there.
// Width 0 marks an amount: printed as a number, exported with two decimals.
struct TRecordColumn {
    const char* field;
    int width;
};

// What one kind of platform record is called and where it lives and travels.
struct TPlatformKind {
    const char* caption;         // kHealthInsuranceName, in the progress texts
    const char* table;           // the stored records
    const char* column;          // the income rows' deduction ("BQQTKC.<column>") the records become
    int voucher;                 // the kind of the platform voucher
    const char* downService;     // the download's service code
    const char* downOp;          // the download's operation name, in the traces
    const char* upService;       // the upload's service code
    const char* upOp;            // the upload's operation name, in the traces
    bool onePerPayee;            // the import takes a payee's first income row only
    bool passWithWarning;        // a record may pass the verification with a message of its own
    const char* exportTemplate;  // in the templates folder
    const char* printLayout;     // in the reports folder
    std::vector<TRecordColumn> columns;
};

// The value of a record's column, in the order of the kind's columns.
using RecordCell = std::variant<std::string, Amount>;
using RecordCells = std::vector<RecordCell>;

// Uploads the body that `generate` builds (0 built, 1 nothing to upload, -1 failed) with the month's
// voucher and marks the voucher used; 0 also when there is nothing to upload.
int UploadRecords(TPlatformCore& core, const TPlatformKind& kind,
                  const std::function<int(std::string&)>& generate);

// The upload body of the month's schedule rows that `sql` reads (binds :KJYWRID and :SDYF): the shared
// members of a row, the kind's own added by `fill`; `extra` members join the envelope. 1 when the
// schedule has no rows.
int UploadBody(TPlatformCore& core, const TPlatformKind& kind, IKWO_DeclareInfo* info, const std::string& sql,
               const std::function<void(IDBFields*, nlohmann::json&)>& fill, const nlohmann::json& extra,
               std::string& body);

// The records' rows written below the heading of the kind's export template.
int ExportRecords(TPlatformCore& core, const TPlatformKind& kind, const std::vector<RecordCells>& rows,
                  const std::string& fileName);
// The records' rows printed with the kind's layout; the PDF's name in `printFile`.
int PrintRecords(TPlatformCore& core, const TPlatformKind& kind, const std::vector<RecordCells>& rows,
                 std::string& printFile);

// The statement of the month's stored records with their deduction state (DKBZ): `filters` follow
// the agent's condition. False, with the statement empty and the error set, when it cannot be made.
bool RecordQuery(TPlatformCore& core, const TPlatformKind& kind, const char* filters, std::string& sql);

// Brings the month's schedule up to date before its rows are reported (the rows of payees without
// an amount are removed): `init` runs the schedule's own Init for the month. False with the reason.
template <class Schedule, class Init>
bool PrepareSchedule(TPlatformCore& core, const TPlatformKind& kind, Schedule* schedule, Init init) {
    if (!schedule) {
        core.Error()->SetError(1, std::string(kind.caption) + "管理组件未加载。");
        return false;
    }
    if (init(insurance::CurrentMonth()) != 0 ||
        (schedule->GetZeroList()->GetCount() > 0 && schedule->ClearZeroList() != 0)) {
        core.Error()->Assign(schedule->GetErrorInfo().get());
        return false;
    }
    return true;
}

// The rows of the export and the print: `cells` gives a record's values in the kind's column order.
template <class Items, class Cells>
std::vector<RecordCells> RecordRows(Items* items, Cells cells) {
    std::vector<RecordCells> rows;
    for (int n = 0; items && n < items->GetCount(); ++n)
        rows.push_back(cells(items->GetItemAt(n).get()));
    return rows;
}

// A stored record's column as text, and an amount column read exactly.
inline std::string FieldText(IDBFields* f, const char* name) {
    return f->FieldByName(name)->AsString();
}
inline Amount FieldMoney(IDBFields* f, const char* name) {
    return Money4(f->FieldByName(name)->AsCurrency());
}

// Reads a stored record: the columns every kind has, then those `own` reads; the payee's job number is
// looked up by the identity document.
template <class Item, class Own>
bool FillStoredRecord(TPlatformCore& core, Item* item, IDBQuery* query, Own own) {
    if (!item || !query)
        return false;
    try {
        Ref<IDBFields> f = query->GetFields();
        item->SetPushtotaxID(FieldText(f.get(), "LSID"));
        item->SetNsrID(FieldText(f.get(), "NSRID"));
        item->SetGJ(FieldText(f.get(), "GJ"));
        item->SetXM(FieldText(f.get(), "XM"));
        item->SetZZLX(FieldText(f.get(), "ZZLX"));
        item->SetZZHM(FieldText(f.get(), "ZZHM"));
        item->SetSJXGSJ(FieldText(f.get(), "SJXGSJ"));
        item->SetBDZT(FieldText(f.get(), "BDZT"));
        item->SetNDBF(FieldMoney(f.get(), "NDBF"));
        item->SetYDBF(FieldMoney(f.get(), "YDBF"));
        item->SetBQKCJE(FieldMoney(f.get(), "BQKCJE"));
        own(f.get());
        Ref<IDBValue> deducted = f->FieldByName("DKBZ");
        item->SetDKZT(!deducted->IsNull() && deducted->AsCurrency() > Amount() ? "1" : "0");
        std::string nsrid, gh;
        FindPayee(item->GetZZLX(), item->GetZZHM(), nsrid, gh);
        item->SetGH(gh);
        return true;
    } catch (const std::exception& e) {
        Fail(core.Error().get(), core.Op("FillItemByQuery"), e);
        return false;
    }
}

// The stored records of the month (`items` made by `m` when null, emptied first): `open` runs the
// manager's query with the name filter `xm`, `fill` reads a row into a new record; records of another
// deduction state than the condition's are left out.
template <class M, class Items, class Condition, class Open, class Fill>
int LoadRecords(M& m, TPlatformCore& core, const TPlatformKind& kind, Ref<Items>& items, Condition* condition,
                IProgressView* view, Open open, Fill fill) {
    TraceScope trace(core.Op("LoadObjects"));
    try {
        if (!items)
            items = m.NewItems();
        items->Clear();
        Ref<IProgressView> progress = ProgressViewOrDefault(view);
        std::string sql;
        if (!m.MakeUpQuerySQL(sql) || sql.empty())
            return -1;
        const std::string xm = condition ? condition->GetXM() : "";
        const std::string dkzt = condition ? condition->GetDKZT() : "";
        std::string reason;
        Ref<IDBQuery> q = open(sql, xm, reason);
        if (!q) {
            core.Error()->SetError(1, kDatabaseFailureText);
            TraceError(core.Op("LoadObjects") + " Execute SQL ERROR：" + sql);
            return -1;
        }
        const int count = q->GetRecordCount();
        progress->SetMax(count - 1);
        for (int i = 0; !q->IsEof(); ++i, q->Next()) {
            progress->SetPosition(i);
            progress->SetText(
                IErrorInfo::FormatText("正在加载[%s]信息[%d/%d]，请稍等...", kind.caption, i + 1, count));
            auto item = m.NewItem();
            if (!fill(item.get(), q.get()))
                return -1;
            if (dkzt.empty() || dkzt == item->GetDKZT())
                items->AddItem(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core.Error().get(), core.Op("LoadObjects"), e);
        return -1;
    }
}

// Replaces the month's stored records with `items`; `own` gives the values of a record's columns that
// only its kind has.
template <class Items, class Own>
int SaveRecords(TPlatformCore& core, const TPlatformKind& kind, Items* items, Own own) {
    namespace ins = insurance;
    if (!items)
        return -1;
    const int agent = ins::CurrentAgentId();
    const std::string month = ins::CurrentMonth();
    std::string reason;
    auto failed = [&](const std::string& sql) {
        core.Error()->SetError(1000002, kDatabaseFailureText);
        TraceError("[" + core.Op("SaveObjects") + "] SQL ERROR:" + sql);
        return -1;
    };
    const std::string del =
        std::string("DELETE FROM ") + kind.table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
    if (!ins::Execute(del, {{"KJYWRID", agent}, {"SDYF", month}}, reason))
        return failed(del);
    for (int i = 0; i < items->GetCount(); ++i) {
        auto r = items->GetItemAt(i);
        std::vector<ins::SqlBinding> values = {{"KJYWRID", agent},
                                               {"SDYF", month},
                                               {"LSID", r->GetPushtotaxID()},
                                               {"NSRID", r->GetNsrID()},
                                               {"GJ", r->GetGJ()},
                                               {"XM", r->GetXM()},
                                               {"ZZLX", r->GetZZLX()},
                                               {"ZZHM", r->GetZZHM()},
                                               {"NDBF", r->GetNDBF()},
                                               {"YDBF", r->GetYDBF()},
                                               {"BQKCJE", r->GetBQKCJE()},
                                               {"SJXGSJ", r->GetSJXGSJ()},
                                               {"BDZT", r->GetBDZT()}};
        for (ins::SqlBinding& value : own(r.get()))
            values.push_back(std::move(value));
        std::string columns, names;
        for (const auto& [name, value] : values) {
            columns += (columns.empty() ? "" : ", ") + std::string(name);
            names += (names.empty() ? ":" : ", :") + std::string(name);
        }
        const std::string insert =
            std::string("INSERT INTO ") + kind.table + " (" + columns + ") VALUES (" + names + ")";
        if (!ins::Execute(insert, values, reason))
            return failed(insert);
    }
    return 0;
}

// Fetches the month's records from the platform and stores them in place of the month's (`items` made
// by `m` when null, emptied first). `fill` reads the kind's own members of a platform record; `save`
// stores the list.
template <class M, class Items, class Fill, class Save>
int DownloadRecords(M& m, TPlatformCore& core, const TPlatformKind& kind, Ref<Items>& items,
                    IProgressView* view, Fill fill, Save save) {
    namespace ins = insurance;
    TraceScope trace(core.Op(kind.downOp));
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    progress->Show();
    progress->Start("正在下载保单信息，请稍等", 100, "进度");
    FinishOnExit finish(progress.get());
    try {
        const std::string month = ins::CurrentMonth();
        const std::string body = nlohmann::json{{"skssqq", ins::MonthFirstDay(month).DateText()},
                                                {"skssqz", ins::MonthLastDay(month).DateText()}}
                                     .dump();
        Ref<IKWO_YKYJ_ZBXSFPZInfo> voucher;
        if (LoadVoucher(kind.voucher, voucher, core.Error().get()) != 0)
            return -1;
        progress->SetPosition(10);
        std::string reply;
        if (PostToPlatform(kind.downService, body, voucher->GetSFPZ(), reply, core.Error().get()) != 0)
            return -1;
        progress->SetPosition(50);
        nlohmann::json answer = nlohmann::json::parse(reply, nullptr, false);
        if (answer.is_discarded()) {
            TraceError("[" + core.Op(kind.downOp) + "]反馈报文不合法");
            return -1;
        }
        if (!items)
            items = m.NewItems();
        items->Clear();
        auto data = answer.find("data");
        if (!answer.is_object() || data == answer.end() || !data->is_array()) {
            core.Error()->SetError(1000001, "[" + core.Op(kind.downOp) + "]反馈报文中没有保单信息。");
            return -1;
        }
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        for (const nlohmann::json& e : *data) {
            if (!e.is_object())
                continue;
            auto r = m.NewItem();
            r->SetPushtotaxID(JsonText(e, "sxclsjid"));
            r->SetGJ(JsonText(e, "gj"));
            r->SetXM(JsonText(e, "xm"));
            r->SetZZLX(kinds->ToOldCode(JsonText(e, "zjlx")));
            r->SetZZHM(JsonText(e, "zjhm"));
            r->SetNDBF(JsonAmount(e, "ndbf"));
            r->SetYDBF(JsonAmount(e, "ydbf"));
            r->SetSJXGSJ(JsonText(e, "sjxgsj"));
            fill(r.get(), e, month);
            r->SetBDZT("01");
            std::string nsrid, gh;
            FindPayee(r->GetZZLX(), r->GetZZHM(), nsrid, gh);
            r->SetNsrID(nsrid);
            r->SetGH(gh);
            items->AddItem(r.get());
        }
        progress->SetPosition(60);
        ins::Transaction tx(ins::Database().get());
        const int result = save(items.get(), progress.get());
        if (result == 0 && !tx.Commit()) {
            core.Error()->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        progress->SetPosition(100);
        return result;
    } catch (const std::exception& e) {
        Fail(core.Error().get(), core.Op(kind.downOp), e);
        return -1;
    }
}

// The records that qualify into `passed` (made by `m` when null, emptied first); the others, and with
// the kind's leave those that pass with a message, go into the report.
template <class M, class Items>
int VerifyRecords(M& m, TPlatformCore& core, const TPlatformKind& kind, Items* items,
                  IKWO_YKYJ_TaxItems* taxItems, Ref<Items>& passed, const std::string& params) {
    if (!items)
        return -1;
    if (!passed)
        passed = m.NewItems();
    passed->Clear();
    for (int i = 0; i < items->GetCount(); ++i) {
        auto r = items->GetItemAt(i);
        std::string field, message;
        const bool ok = r->Verify(taxItems, field, params, message) == 0;
        if (ok)
            passed->AddItem(r.get());
        if (kind.passWithWarning ? !message.empty() : !ok)
            core.Report(r->GetXM(), r->GetZZLX(), r->GetZZHM(), message);
    }
    core.FinishReport(items->GetCount(), passed->GetCount());
    return 0;
}

// The automatic deduction: payee ids brought up to date, the month's rows of the income item loaded,
// the records verified, and `import` writes the passed ones into the rows and the schedule, all in one
// transaction.
template <class M, class Items, class Import>
int ImportRecords(M& m, TPlatformCore& core, const TPlatformKind& kind, Items* items, const std::string& sdxm,
                  IProgressView* view, Import import) {
    TraceScope trace(core.Op("ImportToDKDJ"));
    if (!items)
        return -1;
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    progress->Show();
    progress->Start("正在进行自动抵扣，请稍等", 100, "进度");
    FinishOnExit finish(progress.get());
    try {
        if (!m.SyncInfoFormNSRJCXXB())
            return -1;
        const std::string params = GetBaseFuncs()->SetParamValue("", "SDXM", sdxm);
        Ref<IKWO_YKYJ_TaxItems> rows;
        if (core.LoadTaxItems(rows, sdxm, kind.onePerPayee) != 0)
            return -1;
        Ref<Items> passed;
        if (m.VerifyObjects(items, rows.get(), passed, params) != 0)
            return -1;
        insurance::Transaction tx(insurance::Database().get());
        if (import(rows.get(), passed.get()) && tx.Commit())
            return 0;
        return -1;
    } catch (const std::exception& e) {
        Fail(core.Error().get(), core.Op("ImportToDKDJ"), e);
        return -1;
    }
}

// The passed records' deductions written into their payees' rows of the income item: `deduct` changes
// a record's rows and collects them in the list it is given, which is then saved.
template <class Items, class Deduct>
int DeductIntoRows(TPlatformCore& core, IKWO_YKYJ_TaxItems* rows, Items* passed, const std::string& sdxm,
                   Deduct deduct) {
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager = ItemManagerOf(sdxm);
    if (!manager) {
        TraceError("所得项目[" + sdxm + "]不存在");
        return -1;
    }
    Ref<IKWO_YKYJ_TaxItems> changed = manager->NewTaxItems();
    for (int i = 0; i < passed->GetCount(); ++i) {
        auto r = passed->GetItemAt(i);
        deduct(r.get(), RowsOfPayee(rows, r->GetZZLX(), r->GetZZHM()), changed.get());
    }
    return core.SaveTaxItems(changed.get(), sdxm);
}

// Adds the row to the changed rows unless it is there already.
inline void KeepChanged(IKWO_YKYJ_TaxItems* changed, IKWO_YKYJ_TaxItem* row) {
    if (changed->IndexOfItem(row) < 0)
        changed->AddTaxItem(row);
}

// The passed records written into the month's schedule `table`: a record's row is found by agent,
// payee, month and the `keys` of the record, then updated with `update` (its SET part) or, when there
// is none, made with `insert`. Both bind the keys, NSRID, NDBF, BQKCJE, LSID and the `own` values of
// the record.
template <class Items, class Keys, class Own>
int WriteSchedule(TPlatformCore& core, const char* operation, const char* table, Items* passed,
                  const std::string& insert, const std::string& update, Keys keys, Own own) {
    namespace ins = insurance;
    const int agent = ins::CurrentAgentId();
    const std::string month = ins::CurrentMonth();
    for (int i = 0; i < passed->GetCount(); ++i) {
        auto r = passed->GetItemAt(i);
        std::vector<ins::SqlBinding> values = {{"KJYWRID", agent}, {"NSRID", r->GetNsrID()}, {"SDYF", month}};
        std::string where = " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND SDYF = :SDYF";
        for (ins::SqlBinding& key : keys(r.get())) {
            where += std::string(" AND ") + key.first + " = :" + key.first;
            values.push_back(std::move(key));
        }
        std::string reason;
        std::string sql = std::string("SELECT 1 FROM ") + table + where;
        Ref<IDBQuery> q = ins::OpenQuery(sql, values, reason);
        bool ok = static_cast<bool>(q);
        if (ok) {
            sql = q->IsEof() ? insert : update + where;
            for (auto value :
                 {ins::SqlBinding{"NDBF", r->GetNDBF()}, ins::SqlBinding{"BQKCJE", r->GetBQKCJE()},
                  ins::SqlBinding{"LSID", r->GetPushtotaxID()}})
                values.push_back(std::move(value));
            for (ins::SqlBinding& value : own(r.get(), month))
                values.push_back(std::move(value));
            ok = ins::Execute(sql, values, reason);
        }
        if (!ok) {
            core.Error()->SetError(1000002, kDatabaseFailureText);
            TraceError("[" + core.Op(operation) + "] SQL ERROR:" + sql);
            return -1;
        }
    }
    return 0;
}

}  // namespace kwo::platform
