#include "declaring/PaidModules.h"

#include <algorithm>
#include <mutex>

namespace kwo {

namespace {

class TPaidModules : public Implements<TPaidModules, IPaidModules> {
  public:
    void Add(const TDeclareModule& module) override {
        std::lock_guard lock(mutex_);
        std::erase_if(modules_, [&](const TDeclareModule* m) { return m->bblb == module.bblb; });
        modules_.push_back(&module);
        std::stable_sort(
            modules_.begin(), modules_.end(),
            [](const TDeclareModule* a, const TDeclareModule* b) { return a->payOrder < b->payOrder; });
    }
    void Remove(const std::string& bblb) override {
        std::lock_guard lock(mutex_);
        std::erase_if(modules_, [&](const TDeclareModule* m) { return m->bblb == bblb; });
    }
    std::vector<const TDeclareModule*> List() override {
        std::lock_guard lock(mutex_);
        return modules_;
    }

  private:
    std::mutex mutex_;
    std::vector<const TDeclareModule*> modules_;
};

}  // namespace

void RegisterPaidModule(const TDeclareModule& module) {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory || !module.sharedManager)
        return;
    Ref<IPaidModules> list = factory->Find<IPaidModules>();
    if (!list) {
        list = Ref<IPaidModules>(new TPaidModules);
        factory->RegisterService(IPaidModules::IID, list.get());
    }
    list->Add(module);
}

void UnregisterPaidModule(const TDeclareModule& module) {
    IServiceFactory* factory = GetServiceFactory();
    if (Ref<IPaidModules> list = factory ? factory->Find<IPaidModules>() : Ref<IPaidModules>())
        list->Remove(module.bblb);
}

std::vector<const TDeclareModule*> PaidModules() {
    IServiceFactory* factory = GetServiceFactory();
    Ref<IPaidModules> list = factory ? factory->Find<IPaidModules>() : Ref<IPaidModules>();
    return list ? list->List() : std::vector<const TDeclareModule*>();
}

const TDeclareModule* PaidModuleOf(const std::string& bblb) {
    for (const TDeclareModule* m : PaidModules())
        if (m->bblb == bblb)
            return m;
    return nullptr;
}

}  // namespace kwo
