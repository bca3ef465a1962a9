#pragma once
// The register of what a declaring module can fill and declare: its income categories, each with its
// reports bound to one of the module's income-kind managers, and its attached-form categories, whose
// reports are bound to the attached-form managers. Every declaring module with a category configuration
// hands these lists out through its own manager interface: ICategoryManagerOf of its declare manager
// and of the interface's GUID.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"

namespace kwo {

class IKWO_ReportItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{AE1F3F9E-C291-46BF-88EA-146DBD8A820D}");
    using Base = IBusinessObject;

    virtual std::string GetName() = 0;
    // The GUID text of the manager behind the report.
    virtual std::string GetCode() = 0;
    virtual bool GetEnable() = 0;
    // The function code of the frame view that fills the report.
    virtual std::string GetNbFuncCode() = 0;
    // The manager behind the report: the cached one, else the income-kind manager or attached-form
    // manager of the code. Throws std::runtime_error "未找到[<name>]相关的税项管理对象！" for a code that
    // names none.
    virtual Ref<IBusinessObject> GetTaxItemManager() = 0;
    Ref<IBusinessObject> GetManager() { return GetTaxItemManager(); }
    virtual void SetName(const std::string& value) = 0;
    virtual void SetCode(const std::string& value) = 0;
    virtual void SetEnable(bool value) = 0;
    virtual void SetNbFuncCode(const std::string& value) = 0;
    virtual void SetTaxItemManager(IBusinessObject* manager) = 0;
};

class IKWO_ReportItems : public virtual IItems {
  public:
    KWO_INTERFACE("{AC9C81EF-CE21-4363-8D2D-D1B57EF0E17C}");
    using Base = IItems;

    virtual Ref<IKWO_ReportItem> GetReportItem(int index) = 0;  // null outside the list
    virtual int IndexOfCode(const std::string& code) = 0;       // exact; -1 when none
    virtual int IndexOfName(const std::string& name) = 0;       // exact; -1 when none
    virtual Ref<IKWO_ReportItem> AddReportItem() = 0;           // a new empty entry, appended
};

class IKWO_CategoryItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{97123FC0-2BFB-490A-9ABA-960AA04D279E}");
    using Base = IBusinessObject;

    virtual std::string GetName() = 0;
    virtual std::string GetCode() = 0;
    // True when one of its reports is offered.
    virtual bool GetEnable() = 0;
    virtual Ref<IKWO_ReportItems> GetReportItems() = 0;
    virtual void SetName(const std::string& value) = 0;
    virtual void SetCode(const std::string& value) = 0;
};

class IKWO_CategoryItems : public virtual IItems {
  public:
    KWO_INTERFACE("{51F7A14B-1F54-4D32-8F3A-A46E4043DA11}");
    using Base = IItems;

    virtual Ref<IKWO_CategoryItem> GetCategoryItem(int index) = 0;  // null outside the list
    virtual int IndexOfCode(const std::string& code) = 0;           // letters of any case
    virtual int IndexOfName(const std::string& name) = 0;           // exact
    virtual Ref<IKWO_CategoryItem> AddCategoryItem() = 0;
};

// What a module's category manager answers: the two lists of the register and the module's declare
// manager (interface IDeclare). A module names its interface by the declare manager and the GUID `Iid`.
template <class IDeclare, Guid Iid>
class ICategoryManagerOf : public virtual IBusinessObject {
  public:
    static constexpr Guid IID = Iid;
    using Base = IBusinessObject;

    virtual Ref<IKWO_CategoryItems> GetCategoryItems() = 0;
    virtual Ref<IKWO_CategoryItems> GetFBCategoryItems() = 0;
    // The module's declare manager; the same object on every call. Null (traced) when it cannot be had.
    virtual Ref<IDeclare> GetDeclareManager() = 0;
    // Every kind manager drops what it loaded, and the declare manager its current record; 0 or -1.
    virtual int ReSet() = 0;

  protected:
    ~ICategoryManagerOf() = default;
};

}  // namespace kwo
