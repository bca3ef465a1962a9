#include "payment/settlecore/DeclaringModules.h"

#include "framework/module/ServiceLocator.h"
#include "stock/declaration/XSGZRDeclareManagerIntf.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

Ref<IKWO_DeclareManager> Withholding() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return nullptr;
    Ref<IKWO_YKYJ_CategoryManager> category = factory->Find<IKWO_YKYJ_CategoryManager>();
    if (!category)
        category = factory->Create<IKWO_YKYJ_CategoryManager>();
    if (!category)
        return nullptr;
    return Query<IKWO_DeclareManager>(category->GetDeclareManager());
}

// The restricted-stock transfer declare manager, when stockcore is loaded.
Ref<IKWO_DeclareManager> RestrictedStock() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return nullptr;
    Ref<IKWO_XSGZR_DeclareManager> manager = factory->Find<IKWO_XSGZR_DeclareManager>();
    if (!manager)
        manager = factory->Create<IKWO_XSGZR_DeclareManager>();
    return Query<IKWO_DeclareManager>(manager.get());
}

// The classified-income and non-resident modules plug their managers in here when they are built;
// until then they count as not installed.
Ref<IKWO_DeclareManager> NotInstalled() {
    return nullptr;
}

}  // namespace

const std::vector<DeclaringModule>& DeclaringModules() {
    static const std::vector<DeclaringModule> modules = {
        {"SB0701", "综合所得预扣预缴", &Withholding},
        {"SB0702", "分类所得代扣代缴", &NotInstalled},
        {"SB0703", "非居民代扣代缴", &NotInstalled},
        {"SB0636", "限售股转让所得扣缴", &RestrictedStock},
    };
    return modules;
}

const DeclaringModule* DeclaringModuleOf(const std::string& bblb) {
    for (const DeclaringModule& m : DeclaringModules())
        if (m.bblb == bblb)
            return &m;
    return nullptr;
}

}  // namespace kwo
