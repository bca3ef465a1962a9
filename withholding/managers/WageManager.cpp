#include "withholding/managers/WageManager.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/AutoCalcZXFJKC.h"
#include "withholding/managers/DeclaredMonths.h"
#include "withholding/managers/DeductionCaps.h"
#include "withholding/managers/ZeroRows.h"

namespace kwo {

namespace {

const std::string kSeparator(51, '=');

}  // namespace

int TWageItemManager::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                                  const std::string& month) {
    if (TItemManagerOps::DoFilterNsr(payee, column, row, month) != 0)
        return -1;
    return FilterEmployee(*this, payee, column, month);
}

void TWageItemManager::DoCompleteTaxItem(IKWO_YKYJ_TaxItem* row) {
    Ref<INsrItem> payee = row->GetNsrItem();
    Ref<ISysConfig> config = GetSysConfig();
    if (payee && row->GetSDXM() == GetSDXM() && payee->GetReliefFlag() && config->GetNeedSetJMSE())
        row->SetJMSE(config->GetCJLSGLJMSE());
}

Amount TWageItemManager::AmountAt(PropPath& path, IKWO_YKYJ_TaxItem* row) {
    // No amount above 0 reads as one above 0 in its text: most rows' deductions need no text, nor a
    // PropValue.
    if (Amount held; path.HeldAmount(row, held) && held <= Amount())
        return Amount();
    const PropValue value = path.Value(row);
    if (std::holds_alternative<std::monostate>(value))
        return Amount();
    if (const auto* amount = std::get_if<Amount>(&value); amount && *amount <= Amount())
        return Amount();
    return Amount::Parse(path.Text(row)).value_or(Amount());
}

int TWageItemManager::VerifyObject(IKWO_YKYJ_TaxItem* row, const std::string& rowId) {
    int result = TItemManagerOps::VerifyObject(row, rowId);
    if (!row)
        return result;
    // The row's messages are read, and written again, only where a check here has something to say.
    std::optional<nlohmann::json> messages;
    auto read = [&]() -> nlohmann::json& {
        if (!messages) {
            messages = nlohmann::json::parse(row->GetErrorMsg(), nullptr, false);
            if (!messages->is_array())
                messages = nlohmann::json::array();
        }
        return *messages;
    };
    bool added = false;
    auto add = [&](const std::string& path, const std::string& text, const char* type) {
        read().push_back({{"PropName", path}, {"RowId", rowId}, {"ErrorMsg", text}, {"Type", type}});
        added = true;
    };
    auto said = [&](const std::string& path) {
        if (!messages && row->GetErrorMsg().empty())
            return false;
        const nlohmann::json& m = read();
        return std::any_of(m.begin(), m.end(), [&](const nlohmann::json& e) {
            return e.value("PropName", "") == path && e.value("Type", "") != "Hint";
        });
    };
    try {
        const DeductionCaps held =
            RecordedDeductionCaps(DB().get(), AgentId(), row->GetNSRID(), row->GetSDYF());
        const std::vector<DeductionCap>& caps = *held;
        if (capPaths_.size() < caps.size())
            capPaths_.resize(caps.size(), PropPath(""));
        for (size_t i = 0; i < caps.size(); ++i) {
            const DeductionCap& c = caps[i];
            if (capPaths_[i].Path() != c.path)
                capPaths_[i] = PropPath(c.path);
            const Amount value = AmountAt(capPaths_[i], row);
            if (value <= Amount() || value <= c.cap || said(c.path))
                continue;  // within the cap, or the row's own check refuses it already
            const bool period = c.path.rfind("BQZXFJKC.", 0) == 0;
            add(c.path,
                OverDeductionCapText(period, c.label, ShortestText(c.cap)) +
                    (c.basis.empty() ? "" : "（" + c.basis + "）"),
                "Error");
        }
    } catch (const std::exception& e) {
        TraceError(std::string("TKWO_YKYJ_TaxItemManagerGZXJ.VerifyObject报错：") + e.what());
        add("XM", "读取纳税人专项附加扣除信息失败，不能校验扣除额度，请重试。", "Error");
    }
    // A row checked alone meets the payee's stored rows of the other parts of the month.
    if (std::string refusal;
        !said("BQQTKC.SYJKBX") && HealthPolicyOfMonths({row}, refusal) && !refusal.empty())
        add("BQQTKC.SYJKBX", refusal, "Error");
    if (!added)
        return result;
    row->SetErrorMsg(messages->dump());
    return -1;
}

namespace {

std::string PeriodKey(const DateTime& from, const DateTime& to) {
    return from.DateText() + "_" + to.DateText();
}

}  // namespace

bool TWageItemManager::HealthPolicyOfMonths(const std::vector<IKWO_YKYJ_TaxItem*>& rows,
                                            std::string& refusal) {
    struct Month {
        IKWO_YKYJ_TaxItem* first = nullptr;  // names the payee
        std::set<std::string> periods;       // the parts of the month the rows stand for
        Amount total;
        int withPolicy = 0;
    };
    // Only the months of a payee with a policy in the save are kept: a save of a million rows without
    // one builds nothing. The rows without one still name the parts of such a month they replace.
    std::map<std::tuple<std::string, std::string, std::string>, Month> months;  // NSRID, SDYF, SDXM
    std::vector<IKWO_YKYJ_TaxItem*> withoutPolicy;
    for (IKWO_YKYJ_TaxItem* row : rows) {
        const Amount policy = AmountAt(healthPolicy_, row);
        if (policy <= Amount()) {
            withoutPolicy.push_back(row);
            continue;
        }
        Month& m = months[{row->GetNSRID(), row->GetSDYF(), row->GetSDXM()}];
        if (!m.first)
            m.first = row;
        m.periods.insert(PeriodKey(row->GetQSRQ(), row->GetZZRQ()));
        m.total += policy;
        ++m.withPolicy;
    }
    if (months.empty())
        return true;
    for (IKWO_YKYJ_TaxItem* row : withoutPolicy) {
        const auto at = months.find({row->GetNSRID(), row->GetSDYF(), row->GetSDXM()});
        if (at != months.end())
            at->second.periods.insert(PeriodKey(row->GetQSRQ(), row->GetZZRQ()));
    }
    std::set<std::string> incomeMonths, payees;
    for (const auto& [key, m] : months)
        if (m.withPolicy > 0) {
            payees.insert(std::get<0>(key));
            incomeMonths.insert(std::get<1>(key));
        }
    // The stored rows with a policy count unless a row of the save stands for the same part of the
    // month: that one is replaced by its new values. A single payee's rows (a row checked alone) read
    // only that payee's.
    const bool onePayee = payees.size() == 1;
    for (const std::string& month : incomeMonths) {
        Ref<IDBQuery> query = DB()->NewQuery();
        query->SetSQL("SELECT NSRID, SDXM, QSRQ, ZZRQ, SYJKBX FROM " + GetTableName() +
                      " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF AND SYJKBX>0" +
                      (onePayee ? " AND NSRID=:NSRID" : ""));
        Ref<IDBParamList> p = query->GetParams();
        p->ParamByName("KJYWRID")->SetAsInteger(AgentId());
        p->ParamByName("SDYF")->SetAsString(month);
        if (onePayee)
            p->ParamByName("NSRID")->SetAsString(*payees.begin());
        if (!query->Open()) {
            TraceError("TKWO_YKYJ_TaxItemManagerGZXJ.HealthPolicyOfMonths报错：" + query->GetLastErrorText());
            return false;
        }
        for (; !query->IsEof(); query->Next()) {
            Ref<IDBFields> f = query->GetFields();
            const auto at = months.find({f->GetField(0)->AsString(), month, f->GetField(1)->AsString()});
            if (at == months.end() || at->second.withPolicy == 0 ||
                at->second.periods.count(
                    PeriodKey(f->GetField(2)->AsDateTime(), f->GetField(3)->AsDateTime())))
                continue;
            at->second.total += f->GetField(4)->AsCurrency();
            ++at->second.withPolicy;
        }
    }
    // A row over the cap by itself is the row check's hint; the rows of a month together are refused.
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    for (const auto& [key, m] : months) {
        const Amount cap = HealthInsuranceCap(dicts.get(), std::get<1>(key));
        if (m.withPolicy < 2 || m.total <= cap)
            continue;
        refusal = ErrorFormat(
            "纳税人[%s]证照号码[%s]在[%s]月份各行填写的【商业健康保险费】合计[%s]元，"
            "不能超过最大扣除额度【%s】元，请修改后再保存。",
            m.first->GetXM(), m.first->GetZZHM(), std::get<1>(key), m.total.Format(2), ShortestText(cap));
        return true;
    }
    return true;
}

int TWageItemManager::DoVerifySaveRows(IKWO_YKYJ_TaxItems* rows) {
    std::vector<IKWO_YKYJ_TaxItem*> list;
    std::vector<Ref<IKWO_YKYJ_TaxItem>> held;
    for (int i = 0; i < rows->GetCount(); ++i) {
        held.push_back(rows->GetTaxItem(i));
        list.push_back(held.back().get());
    }
    std::string refusal;
    if (!HealthPolicyOfMonths(list, refusal)) {
        GetErrorInfo()->SetError(2002007, kDatabaseQueryFailureText);
        return -1;
    }
    if (refusal.empty())
        return 0;
    GetErrorInfo()->SetError(1, refusal);
    return -1;
}

int TWageItemManager::DoAfterSaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string&,
                                         IProgressView* progress) {
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    view->Start("正在更新纳税人更新标记", 100, "进度");
    // The payee's remaining rows of the month are marked changed after one of them was deleted.
    std::set<std::string> conditions;
    for (int i = 0; i < rows->GetCount(); ++i) {
        Ref<IKWO_YKYJ_TaxItem> row = rows->GetTaxItem(i);
        if (row->GetTagValue("SAVETYPE") == "DELETE")
            conditions.insert(FormatSQL("WHERE KJYWRID=%d AND NSRID=%q AND SDYF=%q",
                                        {row->GetKJYWRID(), row->GetNSRID(), row->GetSDYF()}));
    }
    Ref<IDBCommand> command = DB()->NewCommand();
    for (const std::string& condition : conditions) {
        const std::string sql = FormatSQL("UPDATE %s SET GXBZ = %d %s", {GetTableName(), 1, condition});
        if (!command->ExecSQL(sql)) {
            TraceError("TKWO_YKYJ_TaxItemManagerGZXJ.UpdateGXBZByNSR报错：" + sql);
            GetErrorInfo()->SetError(1, "数据执行出错。");
            view->Finish();
            return -1;
        }
    }
    view->Finish();
    return 0;
}

int TWageItemManager::GenerateZeroSRObjects(INsrItems* payees, IKWO_YKYJ_TaxItems* rows,
                                            IProgressView* progress, const std::string& options) {
    TraceScope trace("TTaxItemManager.GenerateZeroSRObjects");
    try {
        if (!EnsureInited() || RefuseDeclaredMonth())
            return -1;
        std::string code = GetBaseFuncs()->GetParamValue(options, "SDXM");
        if (code.empty())
            code = GetSDXM();
        return GenerateZeroRows(*this, payees, rows, progress, options,
                                [&](INsrItem*, std::string&) { return code; });
    } catch (const std::exception& e) {
        return Fail("GenerateZeroSRObjects", e);
    }
}

int TWageItemManager::ImportFromPreMonth(const std::string& month, IProgressView* progress,
                                         IKWO_YKYJ_TaxItems* rows) {
    TraceScope trace("TKWO_YKYJ_TaxItemManagerGZXJ.ImportFromPreMonth");
    try {
        if (!EnsureInited() || RefuseDeclaredMonth())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        Ref<IDBMechanism> db = DB();
        TDBTransaction tx(db.get());
        const int result = DoImportFromPreMonth(month, view.get(), rows);
        if (result == 0 && !tx.Commit()) {
            GetErrorInfo()->SetError(1, "提交事务失败，数据未保存：" + db->GetLastErrorText());
            return -1;
        }
        return result;
    } catch (const std::exception& e) {
        return Fail("ImportFromPreMonth", e);
    }
}

int TWageItemManager::DoImportFromPreMonth(const std::string& month, IProgressView* view,
                                           IKWO_YKYJ_TaxItems* rows) {
    const std::string current = DeclareMonth();
    if (!(month < current)) {
        GetErrorInfo()->SetErrorFmt(2002026, kUnsupportedMonthCopyPattern, month, current);
        return -1;
    }
    Ref<IKWO_YKYJ_TaxItems> copy = NewTaxItems();
    Ref<IKWO_YKYJ_TaxQueryCondition> condition = NewQueryCondition();
    condition->SetSDYF_Q(month);
    condition->SetSDYF_Z(month);
    condition->SetSDXM(GetSDXM());
    if (OpsLoadObjects(copy.get(), true, nullptr, view, condition.get(), false) != 0)
        return -1;
    const int total = copy->GetCount();
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    Ref<ISysConfig> config = GetSysConfig();
    const DateTime first = funcs->MonthFirstDay(current), last = funcs->MonthLastDay(current);
    const std::string kjyf = GetSystemBusinessInfo()->GetKJYF();
    const bool deductionChanged = total > 0 && dicts->GetYZSFYKCSBySDYF(month) != dicts->GetYZSFYKCS();
    const bool capChanged = total > 0 && dicts->GetZYKCGJJBySDYF(month) != dicts->GetZYKCGJJBySDYF(current);
    const Amount fundCap = dicts->GetZYKCGJJBySDYF(current).Round(2);
    const Amount annuityCap = dicts->GetZYKCNJBySDYF(current).Round(2);
    std::string lines;
    // A payee's stored row of the month stays: the copy never writes over it.
    std::unordered_map<std::string, StoredRow> stored;
    if (total > 0 && !LoadStoredKeys(stored, nullptr))
        return -1;
    view->Start("", total, "进度");
    for (int n = copy->GetCount() - 1; n >= 0; --n) {
        view->SetPosition(n);
        Ref<IKWO_YKYJ_TaxItem> row = copy->GetTaxItem(n);
        Ref<INsrItem> payee = FindPayee(row->GetNSRID());
        auto who = [&](const char* pattern) {
            return ErrorFormat(pattern, payee ? payee->GetXM() : row->GetXM(),
                               GetZZLXCodeDict()->GetNameByCode(payee ? payee->GetZZLX() : row->GetZZLX()),
                               payee ? payee->GetZZHM() : row->GetZZHM());
        };
        Ref<INsrMonthStates> states = payee ? payee->GetMonthStates() : Ref<INsrMonthStates>();
        Ref<INsrMonthState> state = states ? states->FindBySDYF(current) : Ref<INsrMonthState>();
        std::string refusal;
        if (!payee || !state)
            refusal = who("姓名[%s] 证照类型[%s] 证照号码[%s]，该纳税人不存在。");
        else if (state->GetRZSGCYLX() != 10)
            refusal = who("姓名[%s] 证照类型[%s] 证照号码[%s]，人员类型为[非雇员]。");
        else if (state->IsAbnormal())
            refusal = who("姓名[%s] 证照类型[%s] 证照号码[%s]，人员状态为[非正常]。");
        else if (capChanged && config->GetCheckZFGJJSX() && !config->GetCXGJJYXKC() &&
                 Amount::Parse(row->GetPropTextByName("BQZXKC.ZFGJJ")).value_or(Amount()) > fundCap)
            refusal = who("姓名：%s 证照类型：%s 证照号码：%s，住房公积金超过本地缴存上限") +
                      ErrorFormat("[%s]，无法复制", funcs->FormatMoney(2, fundCap));
        else if (config->GetCheckNJSX() && !config->GetCXNJYXKC() &&
                 funcs->RoundMoney(2, Amount::Parse(row->GetPropTextByName("BQQTKC.NJ")).value_or(Amount())) >
                     annuityCap)
            refusal = who("姓名：%s 证照类型：%s 证照号码：%s，年金超过本地缴存上限") +
                      ErrorFormat("[%s]，无法复制", funcs->FormatMoney(2, annuityCap));
        if (refusal.empty()) {
            row->SetNsrItem(payee.get());
            row->SetSDYF(current);
            row->SetQSRQ(first);
            row->SetZZRQ(last);
            row->SetKJYF(kjyf);
            if (ReplacedBy(row.get(), stored))
                refusal = who("姓名[%s] 证照类型[%s] 证照号码[%s]，本月已有该所得期间的数据，未复制。");
        }
        if (!refusal.empty()) {
            lines += refusal + "\r\n";
            copy->Delete(n);
            continue;
        }
        if (deductionChanged)
            row->SetPropTextByName("BQQTKC.JCFY", funcs->FormatMoney(2, dicts->GetYZSFYKCS()));
        row->Calc("");
    }
    view->Finish();
    const int left = copy->GetCount();
    const std::string report = CopyReportText(kSeparator, TempletCaption(), left, total - left, lines);
    if (left == 0) {
        GetErrorInfo()->SetError(2, total > 0 ? WriteReport(report) : std::string(kNothingToProcessText));
        return kNothingToDo;
    }
    if (const int saved = SaveObjects(copy.get(), "SAVETYPE=INSERT;", view); saved != 0)
        return saved;
    GetErrorInfo()->SetError(2, WriteReport(report));
    if (rows)
        for (int i = 0; i < copy->GetCount(); ++i)
            if (copy->GetTaxItem(i)->GetTagValue("SAVERESULT") == "1")
                rows->AddTaxItem(copy->GetTaxItem(i).get());
    return 0;
}

int TWageItemManager::AutoFillZXFJKC(INsrItems* payees, const std::string& options, IProgressView* progress) {
    TraceScope trace("TKWO_YKYJ_TaxItemManagerGZXJ.AutoFillZXFJKC");
    try {
        if (!payees) {
            GetErrorInfo()->SetError(1, kNothingToProcessText);
            return kNothingToDo;
        }
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        TAutoCalcZXFJKC fill(DB().get(), AgentId(), DeclareMonth(), payees, progress);
        fill.SetClearAllRows(funcs->GetParamValue(options, "FW") != "2");
        const int result =
            funcs->GetParamValue(options, "FG") == "1" ? fill.AutoDeduct() : fill.AutoDeductNoCover();
        GetErrorInfo()->Assign(fill.GetErrorInfo().get());
        MarkSummaryStale();
        return result;
    } catch (const std::exception& e) {
        return Fail("AutoFillZXFJKC", e);
    }
}

Amount TWageItemManager::GetTotalZXFJKCHJLJ() {
    try {
        const std::string sql = FormatSQL("SELECT SUM(ZXFJKCHJLJ) FROM %s WHERE KJYWRID=%d AND SDYF=%q ",
                                          {GetTableName(), AgentId(), DeclareMonth()});
        Ref<IDBQuery> query = DB()->NewQuery();
        if (!query->OpenSQL(sql)) {
            GetErrorInfo()->SetErrorFmt(2002025, kMonthRowsQueryFailurePattern, GetTableName(),
                                        DeclareMonth());
            return Amount();
        }
        return query->GetRecordCount() == 1 ? query->GetFields()->GetField(0)->AsCurrency() : Amount();
    } catch (const std::exception& e) {
        Fail("GetTotalZXFJKCHJLJ", e);
        return Amount();
    }
}

std::string TWageItemManager::GetHistorySBYFList() {
    return DeclaredEarlierMonths("TKWO_YKYJ_TaxItemManagerGZXJ");
}

}  // namespace kwo
