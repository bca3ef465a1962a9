// The security manager "Tavorn.so": the crypt type of each sub-application and of the product, kept in
// the frame's user folder ("CryptConfig.ini", sections "SubApp" and "Product"). The crypt type of a
// product nobody set is "0006" (the declaration password).

#include <string>

#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "outside/frameinfo/FrameLibrary.h"

#define TAVORN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const char* kDefaultCryptType = "0006";

kwo::Ref<kwo::IBaseFuncs> Funcs() {
    kwo::IServiceFactory* factory = kwo::GetServiceFactory();
    return factory ? factory->FindNamed<kwo::IBaseFuncs>("Default") : kwo::Ref<kwo::IBaseFuncs>();
}

std::string ConfigFile() {
    return kwo::frame::GetSubAppUserPath("") + "CryptConfig.ini";
}

std::string Read(const char* section, const std::string& key, const std::string& fallback) {
    kwo::Ref<kwo::IBaseFuncs> funcs = Funcs();
    return funcs ? funcs->ReadIniValue(ConfigFile(), section, key, fallback) : fallback;
}

}  // namespace

// 1: one crypt type for every sub-application (no sub-application has its own).
TAVORN_EXPORT int IsCryptCommon() {
    return 1;
}

TAVORN_EXPORT void GetCryptType(int, const char* productCode, std::string* result) {
    if (result)
        *result = Read("Product", productCode ? productCode : "", kDefaultCryptType);
}

TAVORN_EXPORT void GetSubAppCryptType(const char* code, std::string* result) {
    if (result)
        *result = Read("SubApp", code ? code : "", kDefaultCryptType);
}

TAVORN_EXPORT void SetSubAppCryptType(const char* code, const char* cryptType) {
    kwo::Ref<kwo::IBaseFuncs> funcs = Funcs();
    if (funcs && code && *code)
        funcs->WriteIniString(ConfigFile(), "SubApp", code, cryptType ? cryptType : "");
}
