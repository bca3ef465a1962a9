// The payee operations of the integration: list, change, add, check, and the payees' registration
// numbers (khdId 1, 2, 3, 4, 11).

#include <array>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/CodeDictIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "integration/hostfactory/HostServices.h"
#include "integration/hostfactory/OptionWithDataBase.h"
#include "integration/hostfactory/PayeeJson.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::payroll {

namespace {

constexpr const char* kNotInPayees =
    "姓名为[%s]人员不在个税人员管理中，请在个税申报软件【人员信息采集】中添加。";
constexpr const char* kOverseas =
    "外籍人员无法申报正常工资薪金，请从工资表中删除后在个税申报软件中直接填写【外籍人员正常工资薪金】。";

Ref<ITaxNsrManager> Payees() {
    return HostService<ITaxNsrManager>(kPayeeManagerUnavailableText);
}

json ErrorEntry(const json& element, const std::string& error) {
    return {{"name", MemberText(element, "name")},
            {"identificationType", MemberText(element, "identificationType")},
            {"identificationNo", MemberText(element, "identificationNo")},
            {"error", error}};
}

// The entry of a payee whose members cannot be stored: its members are echoed only where they are
// plain texts within the limit, never a member that is the fault.
json FaultEntry(const json& element, const std::string& error, const TEventLimits& limits) {
    json entry = ErrorEntry(element, error);
    for (const char* member : {"name", "identificationType", "identificationNo"})
        if (!PayeeMembersFault(json::object({{member, entry[member]}}), limits).empty())
            entry[member] = "";
    return entry;
}

std::string Formatted(const char* format, const std::string& argument) {
    std::string text(format);
    text.replace(text.find("%s"), 2, argument);
    return text;
}

const json& ListOf(const json& request) {
    static const json empty = json::array();
    auto it = request.find("employeeList");
    return it != request.end() && it->is_array() ? *it : empty;
}

// A flag member: "1" sets, another non-empty text clears, empty changes nothing.
bool FlagChange(const std::string& text, int current, int& value) {
    if (text.empty())
        return false;
    value = text == "1" ? 1 : 0;
    return value != current;
}

}  // namespace

std::string LocalKind(const std::string& code) {
    if (code.empty())
        return {};
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    std::string local = kinds->ToOldCode(code);
    if (local.empty() && !kinds->GetName(code).empty())
        local = code;
    return local;
}

std::string ExchangeKind(const std::string& local) {
    if (local.empty())
        return {};
    std::string code = GetZZLXCodeDict()->ToNewCode(local);
    return code.empty() ? local : code;
}

int TOptionWithDataBase::FindPayee(const json& element) {
    const std::string kind = LocalKind(MemberText(element, "identificationType"));
    const std::string number = MemberText(element, "identificationNo");
    if (kind.empty() || number.empty())
        return -1;
    return Payees()->GetAllNsrItems()->FindByDocument(kind, number);
}

json TOptionWithDataBase::PayeeAnswer(ITaxNsrManager* payees, INsrItem* payee, bool shortForm) {
    json out;
    out["name"] = payee->GetXM();
    out["identificationNo"] = payee->GetZZHM();
    out["identificationType"] = ExchangeKind(payee->GetZZLX());
    out["employStatus"] = payee->GetNSRZT() == 0 ? "1" : "2";
    out["hired"] = std::to_string(payee->GetSFGY());
    out["overseas"] = payee->GetSFJWRY() != 0 ? "1" : "0";
    if (shortForm)
        return out;
    const std::string sex = payee->GetXB();
    out["sex"] = sex == "1" ? "1" : sex == "2" ? "0" : "";
    for (const TPayeeField& f : PayeeTextFields())
        if (f.answered)
            out[f.member] = payees->GetFieldText(payee, f.field);
    for (const TPayeeFlag& f : PayeeFlags())
        if (f.answered)
            out[f.member] = payees->GetFieldText(payee, f.field) == "1" ? "1" : "0";
    for (const TPayeeRegion& r : PayeeRegions()) {
        std::string code;
        for (int level = 3; level >= 0 && code.empty(); --level)
            code = payees->GetFieldText(payee, r.levels[static_cast<size_t>(level)]);
        out[r.member] = code;
    }
    out["declareStatus"] = std::to_string(payee->GetSBZT());
    return out;
}

bool TOptionWithDataBase::QueryPersonInfos(const json& request, TEventAnswer& answer) {
    if (!InitParams(request, answer))
        return false;
    const ConnectionRelease release(*this);
    try {
        const std::string employStatus = MemberText(request, "employStatus");
        const std::string overseas = MemberText(request, "overseas");
        const std::string hired = MemberText(request, "hired");
        const bool shortForm = MemberText(request, "mode") == "1";
        const bool hiredKind = hired == "10" || hired == "21" || hired == "22" || hired == "29";
        json list = json::array();
        Ref<ITaxNsrManager> payees = Payees();
        Ref<INsrItems> all = payees->GetListNsrItems();
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<INsrItem> p = all->GetNsrItem(i);
            const int state = p->GetNSRZT();
            const bool abroad = p->GetSFJWRY() != 0;
            const int kind = p->GetSFGY();
            if ((employStatus == "1" && state == 1) || (employStatus == "2" && state == 0) ||
                (overseas == "1" && !abroad) || (overseas == "0" && abroad) || (hired == "1" && kind != 10) ||
                (hired == "0" && kind == 10) || (hiredKind && std::to_string(kind) != hired))
                continue;
            list.push_back(PayeeAnswer(payees.get(), p.get(), shortForm));
        }
        answer.Succeed();
        answer.Data()["employeeList"] = std::move(list);
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.DoQueryPersonInfos]") + e.what());
        answer.Fail(kComponent);
    }
    return true;
}

bool TOptionWithDataBase::ApplyUpdate(const json& e, INsrItem* p, bool skipVerify, std::string& checkParams) {
    Ref<ITaxNsrManager> payees = Payees();
    bool changed = false;
    auto setText = [&](const std::string& field, const std::string& text) {
        if (payees->GetFieldText(p, field) != text) {
            payees->SetFieldText(p, field, text);
            changed = true;
            return true;
        }
        return false;
    };
    if (const std::string s = MemberText(e, "employStatus"); s == "1" || s == "2")
        setText("NSRZT", s == "1" ? "0" : "1");
    if (const std::string s = MemberText(e, "hired"); !s.empty())
        setText("SFGY", std::to_string(HiredKind(s)));
    if (const std::string s = MemberText(e, "sex"); s == "1" || s == "0")
        setText("XB", s == "1" ? "1" : "2");
    for (const TPayeeFlag& f : PayeeFlags()) {
        int value = 0;
        if (f.updated && FlagChange(MemberText(e, f.member), payees->GetFieldText(p, f.field) == "1", value))
            setText(f.field, std::to_string(value));
    }
    for (const TPayeeRegion& r : PayeeRegions()) {
        const std::string code = MemberText(e, r.member);
        if (code.size() < 6)
            continue;
        const std::array<std::string, 4> split = SplitRegion(code);
        if (payees->GetFieldText(p, r.levels[2]) != split[2])
            for (size_t level = 0; level < 3; ++level)
                setText(r.levels[level], split[level]);
        setText(r.levels[3], split[3]);  // a county code clears the street, a longer code sets it
    }
    for (const TPayeeField& f : PayeeTextFields()) {
        const std::string text = MemberText(e, f.member);
        if (text.empty() || f.update == TUpdateRule::NotTaken)
            continue;
        if (f.update == TUpdateRule::OnlyWhileEmpty) {
            if (payees->GetFieldText(p, f.field).empty())
                setText(f.field, text);
            continue;
        }
        const std::string stored = f.update == TUpdateRule::TextStars && text == kTenStars ? "0" : text;
        if (setText(f.field, stored) && f.field == std::string("GH"))
            checkParams = "EDITGH=1;";
    }
    for (const TPayeeRegion& r : PayeeRegions())
        for (size_t level = 0; level < 4; ++level)
            if (const std::string code =
                    MemberText(e, (std::string(r.member) + std::to_string(level + 1)).c_str());
                !code.empty())
                setText(r.levels[level], code);
    if (const std::string s = MemberText(e, "declareStatus"); !s.empty())
        setText("SBZT", std::to_string(IntOr(s, 0)));
    // The end of employment follows the state; this alone is no change.
    if (p->GetNSRZT() != 0) {
        if (p->GetRZSGRQ().Millis() > p->GetLZRQ().Millis())
            p->SetLZRQ(DateTime::Now());
    } else {
        p->SetLZRQ(DateTime::NoDate());
    }
    if (!skipVerify)
        if (const std::string name = MemberText(e, "name"); !name.empty())
            setText("XM", name);
    return changed;
}

bool TOptionWithDataBase::UpdatePersonInfos(const json& request, TEventAnswer& answer) {
    if (!InitParams(request, answer))
        return false;
    const ConnectionRelease release(*this);
    Ref<ITaxNsrManager> payees;
    bool transaction = false;
    try {
        payees = Payees();
        const bool skipVerify = MemberBool(request, "skipVerify");
        json errors = json::array();
        Ref<INsrItems> changed = payees->NewNsrItems();
        for (const json& element : ListOf(request)) {
            if (const std::string fault = PayeeMembersFault(element, limits_); !fault.empty()) {
                errors.push_back(FaultEntry(element, fault, limits_));
                continue;
            }
            const int index = FindPayee(element);
            if (index < 0) {
                answer.Fail(kPayeeMissing);
                TraceMessage("[TUpdateRYXXOption.DoExecute]" +
                             Formatted(kNotInPayees, MemberText(element, "name")));
                return false;
            }
            Ref<INsrItem> copy = payees->NewNsrItem();
            copy->AssignFrom(payees->GetAllNsrItems()->GetNsrItem(index).get());
            std::string params;
            const bool mark = ApplyUpdate(element, copy.get(), skipVerify, params);
            copy->SetCheckState(0);
            if (!mark)
                continue;
            params += "EDITSTATE=3;SAVETYPE=UPDATE;";
            std::string text;
            if (!skipVerify && payees->CheckNsrItem(copy.get(), text, params) == -1)
                errors.push_back(ErrorEntry(element, ErrorInfoText(payees->GetErrorInfo().get())));
            else
                changed->AddNsrItem(copy.get());
        }
        if (!errors.empty())
            answer.Data()["employeeList"] = std::move(errors);
        if (changed->GetCount() == 0) {
            answer.Succeed();
            return true;
        }
        // Changed payees are saved as updates of their stored rows.
        return SavePayees(changed.get(), "SAVETYPE=UPDATE;", answer, transaction);
    } catch (...) {
        if (transaction)
            GetDBMechanism()->RollbackTrans();
        throw;
    }
}

bool TOptionWithDataBase::SavePayees(INsrItems* list, const char* saveType, TEventAnswer& answer,
                                     bool& transaction) {
    Ref<ITaxNsrManager> payees = Payees();
    Ref<IDBMechanism> db = GetDBMechanism();
    transaction = db->BeginTrans();
    if (payees->SaveNsrItems(list, saveType, nullptr, 0) != 0) {
        TraceMessage(ErrorInfoText(payees->GetErrorInfo().get()));
        db->RollbackTrans();
        transaction = false;
        answer.Fail(kPayeeMissing);
        return false;
    }
    db->CommitTrans();
    transaction = false;
    payees->ClearNsrItems();
    payees->LoadNsrItems("", nullptr);
    answer.Succeed();
    return true;
}

bool TOptionWithDataBase::FillNewPayee(const json& e, INsrItem* p, std::string& error) {
    Ref<ITaxNsrManager> payees = Payees();
    auto set = [&](const char* field, const std::string& text) { payees->SetFieldText(p, field, text); };
    set("XM", MemberText(e, "name"));
    set("ZZLX", LocalKind(MemberText(e, "identificationType")));
    set("ZZHM", MemberText(e, "identificationNo"));
    p->DeriveFromProp("ZZHM");  // a resident identity card gives sex and birth date; members may differ
    const bool stars = MemberText(e, "personalInvestment") == kTenStars ||
                       MemberText(e, "personalInvestmentRate") == kTenStars;
    for (const TPayeeField& f : PayeeTextFields()) {
        const std::string text = MemberText(e, f.member);
        switch (f.add) {
            case TAddRule::Set:
                if (!text.empty())
                    set(f.field, text);
                break;
            case TAddRule::Date:
                if (auto day = DateTime::Parse(text))
                    set(f.field, day->DateText());
                break;
            case TAddRule::DateTime:
                if (!text.empty()) {
                    auto when = DateTime::Parse(text);
                    if (!when) {
                        error = "任职受雇日期[" + text + "]转为日期失败，当前日期格式为yyyy-mm-dd";
                        return false;
                    }
                    set(f.field, when->DateText());
                }
                break;
            case TAddRule::Amount:
                set(f.field, stars ? "0" : Amount::Parse(text).value_or(Amount()).Format(4));
                break;
            case TAddRule::NotTaken:
                break;
        }
    }
    // Sex: "1" male, "0" female; without one, what the identity card gave.
    const std::string sex = MemberText(e, "sex");
    if (sex == "1" || sex == "0") {
        set("XB", sex == "1" ? "1" : "2");
    } else if (!sex.empty()) {
        error = "性别[" + sex + "]不正确：sex只能是1（男）或0（女）。";
        return false;
    }
    set("NSRZT", MemberText(e, "employStatus") == "2" ? "1" : "0");
    const std::string hired = MemberText(e, "hired");
    set("SFGY", std::to_string(hired.empty() ? 10 : HiredKind(hired)));
    for (const TPayeeFlag& f : PayeeFlags())
        if (f.answered || std::string(f.field) == "SFGD")
            set(f.field, MemberText(e, f.member) == "1" ? "1" : "0");
    for (const TPayeeRegion& r : PayeeRegions()) {
        const std::string code = MemberText(e, r.member);
        if (code.size() >= 6) {
            const auto split = SplitRegion(code);
            for (size_t level = 0; level < 4; ++level)
                if (!split[level].empty())
                    set(r.levels[level], split[level]);
        }
        for (size_t level = 0; level < 4; ++level)
            if (const std::string c =
                    MemberText(e, (std::string(r.member) + std::to_string(level + 1)).c_str());
                !c.empty())
                set(r.levels[level], c);
    }
    if (const std::string s = MemberText(e, "declareStatus"); !s.empty())
        set("SBZT", std::to_string(IntOr(s, 0)));
    return true;
}

bool TOptionWithDataBase::DoVerifyNsrItems(const json& list, INsrItems* accepted, TEventAnswer& answer) {
    Ref<ITaxNsrManager> payees = Payees();
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    const std::string domestic = "," + kinds->GetFWJRZZLXList() + ",";
    json errors = json::array();
    for (const json& element : list) {
        if (FindPayee(element) >= 0)
            continue;  // only new payees are taken
        std::string params = "SAVETYPE=INSERT;";
        Ref<INsrItem> payee = payees->NewNsrItem();
        std::string error = PayeeMembersFault(element, limits_);
        if (!error.empty()) {
            errors.push_back(FaultEntry(element, error, limits_));
            continue;
        }
        if (!FillNewPayee(element, payee.get(), error)) {
            errors.push_back(ErrorEntry(element, error));
            continue;
        }
        if (!MemberText(element, "employeeNo").empty())
            params += "EDITGH=1;";
        const std::string kind = payee->GetZZLX();
        if (!kind.empty() && domestic.find("," + kind + ",") == std::string::npos) {
            errors.push_back(ErrorEntry(element, kOverseas));
            continue;
        }
        payee->SetSFJWRY(0);
        payee->SetCheckState(0);
        std::string text;
        if (payee->CheckSelf(text, params + "VERIFY_PROP=ZZHM;") == -1) {
            errors.push_back(ErrorEntry(element, text));
            continue;
        }
        if (payees->CheckNsrItem(payee.get(), text, params) == -1) {
            errors.push_back(ErrorEntry(element, ErrorInfoText(payees->GetErrorInfo().get())));
            continue;
        }
        if (accepted)
            accepted->AddNsrItem(payee.get());
    }
    answer.Succeed();
    if (errors.empty())
        return true;
    answer.Data()["employeeList"] = std::move(errors);
    return false;
}

bool TOptionWithDataBase::VerifyPersonInfos(const json& request, TEventAnswer& answer) {
    if (!InitParams(request, answer))
        return false;
    const ConnectionRelease release(*this);
    DoVerifyNsrItems(ListOf(request), nullptr, answer);
    return true;
}

bool TOptionWithDataBase::AddPersonInfos(const json& request, TEventAnswer& answer) {
    if (!InitParams(request, answer))
        return false;
    const ConnectionRelease release(*this);
    bool transaction = false;
    try {
        Ref<INsrItems> accepted = Payees()->NewNsrItems();
        // One refused payee keeps them all out: the program mends its list and sends it again.
        return !(DoVerifyNsrItems(ListOf(request), accepted.get(), answer) && accepted->GetCount() > 0 &&
                 !SavePayees(accepted.get(), "SAVETYPE=INSERT;", answer, transaction));
    } catch (...) {
        if (transaction)
            GetDBMechanism()->RollbackTrans();
        throw;
    }
}

bool TOptionWithDataBase::GetPersonDJXH(const json& request, TEventAnswer& answer) {
    return Answered(request, answer, "DoGetPersonDJXH", [&] {
        Ref<ITaxNsrManager> payees = Payees();
        json list = json::array();
        for (const json& element : ListOf(request)) {
            const std::string kind = LocalKind(MemberText(element, "identificationType"));
            const std::string number = MemberText(element, "identificationNo");
            if (kind.empty() || number.empty())
                continue;
            const int index = payees->GetAllNsrItems()->FindByDocument(kind, number);
            Ref<INsrItem> p = payees->GetAllNsrItems()->GetNsrItem(index);
            if (!p || p->GetXM() != MemberText(element, "name") ||
                p->GetGJ() != MemberText(element, "nation"))
                continue;
            list.push_back({{"name", payees->GetFieldText(p.get(), "XM")},
                            {"identificationNo", payees->GetFieldText(p.get(), "ZZHM")},
                            {"identificationType", ExchangeKind(kind)},
                            {"nation", p->GetGJ()},
                            {"deductDjxh", p->GetDJXH()},
                            {"deductRecordNum", p->GetZZRDZDAH()}});
        }
        answer.Succeed();
        answer.Data()["employeeList"] = std::move(list);
        return true;
    });
}

}  // namespace kwo::payroll
