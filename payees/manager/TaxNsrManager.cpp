#include "payees/manager/TaxNsrManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Guid.h"
#include "framework/core/HexText.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "payees/manager/NsrExchange.h"
#include "payees/manager/NsrFilter.h"
#include "payees/manager/NsrMonthActivity.h"
#include "payees/manager/PayeeCodes.h"
#include "payees/manager/PayeeColumns.h"
#include "payees/manager/PayeeExport.h"
#include "payees/manager/PayeeImport.h"
#include "payees/manager/PayeeNames.h"
#include "payees/manager/PayeeTexts.h"
#include "payees/manager/ResultFile.h"

namespace kwo {

namespace pc = payee_codes;

namespace {

NsrContextProvider& Provider() {
    static NsrContextProvider provider;
    return provider;
}

// The payees of one submission, at most.
constexpr int kSubmitBatchSize = 10000;

std::string Describe(TNsrItem& item) {
    const std::string zzlx(item.Text(NsrField::ZZLX));
    const std::string kind = PayeeNames().KindName(zzlx);
    return "姓名[" + std::string(item.Text(NsrField::XM)) + "] 证照类型[" + (kind.empty() ? zzlx : kind) +
           "] 证照号码[" + std::string(item.Text(NsrField::ZZHM)) + "]";
}

std::string ExistsMessage(TNsrItem& item) {
    const std::string zzlx(item.Text(NsrField::ZZLX));
    const std::string kind = PayeeNames().KindName(zzlx);
    return IErrorInfo::FormatText("保存失败，人员 [证照类型:%s] [证照号码:%s]已存在。",
                                  kind.empty() ? zzlx : kind, std::string(item.Text(NsrField::ZZHM)));
}

// A copy of the payee's record, so that a change is checked and written without touching the record
// until it is stored.
Ref<TNsrItem> CopyOf(const TNsrItem& item) {
    Ref<TNsrItem> copy(new TNsrItem);
    copy->CopyFields(item);
    return copy;
}

bool InMonth(DateTime d, const std::string& month) {
    return !d.IsEmptyDate() && d.MonthText() == month;
}

}  // namespace

void SetNsrContextProvider(NsrContextProvider provider) {
    Provider() = std::move(provider);
}

TTaxNsrManager::TTaxNsrManager()
    : errorInfo_(new TErrorInfo),
      all_(new TNsrItems),
      current_(new TNsrItems),
      page_(new TNsrItems),
      pageInfo_(new TNsrPageInfo),
      condition_(new TNsrQueryCondition),
      columns_(new TColumnInfos),
      incomeMonth_(DateTime::Today().MonthText()),
      resourceFolder_(ModuleFolder() + "resources") {
    if (IServiceFactory* factory = GetServiceFactory())
        baseFuncs_ = factory->FindNamed<IBaseFuncs>("Default");
    for (TNsrItems* list : {all_.get(), current_.get(), page_.get()})
        list->SetBaseFuncs(baseFuncs_.get());
    pageInfo_->Init(current_.get(), page_.get(), 1000);
}

TTaxNsrManager::~TTaxNsrManager() = default;

int TTaxNsrManager::Fail(int code, const std::string& message, int result) {
    errorInfo_->SetError(code, message);
    return result;
}

template <class Body>
int TTaxNsrManager::Guarded(const TraceScope& trace, Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return Fail(1000001, "[" + trace.Name() + "]" + e.what());
    }
}

template <class Body>
int TTaxNsrManager::OverPayees(const char* entry, bool given, const char* missing, Body&& body) {
    TraceScope trace(std::string("TTaxNsrManager.") + entry);
    errorInfo_->Clear();
    if (!given)
        return Fail(1, missing);
    if (!EnsureLoaded())
        return -1;
    return Guarded(trace, body);
}

void TTaxNsrManager::SetContext(IDBMechanism* db, int kjywrid) {
    db_ = db;
    kjywrid_ = kjywrid;
    hasContext_ = db != nullptr;
    store_.reset();
    loaded_ = false;
}

bool TTaxNsrManager::EnsureContext() {
    if (!hasContext_) {
        std::string reason = "没有数据库连接";
        Ref<IDBMechanism> db;
        int kjywrid = -1;
        if (!Provider() || !Provider()(db, kjywrid, reason) || !db) {
            Fail(1000002, "初始化纳税人管理失败：" + reason);
            return false;
        }
        db_ = db;
        kjywrid_ = kjywrid;
        hasContext_ = true;
    }
    if (!store_)
        store_ = std::make_unique<NsrStore>(db_, kjywrid_);
    return true;
}

bool TTaxNsrManager::EnsureLoaded() {
    if (loaded_)
        return true;
    std::string params;
    return Init(params, nullptr) == 0;
}

int TTaxNsrManager::Init(std::string& params, IProgressView* view) {
    TraceScope trace("TTaxNsrManager.Init");
    errorInfo_->Clear();
    return Guarded(trace, [&] {
        if (const std::string id = GetParamValue(params, "KJYWRID"); !id.empty() && hasContext_) {
            const int kjywrid = std::stoi(id);
            if (kjywrid != kjywrid_)
                SetContext(db_.get(), kjywrid);
        }
        if (HasParam(params, "HIDEABNORMAL"))
            hideAbnormal_ = GetParamValue(params, "HIDEABNORMAL") == "1";
        if (!EnsureContext())
            return -1;
        std::string error;
        Ref<TNsrItems> loaded(new TNsrItems);
        loaded->SetBaseFuncs(baseFuncs_.get());
        if (!store_->Load(*loaded, view, error)) {
            trace.Error(error);
            return Fail(1000002, "读取人员信息失败：" + error);
        }
        all_ = loaded;
        current_->Clear();
        loaded_ = true;
        params = SetParamValue(params, "KJYWRID", std::to_string(kjywrid_));
        return 0;
    });
}

int TTaxNsrManager::Reload() {
    loaded_ = false;
    std::string params;
    return Init(params, nullptr);
}

void TTaxNsrManager::ClearNsrItems() {
    loaded_ = false;
    all_ = Ref<TNsrItems>(new TNsrItems);
    all_->SetBaseFuncs(baseFuncs_.get());
    current_->Clear();
}

int TTaxNsrManager::LoadNsrItems(const std::string& params, IProgressView* view) {
    std::string text = params;
    return Init(text, view);
}

Ref<INsrItems> TTaxNsrManager::GetAllNsrItems() {
    EnsureLoaded();
    return all_;
}

Ref<INsrItems> TTaxNsrManager::GetPageNsrItems() {
    pageInfo_->RefreshPage();
    return page_;
}

Ref<INsrItems> TTaxNsrManager::NewNsrItems() {
    Ref<TNsrItems> list(new TNsrItems);
    list->SetBaseFuncs(baseFuncs_.get());
    return list;
}

Ref<INsrItem> TTaxNsrManager::NewNsrItem() {
    Ref<TNsrItem> item(new TNsrItem);
    item->SetKJYWRID(kjywrid_);
    item->SetZZLX(pc::kSfzCode);
    item->SetGJ(pc::kChina);
    item->SetSFGY(pc::kEmployee);
    return item;
}

Ref<INsrItem> TTaxNsrManager::FindNsrItemByNSRID(const std::string& nsrid) {
    if (!EnsureLoaded())
        return {};
    return all_->GetNsrItem(all_->IndexOfNSRID(nsrid));
}

int TTaxNsrManager::FillNsrIDByDocument(INsrItems* items) {
    if (!items || !EnsureLoaded())
        return 0;
    int filled = 0;
    for (int i = 0; i < items->GetCount(); ++i) {
        TNsrItem* item = TNsrItem::From(items->GetNsrItem(i).get());
        if (!item || !item->Text(NsrField::NSRID).empty())
            continue;
        // Only the agent's own payees are held, so another agent's payee never lends its id.
        const int at = all_->FindByDocument(std::string(item->Text(NsrField::ZZLX)),
                                            std::string(item->Text(NsrField::ZZHM)));
        if (at >= 0) {
            item->SetNSRID(std::string(all_->At(at)->Text(NsrField::NSRID)));
            ++filled;
        }
    }
    return filled;
}

int TTaxNsrManager::QueryNsrItems(INsrItems* result, bool fresh, INsrQueryCondition* condition,
                                  IProgressView* view) {
    return OverPayees("QueryNsrItems", result != nullptr, "没有存放查询结果的人员列表。", [&] {
        INsrQueryCondition& asked = condition ? *condition : *condition_;
        const NsrFilter filter(asked, baseFuncs_.get());
        MonthActivityFilter activity;
        if (!ReadMonthActivity(asked, activity))
            return -1;
        const bool isCurrent = SameObject(result, current_.get());
        if (fresh)
            result->Clear();
        const int n = all_->GetCount();
        if (view)
            view->SetMax(n);
        for (int i = 0; i < n; ++i) {
            TNsrItem* item = all_->At(i);
            if (isCurrent && hideAbnormal_ && item->Number(NsrField::NSRZT) != 0)
                continue;
            if (filter.Matches(*item) && activity.Matches(std::string(item->Text(NsrField::NSRID))))
                result->Add(static_cast<INsrItem*>(item));
        }
        if (isCurrent)
            pageInfo_->SetPageIndex(1);
        return 0;
    });
}

namespace {

std::string PreviousMonth(const std::string& month) {
    int year = 0, number = 0;
    if (month.size() != 6 || std::sscanf(month.c_str(), "%4d%2d", &year, &number) != 2)
        return month;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d", number == 1 ? year - 1 : year,
                  number == 1 ? 12 : number - 1);
    return text;
}

}  // namespace

bool TTaxNsrManager::MonthActivityFilter::Matches(const std::string& nsrid) const {
    auto without = [&nsrid](const std::optional<std::set<std::string>>& ids) {
        return !ids || !ids->contains(nsrid);
    };
    return without(incomeNow) && without(taxNow) && without(incomeBefore) && without(taxBefore);
}

bool TTaxNsrManager::ReadMonthActivity(INsrQueryCondition& condition, MonthActivityFilter& filter) {
    const std::pair<std::string, std::pair<bool, bool>> months[] = {
        {incomeMonth_, {condition.GetBYWSR() == 1, condition.GetBYWSK() == 1}},
        {PreviousMonth(incomeMonth_), {condition.GetSYWSR() == 1, condition.GetSYWSK() == 1}}};
    for (const auto& [month, flags] : months) {
        if (!flags.first && !flags.second)
            continue;
        NsrMonthActivity activity;
        std::string error;
        if (!NsrMonthActivity::Read(store_->Db(), kjywrid_, month, activity, error)) {
            Fail(1, "查询人员[" + month + "]的收入和税款失败：" + error);
            return false;
        }
        const bool now = month == incomeMonth_;
        if (flags.first)
            (now ? filter.incomeNow : filter.incomeBefore) = std::move(activity.withIncome);
        if (flags.second)
            (now ? filter.taxNow : filter.taxBefore) = std::move(activity.withTax);
    }
    return true;
}

int TTaxNsrManager::QueryCopiedNsr(INsrItems*, const std::string&, IProgressView*) {
    return Fail(1, "查询复制人员的功能暂不可用。");
}

int TTaxNsrManager::RefreshHiddenNsr(int) {
    if (!EnsureLoaded())
        return 0;
    if (hideAbnormal_) {
        int hidden = 0;
        for (int i = current_->GetCount() - 1; i >= 0; --i)
            if (current_->At(i)->Number(NsrField::NSRZT) != 0) {
                current_->Delete(i);
                ++hidden;
            }
        return hidden;
    }
    const int before = current_->GetCount();
    QueryNsrItems(current_.get(), true, nullptr, nullptr);
    return current_->GetCount() - before;
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// `value` in upper-case hexadecimal, of at least `width` digits.
void AppendHex(std::string& out, unsigned long long value, size_t width) {
    char digits[16];
    size_t n = 0;
    do {
        digits[n++] = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    out.append(width > n ? width - n : 0, '0');
    while (n > 0)
        out += digits[--n];
}

}  // namespace

std::string TTaxNsrManager::NewNsrID() {
    // Time first, so that the ids of one save follow each other in the tables' keys and indexes (random
    // keys make a large save rewrite pages all over the encrypted file); a counter and random digits after:
    // 16 digits of time and counter, then the first 16 digits of a fresh GUID's text.
    constexpr size_t kHead = 16, kLength = 32;
    std::string id;
    id.reserve(kLength + 1);
    AppendHex(id, static_cast<unsigned long long>(DateTime::Now().Millis()), 12);
    AppendHex(id, static_cast<unsigned>(++idCounter_ & 0xFFFF), 4);
    id.resize(std::min(id.size(), kHead));
    const Guid guid = Guid::New();
    for (size_t i = 0; id.size() < kLength; ++i)
        AppendHexByte(id, guid.bytes[i]);
    return id;
}

std::string TTaxNsrManager::CheckRow(Row& row, const std::string& params) {
    TNsrItem& item = *row.item;
    const std::string nsrid(item.Text(NsrField::NSRID));
    if (row.op == Op::Insert && all_->IndexOfNSRID(nsrid) >= 0)
        return "人员信息已存在。";
    if (row.op == Op::Update && !row.stored)
        return "人员信息不存在。";
    const std::string saveType = row.op == Op::Insert ? "INSERT" : "UPDATE";
    if (item.Verify(SetParamValue(DeleteParamValue(params, "VERIFY_PROP"), "SAVETYPE", saveType)) == -1)
        return item.GetErrorInfo()->GetErrorMsg();
    const int same =
        all_->FindByDocument(std::string(item.Text(NsrField::ZZLX)), std::string(item.Text(NsrField::ZZHM)));
    if (same >= 0 && all_->At(same)->Text(NsrField::NSRID) != nsrid)
        return ExistsMessage(item);
    return {};
}

int TTaxNsrManager::RefuseRows(const std::vector<Refusal>& refused, const std::string& title) {
    std::vector<std::string> lines;
    for (const Refusal& r : refused)
        lines.push_back(IErrorInfo::FormatText("第%d行 ", r.position + 1) +
                        (r.item ? Describe(*r.item) : "") + "：" + r.reason);
    std::string error;
    const std::string file = WriteResultFile("人员信息保存结果", title, lines, error);
    if (file.empty())
        return Fail(1, title + "\n" + (lines.empty() ? error : lines.front()));
    return Fail(2, file);
}

int TTaxNsrManager::SaveNsrItems(INsrItems* items, const std::string& params, IProgressView* view, int) {
    savedDomestic_ = savedForeign_ = 0;
    return OverPayees("SaveNsrItems", items != nullptr, "没有要保存的人员信息。", [&] {
        const std::string saveType = AsciiUpper(GetParamValue(params, "SAVETYPE"));
        std::vector<Row> rows;
        std::vector<Refusal> refused;
        std::unordered_set<std::string> seenDocs, seenIds;
        const int n = items->GetCount();
        for (int i = 0; i < n; ++i) {
            Row row;
            row.position = i;
            row.item = TNsrItem::From(items->GetItem(i).get());
            if (!row.item) {
                refused.push_back({i, nullptr, "不是人员信息记录。"});
                continue;
            }
            std::string nsrid(Trim(row.item->Text(NsrField::NSRID)));
            const int at = all_->IndexOfNSRID(nsrid);
            row.stored = at >= 0 ? all_->At(at) : nullptr;
            row.op = saveType == "DELETE"   ? Op::Delete
                     : saveType == "UPDATE" ? Op::Update
                     : saveType == "INSERT" ? Op::Insert
                     : row.stored           ? Op::Update
                                            : Op::Insert;
            std::string reason;
            if (row.op == Op::Delete) {
                if (!row.stored)
                    reason = "人员信息不存在。";
            } else {
                if (row.op == Op::Insert && nsrid.empty()) {
                    nsrid = NewNsrID();
                    row.item->SetNSRID(nsrid);
                }
                row.item->SetKJYWRID(kjywrid_);
                reason = CheckRow(row, params);
                const std::string doc =
                    TNsrItems::DocumentKey(row.item->Text(NsrField::ZZLX), row.item->Text(NsrField::ZZHM));
                if (reason.empty() && !seenDocs.insert(doc).second)
                    reason = "与本次保存的其他人员证照类型和证照号码相同。";
            }
            if (reason.empty() && !seenIds.insert(nsrid).second)
                reason = "与本次保存的其他人员的人员编号相同。";
            if (!reason.empty())
                refused.push_back({i, row.item, reason});
            else
                rows.push_back(std::move(row));
        }
        if (!refused.empty())
            return RefuseRows(refused, "人员信息保存失败，以下人员未通过校验，本次全部人员均未保存：");
        const int result = WriteRows(rows, view);
        if (result == 0)
            errorInfo_->SetError(
                0, IErrorInfo::FormatText("成功保存%d条人员信息。", static_cast<int>(rows.size())));
        return result;
    });
}

int TTaxNsrManager::WriteRows(std::vector<Row>& rows, IProgressView* view) {
    IDBMechanism* db = store_->Db();
    if (!db->BeginTrans())
        return Fail(1000002, "保存人员信息失败：" + db->GetLastErrorText());
    const DateTime now = DateTime::Now();
    size_t done = 0;
    std::string reason;
    try {
        if (view)
            view->SetMax(static_cast<int>(rows.size()));
        for (; done < rows.size(); ++done) {
            Row& row = rows[done];
            TNsrItem& item = *row.item;
            bool ok = false;
            switch (row.op) {
                case Op::Insert:
                    item.SetGXSJ(now);
                    ok = store_->Insert(item, row.states, reason);
                    break;
                case Op::Update:
                    item.SetGXSJ(now);
                    row.states = row.stored->MonthStates();
                    ok = store_->Update(item, incomeMonth_, row.states, reason);
                    break;
                case Op::Delete:
                    ok = store_->Delete(std::string(row.stored->Text(NsrField::NSRID)), reason);
                    break;
            }
            if (!ok)
                break;
            if (view)
                view->SetPosition(static_cast<int>(done + 1));
        }
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "未知异常";
    }
    // Nothing of a failed batch stays: the rows written before the failure go back too.
    if (done < rows.size()) {
        db->RollbackTrans();
        TraceError("[TTaxNsrManager.WriteRows]" + reason);
        return RefuseRows({{rows[done].position, rows[done].item, "写入数据库失败：" + reason}},
                          "人员信息保存失败，本次全部人员均未保存：");
    }
    if (!db->CommitTrans())
        return Fail(1000002, "保存人员信息失败：" + db->GetLastErrorText());

    std::unordered_set<const TNsrItem*> deleted;
    for (Row& row : rows) {
        TNsrItem& item = *row.item;
        switch (row.op) {
            case Op::Insert:
                item.MonthStates() = row.states;
                all_->Append(&item);
                (pc::IsForeignKind(item.Text(NsrField::ZZLX)) ? savedForeign_ : savedDomestic_)++;
                break;
            case Op::Update:
                row.stored->CopyFields(item);
                row.stored->MonthStates() = row.states;
                item.MonthStates() = row.states;
                break;
            case Op::Delete:
                deleted.insert(row.stored);
                break;
        }
    }
    if (!deleted.empty()) {
        auto gone = [&](TNsrItem& item) { return deleted.count(&item) != 0; };
        current_->RemoveIf(gone);
        all_->RemoveIf(gone);
    }
    return 0;
}

int TTaxNsrManager::CheckNsrItem(INsrItem* record, std::string& text, const std::string& params) {
    errorInfo_->Clear();
    text.clear();
    TNsrItem* item = TNsrItem::From(record);
    if (!item)
        return Fail(1, "没有要校验的人员信息。");
    if (!EnsureLoaded())
        return -1;
    auto answer = [&](int result, const std::string& message) {
        text = message;
        errorInfo_->SetError(1, message);
        return result;
    };
    const int verified = item->Verify(DeleteParamValue(params, "VERIFY_PROP"));
    if (verified == -1)
        return answer(-1, item->GetErrorInfo()->GetErrorMsg());

    const std::string nsrid(item->Text(NsrField::NSRID));
    const bool updating = AsciiUpper(GetParamValue(params, "SAVETYPE")) == "UPDATE";
    const int same = all_->FindByDocument(std::string(item->Text(NsrField::ZZLX)),
                                          std::string(item->Text(NsrField::ZZHM)));
    if (same >= 0 && (!updating || all_->At(same)->Text(NsrField::NSRID) != nsrid))
        return answer(-1, ExistsMessage(*item));

    const std::string gh(Trim(item->Text(NsrField::GH)));
    if (pc::YesNoCode(GetParamValue(params, "EDITGH")) == 1 && !gh.empty()) {
        const int other = all_->IndexOfGH(gh);
        if (other >= 0 && all_->At(other)->Text(NsrField::NSRID) != nsrid)
            return answer(4, "工号[" + gh + "]已被人员[" + std::string(all_->At(other)->Text(NsrField::XM)) +
                                 "]使用，是否继续保存？");
    }
    if (updating && !GetParamValue(params, "COL_USERCHANGE").empty()) {
        const int at = all_->IndexOfNSRID(nsrid);
        if (at >= 0 && all_->At(at)->Number(NsrField::SBZT) == 2)
            return answer(1, "人员的证照信息已修改，保存后请重新报送人员信息。");
    }
    if (verified == 1)
        return answer(1, item->GetErrorInfo()->GetErrorMsg());
    return 0;
}

int TTaxNsrManager::BatchUpdateProp(INsrItems* items, const std::string& prop, const std::string& value,
                                    const std::string&, IProgressView* view) {
    TraceScope trace("TTaxNsrManager.BatchUpdateProp");
    errorInfo_->Clear();
    // The property and the value's kind come from this list, never from the caller's format.
    static const std::vector<std::pair<std::string, NsrField>> kAllowed = {
        {"GH", NsrField::GH},     {"NSRZT", NsrField::NSRZT}, {"RZSGRQ", NsrField::RZSGRQ},
        {"LZRQ", NsrField::LZRQ}, {"SFGD", NsrField::SFGD},   {"XL", NsrField::XL},
        {"KHYH", NsrField::KHYH}};
    const auto allowed = std::find_if(kAllowed.begin(), kAllowed.end(),
                                      [&](const auto& a) { return EqualsNoCase(a.first, prop); });
    if (allowed == kAllowed.end())
        return Fail(1, "不支持批量修改[" + prop + "]。");
    if (!items || items->GetCount() == 0)
        return Fail(1, "请选择要修改的人员。");
    if (!EnsureLoaded())
        return -1;
    const NsrField field = allowed->second;
    const NsrKind kind = FieldDesc(field).kind;
    const std::string text(Trim(value));
    PropValue typed;
    if (kind == NsrKind::INT) {
        int number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc() || end != text.data() + text.size())
            return Fail(1, "[" + prop + "]的值不正确。");
        typed = int64_t{number};
    } else if (kind == NsrKind::DATE) {
        auto d = text.empty() ? std::optional<DateTime>(DateTime::NoDate()) : DateTime::Parse(text);
        if (!d)
            return Fail(1, "[" + prop + "]的值不是日期。");
        typed = *d;
    } else {
        typed = text;
    }
    // Job numbers "prefix+start": the payees are numbered on from the start, keeping its width.
    std::string prefix = text;
    std::string digits;
    while (!prefix.empty() && std::isdigit(static_cast<unsigned char>(prefix.back()))) {
        digits.insert(digits.begin(), prefix.back());
        prefix.pop_back();
    }
    const long long start = digits.empty() ? 0 : std::stoll(digits);

    std::vector<Row> rows;
    std::vector<Refusal> refused;
    for (int i = 0; i < items->GetCount(); ++i) {
        TNsrItem* item = TNsrItem::From(items->GetItem(i).get());
        const int at = item ? all_->IndexOfNSRID(std::string(item->Text(NsrField::NSRID))) : -1;
        if (at < 0) {
            refused.push_back({i, item, "人员信息不存在。"});
            continue;
        }
        // The change is made on a copy, so that a refused batch leaves every payee as it was.
        Ref<TNsrItem> copy = CopyOf(*all_->At(at));
        if (field == NsrField::GH && !digits.empty()) {
            std::string number = std::to_string(start + i);
            if (number.size() < digits.size())
                number.insert(0, digits.size() - number.size(), '0');
            copy->StoreValue(static_cast<int>(field), prefix + number);
        } else {
            copy->StoreValue(static_cast<int>(field), typed);
        }
        // A status goes with the leave date that the listed record carries (set, or cleared, with it),
        // so that the pair is checked and stored together.
        if (field == NsrField::NSRZT)
            copy->StoreValue(static_cast<int>(NsrField::LZRQ), item->GetLZRQ());
        if (copy->Verify("SAVETYPE=UPDATE;") == -1) {
            refused.push_back({i, copy, copy->GetErrorInfo()->GetErrorMsg()});
            continue;
        }
        rows.push_back(Row::Update(i, copy, all_->At(at)));
    }
    if (!refused.empty())
        return RefuseRows(refused, "批量修改失败，以下人员未通过校验，本次全部人员均未修改：");
    const int result = WriteRows(rows, view);
    if (result == 0)
        errorInfo_->SetError(0,
                             IErrorInfo::FormatText("成功修改%d条人员信息。", static_cast<int>(rows.size())));
    return result;
}

int TTaxNsrManager::CheckBeforeDeclare(const std::string&, IProgressView* view) {
    errorInfo_->Clear();
    pendingResult_.clear();
    if (!EnsureLoaded())
        return -1;
    std::vector<Refusal> findings;
    for (int i = 0; i < all_->GetCount(); ++i) {
        TNsrItem* item = all_->At(i);
        if (item->Number(NsrField::NSRZT) != 0)
            continue;
        Ref<TNsrItem> copy = CopyOf(*item);
        if (copy->Verify({}) == -1)
            findings.push_back({i, copy, copy->GetErrorInfo()->GetErrorMsg()});
        if (view)
            view->SetPosition(i + 1);
    }
    if (findings.empty())
        return 0;
    RefuseRows(findings, "以下人员信息校验未通过，请修改后再申报：");
    if (errorInfo_->GetErrorCode() == 2)
        pendingResult_ = errorInfo_->GetErrorMsg();
    return 1;
}

bool TTaxNsrManager::HasCheckResultFile() {
    return !pendingResult_.empty() && std::filesystem::exists(pendingResult_);
}

std::string TTaxNsrManager::GetImportTemplateFile() {
    return (std::filesystem::path(resourceFolder_) / "Templates" / (GetImportTemplateName() + ".xlsx"))
        .string();
}

int TTaxNsrManager::ImportNsrItems(const std::string& fileName, INsrItems* okItems, INsrItems* badItems,
                                   int mode, IItems* mapping, IProgressView* view) {
    return OverPayees("ImportNsrItems", okItems && badItems, "没有存放导入结果的人员列表。", [&] {
        if (!EnsureColumns())
            return -1;
        PayeeNames names;
        PayeeImport import(*all_, *columns_, names, kjywrid_);
        std::string error;
        const bool ok = mode == 1 ? import.Recheck(*okItems, *badItems, error)
                                  : import.Read(fileName, mapping, *okItems, *badItems, view, error);
        if (!ok)
            return Fail(1, error);
        return 0;
    });
}

bool TTaxNsrManager::EnsureColumns() {
    if (columns_->GetCount() > 0)
        return true;
    std::string error;
    Ref<IColumnInfos> columns = NewPayeeColumns(resourceFolder_, error);
    if (!columns) {
        TraceError("[TTaxNsrManager.EnsureColumns]" + error);
        Fail(1000002, error);
        return false;
    }
    columns_->Assign(columns.get());
    return true;
}

Ref<IColumnInfos> TTaxNsrManager::GetColumnInfos() {
    EnsureColumns();
    return columns_;
}

Ref<IExportInfo> TTaxNsrManager::NewExportInfo() {
    Ref<IExportInfo> info(new TExportInfo);
    info->SetItems(NewNsrItems().get());
    info->SetFileType(1);
    info->SetExportMode(1);
    return info;
}

bool TTaxNsrManager::ExportNsrItems(IExportInfo* info, IProgressView* view) {
    TraceScope trace("TTaxNsrManager.ExportNsrItems");
    errorInfo_->Clear();
    if (!info || !info->GetItems())
        return Fail(1, "没有要导出的人员信息。", 0) != 0;
    if (!EnsureColumns())
        return false;
    std::string file, error;
    const bool ok = ExportPayees(*this, *info->GetItems(), *columns_, info->GetFileName(),
                                 info->GetFileType(), nullptr, view, file, error);
    errorInfo_->SetError(1, ok ? "导出成功，文件：" + file : error);
    return ok;
}

bool TTaxNsrManager::ExportImportErrors(const std::string& fileName, INsrItems* badItems, IItems* errors,
                                        IProgressView* view) {
    errorInfo_->Clear();
    if (!badItems)
        return Fail(1, "没有要导出的错误数据。", 0) != 0;
    if (!EnsureColumns())
        return false;
    std::string file, error;
    const bool ok =
        ExportPayees(*this, *badItems, *columns_, fileName, 1, errors ? errors : badItems, view, file, error);
    errorInfo_->SetError(1, ok ? "导出成功，文件：" + file : error);
    return ok;
}

bool TTaxNsrManager::BureauLink(Ref<IWireLink>& link, const std::string& failure) {
    try {
        link = GetWireLinkJson();
    } catch (const std::exception& e) {
        link = nullptr;
        Fail(1000002, failure + e.what());
    }
    return static_cast<bool>(link);
}

bool TTaxNsrManager::AskBureau(const std::string& failure,
                               const std::function<bool(NsrExchange&, std::string&)>& exchange) {
    Ref<IWireLink> link;
    if (!BureauLink(link, failure))
        return false;
    NsrExchange bureau(link);
    std::string error;
    if (!exchange(bureau, error)) {
        Fail(1, failure + error);
        return false;
    }
    return true;
}

int TTaxNsrManager::SubmitNsrItems(INsrItems* items, const std::string&, IProgressView* view) {
    TraceScope trace("TTaxNsrManager.SubmitNsrItems");
    errorInfo_->Clear();
    if (!items || items->GetCount() == 0)
        return Fail(1, "没有要报送的人员信息。");
    if (items->GetCount() > kSubmitBatchSize)
        return Fail(1, IErrorInfo::FormatText("每次报送的人员不能超过%d位。", kSubmitBatchSize));
    if (!EnsureLoaded())
        return -1;
    return Guarded(trace, [&] {
        std::vector<Row> rows;
        std::vector<Refusal> refused, unsendable;
        std::unordered_set<const TNsrItem*> taken;
        for (int i = 0; i < items->GetCount(); ++i) {
            TNsrItem* item = TNsrItem::From(items->GetItem(i).get());
            const int at = item ? all_->IndexOfNSRID(std::string(item->Text(NsrField::NSRID))) : -1;
            if (at < 0) {
                refused.push_back({i, item, "人员信息不存在，请先保存。"});
                continue;
            }
            TNsrItem* stored = all_->At(at);
            if (!taken.insert(stored).second)
                continue;
            // The stored record is what the bureau gets, checked as before a declaration.
            Ref<TNsrItem> copy = CopyOf(*stored);
            if (stored->Number(NsrField::SBZT) == 1) {
                refused.push_back({i, copy, "人员信息已报送，正在等待反馈。"});
                continue;
            }
            if (copy->Verify({}) == -1) {
                refused.push_back({i, copy, copy->GetErrorInfo()->GetErrorMsg()});
                continue;
            }
            // A text the bureau cannot take would fail the whole request with a message naming nobody:
            // that payee stays behind, named in the result, and the others go.
            if (const std::string field = NsrExchange::UnsendableField(*copy); !field.empty()) {
                const int column = EnsureColumns() ? columns_->IndexOfPropName(field) : -1;
                const std::string caption = column >= 0 ? columns_->GetItem(column)->GetCaption() : field;
                unsendable.push_back(
                    {i, copy, "[" + caption + "]含有无法识别的字符或控制字符，请修改后重新报送。"});
                continue;
            }
            rows.push_back(Row::Update(i, copy, stored));
        }
        if (!refused.empty()) {
            refused.insert(refused.end(), unsendable.begin(), unsendable.end());
            return RefuseRows(refused, "人员信息报送失败，以下人员未通过校验，本次全部人员均未报送：");
        }
        if (rows.empty() && !unsendable.empty())
            return RefuseRows(unsendable, "人员信息报送失败，以下人员的信息不能报送：");

        std::vector<TNsrItem*> people;
        for (Row& row : rows)
            people.push_back(row.item.get());
        if (!AskBureau("人员信息报送失败：",
                       [&](NsrExchange& bureau, std::string& error) { return bureau.Submit(people, error); }))
            return -1;
        // Only an accepted submission changes the payees: they wait for the bureau's feedback.
        for (Row& row : rows) {
            row.item->SetSBZT(1);
            row.item->SetSBZTMS({});
        }
        if (WriteRows(rows, view) != 0)
            return -1;
        const std::string done =
            IErrorInfo::FormatText("成功报送%d位人员信息，请稍后获取反馈。", static_cast<int>(rows.size()));
        if (!unsendable.empty())
            return RefuseRows(unsendable, done + "以下人员的信息不能报送，未报送：");
        errorInfo_->SetError(0, done);
        return 0;
    });
}

int TTaxNsrManager::FetchFeedback(IProgressView* view) {
    TraceScope trace("TTaxNsrManager.FetchFeedback");
    errorInfo_->Clear();
    if (!EnsureLoaded())
        return -1;
    return Guarded(trace, [&] {
        std::vector<TNsrItem*> waiting;
        for (int i = 0; i < all_->GetCount(); ++i)
            if (all_->At(i)->Number(NsrField::SBZT) == 1)
                waiting.push_back(all_->At(i));
        if (waiting.empty())
            return Fail(0, "没有等待反馈的人员。", 0);
        std::vector<NsrFeedback> answers;
        if (!AskBureau("获取人员信息反馈失败：", [&](NsrExchange& bureau, std::string& error) {
                return bureau.Feedback(waiting, answers, error);
            }))
            return -1;
        std::unordered_map<std::string, const NsrFeedback*> byId;
        for (const NsrFeedback& f : answers)
            byId.emplace(f.nsrid, &f);

        std::vector<Row> rows;
        std::vector<std::string> lines;
        int registered = 0, refusedCount = 0, pending = 0;
        for (size_t i = 0; i < waiting.size(); ++i) {
            TNsrItem* stored = waiting[i];
            const auto it = byId.find(std::string(stored->Text(NsrField::NSRID)));
            if (it == byId.end() || (it->second->sbzt != 2 && it->second->sbzt != 3)) {
                ++pending;
                lines.push_back(Describe(*stored) + "：尚未反馈，请稍后再获取反馈。");
                continue;
            }
            const NsrFeedback& f = *it->second;
            Ref<TNsrItem> copy = CopyOf(*stored);
            copy->SetSBZT(f.sbzt);
            if (f.rzzt >= 0)
                copy->SetRZZT(f.rzzt);
            if (f.sbzt == 2) {
                ++registered;
                copy->SetSBZTMS({});
                // The registration serial is the person's natural-person registration number too: the
                // declarations read it from ZZRDJXH and refuse payees without it as not reported.
                if (!f.djxh.empty()) {
                    copy->SetDJXH(f.djxh);
                    copy->SetZZRDJXH(f.djxh);
                }
                if (!f.zrrdah.empty())
                    copy->SetZZRDZDAH(f.zrrdah);
            } else {
                ++refusedCount;
                const std::string reason = f.reason.empty() ? "税务机关未说明原因。" : f.reason;
                copy->SetSBZTMS(reason);
                lines.push_back(Describe(*stored) + "：报送失败，" + reason);
            }
            rows.push_back(Row::Update(static_cast<int>(i), copy, stored));
        }
        if (!rows.empty() && WriteRows(rows, view) != 0)
            return -1;
        if (lines.empty()) {
            errorInfo_->SetError(0, IErrorInfo::FormatText("成功获取%d位人员的反馈信息。", registered));
            return 0;
        }
        const std::string title =
            IErrorInfo::FormatText("人员信息反馈结果：报送成功%d位，报送失败%d位，尚未反馈%d位。", registered,
                                   refusedCount, pending);
        std::string error;
        const std::string file = WriteResultFile(kPayeeFeedbackTitle, title, lines, error);
        if (file.empty())
            return Fail(1, title + "\n" + lines.front(), 1);
        return Fail(2, file, 1);
    });
}

int TTaxNsrManager::FetchVerifyResults(INsrItems* items, IProgressView* view) {
    return OverPayees("FetchVerifyResults", items != nullptr, "没有要获取身份验证结果的人员。", [&] {
        // The list may hold copies: the results go to the stored payees and to the listed records.
        std::unordered_map<const TNsrItem*, std::vector<TNsrItem*>> listed;
        std::vector<TNsrItem*> asked;
        for (int i = 0; i < items->GetCount(); ++i) {
            TNsrItem* item = TNsrItem::From(items->GetItem(i).get());
            const int at = item ? all_->IndexOfNSRID(std::string(item->Text(NsrField::NSRID))) : -1;
            if (at < 0)
                continue;
            auto& copies = listed[all_->At(at)];
            if (copies.empty())
                asked.push_back(all_->At(at));
            copies.push_back(item);
        }
        if (asked.empty())
            return Fail(0, "没有需要获取身份验证结果的人员。", 0);
        std::vector<NsrVerifyResult> results;
        if (!AskBureau("获取身份验证结果失败：", [&](NsrExchange& bureau, std::string& error) {
                return bureau.VerifyResults(asked, results, error);
            }))
            return -1;

        std::vector<Row> rows;
        std::unordered_set<const TNsrItem*> done;
        for (const NsrVerifyResult& r : results) {
            const int at = all_->IndexOfNSRID(r.nsrid);
            TNsrItem* stored = at >= 0 ? all_->At(at) : nullptr;
            if (!stored || !listed.count(stored) || !done.insert(stored).second ||
                stored->Number(NsrField::RZZT) == r.rzzt)
                continue;
            Ref<TNsrItem> copy = CopyOf(*stored);
            copy->SetRZZT(r.rzzt);
            rows.push_back(Row::Update(static_cast<int>(rows.size()), copy, stored));
        }
        if (!rows.empty() && WriteRows(rows, view) != 0)
            return -1;
        for (Row& row : rows)
            for (TNsrItem* item : listed[row.stored])
                item->SetRZZT(static_cast<int>(row.item->Number(NsrField::RZZT)));
        errorInfo_->SetError(
            0, IErrorInfo::FormatText("%d位人员的身份验证结果已更新。", static_cast<int>(rows.size())));
        return 0;
    });
}

int TTaxNsrManager::QueryCollectedInfo(int kind, INsrItems* items, IProgressView*) {
    TraceScope trace("TTaxNsrManager.QueryCollectedInfo");
    errorInfo_->Clear();
    if (kind != 1 && kind != 2)
        return Fail(1, "查询人员采集信息的方式不正确。");
    if (!items || items->GetCount() == 0)
        return Fail(1, "没有要查询采集信息的人员。");
    return Guarded(trace, [&] {
        std::vector<TNsrItem*> asked;
        for (int i = 0; i < items->GetCount(); ++i) {
            TNsrItem* item = TNsrItem::From(items->GetItem(i).get());
            if (!item)
                return Fail(1, "不是人员信息记录。");
            asked.push_back(item);
        }
        std::vector<NsrCollected> found;
        if (!AskBureau("查询人员采集信息失败：", [&](NsrExchange& bureau, std::string& error) {
                return bureau.Collected(kind, asked, found, error);
            }))
            return -1;
        for (size_t i = 0; i < asked.size(); ++i) {
            asked[i]->SetExtValue("sfbmd", found[i].collected ? "Y" : "N");
            // Asked by taxpayer number, the person's document is the one the bureau collected.
            if (kind == 2 && found[i].collected && !found[i].zzhm.empty()) {
                asked[i]->SetZZLX(found[i].zzlx);
                asked[i]->SetZZHM(found[i].zzhm);
            }
        }
        return 0;
    });
}

int TTaxNsrManager::UpdateNsrName(INsrItem* record, const std::string&, IProgressView* view) {
    TNsrItem* item = TNsrItem::From(record);
    return OverPayees("UpdateNsrName", item != nullptr, "没有要更新的人员信息。", [&] {
        const int at = all_->IndexOfNSRID(std::string(item->Text(NsrField::NSRID)));
        if (at < 0)
            return Fail(1, "人员信息不存在，请先保存。");
        TNsrItem* stored = all_->At(at);
        std::string name;
        if (!AskBureau("获取税务机关登记的姓名失败：", [&](NsrExchange& bureau, std::string& error) {
                return bureau.RegisteredName(*stored, name, error);
            }))
            return -1;
        if (name != stored->Text(NsrField::XM)) {
            std::vector<Row> rows{Row::Update(0, CopyOf(*stored), stored)};
            rows[0].item->SetXM(name);
            if (WriteRows(rows, view) != 0)
                return -1;
        }
        item->SetXM(name);
        errorInfo_->SetError(0, "人员姓名已更新为税务机关登记的姓名[" + name + "]。");
        return 0;
    });
}

int TTaxNsrManager::Count(const std::function<bool(TNsrItem&)>& test) {
    if (!EnsureLoaded())
        return 0;
    int n = 0;
    for (int i = 0; i < all_->GetCount(); ++i)
        n += test(*all_->At(i)) ? 1 : 0;
    return n;
}

int TTaxNsrManager::Count(const std::function<bool(TNsrItem&)>& test, std::string_view condition) {
    if (loaded_ || !EnsureContext())
        return Count(test);
    std::string error;
    if (const std::optional<int> n = store_->CountWhere(condition, error))
        return *n;
    TraceError("[TTaxNsrManager.Count]" + error);
    return Count(test);
}

int TTaxNsrManager::GetMonthIncreaseCount() {
    // New in the income month: hired in it, as those who left in it are its decrease. Whether the bureau
    // knows a payee yet (the submission's "新增人员") has no bearing on the month: a feedback that
    // registers them changes nothing here.
    return Count([&](TNsrItem& p) { return InMonth(p.Date(NsrField::RZSGRQ), incomeMonth_); });
}
int TTaxNsrManager::GetMonthDecreaseCount() {
    return Count([&](TNsrItem& p) { return InMonth(p.Date(NsrField::LZRQ), incomeMonth_); });
}
int TTaxNsrManager::GetInServiceCountA() {
    return Count([](TNsrItem& p) {
        return p.Number(NsrField::NSRZT) == 0 && !pc::IsForeignKind(p.Text(NsrField::ZZLX));
    });
}
int TTaxNsrManager::GetInServiceCountB() {
    return Count([](TNsrItem& p) {
        return p.Number(NsrField::NSRZT) == 0 && pc::IsForeignKind(p.Text(NsrField::ZZLX));
    });
}
int TTaxNsrManager::GetUnverifiedCount() {
    return Count([](TNsrItem& p) { return p.Number(NsrField::RZZT) == 3; }, "RZZT = 3");
}
int TTaxNsrManager::GetUnreportedCount() {
    // A missing state reads as 0 in a loaded payee: never submitted.
    return Count([](TNsrItem& p) { return p.Number(NsrField::SBZT) == 0 || p.Number(NsrField::SBZT) == 3; },
                 "SBZT IN (0, 3) OR SBZT IS NULL");
}
int TTaxNsrManager::GetPersonCount() {
    return Count([](TNsrItem& p) { return p.Number(NsrField::NSRZT) == 0; });
}
int TTaxNsrManager::GetFiledPersonCount() {
    // A missing state reads as 0 (normal) in a loaded payee and a missing number as none; under the
    // column's text affinity every number that is not empty sorts after ''.
    return Count(
        [](TNsrItem& p) { return p.Number(NsrField::NSRZT) == 0 && !p.Text(NsrField::ZZRDZDAH).empty(); },
        "ZZRDZDAH > '' AND (NSRZT = 0 OR NSRZT IS NULL)");
}

int TTaxNsrManager::SetIncomeMonth(const std::string& month) {
    if (month.size() != 6 || !DateTime::Parse(month + "01"))
        return Fail(1, kPayeeMonthUpdateFailureText);
    incomeMonth_ = month;
    return 0;
}

std::string TTaxNsrManager::GetDisplayText(INsrItem* record, const std::string& prop) {
    TNsrItem* item = TNsrItem::From(record);
    if (!item)
        return {};
    const std::string name = AsciiUpper(prop);
    const int index = item->IndexOfProp(name);
    if (index < 0)
        return {};
    const int field = index - (item->GetPropCount() - kNsrFieldCount);
    if (field < 0)
        return item->GetPropText(index);
    const auto f = static_cast<NsrField>(field);
    const std::string text(Trim(item->Text(f)));
    const int number = static_cast<int>(item->Number(f));
    auto orCode = [&](std::string shown) { return shown.empty() ? text : shown; };
    switch (f) {
        case NsrField::ZZLX:
        case NsrField::QTZZLX:
            return orCode(PayeeNames().KindName(text));
        case NsrField::GJ:
        case NsrField::CSD:
            return orCode(PayeeNames().CountryName(text));
        case NsrField::XB:
            return orCode(pc::SexName(text));
        case NsrField::NSRZT:
            return pc::StatusName(number);
        case NsrField::SFGY:
            return pc::EmploymentName(number);
        case NsrField::RZZT:
            return pc::VerifyStateName(number);
        case NsrField::SBZT:
            return pc::SubmitStateName(number);
        case NsrField::SFCJ:
        case NsrField::SFGL:
        case NsrField::SFLS:
        case NsrField::SFGD:
        case NsrField::SFJWRY:
        case NsrField::SFBMD:
        case NsrField::TSRYBZ:
            return pc::YesNoName(number);
        default:
            break;
    }
    switch (FieldDesc(f).kind) {
        case NsrKind::DATE:
            return item->Date(f).IsEmptyDate() ? std::string() : item->Date(f).DateText();
        case NsrKind::STAMP:
            return item->Date(f).IsEmptyDate() ? std::string() : item->Date(f).DateTimeText();
        default:
            return item->GetPropText(index);
    }
}

std::string TTaxNsrManager::GetFieldText(INsrItem* record, const std::string& field) {
    TNsrItem* item = TNsrItem::From(record);
    if (!item)
        return {};
    const int index = item->IndexOfProp(field);
    if (index < 0)
        return {};
    const PropKind kind = item->GetPropKind(index);
    if ((kind == PropKind::Date || kind == PropKind::DateTime) &&
        std::get<DateTime>(item->GetPropValue(index)).IsEmptyDate())
        return {};
    return item->GetPropText(index);
}

bool TTaxNsrManager::SetFieldText(INsrItem* record, const std::string& field, const std::string& text) {
    TNsrItem* item = TNsrItem::From(record);
    if (!item)
        return false;
    const int index = item->IndexOfProp(field);
    if (index < 0)
        return false;
    const PropKind kind = item->GetPropKind(index);
    if ((kind == PropKind::Date || kind == PropKind::DateTime) && Trim(text).empty())
        return item->SetPropValue(index, DateTime::NoDate());
    std::string error;
    if (!item->SetPropText(index, std::string(Trim(text)), &error)) {
        errorInfo_->SetError(1, error);
        return false;
    }
    return true;
}

std::string TTaxNsrManager::GetRZZTNames() {
    return pc::VerifyStateNames();
}
std::string TTaxNsrManager::GetSBZTNames() {
    return pc::SubmitStateNames();
}
int TTaxNsrManager::GetRZZTCode(const std::string& caption) {
    return pc::VerifyStateCode(caption);
}
int TTaxNsrManager::GetSBZTCode(const std::string& caption) {
    return pc::SubmitStateCode(caption);
}

}  // namespace kwo
