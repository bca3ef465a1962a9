#pragma once
// What a payroll program does with the integration host, for the tests: an installation of its own
// under a test folder (links to the staged host, service library and program folder, the test's own
// area and static files), a data folder with the client's encrypted database, and the binding through
// the documented C interface: dlopen, InitServiceFactory, the global class, GetManager, events.

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "declaring/testing/HubEnvironment.h"
#include "framework/oslayer/GlobalClass.h"
#include "framework/services/TesseraIntf.h"
#include "integration/crypto/FileDES.h"
#include "integration/hostfactory/KhdManagerAbi.h"
#include "platform/Base64.h"

namespace payroll_test {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A resident identity card number with its check character.
inline std::string IdCard(const std::string& first17) {
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (size_t i = 0; i < 17; ++i)
        sum += (first17[i] - '0') * weights[i];
    return first17 + "10X98765432"[sum % 11];
}

// An encrypted request member as a payroll program writes it: DES under the shared key, then Base64.
inline std::string Sealed(const std::string& plain) {
    std::string des, text;
    kwo::payroll::TFileDES::EncryptString(plain, "pmzr6184", des);
    kwo::stage::TBase64::Encode(des, text);
    return text;
}

// The test installation: <root>/AppModules/KWOKHD/ with the host and its Common/ and Program/, and
// <root>/AppComs/Main/KxStatic.cfg.
inline fs::path MakeInstallation(const fs::path& root,
                                 const std::string& staticInfo = "[StaticInfo]\nareaCode=11\n") {
    const fs::path stage(KWO_STAGE_DIR);
    const fs::path host = root / "AppModules/KWOKHD";
    fs::create_directories(host / "Common");
    fs::create_directories(host / "AppComs/Difference/default");
    fs::create_directories(root / "AppComs/Main");
    fs::create_symlink(stage / "AppModules/KWOKHD/hostfactory.so", host / "hostfactory.so");
    fs::create_symlink(stage / "libRavelin.so", host / "Common/libRavelin.so");
    fs::create_symlink(stage / "libKwoOs.so", host / "Common/libKwoOs.so");
    fs::create_directory_symlink(stage, host / "Program");
    fs::copy_file(stage / "AppModules/KWOKHD/ServiceConfig.app", host / "ServiceConfig.app");
    std::ofstream(root / "AppComs/Main/KxStatic.cfg") << staticInfo;
    fs::copy_file(stage / "AppComs/Main/KWOKHDAppComs.app", root / "AppComs/Main/KWOKHDAppComs.app");
    return host;
}

class PayrollProgram {
  public:
    ~PayrollProgram() { Unbind(); }

    // Binds the host of the installation; false with the reason in `error`.
    bool Bind(const fs::path& hostFolder, std::string& error) {
        library_ = dlopen((hostFolder / "hostfactory.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library_) {
            error = dlerror();
            return false;
        }
        auto init = reinterpret_cast<KwoKhdInitServiceFactoryFn>(dlsym(library_, "InitServiceFactory"));
        free_ = reinterpret_cast<KwoKhdFreeAnswerFn>(dlsym(library_, "KwoKhdFreeAnswer"));
        if (!init || !free_ || !init()) {
            error = "InitServiceFactory";
            return false;
        }
        record_ = static_cast<KwoKhdFactoryRecord*>(KwoFindGlobalClass(KWO_KHD_CLASS));
        if (!record_) {
            error = "no class " KWO_KHD_CLASS;
            return false;
        }
        record_->GetManager(&manager_);
        return manager_ != nullptr;
    }

    void Unbind() {
        if (manager_)
            manager_->vtbl->Release(manager_);
        manager_ = nullptr;
        if (record_)
            record_->ReleaseManager();
        record_ = nullptr;
        if (library_) {
            if (auto un = reinterpret_cast<KwoKhdUnServiceFactoryFn>(dlsym(library_, "UnServiceFactory")))
                un();
        }
        library_ = nullptr;  // kept loaded: its modules live in the process
    }

    // One event; the answer's text (empty when none was written) and the event's result.
    std::string Send(const std::string& request, bool net, bool* result = nullptr) {
        char* answer = nullptr;
        const int ok = net ? manager_->vtbl->DKDJNetEvent(manager_, request.c_str(), &answer)
                           : manager_->vtbl->DKDJEvent(manager_, request.c_str(), &answer);
        if (result)
            *result = ok != 0;
        std::string text = answer ? answer : "";
        free_(answer);
        return text;
    }
    json Event(const json& request, bool* result = nullptr) {
        const std::string text = Send(request.dump(), false, result);
        return text.empty() ? json() : json::parse(text);
    }
    json NetEvent(const json& request, bool* result = nullptr) {
        const std::string text = Send(request.dump(), true, result);
        return text.empty() ? json() : json::parse(text);
    }

  private:
    void* library_ = nullptr;
    KwoKhdFactoryRecord* record_ = nullptr;
    KwoKhdManager* manager_ = nullptr;
    KwoKhdFreeAnswerFn free_ = nullptr;
};

// The client's database file of the data folder and its key (the test's settings).
inline fs::path DatabaseFile(const fs::path& folder) {
    return folder / "data" / "KWOKHD" / "DB" / "KWOKHDDB.db";
}

}  // namespace payroll_test
