#include "classified/service/CategoryManager.h"

#include <pugixml.hpp>

#include <filesystem>

#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/KindManagers.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

class TKWO_FLSD_ReportItem : public Extends<TKWO_FLSD_ReportItem, TBusinessObject, IKWO_FLSD_ReportItem> {
    KWO_PUBLISHED()
  public:
    std::string GetName() override { return name_; }
    std::string GetCode() override { return code_; }
    bool GetEnable() override { return enable_; }
    std::string GetNbFuncCode() override { return nbFuncCode_; }
    Ref<IBusinessObject> GetTaxItemManager() override {
        if (!manager_) {
            const Guid iid = Guid::Parse(code_);
            manager_ = GetFLSDTaxItemManager(iid);
            if (!manager_)
                manager_ = GetFLSDAttachmentManager(iid);
            if (!manager_)
                throw std::runtime_error("未找到[" + name_ + "]相关的税项管理对象！");
        }
        return manager_;
    }
    void SetName(const std::string& value) override { name_ = value; }
    void SetCode(const std::string& value) override { code_ = value; }
    void SetEnable(bool value) override { enable_ = value; }
    void SetNbFuncCode(const std::string& value) override { nbFuncCode_ = value; }
    void SetTaxItemManager(IBusinessObject* manager) override { manager_ = Ref<IBusinessObject>(manager); }

  private:
    std::string name_, code_, nbFuncCode_;
    bool enable_ = false;
    Ref<IBusinessObject> manager_;
};

const PropList& TKWO_FLSD_ReportItem::ClassProps() {
    using T = TKWO_FLSD_ReportItem;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("Name", &T::name_)
                                     .Field("Code", &T::code_)
                                     .Field("Enable", &T::enable_)
                                     .Field("NbFuncCode", &T::nbFuncCode_)
                                     .Build();
    return list;
}

class TKWO_FLSD_ReportItems : public Extends<TKWO_FLSD_ReportItems, TItems, IKWO_FLSD_ReportItems> {
  public:
    Ref<IKWO_FLSD_ReportItem> GetReportItem(int index) override {
        return Query<IKWO_FLSD_ReportItem>(GetItem(index).get());
    }
    int IndexOfCode(const std::string& code) override {
        for (int i = 0; i < GetCount(); ++i)
            if (GetReportItem(i)->GetCode() == code)
                return i;
        return -1;
    }
    int IndexOfName(const std::string& name) override {
        for (int i = 0; i < GetCount(); ++i)
            if (GetReportItem(i)->GetName() == name)
                return i;
        return -1;
    }
    Ref<IKWO_FLSD_ReportItem> AddReportItem() override {
        Ref<IKWO_FLSD_ReportItem> item(new TKWO_FLSD_ReportItem);
        Add(item.get());
        return item;
    }
};

class TKWO_FLSD_CategoryItem
    : public Extends<TKWO_FLSD_CategoryItem, TBusinessObject, IKWO_FLSD_CategoryItem> {
    KWO_PUBLISHED()
  public:
    std::string GetName() override { return name_; }
    std::string GetCode() override { return code_; }
    bool GetEnable() override { return Enabled(); }
    Ref<IKWO_FLSD_ReportItems> GetReportItems() override { return reports_; }
    void SetName(const std::string& value) override { name_ = value; }
    void SetCode(const std::string& value) override { code_ = value; }

  private:
    bool Enabled() const {
        for (int i = 0; i < reports_->GetCount(); ++i)
            if (reports_->GetReportItem(i)->GetEnable())
                return true;
        return false;
    }

    std::string name_, code_;
    Ref<IKWO_FLSD_ReportItems> reports_{new TKWO_FLSD_ReportItems};
};

const PropList& TKWO_FLSD_CategoryItem::ClassProps() {
    using T = TKWO_FLSD_CategoryItem;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("Name", &T::name_)
                                     .Field("Code", &T::code_)
                                     .Property("Enable", &T::Enabled)
                                     .Build();
    return list;
}

class TKWO_FLSD_CategoryItems : public Extends<TKWO_FLSD_CategoryItems, TItems, IKWO_FLSD_CategoryItems> {
  public:
    Ref<IKWO_FLSD_CategoryItem> GetCategoryItem(int index) override {
        return Query<IKWO_FLSD_CategoryItem>(GetItem(index).get());
    }
    int IndexOfCode(const std::string& code) override {
        for (int i = 0; i < GetCount(); ++i)
            if (EqualsNoCase(GetCategoryItem(i)->GetCode(), code))
                return i;
        return -1;
    }
    int IndexOfName(const std::string& name) override {
        for (int i = 0; i < GetCount(); ++i)
            if (GetCategoryItem(i)->GetName() == name)
                return i;
        return -1;
    }
    Ref<IKWO_FLSD_CategoryItem> AddCategoryItem() override {
        Ref<IKWO_FLSD_CategoryItem> item(new TKWO_FLSD_CategoryItem);
        Add(item.get());
        return item;
    }
};

// The income kind whose manager has this GUID and whose title the caption is, when the system settings
// switch that kind off.
bool SwitchedOff(const Guid& iid, const std::string& caption) {
    for (const FLSDKindInfo& kind : FLSDKinds())
        if (kind.managerIid == iid && FLSDManagerKindOf(kind.kind).caption == caption)
            return !GetSysConfig()->SDXMEnable(kind.name);
    return false;
}

}  // namespace

Ref<IKWO_FLSD_CategoryManager> GetKWO_FLSD_CategoryManager() noexcept {
    static IKWO_FLSD_CategoryManager* cell = nullptr;
    try {
        return Ref<IKWO_FLSD_CategoryManager>(GetCachedService(cell, "创建填写报表模式管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[CategoryManager]") + e.what());
        return {};
    }
}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager()
    : TKWO_FLSD_CategoryManager(GetSubAppInfo()->GetConfigsPath() + kConfigFile) {}

TKWO_FLSD_CategoryManager::TKWO_FLSD_CategoryManager(const std::string& path)
    : categories_(new TKWO_FLSD_CategoryItems), schedules_(new TKWO_FLSD_CategoryItems) {
    LoadItemFromXML(path);
}

bool TKWO_FLSD_CategoryManager::LoadItemFromXML(const std::string& path) {
    TraceScope trace("TKWO_FLSD_CategoryManager.LoadItemFromXML");
    try {
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_file(std::filesystem::u8path(path).c_str());
        if (!parsed)
            throw std::runtime_error("读取分类所得报表配置失败：" + std::string(parsed.description()));
        for (pugi::xml_node group : doc.child("Root").children("RepType")) {
            const int type = group.attribute("TYPE").as_int();
            if (type != 1 && type != 2)
                continue;
            Ref<IKWO_FLSD_CategoryItems> list = type == 1 ? categories_ : schedules_;
            for (pugi::xml_node category : group.children("RepCategory")) {
                Ref<IKWO_FLSD_CategoryItem> item = list->AddCategoryItem();
                item->SetName(category.attribute("CAPTION").as_string());
                item->SetCode(category.attribute("CODE").as_string());
                for (pugi::xml_node report : category.children("Report")) {
                    const std::string caption = report.attribute("CAPTION").as_string();
                    // A class that is no GUID names no manager: the report is left out.
                    const std::optional<Guid> iid = Guid::TryParse(report.attribute("CLASS").as_string());
                    Ref<IBusinessObject> manager;
                    if (iid)
                        manager = type == 1 ? GetFLSDTaxItemManager(*iid) : GetFLSDAttachmentManager(*iid);
                    if (!manager || !EqualsNoCase(report.attribute("ENABLE").as_string(), "TRUE"))
                        continue;
                    if (type == 1 && SwitchedOff(*iid, caption))
                        continue;
                    Ref<IKWO_FLSD_ReportItem> entry = item->GetReportItems()->AddReportItem();
                    entry->SetName(caption);
                    entry->SetCode(report.attribute("CLASS").as_string());
                    entry->SetNbFuncCode(report.attribute("NbFuncCode").as_string());
                    entry->SetEnable(true);
                    entry->SetTaxItemManager(manager.get());
                }
                if (item->GetReportItems()->GetCount() == 0)
                    list->Delete(list->GetCount() - 1);
            }
        }
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_FLSD_CategoryManager.LoadItemFromXML]") + e.what());
        return false;
    }
}

Ref<IKWO_FLSD_DeclareManager> TKWO_FLSD_CategoryManager::GetDeclareManager() {
    if (!declare_)
        declare_ = GetKWO_FLSD_DeclareManager();
    return declare_;
}

int TKWO_FLSD_CategoryManager::ReSet() {
    TraceScope trace("TKWO_FLSD_CategoryManager.ReSet");
    try {
        for (const FLSDKindInfo& kind : FLSDKinds())
            if (Ref<IKWO_FLSD_TaxItemManager> manager =
                    Query<IKWO_FLSD_TaxItemManager>(GetFLSDTaxItemManager(kind.managerIid).get()))
                manager->Reset();
        if (Ref<IFLSD_GQZRFB_Manager> form = GetFLSD_GQZRFB_Manager())
            form->Clear();
        if (Ref<IKWO_FLSD_DeclareManager> declare = GetDeclareManager())
            declare->ClearCurrentDeclareInfo();
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_FLSD_CategoryManager.ReSet]") + e.what());
        return -1;
    }
}

}  // namespace kwo
