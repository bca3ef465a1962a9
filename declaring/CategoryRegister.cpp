#include "declaring/CategoryRegister.h"

#include <pugixml.hpp>

#include <filesystem>
#include <optional>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

class TKWO_ReportItem : public Extends<TKWO_ReportItem, TBusinessObject, IKWO_ReportItem> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_ReportItem(const TCategoryModule* module = nullptr) : module_(module) {}

    std::string GetName() override { return name_; }
    std::string GetCode() override { return code_; }
    bool GetEnable() override { return enable_; }
    std::string GetNbFuncCode() override { return nbFuncCode_; }
    Ref<IBusinessObject> GetTaxItemManager() override {
        if (!manager_ && module_) {
            const Guid iid = Guid::Parse(code_);
            if (module_->incomeManager)
                manager_ = module_->incomeManager(iid);
            if (!manager_ && module_->formManager)
                manager_ = module_->formManager(iid);
        }
        if (!manager_)
            throw std::runtime_error("未找到[" + name_ + "]相关的税项管理对象！");
        return manager_;
    }
    void SetName(const std::string& value) override { name_ = value; }
    void SetCode(const std::string& value) override { code_ = value; }
    void SetEnable(bool value) override { enable_ = value; }
    void SetNbFuncCode(const std::string& value) override { nbFuncCode_ = value; }
    void SetTaxItemManager(IBusinessObject* manager) override { manager_ = Ref<IBusinessObject>(manager); }

  private:
    const TCategoryModule* module_;
    std::string name_, code_, nbFuncCode_;
    bool enable_ = false;
    Ref<IBusinessObject> manager_;
};

const PropList& TKWO_ReportItem::ClassProps() {
    using T = TKWO_ReportItem;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("Name", &T::name_)
                                     .Field("Code", &T::code_)
                                     .Field("Enable", &T::enable_)
                                     .Field("NbFuncCode", &T::nbFuncCode_)
                                     .Build();
    return list;
}

class TKWO_ReportItems : public Extends<TKWO_ReportItems, TItems, IKWO_ReportItems> {
  public:
    explicit TKWO_ReportItems(const TCategoryModule* module) : module_(module) {}

    Ref<IKWO_ReportItem> GetReportItem(int index) override {
        return Query<IKWO_ReportItem>(GetItem(index).get());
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
    Ref<IKWO_ReportItem> AddReportItem() override {
        Ref<IKWO_ReportItem> item(new TKWO_ReportItem(module_));
        Add(item.get());
        return item;
    }

  private:
    const TCategoryModule* module_;
};

class TKWO_CategoryItem : public Extends<TKWO_CategoryItem, TBusinessObject, IKWO_CategoryItem> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_CategoryItem(const TCategoryModule* module = nullptr)
        : reports_(new TKWO_ReportItems(module)) {}

    std::string GetName() override { return name_; }
    std::string GetCode() override { return code_; }
    bool GetEnable() override { return Enabled(); }
    Ref<IKWO_ReportItems> GetReportItems() override { return reports_; }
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
    Ref<IKWO_ReportItems> reports_;
};

const PropList& TKWO_CategoryItem::ClassProps() {
    using T = TKWO_CategoryItem;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("Name", &T::name_)
                                     .Field("Code", &T::code_)
                                     .Property("Enable", &T::Enabled)
                                     .Build();
    return list;
}

class TKWO_CategoryItems : public Extends<TKWO_CategoryItems, TItems, IKWO_CategoryItems> {
  public:
    explicit TKWO_CategoryItems(const TCategoryModule* module) : module_(module) {}

    Ref<IKWO_CategoryItem> GetCategoryItem(int index) override {
        return Query<IKWO_CategoryItem>(GetItem(index).get());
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
    Ref<IKWO_CategoryItem> AddCategoryItem() override {
        Ref<IKWO_CategoryItem> item(new TKWO_CategoryItem(module_));
        Add(item.get());
        return item;
    }

  private:
    const TCategoryModule* module_;
};

}  // namespace

TCategoryRegister::TCategoryRegister(const TCategoryModule& module)
    : TCategoryRegister(module, GetSubAppInfo()->GetConfigsPath() + module.configFile) {}

TCategoryRegister::TCategoryRegister(const TCategoryModule& module, const std::string& path)
    : module_(module), categories_(new TKWO_CategoryItems(&module)), forms_(new TKWO_CategoryItems(&module)) {
    LoadItemFromXML(path);
}

bool TCategoryRegister::LoadItemFromXML(const std::string& path) {
    TraceScope trace(module_.traceClass + ".LoadItemFromXML");
    try {
        // Read in memory: nothing of the configuration is left behind in a file.
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_file(std::filesystem::u8path(path).c_str());
        if (!parsed)
            throw std::runtime_error("读取报表配置【" + module_.configFile + "】失败：" +
                                     parsed.description());
        for (pugi::xml_node group : doc.child("Root").children("RepType")) {
            const int type = group.attribute("TYPE").as_int();
            if (type != 1 && type != 2)
                continue;
            const Ref<IKWO_CategoryItems>& list = type == 1 ? categories_ : forms_;
            const auto& find = type == 1 ? module_.incomeManager : module_.formManager;
            for (pugi::xml_node category : group.children("RepCategory")) {
                Ref<IKWO_CategoryItem> item = list->AddCategoryItem();
                item->SetName(category.attribute("CAPTION").as_string());
                item->SetCode(category.attribute("CODE").as_string());
                for (pugi::xml_node report : category.children("Report")) {
                    const std::string caption = report.attribute("CAPTION").as_string();
                    // A class that is no GUID names no manager: the report is left out.
                    const std::optional<Guid> iid = Guid::TryParse(report.attribute("CLASS").as_string());
                    Ref<IBusinessObject> manager;
                    if (iid && find)
                        manager = find(*iid);
                    if (!manager || !EqualsNoCase(report.attribute("ENABLE").as_string(), "TRUE"))
                        continue;
                    if (type == 1 && module_.switchedOff && module_.switchedOff(*iid, caption))
                        continue;
                    Ref<IKWO_ReportItem> entry = item->GetReportItems()->AddReportItem();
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
        trace.Error(e.what());
        return false;
    }
}

std::vector<Ref<IBusinessObject>> ConfiguredManagers(IKWO_CategoryItems* categories, bool enabledOnly) {
    std::vector<Ref<IBusinessObject>> managers;
    for (int c = 0; c < categories->GetCount(); ++c) {
        Ref<IKWO_CategoryItem> category = categories->GetCategoryItem(c);
        if (enabledOnly && !category->GetEnable())
            continue;
        Ref<IKWO_ReportItems> reports = category->GetReportItems();
        for (int r = 0; r < reports->GetCount(); ++r)
            if (Ref<IKWO_ReportItem> report = reports->GetReportItem(r); !enabledOnly || report->GetEnable())
                managers.push_back(report->GetManager());
    }
    return managers;
}

int TCategoryRegister::ReSet(const std::function<void()>& clearDeclare) {
    TraceScope trace(module_.traceClass + ".ReSet");
    try {
        if (module_.resetKind) {
            const std::vector<Ref<IBusinessObject>> kinds = module_.resetKinds
                                                                ? module_.resetKinds(categories_.get())
                                                                : ConfiguredManagers(categories_.get());
            for (const Ref<IBusinessObject>& manager : kinds)
                if (manager)
                    module_.resetKind(manager.get());
        }
        if (module_.resetForm)
            if (Ref<IBusinessObject> form = module_.resetForm())
                form->Clear();
        if (clearDeclare)
            clearDeclare();
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

}  // namespace kwo
