#include "classified/service/CategoryManager.h"

#include <algorithm>
#include <vector>

#include "classified/service/DonationManagerIntf.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/FLSDKinds.h"
#include "classified/service/ReliefManagerIntf.h"
#include "framework/accessors/CachedService.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

// The attached forms in the order of the configuration: the manager's GUID, its category and its
// list's function code, and the manager.
struct FLSDForm {
    const Guid& iid;
    const char* categoryCode;
    const char* caption;
    const char* funcCode;
    Ref<IBusinessObject> (*manager)();
};

template <class I, Ref<I> (*Get)()>
Ref<IBusinessObject> FormManager() {
    return Query<IBusinessObject>(Get().get());
}

const FLSDForm kForms[] = {
    {IKWO_FLSD_JMXXManager::IID, "JMSX", "减免事项附表", "05-03-01-00",
     &FormManager<IKWO_FLSD_JMXXManager, GetKWO_FLSD_JMXXManager>},
    {IKWO_FLSD_JZXXManager::IID, "JZ", "捐赠扣除附表", "05-03-03-00",
     &FormManager<IKWO_FLSD_JZXXManager, GetKWO_FLSD_JZXXManager>},
    {IFLSD_GQZRFB_Manager::IID, "GQZR", "个人股东股权转让信息表", "05-03-02-00",
     &FormManager<IFLSD_GQZRFB_Manager, GetFLSD_GQZRFB_Manager>},
};

// The attached-form manager of a GUID (the reduction, donation and equity-transfer managers); null for
// any other GUID.
Ref<IBusinessObject> GetFLSDAttachmentManager(const Guid& guid) {
    for (const FLSDForm& form : kForms)
        if (form.iid == guid)
            return form.manager();
    return {};
}

// A report of a category: <Report CLASS=… CAPTION=… ENABLE="TRUE" NbFuncCode="300-…"/>.
std::string ReportLine(const Guid& iid, const std::string& caption, const std::string& funcCode) {
    return "      <Report CLASS=\"" + iid.ToString() + "\" CAPTION=\"" + caption +
           "\" ENABLE=\"TRUE\" NbFuncCode=\"300-" + funcCode + "\"/>\n";
}

std::string CategoryOpen(const std::string& code, const std::string& caption) {
    return "    <RepCategory CODE=\"" + code + "\" CAPTION=\"" + caption + "\">\n";
}

const TCategoryModule& FLSDCategories() {
    static const TCategoryModule module = FLSDCategoryModule(FLSDKinds());
    return module;
}

}  // namespace

TCategoryModule FLSDCategoryModule(std::span<const FLSDKindInfo> kinds) {
    TCategoryModule m;
    m.traceClass = "TKWO_FLSD_CategoryManager";
    m.configFile = TKWO_FLSD_CategoryManager::kConfigFile;
    m.incomeManager = [kinds](const Guid& guid) { return GetFLSDTaxItemManager(guid, kinds); };
    m.formManager = GetFLSDAttachmentManager;
    // The income kind whose manager has this GUID and whose title the caption is, when the system
    // settings switch that kind off.
    m.switchedOff = [kinds](const Guid& iid, const std::string& caption) {
        for (const FLSDKindInfo& kind : kinds)
            if (kind.managerIid == iid && kind.names.caption == caption)
                return !GetSysConfig()->SDXMEnable(kind.name);
        return false;
    };
    m.resetKinds = [kinds](IKWO_CategoryItems*) {
        std::vector<Ref<IBusinessObject>> managers;
        for (const FLSDKindInfo& kind : kinds)
            managers.push_back(GetFLSDTaxItemManager(kind.managerIid, kinds));
        return managers;
    };
    m.resetKind = ResetKindThrough<IKWO_FLSD_TaxItemManager, &IKWO_FLSD_TaxItemManager::Reset>;
    m.resetForm = [] { return Query<IBusinessObject>(GetFLSD_GQZRFB_Manager()); };
    return m;
}

std::string FLSDCategoryConfig(std::span<const FLSDKindInfo> kinds) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- 分类所得的报表：TYPE 1 为收入类别，TYPE 2 为附表类别；CLASS 为报表的管理接口 -->\n"
        "<Root UniqueID=\"KWO_FLSD\">\n"
        "  <RepType TYPE=\"1\" CAPTION=\"分类所得\">\n";
    // The categories in the order of their first kind, each with its kinds in the table's order.
    std::vector<std::string> done;
    for (const FLSDKindInfo& first : kinds) {
        const std::string code = first.offer.categoryCode;
        if (std::find(done.begin(), done.end(), code) != done.end())
            continue;
        done.push_back(code);
        xml += CategoryOpen(code, first.offer.categoryCaption);
        for (const FLSDKindInfo& kind : kinds)
            if (code == kind.offer.categoryCode)
                xml += ReportLine(kind.managerIid, kind.names.caption, kind.offer.funcCode);
        xml += "    </RepCategory>\n";
    }
    xml += "  </RepType>\n  <RepType TYPE=\"2\" CAPTION=\"附表\">\n";
    for (const FLSDForm& form : kForms)
        xml += CategoryOpen(form.categoryCode, form.caption) +
               ReportLine(form.iid, form.caption, form.funcCode) + "    </RepCategory>\n";
    return xml + "  </RepType>\n</Root>\n";
}

Ref<IKWO_FLSD_CategoryManager> GetKWO_FLSD_CategoryManager() noexcept {
    return ObtainCachedService<IKWO_FLSD_CategoryManager>("创建填写报表模式管理接口失败！",
                                                          "[CategoryManager]");
}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager() : TCategoryManagerOf(FLSDCategories()) {}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager(const std::string& path)
    : TCategoryManagerOf(FLSDCategories(), path) {}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager(const TCategoryModule& module, const std::string& path)
    : TCategoryManagerOf(module, path) {}

}  // namespace kwo
