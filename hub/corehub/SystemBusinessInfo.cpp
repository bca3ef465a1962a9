#include "hub/corehub/SystemBusinessInfo.h"

#include <algorithm>

#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "hub/corehub/SysConfig.h"

namespace kwo {

namespace {

constexpr const char* kSDYF = "SDYF";
constexpr const char* kFirstWithholdingMonth = "201901";

}  // namespace

bool IsIncomeMonth(const std::string& text) {
    if (text.size() != 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int month = (text[4] - '0') * 10 + (text[5] - '0');
    return month >= 1 && month <= 12 && text.substr(0, 4) >= "1900";
}

TSystemBusinessInfo::TSystemBusinessInfo(HubContextPtr hub, Ref<TUserDBConfig> userDB,
                                         std::shared_ptr<const LayeredSettings> sys)
    : hub_(std::move(hub)), userDB_(std::move(userDB)), sys_(std::move(sys)), error_(new TErrorInfo) {}

std::string TSystemBusinessInfo::GetSDYF() {
    const int kjywrid = hub_->Agent()->GetKJYWRID();
    if (cached_.valid && cached_.kjywrid == kjywrid)
        return cached_.sdyf;
    std::string month = userDB_->ReadConfig(kjywrid, kSDYF, "");
    if (!IsIncomeMonth(month))
        return {};  // not kept: a month set later is read then
    cached_ = {kjywrid, month, true};
    return month;
}

std::string TSystemBusinessInfo::GetKJYF() {
    std::string month = GetSDYF();
    if (month.empty())
        return {};
    return std::max(month, std::string(kFirstWithholdingMonth));
}

std::string TSystemBusinessInfo::GetSDNF() {
    return GetSDYF().substr(0, 4);
}

bool TSystemBusinessInfo::SwitchSDYF(const std::string& month, int, IProgressView* progress) {
    TraceScope trace("TSystemBusinessInfo.SwitchSDYF");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    if (!IsIncomeMonth(month)) {
        error_->SetError(1, "所得月份[" + month + "]不正确，应为yyyyMM格式的年月。");
        return false;
    }
    view->Start("正在切换所得月份，请稍候...", 100, "切换所得月份");
    cached_.valid = false;
    if (!userDB_->WriteConfig(hub_->Agent()->GetKJYWRID(), kSDYF, "当前所得月份", "1", month)) {
        error_->SetError(1, "切换所得月份失败：" + userDB_->GetErrorMsg());
        view->Finish();
        return false;
    }
    view->SetPosition(50);
    NotifyListeners();
    view->SetPosition(100);
    view->Finish();
    error_->Clear();
    return true;
}

void TSystemBusinessInfo::NotifyListeners() {
    // A copy: a listener may remove itself while it resets.
    std::vector<Ref<IMonthResetListener>> listeners = listeners_;
    for (const auto& listener : listeners) {
        try {
            listener->ReSet();
        } catch (...) {
            TraceError("[TSystemBusinessInfo.SwitchSDYF]重置业务数据失败");
        }
    }
}

bool TSystemBusinessInfo::IsInDeclareTime() {
    if (sys_->Read("SysConfig", "IsInDeclareTime", "0") == "1")
        return true;
    std::string month = GetSDYF();
    return !month.empty() && month < DateTime::Now().MonthText();
}

void TSystemBusinessInfo::AddResetListener(IMonthResetListener* listener) {
    if (!listener)
        return;
    for (const auto& l : listeners_) {
        if (SameObject(l.get(), listener))
            return;
    }
    listeners_.emplace_back(listener);
}

void TSystemBusinessInfo::RemoveResetListener(IMonthResetListener* listener) {
    std::erase_if(listeners_,
                  [&](const Ref<IMonthResetListener>& l) { return SameObject(l.get(), listener); });
}

}  // namespace kwo
