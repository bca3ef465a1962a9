#include "auth/tests/CryptDriver.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <vector>

CryptDriver::CryptDriver(const std::string& module) {
    handle_ = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
}

CryptDriver::~CryptDriver() {
    if (handle_)
        dlclose(handle_);
}

bool CryptDriver::Has(const char* exportName) const {
    return handle_ && dlsym(handle_, exportName);
}

bool CryptDriver::CallWithAddress(const char* exportName, const std::string& params, bool withValue) {
    std::vector<char> buffer(params.begin(), params.end());
    buffer.push_back('\0');
    char* text = buffer.data();
    void* entry = dlsym(handle_, exportName);
    if (!entry)
        return false;
    bool ok = withValue ? reinterpret_cast<bool (*)(uint32_t, char**)>(entry)(0, &text)
                        : reinterpret_cast<bool (*)(char**)>(entry)(&text);
    answer_ = buffer.data();
    tailZero_ = std::all_of(buffer.begin() + static_cast<long>(answer_.size()), buffer.end(),
                            [](char c) { return c == '\0'; });
    return ok;
}

bool CryptDriver::InitCrypt(const std::string& params) {
    return CallWithAddress("InitCrypt", params, true);
}
bool CryptDriver::Encrypt(const std::string& params) {
    return CallWithAddress("Encrypt", params, false);
}
bool CryptDriver::Decrypt(const std::string& params) {
    return CallWithAddress("Decrypt", params, false);
}

bool CryptDriver::ChangePassWord(const std::string& params) {
    std::vector<char> buffer(params.begin(), params.end());
    buffer.push_back('\0');
    void* entry = dlsym(handle_, "ChangePassWord");
    if (!entry)
        return false;
    bool ok = reinterpret_cast<bool (*)(uint32_t, char*)>(entry)(0, buffer.data());
    answer_ = buffer.data();
    return ok;
}

bool CryptDriver::FinalCrypt() {
    return Stub("FinalCrypt");
}

bool CryptDriver::Stub(const char* exportName) {
    void* entry = dlsym(handle_, exportName);
    return entry && reinterpret_cast<bool (*)(uint32_t)>(entry)(0);
}
