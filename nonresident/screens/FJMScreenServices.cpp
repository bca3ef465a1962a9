#include "nonresident/screens/FJMScreenServices.h"

#include <map>
#include <stdexcept>

#include "declaring/KindServices.h"
#include "declaring/screens/DeclareRoutines.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/items/FJMKindInfo.h"
#include "nonresident/managers/FJMCategoryManagerIntf.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ViewImages.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

namespace {

// A kind's row of the kinds' table as the screens know it.
#define KWO_FJM_SCREEN_KIND(NAME, MANAGER_NAME, MANAGER, SDXM, LDSD, NAMES, OFFER) \
    KWO_SCREEN_KIND(FJM, MANAGER_NAME, OFFER, NAMES.accessFailure)

const FJMScreenKind kKinds[] = {KWO_FJM_KIND_TABLE(KWO_FJM_SCREEN_KIND)};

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
        message = kFJMDeclareManagerUnavailableText;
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
