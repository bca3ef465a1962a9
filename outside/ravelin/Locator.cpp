// The library's C entry points: the process's one factory, and the locator record that modules find
// under KWO_RAVELIN_CLASS.

#include <cstdio>
#include <mutex>
#include <utility>

#include "framework/core/KeptProgressView.h"
#include "framework/core/Paths.h"
#include "framework/oslayer/GlobalClass.h"
#include "outside/ravelin/BaseFuncs.h"
#include "outside/ravelin/ListService.h"
#include "outside/ravelin/Ravelin.h"
#include "outside/ravelin/ServiceFactory.h"
#include "outside/ravelin/TextService.h"
#include "outside/ravelin/UIService.h"

namespace {

using kwo::Ref;
using kwo::ravelin::TServiceFactory;

std::mutex g_mutex;
// The process's factory: the one piece of global state this design needs. A raw owning pointer, so that a
// host that never calls UnServiceFactory does not have its modules finalised during exit.
TServiceFactory* g_factory = nullptr;
kwo::RavelinLocator g_locator{&ServiceFactory, &FreeServiceFactory};

template <class T, class I>
KwoServiceCreator CreatorOf() {
    return []() noexcept -> kwo::IInterface* {
        try {
            I* obj = new T();
            obj->AddRef();
            return obj;
        } catch (...) {
            return nullptr;
        }
    };
}

void RegisterLibraryServices(TServiceFactory& f) {
    using namespace kwo;
    using namespace kwo::ravelin;
    f.RegisterClass(IBaseFuncs::IID.ToString(), CreatorOf<TBaseFuncs, IBaseFuncs>());
    f.RegisterClass(IUIService::IID.ToString(), CreatorOf<TUIService, IUIService>());
    f.RegisterClass(ITextService::IID.ToString(), CreatorOf<TTextService, ITextService>());
    f.RegisterClass(IListService::IID.ToString(), CreatorOf<TListService, IListService>());
    f.RegisterClass(IProgressView::IID.ToString(), CreatorOf<TKeptProgressView, IProgressView>());
    // One shared instance each, so that every module sees the same presenter and script.
    f.RegisterNamedService(IBaseFuncs::IID, "Default", Ref<IBaseFuncs>(new TBaseFuncs()).get());
    f.RegisterNamedService(IUIService::IID, "Default", Ref<IUIService>(new TUIService()).get());
}

Ref<TServiceFactory> Current() {
    std::lock_guard lock(g_mutex);
    return Ref<TServiceFactory>(g_factory);
}

}  // namespace

bool InitServiceFactory(const char* contextName) {
    try {
        std::lock_guard lock(g_mutex);
        if (g_factory)
            return true;
        kwo::KeepFilesPrivate();  // every host of the modules, whichever program it is
        Ref<TServiceFactory> f(new TServiceFactory(contextName && *contextName ? contextName : "Default"));
        RegisterLibraryServices(*f);
        if (!KwoRegisterGlobalClass(KWO_RAVELIN_CLASS, &g_locator)) {
            std::fputs("注册服务组件失败！\n", stderr);
            return false;
        }
        g_factory = f.Detach();
        return true;
    } catch (...) {
        return false;
    }
}

bool UnServiceFactory() {
    Ref<TServiceFactory> f = Current();
    if (!f)
        return false;
    // Modules still reach the factory through the locator while their final exports run.
    f->Shutdown();
    std::lock_guard lock(g_mutex);
    if (g_factory == f.get()) {
        KwoUnregisterGlobalClass(KWO_RAVELIN_CLASS, &g_locator);
        Ref<TServiceFactory>::Adopt(std::exchange(g_factory, nullptr));
    }
    return true;
}

kwo::IServiceFactory* ServiceFactory() {
    std::lock_guard lock(g_mutex);
    return g_factory;
}

void FreeServiceFactory() {
    UnServiceFactory();
}

bool RavelinRegisterServiceClass(const char* classKey, kwo::IInterface* (*creator)()) {
    Ref<TServiceFactory> f = Current();
    if (!f || !classKey)
        return false;
    try {
        f->RegisterClass(classKey, creator);
        return true;
    } catch (...) {
        return false;
    }
}

void RavelinUnregisterServiceClass(const char* classKey) {
    Ref<TServiceFactory> f = Current();
    if (!f || !classKey)
        return;
    try {
        f->UnregisterClass(classKey);
    } catch (...) {
    }
}

void RavelinSetAppHandle(intptr_t handle) {
    if (Ref<TServiceFactory> f = Current())
        f->SetAppHandle(handle);
}
