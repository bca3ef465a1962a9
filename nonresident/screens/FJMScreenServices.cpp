#include "nonresident/screens/FJMScreenServices.h"

#include <array>
#include <map>
#include <stdexcept>

#include "declaring/screens/DeclareRoutines.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "nonresident/managers/FJMCategoryManagerIntf.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ViewImages.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

namespace {

template <class I>
constexpr auto Access = &ui::AccessKind<IKWO_FJM_TaxItemManager, I>;

const std::array<FJMScreenKind, 14> kKinds{{
    {"09-02-01-00", "ShowWJRZCGZXJList", "WJRZCGZXJ", Access<IKWO_FJM_TaxItemManagerWJRZCGZXJ>,
     "创建外籍人正常工资薪金管理接口失败！", "[KWO_FJM_TaxItemManagerWJRZCGZXJ]"},
    {"09-02-02-00", "ShowWJRYSYJJList", "WJRYSYJJ", Access<IKWO_FJM_TaxItemManagerWJRYSYJJ>,
     "创建外籍人数月奖金管理接口失败！", "[KWO_FJM_TaxItemManagerWJRYSYJJ]"},
    {"09-02-03-00", "ShowJCLDHTYCXBCList", "JCLDHTYCXBC", Access<IKWO_FJM_TaxItemManagerJCLDHTYCXBC>,
     "创建解除劳动合同管理接口失败！", "[KWO_FJM_TaxItemManagerJCLDHTYCXBC]"},
    {"09-02-04-00", "ShowGPQQXQSRList", "GPQQXQSR", Access<IKWO_FJM_TaxItemManagerGPQQXQSR>,
     "创建股票期权行权管理接口失败！", "[KWO_FJM_TaxItemManagerGPQQXQSR]"},
    {"09-02-05-00", "ShowLWBCList", "LWBC", Access<IKWO_FJM_TaxItemManagerLWBC>, "创建劳务报酬管理接口失败！",
     "[KWO_FJM_TaxItemManagerLWBC]"},
    {"09-02-06-00", "ShowGCSDList", "GCSD", Access<IKWO_FJM_TaxItemManagerGCSD>, "创建稿酬所得管理接口失败！",
     "[KWO_FJM_TaxItemManagerGCSD]"},
    {"09-02-07-00", "ShowTXQSYFSDList", "TXQSYFSD", Access<IKWO_FJM_TaxItemManagerTXQSYFSD>,
     "创建特许权使用费所得管理接口失败！", "[KWO_FJM_TaxItemManagerTXQSYFSD]"},
    {"09-02-08-00", "ShowLGHList", "LGH", Access<IKWO_FJM_TaxItemManagerLGH>,
     "创建利息股息红利管理接口失败！", "[KWO_FJM_TaxItemManagerLGH]"},
    {"09-02-09-00", "ShowQTCCZLList", "QTCCZL", Access<IKWO_FJM_TaxItemManagerQTCCZL>,
     "创建其他财产租赁管理接口失败！", "[KWO_FJM_TaxItemManagerQTCCZL]"},
    {"09-02-10-00", "ShowPMSDList", "PMSD", Access<IKWO_FJM_TaxItemManagerPMSD>, "创建拍卖所得管理接口失败！",
     "[KWO_FJM_TaxItemManagerPMSD]"},
    {"09-02-11-00", "ShowGQZRList", "GQZR", Access<IKWO_FJM_TaxItemManagerGQZR>, "创建股权转让管理接口失败！",
     "[KWO_FJM_TaxItemManagerGQZR]"},
    {"09-02-12-00", "ShowCCZRList", "CCZR", Access<IKWO_FJM_TaxItemManagerCCZR>, "创建财产转让管理接口失败！",
     "[KWO_FJM_TaxItemManagerCCZR]"},
    {"09-02-13-00", "ShowORSDList", "ORSD", Access<IKWO_FJM_TaxItemManagerORSD>, "创建偶然所得管理接口失败！",
     "[KWO_FJM_TaxItemManagerORSD]"},
    {"09-02-17-00", "ShowQNJList", "QNJ", Access<IKWO_FJM_TaxItemManagerQNJ>,
     "创建全年一次性奖金管理接口失败！", "[KWO_FJM_TaxItemManagerQNJ]"},
}};

}  // namespace

Ref<IMenuManager> GetMenuManager() noexcept {
    return ui::GetMenuManager();
}

std::span<const FJMScreenKind> FJMScreenKinds() {
    return kKinds;
}

const FJMScreenKind* FindScreenKind(const std::string& name) {
    return ui::FindScreenKind(FJMScreenKinds(), name);
}

Ref<IKWO_FJM_TaxItemManager> GetKindManager(const FJMScreenKind& kind, std::string& message) {
    return ui::GetKindManager(kind, message, [](IKWO_FJM_TaxItemManager& m) { return m.IsInited(); });
}

ui::TDeclareSums KindSums(IKWO_FJM_TaxItemManager& manager) {
    ui::TDeclareSums sums;
    sums.payees = manager.GetSBRS();
    sums.sre = manager.GetSRE();
    sums.ynse = manager.GetYNSE();
    sums.yingkjse = manager.GetYINGKJSE();
    sums.ykjse = manager.GetYKJSE();
    sums.ybtse = manager.GetYBTSE();
    return sums;
}

std::string ZZLXName(const std::string& code) {
    try {
        return GetZZLXCodeDict()->GetNameByCode(code);
    } catch (const std::exception&) {
        return code;
    }
}

QImage LoadPictureFromResource(const std::string& name, const std::string& type,
                               const std::string& extension) {
    struct Picture {
        const char* name;
        bool radio;
        bool checked;
    };
    static constexpr Picture kPictures[] = {
        {"MulSelect1", false, false},
        {"MulSelect2", false, true},
        {"SinSelect1", true, false},
        {"SinSelect2", true, true},
    };
    if (type == "PNG" && extension == ".png")
        for (const Picture& p : kPictures)
            if (name == p.name)
                return ui::SelectGlyphStrip(p.radio, p.checked);
    throw std::runtime_error("资源[" + name + "]不存在");
}

Ref<IFJMDeclareManager> DeclareManager(std::string& message) {
    Ref<IKWO_FJM_CategoryManager> categories = GetKWO_FJM_CategoryManager();
    Ref<IFJMDeclareManager> manager = categories ? categories->GetDeclareManager() : nullptr;
    if (!manager)
        message = "创建非居民申报管理接口失败！";
    return manager;
}

std::string CurrentSDYF() {
    std::string message;
    Ref<IFJMDeclareManager> declare = DeclareManager(message);
    return declare ? declare->GetSDYF() : std::string();
}

bool MonthDeclared() {
    std::string message;
    Ref<IFJMDeclareManager> declare = DeclareManager(message);
    return declare && declare->IsDeclared();
}

void CallFunc(const std::string& code, const std::string& params, QWidget* caller) {
    ui::CallFunc(code, params, caller, "TFrmFJMMgr.CallFunc");
}

QStringList PayeeCells(INsrItem* payee) {
    if (!payee)
        return {QString(), QString(), QString(), QString()};
    return {QString::fromStdString(payee->GetGH()), QString::fromStdString(payee->GetXM()),
            QString::fromStdString(ZZLXName(payee->GetZZLX())), QString::fromStdString(payee->GetZZHM())};
}

}  // namespace kwo::fjmscreens
