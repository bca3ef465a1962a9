#include "framework/module/ServiceRegistry.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <vector>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

struct ModuleState {
    std::map<std::string, KwoServiceCreator> classes;  // upper-case GUID text -> creator
    std::vector<ServicesProc> initProcs;
    std::vector<ServicesProc> finalProcs;
    std::string fileName;
    intptr_t appHandle = 0;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

void Append(std::vector<ServicesProc>& list, ServicesProc proc) {
    if (proc && std::find(list.begin(), list.end(), proc) == list.end())
        list.push_back(proc);
}

}  // namespace

void RegisterServiceClass(const Guid& iid, KwoServiceCreator creator) {
    if (!creator)
        return;
    State().classes[iid.ToString()] = creator;
}

void UnregisterServiceClass(const Guid& iid) noexcept {
    try {
        State().classes.erase(iid.ToString());
    } catch (...) {
    }
}

KwoServiceCreator FindServiceClass(const std::string& name) {
    auto& classes = State().classes;
    auto it = classes.find(AsciiUpper(name));
    return it == classes.end() ? nullptr : it->second;
}

void AddServicesInitProc(ServicesProc proc) {
    Append(State().initProcs, proc);
}
void AddServicesFinalProc(ServicesProc proc) {
    Append(State().finalProcs, proc);
}

void RunServicesInit(const std::string& params) {
    std::string dll = GetParamValue(params, "SERVICEDLL");
    if (!dll.empty())
        State().fileName = dll;
    for (ServicesProc proc : State().initProcs) {
        try {
            proc();
        } catch (const std::exception& e) {
            TraceError(std::string("[ServicesInit]") + e.what());
        } catch (...) {
            TraceError("[ServicesInit]unknown error");
        }
    }
}

void RunServicesFinal() noexcept {
    auto& procs = State().finalProcs;
    for (auto it = procs.rbegin(); it != procs.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // A failing final callback must not keep the others from running.
        }
    }
}

std::string ModuleFileName() {
    auto& s = State();
    if (!s.fileName.empty())
        return s.fileName;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFileName), &info) && info.dli_fname) {
        char resolved[4096];
        if (realpath(info.dli_fname, resolved))
            return resolved;
        return info.dli_fname;
    }
    return {};
}

std::string ModuleFolder() {
    std::string file = ModuleFileName();
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

intptr_t GetAppHandle() {
    return State().appHandle;
}
void SetAppHandle(intptr_t handle) {
    State().appHandle = handle;
}

}  // namespace kwo
