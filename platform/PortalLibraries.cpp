#include "platform/PortalLibraries.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "outside/frameinfo/FrameLibrary.h"
#include "platform/ParamTexts.h"

namespace kwo::stage {

namespace {

constexpr size_t kCryptBufferSize = 20480;
constexpr size_t kLoginTextSize = 1024;
constexpr size_t kTokenBufferSize = 10240;
constexpr int kOrmsbyCipher = 4;  // the crypto kit's triple-DES (CBC)

std::string Formatted(const char* format, const std::string& a, const std::string& b) {
    std::string out = format;
    size_t at = out.find("%s");
    if (at != std::string::npos) {
        out.replace(at, 2, a);
        at = out.find("%s", at + a.size());
        if (at != std::string::npos)
            out.replace(at, 2, b);
    }
    return out;
}

// A text in a zero-filled buffer of `size` bytes; false when it does not fit.
bool IntoBuffer(const std::string& text, std::vector<char>& buffer, size_t size) {
    buffer.assign(size, '\0');
    if (text.size() >= size)
        return false;
    std::memcpy(buffer.data(), text.data(), text.size());
    return true;
}

std::string FromBuffer(const std::vector<char>& buffer) {
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

class TReportPrinterDll : public TBaseDll {
  public:
    TReportPrinterDll() : TBaseDll(ProgramFolderText() + "AppModules/KWOKHD/Common/Base/ZuZaroviVoduv.so") {
        Load();
    }

  protected:
    std::initializer_list<const char*> EntryNames() const override {
        static const std::initializer_list<const char*> names = {"PrintReport"};
        return names;
    }
};

struct Libraries {
    std::unique_ptr<TTavornDll> tavorn;
    std::unique_ptr<TCryptManageDll> crypt;
    std::unique_ptr<TOrmsby> ormsby;
    std::unique_ptr<TQuillon> quillon;
    std::unique_ptr<TKxIODll> kxio;
};

// The wrappers are the module's, one each, released with it.
Libraries& TheLibraries() {
    static Libraries libraries;
    return libraries;
}

template <class T>
T& Get(std::unique_ptr<T>& slot) {
    if (!slot)
        slot = std::make_unique<T>();
    return *slot;
}

}  // namespace

// Security manager.

TTavornDll::TTavornDll()
    : TBaseDll(FirstExisting(
          {ProgramFolderText() + "Modules/DiVadozor.so", ProgramFolderText() + "Modules/Tavorn.so"})) {
    Load();
}

std::initializer_list<const char*> TTavornDll::EntryNames() const {
    static const std::initializer_list<const char*> names = {"DownloadRevenueCert",
                                                             "GetCryptType",
                                                             "SetCryptType",
                                                             "GetSubAppCryptType",
                                                             "SetSubAppCryptType",
                                                             "IsCryptCommon",
                                                             "GetSubAppCryptConfigFile",
                                                             "GetCryptConfigFileByCryptType",
                                                             "DeleteUserCAFile",
                                                             "TransCert",
                                                             "RefreshConfig",
                                                             "GetSubAppListByCryptType",
                                                             "InitCurCompanyCryptType",
                                                             "AutoSetCryptType"};
    return names;
}

int TTavornDll::IsCryptCommon() {
    auto f = Entry<int (*)()>("IsCryptCommon");
    return f ? f() : 0;
}

std::string TTavornDll::GetCryptType(int common, const std::string& productCode) {
    auto f = Entry<void (*)(int, const char*, std::string*)>("GetCryptType");
    std::string result;
    if (f)
        f(common, productCode.c_str(), &result);
    return result;
}

std::string TTavornDll::GetSubAppCryptType(const std::string& code) {
    auto f = Entry<void (*)(const char*, std::string*)>("GetSubAppCryptType");
    std::string result;
    if (f)
        f(code.c_str(), &result);
    return result;
}

void TTavornDll::SetSubAppCryptType(const std::string& code, const std::string& cryptType) {
    if (auto f = Entry<void (*)(const char*, const char*)>("SetSubAppCryptType"))
        f(code.c_str(), cryptType.c_str());
}

// Crypt manager.

TCryptManageDll::TCryptManageDll()
    : TBaseDll(FirstExisting({ProgramFolderText() + "VuRuzivArezer.so", ProgramFolderText() + "VaVodu.so"})) {
    Load();
    cryptCfgBasePath_ = frame::ISRunAtXSB() ? frame::GetSubAppUserPath("") : ProgramFolderText();
    if (!cryptCfgBasePath_.empty() && cryptCfgBasePath_.back() != '/')
        cryptCfgBasePath_ += '/';
}

std::initializer_list<const char*> TCryptManageDll::EntryNames() const {
    static const std::initializer_list<const char*> names = {
        "Encrypt",          "Decrypt",          "GetCryptList",   "GetCryptInfo",
        "SetCaFile",        "SetRevenueCAFile", "CreateCAFile",   "GetCertFile",
        "ChangeCAPassword", "ValidateCert",     "SetCryptParams", "EncryptEx",
        "DecryptEx",        "GetRevenueCAFile", "Sign",           "VerifySign"};
    return names;
}

bool TCryptManageDll::Call(bool encrypt, const std::string& a, const std::string& b,
                           const std::string& nsrsbh, const std::string& c, const std::string& d, int extra,
                           std::string& params) {
    using Plain = bool (*)(intptr_t, const char*, const char*, const char*, const char*, const char*, char*);
    using Ex =
        bool (*)(intptr_t, const char*, const char*, const char*, const char*, const char*, int, char*);
    params = SetParamValueCI(params, "CryptCfgBasePath", cryptCfgBasePath_);
    std::vector<char> buffer;
    if (!IntoBuffer(params, buffer, kCryptBufferSize))
        return false;
    const intptr_t window = frame::GetCurParentForm();
    bool ok = false;
    if (extra != 0) {
        auto f = Entry<Ex>(encrypt ? "EncryptEx" : "DecryptEx");
        if (!f)
            return false;
        ok = f(window, a.c_str(), b.c_str(), nsrsbh.c_str(), c.c_str(), d.c_str(), extra, buffer.data());
    } else {
        auto f = Entry<Plain>(encrypt ? "Encrypt" : "Decrypt");
        if (!f)
            return false;
        ok = f(window, a.c_str(), b.c_str(), nsrsbh.c_str(), c.c_str(), d.c_str(), buffer.data());
    }
    buffer.back() = '\0';
    params = FromBuffer(buffer);
    return ok;
}

// Crypto kit.

TOrmsby::TOrmsby() : TBaseDll(ProgramFolderText() + "Ormsby.so") {
    try {
        Load();
    } catch (...) {
    }
}

std::initializer_list<const char*> TOrmsby::EntryNames() const {
    static const std::initializer_list<const char*> names = {
        "Qomb_GenerateBytes",       "Qomb_DigestBlock",       "Qomb_DigestFile",
        "Qomb_SignBlock",           "Qomb_SignFile",          "Qomb_VerifyBlockSignature",
        "Qomb_VerifyFileSignature", "Qomb_SealBlock",         "Qomb_SealFile",
        "Qomb_OpenBlock",           "Qomb_OpenFile",          "Qomb_EncryptBlock",
        "Qomb_EncryptFile",         "Qomb_DecryptBlock",      "Qomb_DecryptFile",
        "Qomb_GeneratePEMKeys",     "Qomb_FilePublicEncrypt", "Qomb_FilePrivateEncrypt",
        "Qomb_FilePublicDecrypt",   "Qomb_FilePrivateDecrypt"};
    return names;
}

int TOrmsby::EncryptBlock(const std::string& key, const std::string& iv, const std::string& data,
                          std::string& out) {
    using F = int (*)(const unsigned char*, int, const unsigned char*, int, const unsigned char*, int,
                      unsigned char*, int*);
    auto f = Entry<F>("Qomb_EncryptBlock");
    if (!f)
        return -1;
    std::string buffer(data.size() + 50, '\0');
    int length = static_cast<int>(buffer.size());
    int rc = f(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()),
               reinterpret_cast<const unsigned char*>(iv.data()), kOrmsbyCipher,
               reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()),
               reinterpret_cast<unsigned char*>(buffer.data()), &length);
    if (rc == 0)
        out.assign(buffer.data(),
                   static_cast<size_t>(std::clamp(length, 0, static_cast<int>(buffer.size()))));
    return rc;
}

int TOrmsby::DecryptBlock(const std::string& key, const std::string& iv, const std::string& data,
                          std::string& out) {
    using F = int (*)(int, const unsigned char*, int, const unsigned char*, unsigned char*, int*,
                      const unsigned char*, int);
    auto f = Entry<F>("Qomb_DecryptBlock");
    if (!f)
        return -1;
    std::string buffer(data.size(), '\0');
    int length = static_cast<int>(buffer.size());
    int rc =
        f(kOrmsbyCipher, reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()),
          reinterpret_cast<const unsigned char*>(iv.data()), reinterpret_cast<unsigned char*>(buffer.data()),
          &length, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (rc == 0)
        out.assign(buffer.data(),
                   static_cast<size_t>(std::clamp(length, 0, static_cast<int>(buffer.size()))));
    return rc;
}

// Company manager.

TQuillon::TQuillon()
    : TBaseDll(FirstExisting(
          {ProgramFolderText() + "Modules/DiVadozor.so", ProgramFolderText() + "Modules/Quillon.so"})) {
    Load();
}

TQuillon::~TQuillon() {
    // The service's code lives in the library: it goes first.
    service_ = nullptr;
    Unload();
}

std::initializer_list<const char*> TQuillon::EntryNames() const {
    static const std::initializer_list<const char*> names = {
        "CallBackToWriteQYDSXX", "CallBackToWriteQYJCXX", "NewQuillonService", "ChangeNsrsbh", "UpgradeApp",
        "doInvoiceInfoEx"};
    return names;
}

Ref<ICompanyInterface> TQuillon::GetCompanyService() {
    if (service_)
        return service_;
    if (!IsLoaded()) {
        frame::WriteDebugLog(Formatted("装载DLL[%s] 出现异常，请检查，LastErr:%s", Path(), LoadError()));
        return {};
    }
    auto create = Entry<void (*)(ICompanyInterface**)>("NewQuillonService");
    if (!create) {
        frame::WriteDebugLog(Formatted("DLL[%s] 未找到相关的导出方法[%s]", Path(), "NewQuillonService"));
        return {};
    }
    ICompanyInterface* raw = nullptr;
    create(&raw);
    if (!raw) {
        frame::WriteDebugLog(
            Formatted("调用 DLL[%s] 导出方法[%s]，返回值为 Nil,请检查。", Path(), "NewQuillonService"));
        return {};
    }
    service_ = Ref<ICompanyInterface>::Adopt(raw);
    return service_;
}

int TQuillon::CallBackToWriteQYJCXX(const std::string& text, frame::TDataVO* values) {
    auto f = Entry<int (*)(const char*, frame::TDataVO*)>("CallBackToWriteQYJCXX");
    return f ? f(text.c_str(), values) : 0;
}

int TQuillon::CallBackToWriteQYDSXX(const std::string& text, frame::TDataVO* values) {
    auto f = Entry<int (*)(const char*, frame::TDataVO*)>("CallBackToWriteQYDSXX");
    return f ? f(text.c_str(), values) : 0;
}

int TQuillon::ChangeNsrsbh(const std::string& oldNo, const std::string& newNo, std::string& params) {
    auto f = Entry<int (*)(const char*, const char*, std::string*)>("ChangeNsrsbh");
    return f ? f(oldNo.c_str(), newNo.c_str(), &params) : 0;
}

int TQuillon::UpgradeApp(char* buffer) {
    auto f = Entry<int (*)(char*)>("UpgradeApp");
    return f ? f(buffer) : -1;
}

int TQuillon::DoInvoiceInfoEx(const std::string& argument) {
    auto f = Entry<int (*)(const char*)>("doInvoiceInfoEx");
    return f ? f(argument.c_str()) : 0;
}

// Portal IO.

TKxIODll::TKxIODll() : TBaseDll(ModuleFolderText() + "Modules/VeVIRiz.so") {
    Load();
}

std::initializer_list<const char*> TKxIODll::EntryNames() const {
    static const std::initializer_list<const char*> names = {
        "ISRunAtXSB",           "GetSubAppUserPath", "GetSubAppADOConStr",
        "GetUpdateRequestInfo", "SupportXZB",        "ExistNsr",
        "GetSubAppDBPathLst",   "GetAppInfos",       "GetAppDBLists",
        "GetKxPortalSoftType",  "GetLoginToken",     "OpenApp"};
    return names;
}

bool TKxIODll::GetLoginToken(const std::string& user, const std::string& password, const std::string& third,
                             std::string& token) {
    auto f = Entry<bool (*)(const char*, const char*, const char*, char*)>("GetLoginToken");
    if (!f)
        return false;
    std::vector<char> u, p, t, out;
    if (!IntoBuffer(user, u, kLoginTextSize) || !IntoBuffer(password, p, kLoginTextSize) ||
        !IntoBuffer(third, t, kLoginTextSize))
        return false;
    out.assign(kTokenBufferSize, '\0');
    bool ok = f(u.data(), p.data(), t.data(), out.data());
    out.back() = '\0';
    token = FromBuffer(out);
    std::fill(p.begin(), p.end(), '\0');
    return ok;
}

TTavornDll& GetTavornDll() {
    return Get(TheLibraries().tavorn);
}

TCryptManageDll& GetCryptManageDll() {
    return Get(TheLibraries().crypt);
}

TOrmsby& GetOrmsby() {
    return Get(TheLibraries().ormsby);
}

TQuillon& GetQuillon() {
    return Get(TheLibraries().quillon);
}

TKxIODll& GetKxIODll() {
    return Get(TheLibraries().kxio);
}

void ReleasePortalLibraries() noexcept {
    Libraries& l = TheLibraries();
    l.quillon.reset();
    l.tavorn.reset();
    l.crypt.reset();
    l.ormsby.reset();
    l.kxio.reset();
}

bool PrintWithReportPrinter(const std::string& layoutFile, const std::string& fieldConfigFile,
                            const std::string& printerSettingsFile, uint8_t flagA, uint8_t flagB,
                            intptr_t parentWindow, intptr_t dataHandle, IStringList* params,
                            std::string& message, IStringList* secondList) {
    using F = bool (*)(const char*, const char*, const char*, uint8_t, uint8_t, intptr_t, intptr_t,
                       IStringList*, std::string*, IStringList*);
    TReportPrinterDll printer;
    if (!printer.IsLoaded()) {
        message = "报表打印组件不存在：" + printer.Path();
        return false;
    }
    auto f = printer.Entry<F>("PrintReport");
    if (!f) {
        message = "报表打印组件缺少打印方法。";
        return false;
    }
    return f(layoutFile.c_str(), fieldConfigFile.c_str(), printerSettingsFile.c_str(), flagA, flagB,
             parentWindow, dataHandle, params, &message, secondList);
}

}  // namespace kwo::stage
