#include "withholding/declare/files/DeclareDataChecker.h"

#include "declaring/DatabaseState.h"
#include "declaring/RegistrationCheck.h"

#include <unordered_set>

#include "declaring/DeclaringTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo {

namespace {

// How the employment types of labour rows are checked.
enum EmploymentKinds { ekNone, ekGeneral, ekInsurance };

struct DatabaseFailure : std::runtime_error {
    DatabaseFailure(std::string sql, const std::string& reason)
        : std::runtime_error(reason), statement(std::move(sql)) {}
    std::string statement;
};

std::string Month() {
    return GetKWO_YKYJ_CategoryManager()->GetDeclareManager()->GetSDYF();
}

int AgentId() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoAgentInfoText);
    return agent->GetKJYWRID();
}

// The query of the statement with :KJYWRID and :SDYF bound to the current agent and month, read once
// forward: a month of a million rows is never held whole.
Ref<IDBQuery> OpenMonth(const std::string& sql) {
    Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
    query->SetForwardOnly(true);
    query->SetSQL(sql);
    Ref<IDBParamList> params = query->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(AgentId());
    params->ParamByName("SDYF")->SetAsString(Month());
    if (!query->Open())
        throw DatabaseFailure(sql, query->GetLastErrorText());
    return query;
}

// After the last row of a month's query: a step that failed on the way ended its rows early.
void EnsureReadWhole(IDBQuery* query) {
    if (const std::string reason = query->GetLastErrorText(); !reason.empty())
        throw DatabaseFailure(query->GetSQL(), reason);
}

std::string Quoted(const std::string& code) {
    return "'" + code + "'";
}

// The income items of the calculation and reporting checks. A wage row carries the code of its single
// wage item ("0101", "0104", ...), never the group code "0100", so the wage check covers every row of
// the wage table.
struct CalcItem {
    const char* code;
    Ref<IKWO_YKYJ_TaxItemManager> (*manager)(IKWO_YKYJ_CategoryManager*);
    std::vector<std::string> codes;  // row filter; empty: every row of the table
    bool managerCode = false;        // the filter is the manager's own code
};

template <class I, Ref<I> (IKWO_YKYJ_CategoryManager::*Getter)()>
Ref<IKWO_YKYJ_TaxItemManager> ManagerOf(IKWO_YKYJ_CategoryManager* category) {
    Ref<I> m = (category->*Getter)();
    return Ref<IKWO_YKYJ_TaxItemManager>(m.get());
}

const std::vector<CalcItem>& CalcItems() {
    using C = IKWO_YKYJ_CategoryManager;
    static const std::vector<CalcItem> items = {
        {"0100", ManagerOf<IKWO_YKYJ_TaxItemManagerGZXJ, &C::GetTaxItemManagerGZXJ>, {}},
        {"0401", ManagerOf<IKWO_YKYJ_TaxItemManagerLWBC, &C::GetTaxItemManagerLWBC>, {"0401", "0499"}},
        {"0402",
         ManagerOf<IKWO_YKYJ_TaxItemManagerLWBCAccumulate, &C::GetTaxItemManagerLWBCAccumulate>,
         {"0402", "0403"}},
        {"0500", ManagerOf<IKWO_YKYJ_TaxItemManagerGCSD, &C::GetTaxItemManagerGCSD>, {}, true},
        {"0600", ManagerOf<IKWO_YKYJ_TaxItemManagerTXQSYFSD, &C::GetTaxItemManagerTXQSYFSD>, {}, true},
        {"0103", ManagerOf<IKWO_YKYJ_TaxItemManagerQNJ, &C::GetTaxItemManagerQNJ>, {}, true},
        {"0110", ManagerOf<IKWO_YKYJ_TaxItemManagerNJLQ, &C::GetTaxItemManagerNJLQ>, {}, true},
        {"0111", ManagerOf<IKWO_YKYJ_TaxItemManagerTQTX, &C::GetTaxItemManagerTQTX>, {}, true},
        {"0108", ManagerOf<IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC, &C::GetTaxItemManagerJCLDHTYCXBC>, {}, true},
        {"0109", ManagerOf<IKWO_YKYJ_TaxItemManagerGQJL, &C::GetTaxItemManagerGQJL>, {}, true},
    };
    return items;
}

const CalcItem* FindCalcItem(const std::string& code) {
    for (const CalcItem& item : CalcItems())
        if (EqualsNoCase(item.code, code))
            return &item;
    return nullptr;
}

Ref<IKWO_YKYJ_TaxItemManager> Manager(const CalcItem& item) {
    Ref<IKWO_YKYJ_TaxItemManager> m = item.manager(GetKWO_YKYJ_CategoryManager().get());
    if (!m)
        throw std::runtime_error(kItemManagerUnavailableText);
    return m;
}

std::string ItemName(const std::string& code) {
    if (code == "0401")
        return kGeneralLabourKindName;
    if (code == "0402")
        return kAgentLabourKindName;
    return GetSDXMCodeDict()->GetNameByCode(code);
}

}  // namespace

TYKYJDeclareDataChecker::TYKYJDeclareDataChecker() : errorInfo_(NewErrorInfo()) {}

bool TYKYJDeclareDataChecker::Fail(const std::string& message) {
    errorInfo_->SetError(1, message);
    return false;
}

bool TYKYJDeclareDataChecker::FailOn(const char* method, const std::exception& e) {
    // Called inside a handler: a failed statement is told apart by rethrowing what is being handled.
    const std::string name = std::string("TYKYJDeclareDataChecker.") + method;
    try {
        throw;
    } catch (const DatabaseFailure& db) {
        TraceError(name + " 执行SQL【" + db.statement + "】异常，原因：" + db.what() + "。");
        return Fail(kDatabaseFailureText);
    } catch (...) {
    }
    const std::string text = "[" + name + "]" + e.what();
    TraceError(text);
    errorInfo_->SetError(1000001, text);
    return false;
}

Ref<ITaxNsrManager> TYKYJDeclareDataChecker::NsrManager() {
    if (!nsrManager_) {
        static ITaxNsrManager* cell = nullptr;
        nsrManager_ = Ref<ITaxNsrManager>(GetCachedService(cell, kPayeeManagerUnavailableText));
    }
    return nsrManager_;
}

std::string TYKYJDeclareDataChecker::PayeeLine(INsrItem* payee) {
    return "姓名【" + payee->GetXM() + "】证照类型【" + GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX()) +
           "】证照号码【" + payee->GetZZHM() + "】";
}

int TYKYJDeclareDataChecker::DoCheckUnNormal(IKWO_YKYJ_TaxItemManager* manager) {
    TraceScope scope("TYKYJDeclareDataChecker.DoCheckUnNormal");
    try {
        Ref<IKWO_YKYJ_TaxItemManagerEx> ex = Query<IKWO_YKYJ_TaxItemManagerEx>(manager);
        if (!ex)
            throw std::runtime_error("所得项目管理接口不支持人员查询。");
        Ref<INsrItems> payees = NsrManager()->NewNsrItems();
        if (ex->LoadNsrByOption(payees.get(), true, nullptr, nullptr, 5, Month()) != 0) {
            errorInfo_->Assign(ex->GetErrorInfo().get());
            return -1;
        }
        std::string lines;
        for (int i = 0; i < payees->GetCount(); ++i) {
            Ref<INsrItem> payee = payees->GetNsrItem(i);
            lines += PayeeLine(payee.get());
            lines += payee->IsAbnormal()
                         ? std::string("人员状态为：非正常")
                         : "任职受雇从业类型为：" +
                               GetRZSGCYLXCodeDict()->GetNameByCode(std::to_string(payee->GetSFGY()));
            lines += "\r\n";
        }
        if (lines.empty())
            return 0;
        Fail("所得项目【" + manager->GetCaption() + "】存在以下状态异常人员记录：\r\n" + lines);
        return 1;
    } catch (const std::exception& e) {
        FailOn("DoCheckUnNormal", e);
        return -1;
    }
}

bool TYKYJDeclareDataChecker::DoCheckLaborFieldMath(IKWO_YKYJ_TaxItemManager* manager, bool insuranceKinds) {
    TraceScope scope("TYKYJDeclareDataChecker.DoCheckLaborFieldMath");
    try {
        Ref<IRZSGCYLXCodeDict> types = GetRZSGCYLXCodeDict();
        const std::vector<std::pair<std::string, std::string>> required =
            insuranceKinds ? std::vector<std::pair<std::string, std::string>>{{"0402", types->GetBXYXYCode()},
                                                                              {"0403", types->GetZQJJRCode()}}
                           : std::vector<std::pair<std::string, std::string>>{{"0401", types->GetQTCode()},
                                                                              {"0499", types->GetQTCode()}};
        Ref<IDBQuery> query = OpenMonth("SELECT NSRID, SDXM FROM " + manager->GetTableName() +
                                        " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM IN (" +
                                        Quoted(required[0].first) + "," + Quoted(required[1].first) + ")");
        Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
        std::string found;
        for (; !query->IsEof(); query->Next()) {
            const std::string nsrid = query->GetFields()->FieldByName("NSRID")->AsString();
            const std::string sdxm = query->GetFields()->FieldByName("SDXM")->AsString();
            Ref<INsrItem> payee = all->GetNsrItem(all->IndexOfNSRID(nsrid));
            if (!payee) {
                found += "\r\n纳税人ID【" + nsrid + "】对应人员数据丢失。";
                continue;
            }
            const std::string type = std::to_string(payee->GetSFGY());
            for (const auto& [code, need] : required)
                if (code == sdxm && type != need)
                    found += "\r\n姓名[" + payee->GetXM() + "]证照类型[" +
                             GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX()) + "]证照号码[" +
                             payee->GetZZHM() + "]任职受雇从业类型为[" + types->GetNameByCode(type) + "]。";
        }
        EnsureReadWhole(query.get());
        if (found.empty())
            return true;
        return Fail("所得项目【" + manager->GetCaption() +
                    "】存在以下【人员信息采集】中人员的任职受雇从业类型与所得项目不匹配记录：" + found);
    } catch (const std::exception& e) {
        return FailOn("DoCheckLaborFieldMath", e);
    }
}

bool TYKYJDeclareDataChecker::DoCalcCheck(const std::string& sdxm) {
    TraceScope scope("TYKYJDeclareDataChecker.DoCalcCheck");
    try {
        const CalcItem* item = FindCalcItem(sdxm);
        if (!item) {
            const std::string message = "参数异常：【" + sdxm + "】不是有效的综合所得填写类型。 ";
            TraceError("TYKYJDeclareDataChecker.DoCalcCheck 参数：ASDXM = " + sdxm + "，提示：" + message +
                       "。");
            return Fail(message);
        }
        Ref<IKWO_YKYJ_TaxItemManager> manager = Manager(*item);
        std::vector<std::string> codes = item->codes;
        if (item->managerCode)
            codes = {manager->GetSDXM()};
        std::string filter;
        for (size_t i = 0; i < codes.size(); ++i)
            filter += (i ? "," : " AND A.SDXM IN (") + Quoted(codes[i]);
        if (!codes.empty())
            filter += ")";
        const std::string name = ItemName(item->code);
        const std::string table = manager->GetTableName();
        Ref<INsrItems> all = NsrManager()->GetAllNsrItems();

        // The wage kind's rows are every wage row of the month, whose ids DoCheckWYID verifies.
        const bool wageRows = codes.empty() && EqualsNoCase(item->code, "0100");
        const std::string database = wageRows ? DatabaseState(GetDBMechanism().get()) : std::string();
        const MonthRows rows = ReadMonthRows(table, filter, wageRows, all.get());
        if (wageRows && !database.empty())
            wageRowIds_ = RowIdsVerified{database, rows.rowIdsVerified};
        if (!rows.uncalculated.empty()) {
            std::string message = "以下人员" + name + "未计算税款：\r\n";
            for (const std::string& nsrid : rows.uncalculated) {
                Ref<INsrItem> payee = all->GetNsrItem(all->IndexOfNSRID(nsrid));
                message += payee ? PayeeLine(payee.get()) + "\r\n" : "【" + nsrid + "】无效的纳税人ID";
            }
            return Fail(message);
        }
        if (!rows.unreported.empty()) {
            std::string message = "以下人员未报送，无法申报【" + name + "】：\r\n";
            for (const Ref<INsrItem>& payee : rows.unreported)
                message += PayeeLine(payee.get()) + "\r\n";
            return Fail(message);
        }
        return true;
    } catch (const std::exception& e) {
        return FailOn("DoCalcCheck", e);
    }
}

bool TYKYJDeclareDataChecker::CheckKind(const char* name, IKWO_YKYJ_TaxItemManager* manager,
                                        int employmentKinds, const std::string& sdxm) {
    TraceScope scope(std::string("TYKYJDeclareDataChecker.") + name);
    try {
        if (!manager)
            throw std::runtime_error(kItemManagerUnavailableText);
        if (DoCheckUnNormal(manager) != 0)
            return false;
        if (employmentKinds != ekNone && !DoCheckLaborFieldMath(manager, employmentKinds == ekInsurance))
            return false;
        return DoCalcCheck(sdxm);
    } catch (const std::exception& e) {
        return FailOn(name, e);
    }
}

#define KWO_CHECK_KIND(METHOD, CODE, EMPLOYMENT)                            \
    bool TYKYJDeclareDataChecker::METHOD() {                                \
        try {                                                               \
            Ref<IKWO_YKYJ_TaxItemManager> m = Manager(*FindCalcItem(CODE)); \
            return CheckKind(#METHOD, m.get(), EMPLOYMENT, CODE);           \
        } catch (const std::exception& e) {                                 \
            return FailOn(#METHOD, e);                                      \
        }                                                                   \
    }

KWO_CHECK_KIND(CheckWage, "0100", ekNone)
KWO_CHECK_KIND(CheckLabor, "0401", ekGeneral)
KWO_CHECK_KIND(CheckLaborAccu, "0402", ekInsurance)
KWO_CHECK_KIND(CheckRoyalty, "0500", ekNone)
KWO_CHECK_KIND(CheckFranchise, "0600", ekNone)
KWO_CHECK_KIND(CheckQNJ, "0103", ekNone)
KWO_CHECK_KIND(CheckNJLQ, "0110", ekNone)
KWO_CHECK_KIND(CheckTQTX, "0111", ekNone)
KWO_CHECK_KIND(CheckJCHT, "0108", ekNone)
KWO_CHECK_KIND(CheckGQJL, "0109", ekNone)

#undef KWO_CHECK_KIND

TYKYJDeclareDataChecker::MonthRows TYKYJDeclareDataChecker::ReadMonthRows(const std::string& table,
                                                                          const std::string& filter,
                                                                          bool verifyRowIds,
                                                                          INsrItems* payees) {
    Ref<IDBQuery> query =
        OpenMonth((verifyRowIds ? "SELECT A.NSRID, A.GXBZ, A.WYID FROM " : "SELECT A.NSRID, A.GXBZ FROM ") +
                  table + " A WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF" + filter);
    Ref<IBaseFuncs> base = verifyRowIds ? GetBaseFuncs() : Ref<IBaseFuncs>();
    const std::function<bool(std::string_view)> verify = base ? base->RowIdVerifier() : nullptr;
    MonthRows rows;
    std::unordered_set<std::string> uncalculated;
    std::unordered_set<int> unreported;
    for (; !query->IsEof(); query->Next()) {
        Ref<IDBFields> fields = query->GetFields();
        std::string nsrid = fields->GetField(0)->AsString();
        // The registration number is the payee manager's: it keeps every payee of the agent as stored.
        // A row of a payee it does not know is the concern of the other checks.
        const int at = payees->IndexOfNSRID(nsrid);
        if (Ref<INsrItem> payee = payees->GetNsrItem(at);
            payee && payee->GetZZRDJXH().empty() && unreported.insert(at).second)
            rows.unreported.push_back(payee);
        if (fields->GetField(1)->AsInteger() == 1 && uncalculated.insert(nsrid).second)
            rows.uncalculated.push_back(std::move(nsrid));
        if (verifyRowIds && rows.rowIdsVerified && !verify(fields->GetField(2)->AsString()))
            rows.rowIdsVerified = false;
    }
    EnsureReadWhole(query.get());
    return rows;
}

bool TYKYJDeclareDataChecker::DoCheckWYID() {
    TraceScope scope("TYKYJDeclareDataChecker.DoCheckWYID");
    try {
        std::optional<RowIdsVerified> kept = std::exchange(wageRowIds_, std::nullopt);
        bool verified = false;
        if (kept && kept->database == DatabaseState(GetDBMechanism().get()))
            verified = kept->verified;
        else
            verified = ReadMonthRows(Manager(*FindCalcItem("0100"))->GetTableName(), "", true,
                                     NsrManager()->GetAllNsrItems().get())
                           .rowIdsVerified;
        if (!verified)
            return Fail(kTamperedDataText);
        return true;
    } catch (const std::exception& e) {
        return FailOn("DoCheckWYID", e);
    }
}

bool TYKYJDeclareDataChecker::DOcheckNSRDjxh() {
    constexpr const char* kName = "TYKYJDeclareDataChecker.DOcheckNSRDjxh";
    TraceScope scope(kName);
    try {
        std::string error;
        if (CheckPayeesRegistered(
                GetDBMechanism().get(),
                {"KWO_YKYJ_FGZXJB", "KWO_YKYJ_GZXJB", "KWO_YKYJ_QNJMXB", "KWO_YKYJ_JCLDHTYCXBCB",
                 "KWO_YKYJ_TQTXMXB", "KWO_YKYJ_NJLQMXB", "KWO_YKYJ_GRGQJLSRMXB"},
                AgentId(), Month(), kName, error))
            return true;
        return Fail(error);
    } catch (const std::exception& e) {
        return FailOn("DOcheckNSRDjxh", e);
    }
}

bool TYKYJDeclareDataChecker::CheckAll() {
    TraceScope scope("TYKYJDeclareDataChecker.CheckAll");
    std::string messages;
    for (bool (TYKYJDeclareDataChecker::*check)() :
         {&TYKYJDeclareDataChecker::CheckWage, &TYKYJDeclareDataChecker::CheckLabor,
          &TYKYJDeclareDataChecker::CheckLaborAccu, &TYKYJDeclareDataChecker::CheckRoyalty,
          &TYKYJDeclareDataChecker::CheckFranchise, &TYKYJDeclareDataChecker::DoCheckWYID,
          &TYKYJDeclareDataChecker::CheckQNJ, &TYKYJDeclareDataChecker::CheckNJLQ,
          &TYKYJDeclareDataChecker::CheckJCHT, &TYKYJDeclareDataChecker::CheckTQTX,
          &TYKYJDeclareDataChecker::CheckGQJL})
        if (!(this->*check)())
            messages += (messages.empty() ? "" : "\r\n") + errorInfo_->GetErrorMsg();
    if (messages.empty())
        return true;
    return Fail(messages);
}

}  // namespace kwo
