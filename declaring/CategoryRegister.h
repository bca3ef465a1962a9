#pragma once
// The category register a declaring module's category manager is made of, driven by the module's
// description. It reads the module's configuration once, at construction: readable XML of RepType groups
// (TYPE 1 income categories, 2 attached-form categories) of RepCategory elements (CODE, CAPTION) of
// Report elements (CLASS: the manager's GUID, CAPTION, ENABLE, NbFuncCode). A report is kept only when
// the module knows a manager of its group for the class, ENABLE reads TRUE in any letter case and the
// module does not switch it off; a category left without reports is dropped. A configuration that
// cannot be read leaves the lists as far as they were filled (traced).

#include <functional>
#include <string>
#include <vector>

#include "declaring/CategoryRegisterIntf.h"

namespace kwo {

struct TCategoryModule {
    // The class name the module's manager traces under: "TKWO_FLSD_CategoryManager".
    std::string traceClass;
    // The configuration's file name in the configuration folder.
    std::string configFile;
    // The module's manager of an income report's or an attached form's class; null when it has none.
    std::function<Ref<IBusinessObject>(const Guid&)> incomeManager;
    std::function<Ref<IBusinessObject>(const Guid&)> formManager;
    // True when the system settings switch off the income kind an income report stands for (optional).
    std::function<bool(const Guid&, const std::string& caption)> switchedOff;
    // What a reset makes drop what it loaded, each optional: the income managers `resetKinds` lists of
    // the configured `incomes` (when null, the configured ones: ConfiguredManagers), each through
    // `resetKind` (a null one skipped), then the attached form `resetForm` gives, cleared: its records
    // belong to the month being left. A step that throws ends the reset.
    std::function<std::vector<Ref<IBusinessObject>>(IKWO_CategoryItems* incomes)> resetKinds;
    std::function<void(IBusinessObject* manager)> resetKind;
    std::function<Ref<IBusinessObject>()> resetForm;
};

// The manager of every report of the categories, in their order, or (`enabledOnly`) of every enabled
// report of an enabled category; throws for a report whose manager the module does not know.
std::vector<Ref<IBusinessObject>> ConfiguredManagers(IKWO_CategoryItems* categories,
                                                     bool enabledOnly = false);

// The resetKind of a module whose income managers are I's and drop what they loaded through `Reset`;
// a manager of another interface is left as it is.
template <class I, void (I::*Reset)()>
void ResetKindThrough(IBusinessObject* manager) {
    if (Ref<I> kind = Query<I>(manager))
        (kind.get()->*Reset)();
}

class TCategoryRegister {
  public:
    // Reads the module's configuration of the configuration folder.
    explicit TCategoryRegister(const TCategoryModule& module);
    // Reads the configuration at `path` (tests).
    TCategoryRegister(const TCategoryModule& module, const std::string& path);

    const Ref<IKWO_CategoryItems>& Categories() const { return categories_; }
    const Ref<IKWO_CategoryItems>& Forms() const { return forms_; }
    // The module's managers drop what they loaded, then `clearDeclare` runs (the declare manager's
    // current record); 0, or -1 (traced) when a step throws, the steps done staying done.
    int ReSet(const std::function<void()>& clearDeclare);

  private:
    bool LoadItemFromXML(const std::string& path);

    const TCategoryModule& module_;
    Ref<IKWO_CategoryItems> categories_;
    Ref<IKWO_CategoryItems> forms_;
};

// A module's category manager: its interface I over the register, its declare manager (interface
// IDeclare) got through `Declare` on first use and kept. ReSet ends with the declare manager dropping
// its current record.
template <class Self, class I, class IDeclare, Ref<IDeclare> (*Declare)()>
class TCategoryManagerOf : public Extends<Self, TBusinessObject, I> {
  public:
    explicit TCategoryManagerOf(const TCategoryModule& module) : register_(module) {}
    TCategoryManagerOf(const TCategoryModule& module, const std::string& path) : register_(module, path) {}

    Ref<IKWO_CategoryItems> GetCategoryItems() override { return register_.Categories(); }
    Ref<IKWO_CategoryItems> GetFBCategoryItems() override { return register_.Forms(); }
    Ref<IDeclare> GetDeclareManager() override {
        if (!declare_)
            declare_ = Declare();
        return declare_;
    }
    int ReSet() override {
        return register_.ReSet([this] {
            if (Ref<IDeclare> declare = GetDeclareManager())
                declare->ClearCurrentDeclareInfo();
        });
    }

  private:
    TCategoryRegister register_;
    Ref<IDeclare> declare_;
};

}  // namespace kwo
