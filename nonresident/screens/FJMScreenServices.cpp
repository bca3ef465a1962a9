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

// A kind's row: its list's function code and opener, its name, and its manager's failure text; the
// manager is the kind's interface, traced under its name.
#define KWO_FJM_SCREEN_KIND(CODE, OPENER, KIND, TEXT)                                                       \
    {                                                                                                       \
        CODE, OPENER, #KIND, &ui::AccessKind<IKWO_FJM_TaxItemManager, IKWO_FJM_TaxItemManager##KIND>, TEXT, \
            "[KWO_FJM_TaxItemManager" #KIND "]"                                                             \
    }

const std::array<FJMScreenKind, 14> kKinds{{
    KWO_FJM_SCREEN_KIND("09-02-01-00", "ShowWJRZCGZXJList", WJRZCGZXJ,
                        "创建外籍人正常工资薪金管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-02-00", "ShowWJRYSYJJList", WJRYSYJJ, "创建外籍人数月奖金管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-03-00", "ShowJCLDHTYCXBCList", JCLDHTYCXBC, "创建解除劳动合同管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-04-00", "ShowGPQQXQSRList", GPQQXQSR, "创建股票期权行权管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-05-00", "ShowLWBCList", LWBC, "创建劳务报酬管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-06-00", "ShowGCSDList", GCSD, "创建稿酬所得管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-07-00", "ShowTXQSYFSDList", TXQSYFSD, "创建特许权使用费所得管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-08-00", "ShowLGHList", LGH, "创建利息股息红利管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-09-00", "ShowQTCCZLList", QTCCZL, "创建其他财产租赁管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-10-00", "ShowPMSDList", PMSD, "创建拍卖所得管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-11-00", "ShowGQZRList", GQZR, "创建股权转让管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-12-00", "ShowCCZRList", CCZR, "创建财产转让管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-13-00", "ShowORSDList", ORSD, "创建偶然所得管理接口失败！"),
    KWO_FJM_SCREEN_KIND("09-02-17-00", "ShowQNJList", QNJ, "创建全年一次性奖金管理接口失败！"),
}};

#undef KWO_FJM_SCREEN_KIND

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
    using M = IKWO_FJM_TaxItemManager;
    return ui::SumsOf<&M::GetSBRS, &M::GetSRE, &M::GetYNSE, &M::GetYINGKJSE, &M::GetYKJSE, &M::GetYBTSE>(
        manager);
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
