#include "outside/ravelin/ServiceFactory.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/records/ServiceTexts.h"
#include "outside/ravelin/Debugger.h"
#include "outside/ravelin/ListService.h"
#include "outside/ravelin/ServiceConfig.h"
#include "outside/ravelin/SharedParams.h"

namespace kwo::ravelin {

namespace fs = std::filesystem;

namespace {

template <class Fn>
Fn Symbol(void* handle, const char* name) {
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

std::string ClassKey(const std::string& key) {
    return AsciiUpper(Trim(key));
}

std::pair<Guid, std::string> NamedKey(const Guid& iid, const std::string& name) {
    return {iid, AsciiUpper(name)};
}

bool Answer(const Ref<IInterface>& obj, const Guid& iid, void** out) {
    return obj && obj->QueryInterface(iid, out) && *out;
}

void AnchorOfThisLibrary() {}

}  // namespace

TServiceFactory::TServiceFactory(std::string contextName)
    : context_(std::move(contextName)),
      params_(new TSharedParams()),
      lists_(new TListService()),
      debugger_(new TDebugger()) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&AnchorOfThisLibrary), &info) && info.dli_fname)
        self_ = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

TServiceFactory::~TServiceFactory() {
    Shutdown();
    if (self_)
        dlclose(self_);
}

bool TServiceFactory::Fail(std::string reason) noexcept {
    try {
        std::lock_guard lock(mutex_);
        lastError_ = std::move(reason);
    } catch (...) {
    }
    return false;
}

std::string TServiceFactory::GetLastErrorText() {
    std::lock_guard lock(mutex_);
    return lastError_;
}

// ---- registered services

bool TServiceFactory::FindService(const Guid& iid, void** out) {
    if (!out)
        return false;
    *out = nullptr;
    Ref<IInterface> obj;
    {
        std::lock_guard lock(mutex_);
        auto it = services_.find(iid);
        if (it == services_.end())
            return false;
        obj = it->second;
    }
    return Answer(obj, iid, out);
}

bool TServiceFactory::FindNamedService(const Guid& iid, const std::string& name, void** out) {
    if (!out)
        return false;
    *out = nullptr;
    Ref<IInterface> obj;
    try {
        std::lock_guard lock(mutex_);
        auto it = named_.find(NamedKey(iid, name));
        if (it == named_.end())
            return false;
        obj = it->second;
    } catch (...) {
        return false;
    }
    return Answer(obj, iid, out);
}

void TServiceFactory::RegisterService(const Guid& iid, IInterface* service) {
    Ref<IInterface> old(service);  // swapped with the registered one, released outside the lock
    std::lock_guard lock(mutex_);
    if (old) {
        services_[iid].swap(old);
    } else if (auto it = services_.find(iid); it != services_.end()) {
        old = std::move(it->second);
        services_.erase(it);
    }
}

void TServiceFactory::RegisterNamedService(const Guid& iid, const std::string& name, IInterface* service) {
    Ref<IInterface> old(service);
    try {
        std::lock_guard lock(mutex_);
        auto key = NamedKey(iid, name);
        if (old) {
            named_[key].swap(old);
        } else if (auto it = named_.find(key); it != named_.end()) {
            old = std::move(it->second);
            named_.erase(it);
        }
    } catch (...) {
        Fail("注册服务失败。");
    }
}

void TServiceFactory::UnregisterService(const Guid& iid, const std::string& name) {
    if (name.empty())
        RegisterService(iid, nullptr);
    else
        RegisterNamedService(iid, name, nullptr);
}

// ---- classes

void TServiceFactory::RegisterClass(const std::string& classKey, KwoServiceCreator creator) {
    std::lock_guard lock(mutex_);
    if (creator)
        classes_[ClassKey(classKey)] = creator;
    else
        classes_.erase(ClassKey(classKey));
}

void TServiceFactory::UnregisterClass(const std::string& classKey) {
    RegisterClass(classKey, nullptr);
}

bool TServiceFactory::CreateService(const std::string& classKey, const Guid& iid, void** out) {
    if (!out)
        return Fail("CreateService: 没有接收服务的变量。");
    *out = nullptr;
    try {
        std::string key = ClassKey(classKey);
        KwoServiceCreator creator = nullptr;
        std::vector<KwoGetServiceClassFn> lookups;
        {
            std::lock_guard lock(mutex_);
            if (auto it = classes_.find(key); it != classes_.end())
                creator = it->second;
            for (const Module& m : modules_)
                lookups.push_back(m.getClass);
        }
        for (size_t i = 0; !creator && i < lookups.size(); ++i) {
            char message[512] = {};
            creator = lookups[i](key.c_str(), message, sizeof message);
        }
        if (!creator)
            return Fail(key + kServiceUnregisteredSuffix);
        Ref<IInterface> obj = Ref<IInterface>::Adopt(creator());
        if (!obj)
            return Fail("创建服务" + key + "失败。");
        if (!Answer(obj, iid, out))
            return Fail("服务" + key + "不支持接口" + iid.ToString() + "。");
        return true;
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        return Fail("创建服务" + classKey + "失败。");
    }
}

bool TServiceFactory::CreateNamedService(const std::string& classKey, const Guid& iid, void** out,
                                         const std::string& /*name: the caller registers the instance*/) {
    return CreateService(classKey, iid, out);
}

// ---- interface cells

void TServiceFactory::AddInterfaceRef(void** cell) {
    if (!cell)
        return;
    std::lock_guard lock(mutex_);
    if (std::find(cells_.begin(), cells_.end(), cell) == cells_.end())
        cells_.push_back(cell);
}

bool TServiceFactory::HasInterfaceRef(void** cell) {
    std::lock_guard lock(mutex_);
    return std::find(cells_.begin(), cells_.end(), cell) != cells_.end();
}

void TServiceFactory::RemoveInterfaceRef(void** cell) {
    std::lock_guard lock(mutex_);
    std::erase(cells_, cell);
}

// ---- context, names, shared objects

std::string TServiceFactory::GetContextName() {
    std::lock_guard lock(mutex_);
    return context_;
}

void TServiceFactory::SetContextName(const std::string& name) {
    std::lock_guard lock(mutex_);
    context_ = name;
}

void TServiceFactory::RegisterName(const std::string& name, const std::string& text) {
    std::lock_guard lock(mutex_);
    names_[name] = text;
}

void TServiceFactory::UnregisterName(const std::string& name) {
    std::lock_guard lock(mutex_);
    names_.erase(name);
}

bool TServiceFactory::FindName(const std::string& name, std::string& text) {
    std::lock_guard lock(mutex_);
    auto it = names_.find(name);
    text = it == names_.end() ? std::string() : it->second;
    return it != names_.end();
}

Ref<ISharedParams> TServiceFactory::GetSharedParams() {
    return params_;
}

Ref<IListService> TServiceFactory::GetListService() {
    return lists_;
}

Ref<IDebugger> TServiceFactory::GetDebugger() {
    return debugger_;
}

void TServiceFactory::SetAppHandle(intptr_t handle) {
    std::lock_guard lock(mutex_);
    appHandle_ = handle;
}

// ---- modules

bool TServiceFactory::LoadConfig(const std::string& path, int /*flags: none defined yet*/) {
    try {
        std::lock_guard load(loadMutex_);
        fs::path file = fs::absolute(path).lexically_normal();
        ServiceConfig config = ReadServiceConfig(file);
        // Every module is checked before the first is loaded, so that a broken configuration loads none.
        std::vector<std::pair<fs::path, std::string>> modules;
        for (const ModuleEntry& entry : config.modules) {
            fs::path module = ResolveModulePath(file.parent_path(), entry.file);
            std::error_code ec;
            if (!fs::is_regular_file(module, ec))
                return Fail("服务组件[" + module.string() + "]不存在。");
            modules.emplace_back(module, entry.params);
        }
        for (const auto& [name, value] : config.params)
            params_->SetValue(name, value);
        for (const auto& [module, params] : modules)
            if (!LoadResolvedModule(module.string(), params))
                return false;
        return NeedsMet();
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        return Fail("加载服务配置文件[" + path + "]失败。");
    }
}

bool TServiceFactory::LoadModule(const std::string& path, const std::string& params) {
    try {
        std::lock_guard load(loadMutex_);
        return LoadResolvedModule(fs::absolute(path).lexically_normal().string(), params);
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        return Fail("加载服务组件[" + path + "]失败。");
    }
}

bool TServiceFactory::LoadResolvedModule(const std::string& path, const std::string& params) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return Fail("服务组件[" + path + "]不存在。");
    {
        std::lock_guard lock(mutex_);
        for (const Module& m : modules_)
            if (m.path == path)
                return true;
    }
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return Fail("加载服务组件[" + path + "]失败：" + (why ? why : "未知原因"));
    }
    Module m;
    m.path = path;
    m.handle = handle;
    m.getClass = Symbol<KwoGetServiceClassFn>(handle, KWO_EXPORT_GET_SERVICE_CLASS);
    m.servicesFinal = Symbol<KwoServicesFinalFn>(handle, KWO_EXPORT_SERVICES_FINAL);
    if (!m.getClass) {
        dlclose(handle);
        return Fail("服务组件[" + path +
                    "]不是有效的服务组件：缺少导出函数" KWO_EXPORT_GET_SERVICE_CLASS "。");
    }
    const std::string name = fs::path(path).filename().string();
    if (auto manifest = Symbol<KwoModuleManifestFn>(handle, KWO_EXPORT_MODULE_MANIFEST)) {
        try {
            m.manifest = ParseModuleManifest(manifest(), name);
        } catch (const std::exception& e) {
            dlclose(handle);
            return Fail(e.what());
        }
    }
    intptr_t appHandle = 0;
    {
        std::lock_guard lock(mutex_);
        for (const Module& other : modules_) {
            if (other.handle == handle) {  // the same file under another name
                dlclose(handle);
                return true;
            }
        }
        modules_.push_back(m);  // listed before init, so that init may already create its own classes
        appHandle = appHandle_;
    }
    // The exports never throw by contract; the guards keep a faulty module from taking the host down.
    try {
        if (auto setApp = Symbol<KwoSetAppHandleFn>(handle, KWO_EXPORT_SET_APP_HANDLE))
            setApp(appHandle);
        if (auto init = Symbol<KwoServicesInitFn>(handle, KWO_EXPORT_SERVICES_INIT))
            init(kwo::SetParamValue(params, "SERVICEDLL", path).c_str());
    } catch (...) {
        return Fail("初始化服务组件[" + path + "]失败。");
    }
    for (const ManifestService& service : m.manifest.provides) {
        char message[512] = {};
        if (!m.getClass(service.guid.ToString().c_str(), message, sizeof message))
            return Fail("服务组件[" + name + "]没有提供它的清单所列的服务" + service.name +
                        service.guid.ToString() + "。");
    }
    return true;
}

bool TServiceFactory::Provided(const Guid& iid) {
    const std::string key = iid.ToString();
    std::vector<KwoGetServiceClassFn> lookups;
    {
        std::lock_guard lock(mutex_);
        if (classes_.count(key) || services_.count(iid))
            return true;
        for (const Module& m : modules_)
            lookups.push_back(m.getClass);
    }
    for (KwoGetServiceClassFn lookup : lookups) {
        char message[512] = {};
        if (lookup(key.c_str(), message, sizeof message))
            return true;
    }
    return false;
}

bool TServiceFactory::NeedsMet() {
    std::vector<std::pair<std::string, ManifestService>> needs;
    {
        std::lock_guard lock(mutex_);
        for (const Module& m : modules_)
            for (const ManifestService& service : m.manifest.needs)
                needs.emplace_back(fs::path(m.path).filename().string(), service);
    }
    for (const auto& [module, service] : needs)
        if (!Provided(service.guid))
            return Fail("服务组件[" + module + "]需要的服务" + service.name + service.guid.ToString() +
                        "没有服务组件提供，无法启动。");
    return true;
}

Ref<IStringList> TServiceFactory::GetModules() {
    Ref<IStringList> list = lists_->NewStringList();
    std::lock_guard lock(mutex_);
    for (const Module& m : modules_)
        list->Add(m.path);
    return list;
}

void* TServiceFactory::GetExportProc(const std::string& name) {
    std::vector<void*> handles;
    try {
        std::lock_guard lock(mutex_);
        for (const Module& m : modules_)
            handles.push_back(m.handle);
    } catch (...) {
        return nullptr;
    }
    for (void* h : handles)
        if (void* p = dlsym(h, name.c_str()))
            return p;
    return self_ ? dlsym(self_, name.c_str()) : nullptr;
}

void TServiceFactory::Shutdown() {
    std::lock_guard load(loadMutex_);
    std::vector<void**> cells;
    std::map<Guid, Ref<IInterface>> services;
    std::map<std::pair<Guid, std::string>, Ref<IInterface>> named;
    std::vector<Module> modules;
    {
        std::lock_guard lock(mutex_);
        cells.swap(cells_);
        services.swap(services_);
        named.swap(named_);
        modules.swap(modules_);
        names_.clear();
    }
    // Cells first: a module's cached pointer must not outlive the reference it borrowed.
    for (void** cell : cells)
        *cell = nullptr;
    services.clear();
    named.clear();
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        try {
            if (it->servicesFinal)
                it->servicesFinal();
        } catch (...) {
        }
    }
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        dlclose(it->handle);
}

}  // namespace kwo::ravelin
