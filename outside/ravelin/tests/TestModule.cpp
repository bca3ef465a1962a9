// A service module written against the bare module exports, without the module framework, so that the
// factory is tested against the contract itself. Built twice (TEST_MODULE_NAME "A" and "B"). What the
// factory does to it is recorded in the shared parameter "Events".

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ModuleAbi.h"
#include "framework/oslayer/GlobalClass.h"
#include "framework/services/ServiceFactoryIntf.h"
#include "outside/ravelin/tests/TestGreeterIntf.h"

namespace {

std::string g_greeting = "Hello";

kwo::IServiceFactory* Factory() {
    auto* record = static_cast<kwo::RavelinLocator*>(KwoFindGlobalClass(KWO_RAVELIN_CLASS));
    return record ? record->getFactory() : nullptr;
}

void Record(const std::string& event) {
    if (kwo::IServiceFactory* f = Factory()) {
        kwo::Ref<kwo::ISharedParams> p = f->GetSharedParams();
        p->SetValue("Events", p->GetValue("Events") + event + ":" + TEST_MODULE_NAME + ";");
    }
}

class TGreeter : public kwo::Implements<TGreeter, ITestGreeter> {
  public:
    ~TGreeter() override {
        if (watched_)
            Record(*watched_ ? "release-cell-set" : "release-cell-cleared");
        else
            Record("release");
    }
    std::string Greet(const std::string& who) override {
        return std::string(TEST_MODULE_NAME) + ":" + g_greeting + " " + who;
    }
    void WatchCell(void** cell) override { watched_ = cell; }

  private:
    void** watched_ = nullptr;
};

kwo::IInterface* NewGreeter() {
    try {
        ITestGreeter* g = new TGreeter();
        g->AddRef();
        return g;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

KWO_EXPORT KwoServiceCreator GetServiceClass_50F165E61988(const char* name, char* message, size_t size) {
    try {
        std::string key = kwo::AsciiUpper(name ? name : "");
        bool known = key == ITestGreeter::IID.ToString();
#ifdef TEST_EXTRA_CLASS
        known = known || key == kModuleBOnlyClass;
#endif
        if (known)
            return &NewGreeter;
        std::snprintf(message, size, "%s服务不存在或尚未注册！", key.c_str());
    } catch (...) {
    }
    return nullptr;
}

KWO_EXPORT void ServicesInit_50F165E61988(const char* params) {
    try {
        std::string text = params ? params : "";
        if (kwo::HasParam(text, "Greeting"))
            g_greeting = kwo::GetParamValue(text, "Greeting");
        if (kwo::IServiceFactory* f = Factory())
            f->GetSharedParams()->SetValue(std::string("ServiceDll.") + TEST_MODULE_NAME,
                                           kwo::GetParamValue(text, "SERVICEDLL"));
        Record("init");
    } catch (...) {
    }
}

KWO_EXPORT void ServicesFinal_50F165E61988() {
    try {
        Record("final");
    } catch (...) {
    }
}

KWO_EXPORT void SetAppHandle_50F165E61988(intptr_t handle) {
    try {
        if (kwo::IServiceFactory* f = Factory())
            f->GetSharedParams()->SetValue(std::string("AppHandle.") + TEST_MODULE_NAME,
                                           std::to_string(handle));
    } catch (...) {
    }
}

KWO_EXPORT void SetServiceFactory_50F165E61988(intptr_t) {}

KWO_EXPORT const char* RavelinTestModuleName() {
    return TEST_MODULE_NAME;
}
