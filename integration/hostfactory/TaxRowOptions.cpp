// The income-row operations of the integration: the month's rows of one income item read, wage and
// annual-bonus rows written (khdId 7, 8).

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "integration/hostfactory/HostServices.h"
#include "integration/hostfactory/OptionWithDataBase.h"
#include "integration/hostfactory/PayeeJson.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/items/CategoryManagerIntf.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo::payroll {

namespace {

constexpr const char* kWages = "0101";
constexpr const char* kBonus = "0103";
constexpr const char* kLabour = "0401";

struct TRowMember {
    const char* member;
    const char* prop;
};

// The amounts of every kind, then the deduction groups: wages carry all three, bonus and labour rows
// the other deductions only.
const TRowMember kAmounts[] = {
    {"payment", "SRE"}, {"taxFreeIncome", "MSSD"}, {"allowDonations", "ZYKCDJZE"}, {"taxSavings", "JMSE"}};
const TRowMember kWageDeductions[] = {
    {"endowmentInsurance", "BQZXKC.JBYLAOBXF"}, {"medicalInsurance", "BQZXKC.JBYLBXF"},
    {"unemploymentInsurance", "BQZXKC.SYBXF"},  {"housingFund", "BQZXKC.ZFGJJ"},
    {"childrenDeduct", "BQZXFJKC.ZNJYZC"},      {"educationDeduct", "BQZXFJKC.JXJYZC"},
    {"loanDeduct", "BQZXFJKC.ZFDKLXZC"},        {"rentDeduct", "BQZXFJKC.ZFZJZC"},
    {"maintainDeduct", "BQZXFJKC.SYLRZC"}};
const TRowMember kOtherDeductions[] = {{"annuity", "BQQTKC.NJ"},
                                       {"healthInsurance", "BQQTKC.SYJKBX"},
                                       {"deferredTaxEndowmentInsurance", "BQQTKC.SYYLBX"},
                                       {"otherDeductions", "BQQTKC.QT"}};

// A stored text as an amount of two decimals; 0.00 for a text that is no number.
std::string AmountText(const std::string& text) {
    return Amount::Parse(text).value_or(Amount()).Format(2);
}

// A JSON amount (number or text) as the text of a four-decimal amount; empty when absent.
std::string InputAmount(const json& row, const char* member) {
    auto it = row.find(member);
    if (it == row.end() || it->is_null())
        return {};
    const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    return Amount::Parse(text).value_or(Amount()).Format(4);
}

Ref<IKWO_YKYJ_TaxItemManagerEx> ManagerOf(const std::string& sdxm) {
    Ref<IKWO_YKYJ_CategoryManager> category = HostService<IKWO_YKYJ_CategoryManager>(kCategoryFailure);
    if (sdxm == kWages)
        return Query<IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerGZXJ());
    if (sdxm == kBonus)
        return Query<IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerQNJ());
    if (sdxm == kLabour)
        return Query<IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerLWBC());
    return {};
}

// The error messages of a row's check text (a JSON array of messages); empty when it holds only hints.
// A text that is no such array counts as an error of its own.
std::string CheckErrors(const std::string& text) {
    json messages = json::parse(text, nullptr, false);
    if (!messages.is_array())
        return text.empty() ? std::string("数据校验未通过。") : text;
    std::string errors;
    for (const json& m : messages)
        if (m.is_object() && m.value("Type", "") == "Error")
            errors += (errors.empty() ? "" : "；") + m.value("ErrorMsg", std::string());
    return errors;
}

}  // namespace

bool TOptionWithDataBase::GetSDXMInfos(const json& request, TEventAnswer& answer) {
    if (!InitParams(request, answer))
        return false;
    const ConnectionRelease release(*this);
    const std::string sdxm = MemberText(request, "sdxm");
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager = ManagerOf(sdxm);
    if (!manager) {
        answer.Succeed();
        answer.Data()["taxList"] = json::array();
        return true;
    }
    return DoReadTaxItemInfos(manager.get(), sdxm, answer) == 0;
}

int TOptionWithDataBase::DoReadTaxItemInfos(IKWO_YKYJ_TaxItemManagerEx* manager, const std::string& sdxm,
                                            TEventAnswer& answer) {
    int result = -1;
    const std::string month = HubMonth(MemberText(request_, "sdyf"));
    Ref<IKWO_YKYJ_TaxItems> rows = manager->NewTaxItems();
    Ref<IKWO_YKYJ_TaxQueryCondition> condition = manager->NewQueryCondition();
    condition->SetSDXM(sdxm);
    condition->SetSDYF_Q(month);
    condition->SetSDYF_Z(month);
    if (manager->LoadObjects(rows.get(), true, nullptr, nullptr, condition.get(), true) != 0) {
        answer.Fail(kRowsNotRead, ErrorInfoText(manager->GetErrorInfo().get()));
    } else {
        json list = json::array();
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<IKWO_YKYJ_TaxItem> row = rows->GetTaxItem(i);
            json out;
            out["name"] = row->GetXM();
            out["identificationNo"] = row->GetZZHM();
            out["identificationType"] = ExchangeKind(row->GetZZLX());
            for (const TRowMember& m : kAmounts)
                out[m.member] = AmountText(row->GetPropTextByName(m.prop));
            out["taxWithholding"] = AmountText(row->GetPropTextByName("YKJSE"));
            out["remark"] = row->GetBZ();
            if (sdxm == kWages)
                for (const TRowMember& m : kWageDeductions)
                    out[m.member] = AmountText(row->GetPropTextByName(m.prop));
            for (const TRowMember& m : kOtherDeductions)
                out[m.member] = AmountText(row->GetPropTextByName(m.prop));
            list.push_back(std::move(out));
        }
        answer.Succeed();
        answer.Data()["taxList"] = std::move(list);
        result = 0;
    }
    return result;
}

bool TOptionWithDataBase::AddGZXJInfos(const json& request, TEventAnswer& answer) {
    if (!InitParams(request, answer))
        return false;
    const ConnectionRelease release(*this);
    const std::string sdxm = MemberText(request, "sdxm");
    if (sdxm != kWages && sdxm != kBonus) {
        answer.Succeed();  // only wages and bonuses are taken; nothing else is written
        return true;
    }
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager = ManagerOf(sdxm);
    return DoWriteTaxItemInfos(manager.get(), sdxm, answer) == 0;
}

int TOptionWithDataBase::DoWriteTaxItemInfos(IKWO_YKYJ_TaxItemManagerEx* manager, const std::string& sdxm,
                                             TEventAnswer& answer) {
    bool transaction = false;
    int result = -1;
    try {
        const std::string sdyf = MemberText(request_, "sdyf");
        const std::string month = HubMonth(sdyf);
        Ref<IKWO_YKYJ_CategoryManager> category = HostService<IKWO_YKYJ_CategoryManager>(kCategoryFailure);
        Ref<IYKYJDeclareManager> declare = category->GetDeclareManager();
        Ref<ITaxNsrManager> payees = HostService<ITaxNsrManager>(kPayeeManagerUnavailableText);
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        if (declare)
            declare->ClearCurrentDeclareInfo();  // declared by the client since the last request?
        if (declare && declare->IsDeclared()) {
            answer.Fail(kMonthDeclared, MessageOf(kMonthDeclared, sdyf));
            return -1;
        }
        json errors = json::array();
        Ref<IKWO_YKYJ_TaxItems> rows = manager->NewTaxItems();
        auto list = request_.find("taxList");
        const json empty = json::array();
        for (const json& element : (list != request_.end() && list->is_array()) ? *list : empty) {
            const int index = FindPayee(element);
            if (index < 0) {
                answer.Fail(kPayeeMissing);
                TraceMessage("[TOptionWithDataBase.DoWriteTaxItemInfos]姓名为[" +
                             MemberText(element, "name") +
                             "]人员不在个税人员管理中，请在个税申报软件【人员信息采集】中添加。");
                return -1;
            }
            Ref<IKWO_YKYJ_TaxItem> row;
            if (manager->NewTaxItem(row, sdxm) != 0 || !row) {
                answer.Fail(kRowNotCreated);
                return -1;
            }
            row->SetNsrItem(payees->GetAllNsrItems()->GetNsrItem(index).get());
            row->SetSDXM(sdxm);
            row->SetSDYF(month);
            row->SetQSRQ(funcs->MonthFirstDay(month));
            row->SetZZRQ(funcs->MonthLastDay(month));
            row->SetSJLY(3000);
            for (const TRowMember& m : kAmounts)
                if (const std::string v = InputAmount(element, m.member); !v.empty())
                    row->SetPropTextByName(m.prop, v);
            row->SetBZ(MemberText(element, "remark"));
            if (sdxm == kWages)
                for (const TRowMember& m : kWageDeductions)
                    if (const std::string v = InputAmount(element, m.member); !v.empty())
                        row->SetPropTextByName(m.prop, v);
            for (const TRowMember& m : kOtherDeductions)
                if (const std::string v = InputAmount(element, m.member); !v.empty())
                    row->SetPropTextByName(m.prop, v);
            row->Calc("");
            if (manager->VerifyObject(row.get(), "") == -1) {
                // A wage row whose check gave hints only is taken; a bonus row that fails never is.
                const std::string problems = CheckErrors(row->GetErrorMsg());
                if (sdxm == kBonus || !problems.empty()) {
                    errors.push_back({{"name", MemberText(element, "name")},
                                      {"identificationType", MemberText(element, "identificationType")},
                                      {"identificationNo", MemberText(element, "identificationNo")},
                                      {"error", problems.empty() ? row->GetErrorMsg() : problems}});
                    continue;
                }
            }
            rows->Add(row.get());
        }
        if (!errors.empty()) {
            answer.Succeed();
            answer.Data()["employeeList"] = std::move(errors);
            return 0;
        }
        Ref<IDBMechanism> db = GetDBMechanism();
        transaction = db->BeginTrans();
        // A stored row of the same payee, month and item is replaced, never doubled: the payroll program
        // pushes the month it holds.
        if (manager->SaveObjects(rows.get(), "SAVETYPE=INSERT;OVERWRITE=1;", nullptr) != 0) {
            const std::string reason = ErrorInfoText(manager->GetErrorInfo().get());
            db->RollbackTrans();
            transaction = false;
            answer.Fail(kRowsNotSaved);
            TraceMessage(reason);
            return -1;
        }
        transaction = false;
        if (!db->CommitTrans()) {
            answer.Fail(kRowsNotSaved);
            return -1;
        }
        answer.Succeed();
        result = 0;
    } catch (...) {
        if (transaction)
            GetDBMechanism()->RollbackTrans();
        throw;
    }
    return result;
}

}  // namespace kwo::payroll
