// A service module built only for the tests: registers its service classes at init and appends its
// init and final calls to the file named by KWO_TEST_MODULE_LOG, so that the tests can check their order.

#include <cstdlib>
#include <fstream>

#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/tests/modules/GreeterIntf.h"

#ifndef KWO_TEST_MODULE_NAME
#error "KWO_TEST_MODULE_NAME names the module"
#endif

namespace {

class TGreeter : public kwo::Extends<TGreeter, kwo::TBusinessObject, IGreeter> {
    KWO_PUBLISHED()
  public:
    std::string Greet(const std::string& who) override {
        return std::string(KWO_TEST_MODULE_NAME) + ":" + who;
    }
    std::string Folder() override { return kwo::ModuleFolder(); }
    std::string Name = KWO_TEST_MODULE_NAME;
};

const kwo::PropList& TGreeter::ClassProps() {
    static const kwo::PropList list = kwo::PropListBuilder<TGreeter>(TBusinessObject::ClassProps())
                                          .ReadOnly("Name", &TGreeter::Name)
                                          .Build();
    return list;
}

class TFarewell : public kwo::Extends<TFarewell, kwo::TBusinessObject, IFarewell> {
  public:
    std::string Bye() override { return "bye"; }
};

void Record(const char* what) {
    if (const char* log = std::getenv("KWO_TEST_MODULE_LOG")) {
        std::ofstream(log, std::ios::app) << what << "(" << KWO_TEST_MODULE_NAME << ");";
    }
}

void RegisterServices() {
    Record("init");
    kwo::RegisterServiceClass(IGreeter::IID, kwo::CreatorOf<TGreeter>());
#ifdef KWO_TEST_MODULE_FAREWELL
    kwo::RegisterServiceClass(IFarewell::IID, kwo::CreatorOf<TFarewell>());
#endif
}

void UnregisterServices() {
    Record("final");
    kwo::UnregisterServiceClass(IGreeter::IID);
    kwo::UnregisterServiceClass(IFarewell::IID);
}

const kwo::ServiceUnit unit(RegisterServices, UnregisterServices);

}  // namespace
