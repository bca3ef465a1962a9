#include "payment/settlecore/SettleSupport.h"

#include <openssl/evp.h>

#include <cctype>
#include <string_view>
#include <unordered_map>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/DateParse.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/TesseraIntf.h"

namespace kwo::settle {

using nlohmann::json;

namespace {

// Without a database there is no transaction to end.
void RollBackOpen() noexcept {
    try {
        Ref<IDBMechanism> db = GetDBMechanism();
        if (db->InTransaction())
            db->RollbackTrans();
    } catch (const std::exception& e) {
        TraceError(e.what());
    }
}

}  // namespace

int Guarded(IErrorInfo* error, const std::string& where, const std::function<int()>& body, int failure,
            OpenTransaction open) {
    TraceScope trace(where);
    try {
        return body();
    } catch (const std::exception& e) {
        if (open == OpenTransaction::RollBack)
            RollBackOpen();
        trace.Error(e.what());
        error->SetError(1000001, "[" + where + "]" + e.what());
        return failure;
    }
}

int GuardedShown(IErrorInfo* error, const std::string& where, bool present, IProgressView* progress,
                 const char* text, int position, const std::function<int(IProgressView*)>& body,
                 OpenTransaction open) {
    return Guarded(
        error, where,
        [&] {
            error->Clear();
            if (!present)
                return -1;
            Ref<IProgressView> view = ProgressViewOrDefault(progress);
            FinishOnExit finish(view.get());
            view->Start(text, 100, "进度");
            view->SetPosition(position);
            return body(view.get());
        },
        -1, open);
}

int FollowUpCount(IErrorInfo* error, const std::string& where, int count) {
    if (count > 0)
        return 0;
    TraceError("[" + where + "] 没有需要获取反馈的数据！");
    error->SetError(1, "没有需要获取反馈的数据！");
    return -1;
}

FullOnExit::~FullOnExit() {
    view_->SetPosition(100);
}

bool IsBureauFailure(int code) {
    return code == 8001 || code == 9001 || code == 9002 || code == 9999 || code == -1;
}

std::string Trim(const std::string& text) {
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Trimmed(const pugi::xml_node& parent, const char* name) {
    return Trim(parent.child(name).text().get());
}

std::string Text(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name))
        return "";
    const json& v = object[name];
    return Trim(v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump());
}

Amount Money(const std::string& text) {
    return Amount::Parse(text).value_or(Amount()).Round(2);
}

int Number(const std::string& text, int fallback) {
    try {
        size_t used = 0;
        const int n = std::stoi(text, &used);
        return used == text.size() ? n : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

DateTime Date(const std::string& text) {
    return StrToDateTimeDefEx(text, DateTime());
}

std::string Month(const std::string& sdyf) {
    return sdyf.size() == 6 ? sdyf.substr(0, 4) + "年" + sdyf.substr(4, 2) + "月" : sdyf;
}

std::string Grouped(Amount value) {
    std::string plain = FormatSQL("%.2f", {value});
    const bool negative = !plain.empty() && plain[0] == '-';
    if (negative)
        plain.erase(0, 1);
    std::string whole = plain.substr(0, plain.find('.'));
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<size_t>(i), ",");
    return (negative ? "-" : "") + whole + plain.substr(plain.find('.'));
}

std::string Unbase64(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            clean += c;
    if (clean.empty() || clean.size() % 4 != 0)
        return "";
    std::string out(clean.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0)
        return "";
    size_t size = static_cast<size_t>(n);
    for (size_t i = clean.size(); i > 0 && clean[i - 1] == '='; --i)
        --size;
    out.resize(size);
    return out;
}

std::string PortalCode() {
    try {
        Ref<IStageBridge> bridge = GetStageBridge();
        return bridge ? bridge->GetMicroPortalInfo() : "";
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxPayR7Manager.PortalCode]") + e.what());
        return "";
    }
}

void WriteLog(const std::string& line) {
    if (IGlobalVars* hub = GetGlobalVars())
        hub->WriteDKDJLog(line);
}

void FillPayable(ITaxPayR7ZSPMItem* d, const pugi::xml_node& element) {
    // Answers run to tens of thousands of details: each child is matched once by name, not looked up
    // per field.
    using Setter = void (*)(ITaxPayR7ZSPMItem*, const std::string&);
    static const std::unordered_map<std::string_view, Setter> setters = {
        {"wysbh", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetWYSBH(v); }},
        {"yzpzxh", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetYZPZXH(v); }},
        {"yzpzmxxh", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetYZPZMXXH(Number(v, -1)); }},
        {"ybtse", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetYBTSE(Money(v)); }},
        {"zsswjgDm", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetZSSWJGDM(v); }},
        {"zsxmDm", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetZSXMDM(v); }},
        {"zsxmMc", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetZSXMMC(v); }},
        {"zspmDm", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetZSPMDM(v); }},
        {"zspmMc", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetZSPMMC(v); }},
        {"sl1", [](ITaxPayR7ZSPMItem* x,
                   const std::string& v) { x->SetSL(Amount::Parse(v).value_or(Amount()) * 100); }},
        {"skssqq", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetSKSSQ_Q(Date(v)); }},
        {"skssqz", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetSKSSQ_Z(Date(v)); }},
        {"jkqx", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetJKQX(Date(v)); }},
        {"yjse", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetSJSE(Money(v)); }},
        {"skssswjgDm", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetSKSSSWJGDM(v); }},
        {"skssswjgMc", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetSKSSSWJGMC(v); }},
        {"skgkDm", [](ITaxPayR7ZSPMItem* x, const std::string& v) { x->SetSKGKDM(v); }},
    };
    // Absent: what an empty text gives.
    d->SetYZPZMXXH(-1);
    d->SetSKSSQ_Q(DateTime());
    d->SetSKSSQ_Z(DateTime());
    d->SetJKQX(DateTime());
    std::string value;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        auto it = setters.find(c.name());
        if (it == setters.end())
            continue;
        std::string_view text = c.text().get();
        const size_t b = text.find_first_not_of(" \t\r\n");
        text = b == std::string_view::npos ? std::string_view()
                                           : text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
        value.assign(text);
        it->second(d, value);
    }
}

void FillPaid(ITaxPayR7ZSPMItem* d, const Values& value) {
    if (auto v = value("yzpzxh"))
        d->SetYZPZXH(*v);
    if (auto v = value("ybtse")) {
        d->SetYBTSE(Money(*v));
        d->SetSJSE(d->GetYBTSE());
    }
    if (auto v = value("skgkDm"))
        d->SetSKGKDM(*v);
    if (auto v = value("zsswjgDm"))
        d->SetZSSWJGDM(*v);
    if (auto v = value("zspmDm"))
        d->SetZSPMDM(*v);
    if (auto v = value("zspmMc"))
        d->SetZSPMMC(*v);
    if (auto v = value("sl"))
        d->SetSL(Money(*v));
    if (auto v = value("skssqq"))
        d->SetSKSSQ_Q(Date(*v));
    if (auto v = value("skssqz"))
        d->SetSKSSQ_Z(Date(*v));
}

DebitState StateOf(ITaxPayR7PCItem* b) {
    const std::string code = b->GetKKFHDM();
    if (code == "000")
        return {1, FormatSQL("缴款成功，扣款金额[%.2f]！", {b->GetSJSE()})};
    if (code == "001")
        return {0, FormatSQL(
                       "部分扣款成功，已缴金额[%.2f],若您的银行账户余额不足，请尽快充值后重新缴纳剩余税款。",
                       {b->GetSJSE()})};
    if (code == "002")
        return {2, "缴款失败，失败原因[" + b->GetKKFHMC() + "]！"};
    if (code == "003")
        return {5, ""};
    return {0, ""};
}

}  // namespace kwo::settle
