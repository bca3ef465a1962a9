#include "declaring/equity/GQZRFBManager.h"

#include <filesystem>
#include <set>
#include <string_view>

#include "declaring/equity/GQZRFBIntf.h"
#include "declaring/equity/GQZRFBItems.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"

namespace kwo {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNothingToSave = "待保存数据不能为空。";

// The columns each table stores, in table order; the keys of the rows are the record's.
constexpr const char* kRecordColumns[] = {"KJYWRID",      "SDYF",         "NSRID",     "GQZRWYID",
                                          "BTZQYKJYWRBM", "BTZQYMC",      "BTZQYDJXH", "BTZQYZCZB",
                                          "GQZRSJ",       "ZRSQYZMJZCJE", "SSZB",      "ZBGJ",
                                          "YYGJ",         "WFPLR",        "QTZCJE",    "YYGDZCDQYZRSJZCGYJZ",
                                          "GQZRGRSDSSBLX"};
constexpr const char* kTransferorColumns[] = {"KJYWRID", "SDYF",         "NSRID",      "GQZRWYID", "ZRHTBH",
                                              "GQZRFE",  "ZRGQZQYZGFBZ", "GQZRHTXYJG", "GQYZ",     "XGHLSF",
                                              "YHS",     "SFFQDYNS",     "BABH",       "BZ"};
constexpr const char* kTransfereeColumns[] = {"KJYWRID", "SDYF",    "NSRID", "GQZRWYID", "ZRHTBH", "SRFLX",
                                              "KJYWRBM", "KJYWRMC", "YHS",   "YGQCRFGX", "BZ"};

template <size_t N>
std::string ColumnList(const char* const (&columns)[N], const char* prefix = "") {
    std::string out;
    for (const char* c : columns)
        out += (out.empty() ? "" : ", ") + std::string(prefix) + c;
    return out;
}

template <size_t N>
std::string InsertStatement(const std::string& verb, const std::string& table,
                            const char* const (&columns)[N]) {
    return verb + " INTO " + table + " (" + ColumnList(columns) + ") VALUES (" + ColumnList(columns, ":") +
           ")";
}

// Binds every column of the statement from the object's property of that name, in its stored form:
// amounts with two decimals (the share of the enterprise with the form's own), an empty date as empty
// text, Booleans 1 or 0.
template <size_t N>
void BindColumns(IDBParamList* params, IBusinessObject* object, const char* const (&columns)[N],
                 int shareDecimals = 2) {
    for (const char* column : columns) {
        Ref<IDBParam> param = params->ParamByName(column);
        const int index = object->IndexOfProp(column);
        const PropValue value = object->GetPropValue(index);
        switch (object->GetPropKind(index)) {
            case PropKind::Integer:
            case PropKind::Int64:
                param->SetAsInteger(static_cast<int>(std::get<int64_t>(value)));
                break;
            case PropKind::Boolean:
                param->SetAsInteger(std::get<bool>(value) ? 1 : 0);
                break;
            case PropKind::Currency:
                param->SetAsCurrency(std::get<Amount>(value).Round(
                    std::string_view(column) == "ZRGQZQYZGFBZ" ? shareDecimals : 2));
                break;
            case PropKind::Date: {
                const DateTime date = std::get<DateTime>(value);
                param->SetAsString(date.IsZero() || date.IsEmptyDate() ? std::string() : date.DateText());
                break;
            }
            default:
                param->SetAsString(object->GetPropText(index));
        }
    }
}

// Every column of the current row that names a property of the object, by its text; empty texts
// leave the new object's value.
void FillFromRow(IDBFields* fields, IBusinessObject* object) {
    for (int c = 0; c < fields->GetCount(); ++c) {
        Ref<IDBValue> field = fields->GetField(c);
        const std::string name = field->GetFieldName();
        const std::string text = field->AsString();
        if (!text.empty() && object->PropExists(name))
            object->SetPropTextByName(name, text);
    }
}

// A part of a file name: no folder separators.
std::string FileNamePart(std::string text) {
    for (char& c : text)
        if (c == '/' || c == '\\')
            c = '_';
    return text;
}

std::string MonthDayText(const std::string& sdyf, bool last) {
    std::optional<DateTime> first = DateTime::Parse(sdyf.substr(0, 4) + "-" + sdyf.substr(4, 2) + "-01");
    if (!first)
        return {};
    return (last ? first->AddMonths(1).AddDays(-1) : *first).Format("yyyy年MM月dd日");
}

}  // namespace

TGQZRFB_Manager::TGQZRFB_Manager(TGQZRFormDesc desc)
    : desc_(std::move(desc)), error_(NewErrorInfo()), items_(NewGQZRItems()), invalid_(NewGQZRItems()) {}

void TGQZRFB_Manager::Fail(const char* operation, const std::exception& e) {
    const std::string text = "[" + Name(operation) + "]" + e.what();
    TraceError(text);
    error_->SetError(1000001, text);
}

Ref<IGQZR_Item> TGQZRFB_Manager::NewItem() {
    return NewGQZRItem();
}

Ref<IGQZR_Items> TGQZRFB_Manager::NewItems() {
    return NewGQZRItems();
}

Ref<IGQZR_TRANSFEROR_Item> TGQZRFB_Manager::NewTransferorItem() {
    return NewGQZRTransferor();
}

Ref<IGQZR_TRANSFEREE_Item> TGQZRFB_Manager::NewTransfereeItem() {
    return NewGQZRTransferee();
}

void TGQZRFB_Manager::Clear() {
    items_->Clear();
    invalid_->Clear();
    sources_.clear();
    error_->Clear();
}

bool TGQZRFB_Manager::Init(IProgressView* progress) {
    TraceScope trace(Name("Init"));
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    items_->Clear();
    invalid_->Clear();
    error_->Clear();
    try {
        FinishOnExit finish(view.get());
        view->Start("正在初始化，请稍候...", 100, "进度");
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            throw std::runtime_error(kNoAgentInfoText);
        const std::string month = desc_.month();
        view->BeginStage(0, 40);
        const bool sourced = LoadSourceData(agent->GetKJYWRID(), month, view.get());
        view->EndStage();
        if (!sourced)
            return false;
        view->BeginStage(view->GetPosition(), 100);
        const bool loaded = LoadExistData(agent->GetKJYWRID(), month);
        view->EndStage();
        return loaded;
    } catch (const std::exception& e) {
        Fail("Init", e);
        return false;
    }
}

bool TGQZRFB_Manager::LoadSourceData(int agent, const std::string& month, IProgressView* progress) {
    TraceScope trace(Name("LoadSourceData"));
    sources_.clear();
    Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
    query->SetSQL("SELECT WYID, NSRID FROM " + desc_.sourceTable +
                  " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM ORDER BY rowid");
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent);
    query->GetParams()->ParamByName("SDYF")->SetAsString(month);
    query->GetParams()->ParamByName("SDXM")->SetAsString(desc_.sdxm());
    if (!query->Open()) {
        TraceError(IErrorInfo::FormatText(kSqlFailureTracePattern, Name("LoadSourceData"), query->GetSQL(),
                                          query->GetLastErrorText()));
        error_->SetError(1, kDatabaseFailureText);
        return false;
    }
    for (Ref<IDBFields> f = query->GetFields(); !query->IsEof(); query->Next()) {
        const std::string nsrid = f->GetField(1)->AsString();
        if (Ref<INsrItem> payee = FindGQZRPayee(nsrid); payee && !payee->IsAbnormal())
            sources_.emplace_back(f->GetField(0)->AsString(), nsrid);
        progress->SetPosition(progress->GetPosition() + 1);
    }
    return true;
}

bool TGQZRFB_Manager::LoadExistData(int agent, const std::string& month) {
    const std::string name = Name("LoadExistData");
    TraceScope trace(name);
    auto open = [&](const std::string& table, const std::string& columns) -> Ref<IDBQuery> {
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        query->SetSQL("SELECT " + columns + " FROM " + table +
                      " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF ORDER BY rowid");
        query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent);
        query->GetParams()->ParamByName("SDYF")->SetAsString(month);
        if (query->Open())
            return query;
        TraceError(IErrorInfo::FormatText(kSqlFailureTracePattern, name, query->GetSQL(),
                                          query->GetLastErrorText()));
        error_->SetError(1, kDatabaseFailureText);
        return {};
    };
    // The rows of `query` into `list`, each a new one of `make` filled from its columns.
    auto readInto = [](IDBQuery& query, auto& list, auto make) {
        for (Ref<IDBFields> f = query.GetFields(); !query.IsEof(); query.Next()) {
            auto row = make();
            FillFromRow(f.get(), row.get());
            list.Add(row.get());
        }
    };
    Ref<IGQZR_TRANSFEROR_Items> transferors = NewGQZRTransferors();
    Ref<IDBQuery> query = open(desc_.transferorTable, ColumnList(kTransferorColumns));
    if (!query)
        return false;
    readInto(*query, *transferors, [this] { return NewGQZRTransferor(); });
    Ref<IGQZR_TRANSFEREE_Items> transferees = NewGQZRTransferees();
    query = open(desc_.transfereeTable, ColumnList(kTransfereeColumns));
    if (!query)
        return false;
    readInto(*query, *transferees, [this] { return NewGQZRTransferee(); });
    query = open(desc_.recordTable, ColumnList(kRecordColumns));
    if (!query)
        return false;
    for (Ref<IDBFields> f = query->GetFields(); !query->IsEof(); query->Next()) {
        Ref<IGQZR_Item> record = NewGQZRItem();
        FillFromRow(f.get(), record.get());
        const std::string id = record->GetGQZRWYID();
        int tag = -1;
        for (size_t i = 0; i < sources_.size() && tag < 0; ++i)
            if (EqualsNoCase(sources_[i].first, id))
                tag = static_cast<int>(i);
        record->SetTag(tag);
        if (tag < 0) {
            invalid_->Add(record.get());
            continue;
        }
        record->SetTransferors(transferors->FilterByGQZRWYID(id).get());
        record->SetTransferees(transferees->FilterByGQZRWYID(id).get());
        items_->Add(record.get());
    }
    for (const auto& [wyid, nsrid] : sources_) {
        if (items_->FindByGQZRWYID(wyid))
            continue;
        Ref<IGQZR_Item> record = NewGQZRItem();
        record->SetKJYWRID(agent);
        record->SetSDYF(month);
        record->SetGQZRWYID(wyid);
        record->SetNSRID(nsrid);
        items_->Add(record.get());
    }
    return true;
}

bool TGQZRFB_Manager::GetCanDeclare() {
    TraceScope trace(Name("GetCanDeclare"));
    try {
        // A form that cannot be loaded or holds a record failing its check is not declarable: the
        // documents would carry it as it stands.
        if (items_->GetCount() == 0 && !Init(nullptr))
            return false;
        for (int i = 0; i < items_->GetCount(); ++i) {
            Ref<IGQZR_Item> record = items_->GetItems(i);
            std::string message;
            if (!record->Check("CHECK=ALL", message)) {
                error_->SetError(1, IErrorInfo::FormatText("股权转让附表中姓名【%s】证照号码【%s】：%s",
                                                           record->GetXM(), record->GetZZHM(), message));
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        Fail("GetCanDeclare", e);
        return false;
    }
}

bool TGQZRFB_Manager::DoSave(IGQZR_Item* item, bool remove) {
    const std::string name = Name("DoSave");
    TraceScope trace(name);
    Ref<IDBMechanism> db = GetDBMechanism();
    auto run = [&](const std::string& sql, const std::function<void(IDBParamList*)>& bind) {
        Ref<IDBCommand> command = db->NewCommand();
        command->SetSQL(sql);
        bind(command->GetParams().get());
        if (command->Execute())
            return true;
        TraceError(IErrorInfo::FormatText(kSqlFailureTracePattern, name, sql, command->GetLastErrorText()));
        error_->SetError(1, kDatabaseFailureText);
        return false;
    };
    auto keys = [&](IDBParamList* p) {
        p->ParamByName("KJYWRID")->SetAsInteger(item->GetKJYWRID());
        p->ParamByName("SDYF")->SetAsString(item->GetSDYF());
        p->ParamByName("GQZRWYID")->SetAsString(item->GetGQZRWYID());
    };
    const std::string where = " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND GQZRWYID = :GQZRWYID";
    if (remove) {
        if (!run("DELETE FROM " + desc_.recordTable + where, keys))
            return false;
    } else if (!run(InsertStatement("INSERT OR REPLACE", desc_.recordTable, kRecordColumns),
                    [&](IDBParamList* p) { BindColumns(p, item, kRecordColumns); })) {
        return false;
    }
    // The rows are written anew: a row removed in the editor leaves no trace.
    if (!run("DELETE FROM " + desc_.transferorTable + where, keys) ||
        !run("DELETE FROM " + desc_.transfereeTable + where, keys))
        return false;
    if (remove)
        return true;
    auto own = [&](IBusinessObject* row) {
        row->SetPropTextByName("KJYWRID", std::to_string(item->GetKJYWRID()));
        row->SetPropTextByName("SDYF", item->GetSDYF());
        row->SetPropTextByName("NSRID", item->GetNSRID());
        row->SetPropTextByName("GQZRWYID", item->GetGQZRWYID());
    };
    Ref<IGQZR_TRANSFEROR_Items> transferors = item->GetTransferors();
    for (int i = 0; i < transferors->GetCount(); ++i) {
        Ref<IGQZR_TRANSFEROR_Item> row = transferors->GetItems(i);
        own(row.get());
        if (!run(InsertStatement("INSERT", desc_.transferorTable, kTransferorColumns), [&](IDBParamList* p) {
                BindColumns(p, row.get(), kTransferorColumns, desc_.shareDecimals);
            }))
            return false;
    }
    Ref<IGQZR_TRANSFEREE_Items> transferees = item->GetTransferees();
    for (int i = 0; i < transferees->GetCount(); ++i) {
        Ref<IGQZR_TRANSFEREE_Item> row = transferees->GetItems(i);
        own(row.get());
        if (!run(InsertStatement("INSERT", desc_.transfereeTable, kTransfereeColumns),
                 [&](IDBParamList* p) { BindColumns(p, row.get(), kTransfereeColumns); }))
            return false;
    }
    return true;
}

int TGQZRFB_Manager::SaveObject(IGQZR_Item* item, bool remove) {
    TraceScope trace(Name("SaveObject"));
    error_->Clear();
    if (!item) {
        error_->SetError(1, kNothingToSave);
        return -1;
    }
    Ref<IDBMechanism> db = GetDBMechanism();
    if (!db->BeginTrans()) {
        error_->SetError(1, kDatabaseFailureText);
        return -1;
    }
    try {
        if (DoSave(item, remove) && db->CommitTrans())
            return 0;
        if (error_->GetErrorCode() == 0)
            error_->SetError(1, kDatabaseFailureText);
    } catch (const std::exception& e) {
        Fail("SaveObject", e);
    }
    db->RollbackTrans();
    return -1;
}

int TGQZRFB_Manager::SaveObjects(IGQZR_Items* items, bool remove, IProgressView* progress) {
    TraceScope trace(Name("DoSaveObjects"));
    error_->Clear();
    if (!items || items->GetCount() == 0) {
        error_->SetError(1, kNothingToSave);
        return -1;
    }
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    FinishOnExit finish(view.get());
    view->Start(kSavingDataWaitText, 100, "进度");
    view->BeginStage(0, 100);
    const int count = items->GetCount();
    int saved = 0;
    Ref<IErrorInfo> last = NewErrorInfo();
    for (int i = 0; i < count; ++i) {
        view->SetPosition(i + 1);
        // Each record stands alone: a failing one is rolled back and the others are kept.
        if (SaveObject(items->GetItems(i).get(), remove) == 0)
            ++saved;
        else
            last->Assign(error_.get());
    }
    view->EndStage();
    if (saved == count) {
        error_->Clear();
        return 0;
    }
    if (saved == 0) {
        error_->Assign(last.get());
        return -1;
    }
    error_->SetError(1, IErrorInfo::FormatText("共处理【%d】条数据，其中成功【%d】。", count, saved));
    return 1;
}

int TGQZRFB_Manager::ExportObjects(const std::string& folder, IProgressView* progress) {
    TraceScope trace(Name("ExportObjects"));
    error_->Clear();
    if (folder.empty()) {
        error_->SetError(1, kNoSaveFileNameText);
        TraceError(Name("ExportObjects") + " AFile为空。");
        return -1;
    }
    try {
        std::error_code ec;
        fs::create_directories(fs::path(folder), ec);
        if (ec) {
            error_->SetError(1, "创建文件夹【" + folder + "】失败：" + ec.message());
            return -1;
        }
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        FinishOnExit finish(view.get());
        return DoExportObjects(folder, view.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        Fail("ExportObjects", e);
        return -1;
    }
}

bool TGQZRFB_Manager::DoExportObjects(const std::string& folder, IProgressView* progress) {
    const std::string name = Name("DoExportObjects");
    TraceScope trace(name);
    if (items_->GetCount() == 0) {
        progress->BeginStage(0, 10);
        const bool inited = Init(nullptr);
        progress->EndStage();
        if (!inited)
            return false;
    }
    const std::string templ = GetSubAppInfo()->GetTemplatesPath() + desc_.templateFile;
    if (!fs::exists(fs::path(templ))) {
        error_->SetErrorFmt(1, kTemplateFileMissingPattern, templ);
        TraceError(name + " " + error_->GetErrorMsg());
        return false;
    }
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    Ref<IZZLXCodeDict> zzlx = GetZZLXCodeDict();
    Ref<IExcelService> excel = NewExcelService();
    progress->BeginStage(progress->GetPosition(), 100);
    int processed = 0, written = 0;
    const std::string target = folder.back() == '/' ? folder : folder + "/";
    for (int i = 0; i < items_->GetCount(); ++i) {
        Ref<IGQZR_Item> record = items_->GetItems(i);
        Ref<INsrItem> payee = FindGQZRPayee(record->GetNSRID());
        if (!payee)
            continue;
        ++processed;
        excel->Clear();
        if (!excel->LoadFromFile(templ)) {
            error_->SetError(1, excel->GetLastErrorText());
            progress->EndStage();
            return false;
        }
        Ref<IExcelSheet> sheet = excel->GetActiveSheet();
        const std::string sdyf = record->GetSDYF();
        sheet->SetCellText(0, 1, "所属期：" + MonthDayText(sdyf, false) + "至" + MonthDayText(sdyf, true));
        const int kind = record->GetGQZRGRSDSSBLX();
        sheet->SetCellText(3, 2,
                           kind == 0 ? "□纳税人申报 ■扣缴义务人申报 □被投资企业申报"
                           : kind == 1 ? "□纳税人申报 □扣缴义务人申报 ■被投资企业申报"
                                       : "□纳税人申报 □扣缴义务人申报 □被投资企业申报");
        sheet->SetCellText(3, 3, agent ? agent->GetKJYWRBM() : std::string());
        sheet->SetCellText(10, 3, agent ? agent->GetKJYWRMC() : std::string());
        sheet->SetCellText(0, 7, record->GetBTZQYMC());
        sheet->SetCellText(1, 7, record->GetBTZQYKJYWRBM());
        sheet->SetCellAmount(3, 7, record->GetBTZQYZCZB());
        sheet->SetCellText(
            5, 7, record->GetGQZRSJ().IsEmptyDate() ? std::string() : record->GetGQZRSJ().DateText());
        sheet->SetCellAmount(7, 7, record->GetZRSQYZMJZCJE());
        const Amount figures[] = {record->GetSSZB(),  record->GetZBGJ(),   record->GetYYGJ(),
                                  record->GetWFPLR(), record->GetQTZCJE(), record->GetYYGDZCDQYZRSJZCGYJZ()};
        for (int c = 0; c < 6; ++c)
            sheet->SetCellAmount(9 + c, 7, figures[c]);
        int pairs = 0;
        Ref<IGQZR_TRANSFEROR_Items> outs = record->GetTransferors();
        Ref<IGQZR_TRANSFEREE_Items> ins = record->GetTransferees();
        for (int o = 0; o < outs->GetCount(); ++o) {
            Ref<IGQZR_TRANSFEROR_Item> out = outs->GetItems(o);
            for (int n = 0; n < ins->GetCount(); ++n) {
                Ref<IGQZR_TRANSFEREE_Item> in = ins->GetItems(n);
                if (!EqualsNoCase(in->GetZRHTBH(), out->GetZRHTBH()))
                    continue;
                const int row = 10 + pairs;
                // The template holds five pair rows.
                if (pairs >= 5)
                    sheet->InsertRows(row, 1);
                ++pairs;
                sheet->SetCellText(0, row, payee->GetXM());
                sheet->SetCellText(1, row, payee->GetNSRSBH());
                sheet->SetCellText(2, row, out->GetZRHTBH());
                const Amount amounts[] = {out->GetGQZRFE(), out->GetZRGQZQYZGFBZ(), out->GetGQZRHTXYJG(),
                                          out->GetGQYZ(), out->GetXGHLSF()};
                for (int c = 0; c < 5; ++c)
                    sheet->SetCellAmount(3 + c, row, amounts[c]);
                sheet->SetCellText(8, row, out->GetSFFQDYNS() ? "是" : "否");
                sheet->SetCellText(9, row, out->GetBABH());
                sheet->SetCellText(10, row, in->GetSRFLX() == 1 ? "自然人" : "组织");
                sheet->SetCellText(11, row, in->GetKJYWRMC());
                sheet->SetCellText(12, row, in->GetKJYWRBM());
                sheet->SetCellText(13, row,
                                   in->GetYGQCRFGX() == 1 ? kCloseRelativeText : kNotCloseRelativeText);
                sheet->SetCellText(14, row, out->GetBZ() + " " + in->GetBZ());
            }
        }
        if (pairs > 0) {
            const std::string leaf = FileNamePart(
                IErrorInfo::FormatText("%s_%s_%s_%s_个人股东股权转让信息表.xlsx", payee->GetXM(),
                                       zzlx->GetNameByCode(payee->GetZZLX()), payee->GetZZHM(), sdyf));
            const std::string file = target + leaf;
            // Written aside and renamed: a failed save leaves no half workbook under the name.
            const std::string aside = target + "~" + leaf;
            std::error_code ec;
            if (!excel->SaveToFile(aside) || (fs::rename(fs::path(aside), fs::path(file), ec), ec)) {
                fs::remove(fs::path(aside), ec);
                error_->SetError(1, "保存文件【" + file + "】失败：" + excel->GetLastErrorText());
                progress->EndStage();
                return false;
            }
            ++written;
        }
        progress->SetPosition(progress->GetPosition() + 1);
    }
    progress->EndStage();
    if (written > 0 || processed == 0)
        return true;
    error_->SetError(1, "当前无有效的导出数据。");
    return false;
}

}  // namespace kwo
