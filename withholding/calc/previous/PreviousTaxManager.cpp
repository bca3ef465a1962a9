#include "withholding/calc/previous/PreviousTaxManager.h"

#include <random>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "transport/NetUtils.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/EarlierPeriodExchange.h"
#include "withholding/calc/previous/PreviousTaxItem.h"
#include "withholding/calc/previous/PreviousTaxItems.h"
#include "withholding/declare/DeclareManagerIntf.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

constexpr const char* kClass = "TYKYJPreviousTaxManager.";
constexpr const char* kProgressText = "正在下载累计数据，请稍候...";

int Random(int low, int high) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(engine);
}

// Finishes the progress view on every way out of a job.
Ref<IYKYJPreviousTaxItems> PrepareList(Ref<IYKYJPreviousTaxItems>& items) {
    if (!items)
        items = Ref<IYKYJPreviousTaxItems>(new TYKYJPreviousTaxItems);
    else
        items->Clear();
    return items;
}

Ref<IYKYJPreviousTaxItem> NewRecord(int agent, const std::string& month, INsrItem* payee,
                                    const std::string& sdxm) {
    Ref<IYKYJPreviousTaxItem> record(new TYKYJPreviousTaxItem);
    record->SetKJYWRID(agent);
    record->SetSDYF(month);
    record->SetNsrItem(payee);
    record->SetSDXM(sdxm);
    return record;
}

// A column of the stored records with the record's property it fills.
struct StoredColumn {
    Ref<IDBValue> value;  // the current row's value
    int prop;
    PropKind kind;
};

// The properties of the result's columns, found once for all its rows: a column no property has is left
// aside.
std::vector<StoredColumn> StoredColumns(IDBFields* fields) {
    Ref<TYKYJPreviousTaxItem> record(new TYKYJPreviousTaxItem);
    std::vector<StoredColumn> columns;
    for (int c = 0; c < fields->GetCount(); ++c) {
        Ref<IDBValue> value = fields->GetField(c);
        const int prop = record->IndexOfProp(value->GetFieldName());
        if (prop >= 0)
            columns.push_back({value, prop, record->GetPropKind(prop)});
    }
    return columns;
}

// The stored columns of a record, bound by position in the order of the text's parameters.
constexpr const char* kRecordInsert =
    "KWO_YKYJ_WYLJB(KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JMSE, YKJSE, GXBZ, ZNJYZC, "
    "SYLRZC, ZFDKLXZC, ZFZJZC, JXJYZC, ZYKCDJZE, FY) VALUES (:KJYWRID, :SDYF, :NSRID, :SDXM, :SRE, :MSSR, "
    ":ZXKC, :ZXFJKC, :QTKC, :JMSE, :YKJSE, :GXBZ, :ZNJYZC, :SYLRZC, :ZFDKLXZC, :ZFZJZC, :JXJYZC, :ZYKCDJZE, "
    ":FY)";

// A statement's parameters, fetched once for all the records it stores.
std::vector<Ref<IDBParam>> ParamsOf(IDBCommand* command) {
    Ref<IDBParamList> list = command->GetParams();
    std::vector<Ref<IDBParam>> params;
    for (int i = 0; list && i < list->GetCount(); ++i)
        params.push_back(list->GetParam(i));
    return params;
}

void BindRecord(const std::vector<Ref<IDBParam>>& params, IYKYJPreviousTaxItem* r) {
    size_t at = 0;
    auto next = [&] { return params.at(at++).get(); };
    // The amounts are stored with two decimals, as the text of the figures always wrote them.
    auto money = [&](Amount value) { next()->SetAsCurrency(value.Round(2)); };
    next()->SetAsInt64(r->GetKJYWRID());
    next()->SetAsString(r->GetSDYF());
    next()->SetAsString(r->GetNSRID());
    next()->SetAsString(r->GetSDXM());
    for (Amount value :
         {r->GetSRE(), r->GetMSSR(), r->GetZXKC(), r->GetZXFJKC(), r->GetQTKC(), r->GetJMSE(), r->GetYKJSE()})
        money(value);
    next()->SetAsInt64(r->GetGXBZ());
    for (Amount value : {r->GetZNJYZC(), r->GetSYLRZC(), r->GetZFDKLXZC(), r->GetZFZJZC(), r->GetJXJYZC(),
                         r->GetZYKCDJZE(), r->GetFY()})
        money(value);
}

// The stored twin decides the flag: an equal twin passes its flag on, anything else is a change. The
// bureau's records take the twin's flag before the comparison, the client's own after it, so that a
// twin still waiting for its recalculation makes a local record unequal.
enum class FlagOrder { TakeThenCompare, CompareThenTake };

bool TakeFlagFrom(IYKYJPreviousTaxItem* record, IYKYJPreviousTaxItem* stored, FlagOrder order) {
    if (stored && order == FlagOrder::TakeThenCompare)
        record->SetGXBZ(stored->GetGXBZ());
    if (stored && record->Equals(stored)) {
        record->SetGXBZ(stored->GetGXBZ());
        return false;
    }
    record->SetGXBZ(1);
    return true;
}

}  // namespace

TYKYJPreviousTaxManager::TYKYJPreviousTaxManager() : error_(new TErrorInfo) {}

std::string TYKYJPreviousTaxManager::CurrentMonth() {
    Ref<IKWO_YKYJ_CategoryManager> category = GetKWO_YKYJ_CategoryManager();
    Ref<IYKYJDeclareManager> declare = category ? category->GetDeclareManager() : Ref<IYKYJDeclareManager>();
    if (!declare)
        throw std::runtime_error(kDeclareManagerMissingText);
    return declare->GetSDYF();
}

int TYKYJPreviousTaxManager::CurrentAgent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error("获取扣缴义务人信息失败");
    return agent->GetKJYWRID();
}

Ref<ITaxNsrManager> TYKYJPreviousTaxManager::NsrManager() {
    static CacheCell<ITaxNsrManager> cell;
    return Ref<ITaxNsrManager>(GetCachedService(cell.service, kPayeeManagerUnavailableText));
}

int TYKYJPreviousTaxManager::DbFailure(const std::string& trace, const std::string& sql,
                                       const std::string& reason) {
    TraceError(kClass + trace + " 执行SQL【" + sql + "】异常，原因：" + reason + "。");
    error_->SetError(1, kDatabaseFailureText);
    return -1;
}

// ---- reading and storing

int TYKYJPreviousTaxManager::LoadData(Ref<IYKYJPreviousTaxItems>& items, IProgressView* progress) {
    TraceScope trace(std::string(kClass) + "LoadData");
    try {
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return DoLoadData(PrepareList(items).get(), view.get());
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

int TYKYJPreviousTaxManager::LoadPayeeRange(Ref<IYKYJPreviousTaxItems>& items, const std::string& first,
                                            const std::string& last) {
    TraceScope trace(std::string(kClass) + "LoadPayeeRange");
    try {
        Ref<IProgressView> view = ProgressViewOrDefault(nullptr);
        const std::pair<std::string, std::string> range(first, last);
        return DoLoadData(PrepareList(items).get(), view.get(), &range);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

int TYKYJPreviousTaxManager::DoLoadData(IYKYJPreviousTaxItems* items, IProgressView* progress,
                                        const std::pair<std::string, std::string>* range) {
    TraceScope trace(std::string(kClass) + "DoLoadData");
    try {
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query) {
            TraceError(trace.Name() + " 创建查询接口失败，原因：" + GetDBMechanism()->GetLastErrorText() +
                       "。");
            error_->SetError(1, kDatabaseFailureText);
            return -1;
        }
        const std::string sql =
            range ? FormatSQL(
                        "SELECT * FROM KWO_YKYJ_WYLJB WHERE KJYWRID = %d AND SDYF = %q AND NSRID BETWEEN "
                        "%q AND %q ORDER BY NSRID, SDXM",
                        {CurrentAgent(), CurrentMonth(), range->first, range->second})
                  : FormatSQL("SELECT * FROM KWO_YKYJ_WYLJB WHERE KJYWRID = %d AND SDYF = %q",
                              {CurrentAgent(), CurrentMonth()});
        if (!query->OpenSQL(sql)) {
            TraceError(trace.Name() + " 执行SQL【" + sql + "】失败，原因：" + query->GetLastErrorText() +
                       "。");
            error_->SetError(1, "查询往月累计数据失败。");
            return -1;
        }
        const int total = query->GetRecordCount();
        int read = 0;
        Ref<IDBFields> fields = query->GetFields();
        const std::vector<StoredColumn> columns = StoredColumns(fields.get());
        for (; !query->IsEof(); query->Next()) {
            Ref<TYKYJPreviousTaxItem> record(new TYKYJPreviousTaxItem);
            for (const StoredColumn& column : columns) {
                IDBValue* value = column.value.get();
                const int prop = column.prop;
                switch (column.kind) {
                    case PropKind::Currency:
                        record->SetPropValue(prop, value->AsCurrency());
                        break;
                    case PropKind::Integer:
                        record->SetPropValue(prop, value->AsInt64());
                        break;
                    default:
                        record->SetPropValue(prop, value->AsString());
                        break;
                }
            }
            items->AddPreviousTaxItem(record.get());
            // A view is told of each step, not of every record.
            if (const int position = ++read * 100 / std::max(total, 1); position != progress->GetPosition())
                progress->SetPosition(position);
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

int TYKYJPreviousTaxManager::SaveObjects(IYKYJPreviousTaxItems* items, bool clear, IProgressView* progress) {
    TraceScope trace(std::string(kClass) + "SaveObjects");
    Ref<IDBMechanism> db;
    try {
        db = GetDBMechanism();
        if (!db->BeginTrans())
            return DbFailure("SaveObjects", "BEGIN", db->GetLastErrorText());
        Ref<IDBCommand> command = db->NewCommand();
        if (!command) {
            db->RollbackTrans();
            TraceError(std::string(kClass) + "SaveObject LCommand = nil。");
            error_->SetError(1, kDatabaseFailureText);
            return -1;
        }
        if (clear) {
            const int agent = CurrentAgent();
            // A table of this agent's rows alone is emptied whole: SQLite frees its pages then rather than
            // take out the rows one by one with their keys. The probe is closed first, or the table would
            // be locked.
            Ref<IDBQuery> others = db->NewQuery();
            const bool alone = others &&
                               others->OpenSQL(FormatSQL(
                                   "SELECT 1 FROM KWO_YKYJ_WYLJB WHERE KJYWRID <> %d LIMIT 1", {agent})) &&
                               others->IsEof();
            if (others)
                others->Close();
            const std::string sql = alone
                                        ? std::string("DELETE FROM KWO_YKYJ_WYLJB")
                                        : FormatSQL("DELETE FROM KWO_YKYJ_WYLJB WHERE KJYWRID = %d", {agent});
            if (!command->ExecSQL(sql)) {
                TraceError(trace.Name() + " 执行SQL【" + sql + "】失败，原因：" +
                           command->GetLastErrorText() + "。");
                error_->SetError(1, kDatabaseFailureText);
                db->RollbackTrans();
                return -1;
            }
        }
        // One statement prepared for every record. A plain insert writes a row without the statement
        // journal a replacing one keeps for each row; a record whose key came before replaces the earlier.
        command->SetSQL(std::string("INSERT INTO ") + kRecordInsert);
        const std::vector<Ref<IDBParam>> params = ParamsOf(command.get());
        Ref<IDBCommand> replace;
        std::vector<Ref<IDBParam>> replaceParams;
        auto store = [&](IYKYJPreviousTaxItem* r, std::string& reason) {
            BindRecord(params, r);
            if (command->Execute())
                return true;
            if (!replace && (replace = db->NewCommand())) {
                replace->SetSQL(std::string("INSERT OR REPLACE INTO ") + kRecordInsert);
                replaceParams = ParamsOf(replace.get());
            }
            if (!replace) {
                reason = command->GetLastErrorText();
                return false;
            }
            BindRecord(replaceParams, r);
            if (replace->Execute())
                return true;
            reason = replace->GetLastErrorText();
            return false;
        };
        const int count = items->GetCount();
        for (int i = 0; i < count; ++i) {
            Ref<IYKYJPreviousTaxItem> r = items->GetPreviousTaxItem(i);
            std::string reason;
            if (!store(r.get(), reason)) {
                TraceError(std::string(kClass) + "SaveObject 执行SQL【INSERT OR REPLACE INTO " +
                           kRecordInsert + "】异常，原因：" + reason + "。记录：" + r->GetNSRID() + "/" +
                           r->GetSDXM() + "。");
                error_->SetError(1, kDatabaseFailureText);
                db->RollbackTrans();
                return -1;
            }
            const int position = (i + 1) * 100 / count;
            if (position != progress->GetPosition())
                progress->SetPosition(position);
        }
        if (!db->CommitTrans())
            return DbFailure("SaveObjects", "COMMIT", db->GetLastErrorText());
        // Every store changes what the sums are made of, whichever source it came from.
        summaryDirty_ = true;
        return 0;
    } catch (const std::exception& e) {
        if (db && db->InTransaction())
            db->RollbackTrans();
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

bool TYKYJPreviousTaxManager::HasCurrentDataDownloaded() {
    TraceScope trace(std::string(kClass) + "HasCurrentDataDownloaded");
    try {
        error_->Clear();
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        const std::string sql = FormatSQL("SELECT 1 FROM %s WHERE KJYWRID = %d AND SDYF = %q LIMIT 1",
                                          {"KWO_YKYJ_WYLJB", CurrentAgent(), CurrentMonth()});
        if (!query || !query->OpenSQL(sql)) {
            DbFailure("HasCurrentDataDownloaded", sql, query ? query->GetLastErrorText() : "");
            return false;
        }
        return !query->IsEof();
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return false;
    }
}

bool TYKYJPreviousTaxManager::Summary(const std::string& sdxm, const std::string& field, Amount& amount) {
    TraceScope trace(std::string(kClass) + "Summary");
    amount = Amount();
    try {
        if (summaryDirty_) {
            Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
            const std::string sql = FormatSQL(
                "SELECT SDXM, SUM(SRE) AS SRE, SUM(MSSR) AS MSSR FROM %s WHERE KJYWRID = %d AND  SDYF = %q "
                "GROUP BY "
                "SDXM",
                {"KWO_YKYJ_WYLJB", CurrentAgent(), CurrentMonth()});
            if (!query || !query->OpenSQL(sql)) {
                DbFailure("Summary", sql, query ? query->GetLastErrorText() : "");
                return false;
            }
            Ref<ISDXMCodeDict> dict = GetSDXMCodeDict();
            std::map<std::string, Sums> sums;
            Sums wages;
            for (; !query->IsEof(); query->Next()) {
                Ref<IDBFields> f = query->GetFields();
                const std::string code = f->FieldByName("SDXM")->AsString();
                const Sums row{f->FieldByName("SRE")->AsCurrency(), f->FieldByName("MSSR")->AsCurrency()};
                sums[code] = row;
                if (!dict->IsNotWageItem(code)) {
                    wages.SRE += row.SRE;
                    wages.MSSR += row.MSSR;
                }
            }
            sums[dict->GetGZXJDM()] = wages;
            summary_ = std::move(sums);
            summaryDirty_ = false;
        }
        auto it = summary_.find(sdxm);
        if (it == summary_.end())
            return true;
        if (field == "SRE")
            amount = it->second.SRE;
        else if (field == "MSSR")
            amount = it->second.MSSR;
        else
            throw std::invalid_argument("'" + field + "' is not a valid amount");
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return false;
    }
}

// ---- the source setting

TTaxBaseSource TYKYJPreviousTaxManager::GetTaxBaseSource() {
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string text =
            GetUserConfig()->ReadValue(agent ? agent->GetKJYWRBM() : "", "TaxBaseSource", "tbsOnline");
        lastSource_ = text == "tbsOnline" ? TTaxBaseSource::tbsOnline : TTaxBaseSource::tbsLocal;
        return *lastSource_;
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kClass + "GetTaxBaseSource]" + e.what());
        return TTaxBaseSource::tbsOnline;
    }
}

void TYKYJPreviousTaxManager::SetTaxBaseSource(TTaxBaseSource source) {
    try {
        if (lastSource_ == source)
            return;
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (GetUserConfig()->WriteValue(agent ? agent->GetKJYWRBM() : "", "TaxBaseSource",
                                        TaxBaseSourceName(source)))
            lastSource_ = source;
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kClass + "SetTaxBaseSource]" + e.what());
    }
}

// ---- fetching

int TYKYJPreviousTaxManager::Download(const std::string& source, Ref<IYKYJPreviousTaxItems>& items,
                                      IProgressView* progress) {
    TraceScope trace(std::string(kClass) + "Download");
    try {
        taxBaseChanged_ = false;
        error_->Clear();
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        PrepareList(items);
        const std::string month = CurrentMonth();
        if (month.size() == 6 && month.substr(4, 2) == "01")
            return 0;
        const bool online = source == "tbsOnline"  ? true
                            : source == "tbsLocal" ? false
                                                   : GetTaxBaseSource() == TTaxBaseSource::tbsOnline;
        const int result =
            online ? DoDownload(items.get(), view.get()) : LoadLocalTaxBase(items.get(), view.get());
        if (result == -1) {
            error_->SetError(1, "往期申报数据获取失败：" + error_->GetErrorMsg());
            return -1;
        }
        if (items->GetCount() == 0) {
            const std::string m =
                month.size() == 6 ? std::to_string(std::stoi(month.substr(4, 2)) - 1) : month;
            error_->SetErrorFmt(
                1,
                "%s%s月份的申报信息，如果是新登记注册单位，可忽略本提示；如果不是，请先%s%s月申报表%s，"
                "然后再点击【重新计算】按钮重新算税，或者您也可以改为【%s】算税",
                online ? "未获取到" : "系统没有", m, online ? "确认" : "填写", m,
                online ? "已申报成功" : "数据", online ? "离线算税" : "在线算税");
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

int TYKYJPreviousTaxManager::HasTaxBaseChanged(const std::string& source, bool& changed,
                                               IProgressView* progress) {
    TraceScope trace(std::string(kClass) + "HasTaxBaseChanged");
    changed = false;
    try {
        const std::string month = CurrentMonth();
        if (month.size() == 6 && month.substr(4, 2) == "01")
            return 0;
        Ref<IYKYJPreviousTaxItems> fresh;
        const int result = Download(source, fresh, progress);
        if (result == 0)
            changed = taxBaseChanged_;
        return result;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

namespace {

constexpr const char* kNewAgentKey = "NewAgentMonth";

// "1月至3月、5月": the months of one year, runs of consecutive months joined.
std::string MonthsText(const std::vector<std::string>& months) {
    std::string text;
    for (size_t i = 0; i < months.size();) {
        size_t j = i;
        while (j + 1 < months.size() && std::stoi(months[j + 1]) == std::stoi(months[j]) + 1)
            ++j;
        const auto name = [&](size_t k) { return std::to_string(std::stoi(months[k].substr(4, 2))) + "月"; };
        text += (text.empty() ? "" : "、") + name(i) + (j > i ? "至" + name(j) : std::string());
        i = j + 1;
    }
    return text;
}

// The next month of the same year ("202603" after "202602"); the months compared never pass December.
std::string NextMonth(const std::string& month) {
    const int m = std::stoi(month.substr(4, 2)) + 1;
    return month.substr(0, 4) + (m < 10 ? "0" : "") + std::to_string(m);
}

}  // namespace

std::vector<std::string> TYKYJPreviousTaxManager::MissingMonths(const std::string& month, bool online,
                                                                IYKYJPreviousTaxItems* stored) {
    const std::string first = month.substr(0, 4) + "01";
    const int agent = CurrentAgent();
    std::set<std::string> declared;
    Ref<IKWO_DeclareInfos> records;
    Ref<IYKYJDeclareManager> declare = GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
    if (!declare || declare->LoadData(records) != 0)
        throw std::runtime_error("读取申报记录失败");
    for (int i = 0; records && i < records->GetCount(); ++i) {
        Ref<IKWO_DeclareInfo> record = records->GetDeclareInfo(i);
        // An amendment not yet sent stands on a declaration the bureau holds.
        if (record && record->GetSDYF() >= first && record->GetSDYF() < month &&
            (record->GetSBBZ() == 2 || record->GetSBLX() == 1))
            declared.insert(record->GetSDYF());
    }
    // The months in which a payee had income here that the cumulative figures carry on.
    const std::string sql = FormatSQL(
        "SELECT DISTINCT SDYF, NSRID FROM KWO_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF >= %q AND SDYF < %q "
        "UNION SELECT DISTINCT SDYF, NSRID FROM KWO_YKYJ_FGZXJB WHERE KJYWRID = %d AND SDYF >= %q AND "
        "SDYF < %q AND SDXM IN ('0402', '0403')",
        {agent, first, month, agent, first, month});
    Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
    if (!query || !query->OpenSQL(sql))
        throw std::runtime_error("执行SQL【" + sql + "】异常，原因：" +
                                 (query ? query->GetLastErrorText() : ""));
    std::set<std::string> earned, unanswered;
    for (; !query->IsEof(); query->Next()) {
        const std::string sdyf = query->GetFields()->GetField(0)->AsString();
        earned.insert(sdyf);
        if (stored->GetNsrItems(query->GetFields()->GetField(1)->AsString())->GetCount() == 0)
            unanswered.insert(sdyf);
    }
    std::set<std::string> missing;
    if (online) {
        // The bureau answers what it accepted: a month not declared is missing there, and a declared
        // month whose payee it does not answer is missing for that payee.
        for (const std::string& m : earned)
            if (!declared.count(m) || unanswered.count(m) || stored->GetCount() == 0)
                missing.insert(m);
        if (stored->GetCount() == 0)
            missing.insert(declared.begin(), declared.end());
    } else {
        // The previous month's own results carry the year only when every month since the first with
        // data was declared.
        std::set<std::string> data = declared;
        data.insert(earned.begin(), earned.end());
        for (std::string m = data.empty() ? month : *data.begin(); m < month; m = NextMonth(m))
            if (!declared.count(m))
                missing.insert(m);
    }
    return {missing.begin(), missing.end()};
}

int TYKYJPreviousTaxManager::CheckEarlierPeriods(const std::string& source, std::string& missing) {
    TraceScope trace(std::string(kClass) + "CheckEarlierPeriods");
    missing.clear();
    try {
        error_->Clear();
        const std::string month = CurrentMonth();
        if (month.size() != 6 || month.substr(4, 2) == "01")
            return 0;
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (GetUserConfig()->ReadValue(agent ? agent->GetKJYWRBM() : "", kNewAgentKey, "") == month)
            return 0;
        const bool online = source == "tbsOnline"  ? true
                            : source == "tbsLocal" ? false
                                                   : GetTaxBaseSource() == TTaxBaseSource::tbsOnline;
        Ref<IYKYJPreviousTaxItems> stored(new TYKYJPreviousTaxItems);
        Ref<IProgressView> quiet = ProgressViewOrDefault(nullptr);
        if (DoLoadData(stored.get(), quiet.get()) != 0)
            return -1;
        const std::vector<std::string> months = MissingMonths(month, online, stored.get());
        if (months.empty())
            return 0;
        missing = MonthsText(months);
        error_->SetError(
            1,
            online
                ? "未获取到" + missing + "的申报信息，而本单位" + missing +
                      "已有申报记录或人员收入，缺少这些月份的累计数据，本月税款将计算错误。如果是新登记注册单"
                      "位，请确认后继续算税；如果不是，请先确认" +
                      missing +
                      "申报表已申报成功，然后再点击【重新计算】按钮重新算税，或者您也可以改为【离线算税】算税"
                      "。"
                : "系统没有" + missing +
                      "的申报信息：这些月份尚未申报成功，缺少这些月份的累计数据，本月税款将计算错误。如果是新"
                      "登记注册单位，请确认后继续算税；如果不是，请先完成" +
                      missing +
                      "申报表的申报，然后再点击【重新计算】按钮重新算税，或者您也可以改为【在线算税】算税。");
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

void TYKYJPreviousTaxManager::ConfirmNewAgent() {
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        GetUserConfig()->WriteValue(agent ? agent->GetKJYWRBM() : "", kNewAgentKey, CurrentMonth());
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kClass + "ConfirmNewAgent]" + e.what());
    }
}

void TYKYJPreviousTaxManager::AddVanished(IYKYJPreviousTaxItems* stored, IYKYJPreviousTaxItems* items) {
    const int count = stored->GetCount();
    for (int i = 0; i < count; ++i) {
        Ref<IYKYJPreviousTaxItem> old = stored->GetPreviousTaxItem(i);
        if (!old->GetNsrItem() || items->IndexOfItem(old->GetNSRID(), old->GetSDXM()) >= 0)
            continue;
        Ref<IYKYJPreviousTaxItem> zero =
            NewRecord(old->GetKJYWRID(), old->GetSDYF(), old->GetNsrItem().get(), old->GetSDXM());
        zero->SetGXBZ(1);
        items->AddPreviousTaxItem(zero.get());
    }
}

int TYKYJPreviousTaxManager::LoadLocalTaxBase(IYKYJPreviousTaxItems* items, IProgressView* progress) {
    TraceScope trace(std::string(kClass) + "LoadLocalTaxBase");
    try {
        progress->Start(kProgressText, 100, "进度");
        FinishOnExit finish(progress);
        const int ends[] = {Random(1, 10), Random(20, 29), Random(50, 59), Random(80, 89), 100};

        progress->BeginStage(0, ends[0]);
        const std::string month = CurrentMonth();
        if (month.empty()) {
            error_->SetError(1, "当前所得月份异常，请联系服务提供商。");
            TraceError(trace.Name() + " 所得月份【" + month + "】异常。");
            return -1;
        }
        if (month.substr(4, 2) == "01") {
            error_->SetErrorFmt(1, "所得月份【%s】无需下载历史月份数据。", month);
            return 0;
        }
        const std::string previous = GetBaseFuncs()->PrevMonth(month);
        const int agent = CurrentAgent();
        progress->EndStage();

        progress->BeginStage(ends[0], ends[1]);
        Ref<IYKYJDeclareManager> declare = GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
        Ref<IYKYJDeclareInfo> declared = declare ? declare->LoadData(previous) : Ref<IYKYJDeclareInfo>();
        if (!declared || declared->GetSBBZ() != 2) {
            // An undeclared month may still hold results of rows deleted since.
            Ref<IYKYJTaxCalcManager> calc = GetYKYJTaxCalcManager();
            if (!calc) {
                error_->SetError(1, kTaxCalcManagerUnavailableText);
                return -1;
            }
            if (!calc->CleanDirtyData(previous, progress)) {
                error_->Assign(calc->GetErrorInfo().get());
                return -1;
            }
        }
        progress->EndStage();

        progress->BeginStage(ends[1], ends[2]);
        Ref<IYKYJPreviousTaxItems> stored(new TYKYJPreviousTaxItems);
        if (DoLoadData(stored.get(), progress) != 0)
            return -1;
        progress->EndStage();

        progress->BeginStage(ends[2], ends[3]);
        items->Clear();
        // Every wage item of the split rows, not only the normal wages: the earlier months' income of
        // the other wage items belongs to the cumulative base as well.
        const std::string sql = FormatSQL(
            "SELECT NSRID, SRE, MSSR, ZXKC, QTKC, JMSE, YKJSE + YBTSE AS YKJSE, ZYKCDJZE, 0 AS FY, SDXM FROM "
            "KWO_YKYJ_GZXJFCB WHERE KJYWRID = %d AND SDYF = %q UNION ALL SELECT NSRID, SRE, MSSR, 0 AS ZXKC, "
            "QTKC, "
            "JMSE, YKJSE + YBTSE AS YKJSE, ZYKCDJZE, FY, SDXM FROM KWO_YKYJ_FGZXJLJJSB WHERE KJYWRID = %d "
            "AND SDYF = "
            "%q",
            {agent, previous, agent, previous});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query || !query->OpenSQL(sql))
            return DbFailure("LoadLocalTaxBase", sql, query ? query->GetLastErrorText() : "");
        Ref<INsrItems> payees = NsrManager()->GetAllNsrItems();
        const int total = std::max(query->GetRecordCount(), 1);
        int row = 0;
        for (; !query->IsEof(); query->Next()) {
            Ref<IDBFields> f = query->GetFields();
            progress->SetPosition(++row * 100 / total);
            Ref<INsrItem> payee =
                payees->GetNsrItem(payees->IndexOfNSRID(f->FieldByName("NSRID")->AsString()));
            if (!payee)
                continue;
            Ref<IYKYJPreviousTaxItem> record =
                NewRecord(agent, month, payee.get(), f->FieldByName("SDXM")->AsString());
            record->SetSRE(f->FieldByName("SRE")->AsCurrency());
            record->SetMSSR(f->FieldByName("MSSR")->AsCurrency());
            record->SetZXKC(f->FieldByName("ZXKC")->AsCurrency());
            record->SetQTKC(f->FieldByName("QTKC")->AsCurrency());
            record->SetJMSE(f->FieldByName("JMSE")->AsCurrency());
            record->SetYKJSE(f->FieldByName("YKJSE")->AsCurrency());
            record->SetZYKCDJZE(f->FieldByName("ZYKCDJZE")->AsCurrency());
            record->SetFY(f->FieldByName("FY")->AsCurrency());
            items->AddPreviousTaxItem(record.get());
            if (TakeFlagFrom(record.get(), stored->FindItem(record->GetNSRID(), record->GetSDXM()).get(),
                             FlagOrder::CompareThenTake))
                taxBaseChanged_ = true;
        }
        AddVanished(stored.get(), items);
        progress->EndStage();

        progress->BeginStage(ends[3], ends[4]);
        const int result = SaveObjects(items, true, progress);
        progress->EndStage();
        return result;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

int TYKYJPreviousTaxManager::GetEncryptData(std::string& document) {
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            throw std::runtime_error("获取扣缴义务人信息失败");
        const std::string ns =
            GetSysConfig()->ReadValue(kTaxmlNamespaceSection, kTaxmlNamespaceKey, kDefaultTaxmlNamespace);
        document = MakeJ078Request(agent->GetDJXH(), CurrentMonth(), agent->GetBMBH(), ns);
        return 0;
    } catch (const std::exception& e) {
        const std::string text = std::string("[") + kClass + "GetEncryptData]" + e.what();
        TraceError(text);
        error_->SetError(1000001, text);
        return -1;
    }
}

std::string TYKYJPreviousTaxManager::GenerateRequest() {
    TraceScope trace(std::string(kClass) + "GenerateRequest");
    try {
        std::string document;
        if (GetEncryptData(document) != 0)
            return {};
        Ref<IBaseFuncs> base = GetBaseFuncs();
        const std::string params = base->SetParamValue("", "YBLSH", base->NewUniqueID());
        std::string body;
        if (GetCAManager()->BuildSFPZRequest(params, document, "", body) != 0) {
            TraceError("[CAManager.BuildSFPZRequest]获取认证头失败");
            // The caller reports the failure with this record's text, so it must say why.
            error_->SetError(1, "获取认证头失败：" + body);
            return {};
        }
        return body;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return {};
    }
}

int TYKYJPreviousTaxManager::DoDownload(IYKYJPreviousTaxItems* items, IProgressView* progress) {
    TraceScope trace(std::string(kClass) + "DoDownload");
    try {
        progress->Start(kProgressText, 100, "进度");
        FinishOnExit finish(progress);
        progress->SetPosition(Random(0, 9));
        Ref<IWireLink> link = GetWireLinkJson();
        Ref<INetInfo> request = link->NewNetInfo("J078");
        if (!request) {
            error_->Assign(link->GetErrorInfo().get());
            return -1;
        }
        const std::string body = GenerateRequest();
        if (body.empty())
            return -1;
        progress->SetPosition(progress->GetPosition() + Random(0, 9));
        request->SetRequestData(body);
        if (link->HttpPost(request.get()) != 0) {
            error_->Assign(link->GetErrorInfo().get());
            return -1;
        }
        progress->SetPosition(progress->GetPosition() + Random(0, 9));
        nlohmann::json answer = nlohmann::json::parse(request->GetResponseData(), nullptr, false);
        if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_string()) {
            TraceError(trace.Name() + " 应答中没有data。");
            error_->SetError(1, kEarlierPeriodsParseFailureText);
            return -1;
        }
        const std::string document = DecodeBase64(answer["data"].get_ref<const std::string&>());
        progress->BeginStage(progress->GetPosition(), 100);
        const bool parsed = ParseResponse(document, items, progress);
        progress->EndStage();
        return parsed ? 0 : -1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return -1;
    }
}

bool TYKYJPreviousTaxManager::ParseResponse(const std::string& answerXml, IYKYJPreviousTaxItems* items,
                                            IProgressView* progress) {
    TraceScope trace(std::string(kClass) + "ParseResponseFile");
    try {
        progress->SetPosition(Random(0, 9));
        // The stored records come first: each record is compared with its stored twin as it is read.
        Ref<IYKYJPreviousTaxItems> stored(new TYKYJPreviousTaxItems);
        if (DoLoadData(stored.get(), progress) != 0)
            return false;
        progress->SetPosition(20);
        items->Clear();

        const int agent = CurrentAgent();
        const std::string month = CurrentMonth();
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        Ref<INsrItems> payees = NsrManager()->GetAllNsrItems();
        std::string refused;
        // The records mostly number the payees: the progress moves by that share up to 80.
        const size_t total = static_cast<size_t>(std::max(payees->GetCount(), 1));
        bool changed = false;
        auto take = [&](const J078Record& element) {
            if (const int position =
                    20 + static_cast<int>(std::min<size_t>(static_cast<size_t>(element.position), total) *
                                          60 / total);
                position != progress->GetPosition())
                progress->SetPosition(position);
            std::string lacking;
            for (size_t key = 0; key < kJ078FirstAmount; ++key)
                if (!element.Has(key))
                    lacking += std::string(lacking.empty() ? "" : "、") + J078FieldName(key);
            if (!lacking.empty()) {
                refused += "第" + std::to_string(element.position) + "条记录缺少" + lacking + "。\r\n";
                return;
            }
            const std::string number(element.Text(kJ078Sfzjhm));
            Ref<INsrItem> payee = payees->GetNsrItem(
                payees->FindByDocument(kinds->ToOldCode(std::string(element.Text(kJ078Sfzjlxdm))), number));
            if (!payee)
                return;
            const std::string sdxm(element.Text(kJ078SdxmDm));
            Ref<IYKYJPreviousTaxItem> record = NewRecord(agent, month, payee.get(), sdxm);
            std::string bad;
            for (size_t i = 0; i < kJ078AmountCount; ++i) {
                const J078AmountField& field = kJ078Amounts[i];
                const size_t at = kJ078FirstAmount + i;
                std::optional<Amount> value =
                    element.Has(at) ? ParsePlainAmount(element.Text(at)) : std::nullopt;
                if (value)
                    (record.get()->*field.set)(*value);
                else
                    bad += std::string(bad.empty() ? "" : "、") + field.element +
                           (element.Has(at) ? "“" + std::string(element.Text(at)) + "”" : "（缺失）");
            }
            if (!bad.empty()) {
                refused += "姓名【" + payee->GetXM() + "】证件号码【" + number + "】所得项目【" + sdxm +
                           "】：" + bad + "。\r\n";
                return;
            }
            // Once one record is refused the answer is, and the records after it are only checked.
            if (!refused.empty())
                return;
            if (TakeFlagFrom(record.get(), stored->FindItem(record->GetNSRID(), sdxm).get(),
                             FlagOrder::TakeThenCompare))
                changed = true;
            items->AddPreviousTaxItem(record.get());
        };
        const J078Answer answer = ReadJ078Answer(answerXml, take);
        if (!answer.ok) {
            items->Clear();
            TraceError(answer.trace);
            error_->SetError(1, answer.message);
            return false;
        }
        taxBaseChanged_ = taxBaseChanged_ || changed;
        // A wrong figure here is a wrong tax: a record that cannot be read stops the whole answer, and
        // the stored figures stay as they were.
        if (!refused.empty()) {
            items->Clear();
            TraceError(trace.Name() + " 往月累计数据中有无法识别的记录：" + refused);
            error_->SetError(1, "往月累计数据中有无法识别的金额或缺少必要项目，已拒绝接收：\r\n" + refused);
            return false;
        }
        progress->SetPosition(80);
        AddVanished(stored.get(), items);
        progress->SetPosition(90);
        return SaveObjects(items, true, progress) == 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, "[" + trace.Name() + "]" + e.what());
        return false;
    }
}

}  // namespace kwo
