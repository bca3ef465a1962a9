#include "auth/certbridge/Certbridge.h"

#include <dlfcn.h>
#include <openssl/rand.h>

#include <array>
#include <filesystem>

#include "auth/certbridge/CertLookup.h"
#include "auth/certbridge/FrmTJResultNew.h"
#include "auth/common/AuthTexts.h"
#include "auth/common/CryptExports.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/module/Trace.h"

namespace kwo::auth {

namespace fs = std::filesystem;

const char* const kNotInitialised = "未调用InitCrypt初始化CA";
const char* const kCaCheckSteps =
    "CA证书校验失败，请按以下步骤处理：\r\n1，请确认CA证书是否已经正确插入电脑；\r\n2，请确认你的电脑已正确安"
    "装了"
    "CA驱动；\r\n3，请确认已经启动了CA证书管理工具；\r\n4，你也可以选择“申报密码”方式加密。\r\n申报密码方式下"
    "，默认"
    "密码为税号后六位，首次申报请先修改密码。";

namespace {

constexpr uint32_t kVerifyContext = 0xF0000000;  // the flags the library is initialised with
constexpr const char* kDiscontinued =
    "尊敬的纳税人，您所使用的CA数字证书已停用。根据税务局《关于免费发放CA数字证书的公告》（2018年第4号），请"
    "到主管"
    "税务机关申领免费的CA数字证书，用于办理网上涉税业务。";
constexpr const char* kNotUpgraded =
    "CA证书中的企业信息与当前操作企业信息不一致，请确认CA证书是否已升级到最新版本。如需更多帮助，请拨打纳税服"
    "务热线"
    "12366。";
constexpr const char* kOtherAgent = "CA证书中的企业信息与当前操作企业信息不一致，请更换正确的CA。";
constexpr const char* kOutOfValidity = "CA证书不在有效期内，请更换正确的CA。";

void Forget(CertbridgeState& state) {
    state.handle = nullptr;
    state.caInit = nullptr;
    state.useThurlow = nullptr;
}

// The private folder of the work files, below the sub-application's temporary folder.
std::string WorkFolder() {
    std::string folder;
    try {
        folder = GetSubAppInfo()->GetTempPath() + "certbridge/";
    } catch (const std::exception&) {
        folder = (fs::temp_directory_path() / "certbridge/").string();
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return folder;
}

// The certificate check: empty when the certificate belongs to the agent, else the reason.
std::string CheckCertificate(CertbridgeState& state) {
    CertificateValue found = LookupCertificate();
    state.certificateValue = found.value;
    if (found.discontinued)
        return kDiscontinued;
    if (found.numbers.empty())
        return kNotUpgraded;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string djxh = agent ? agent->GetDJXH() : "";
    if (djxh.empty() || std::find(found.numbers.begin(), found.numbers.end(), djxh) == found.numbers.end())
        return kOtherAgent;
    if (!found.current)
        return kOutOfValidity;
    return {};
}

bool EncryptByUsbKey(CertbridgeState& state, const std::string& stem, const std::string& source,
                     const std::string& target, std::string& message) {
    const std::string folder = WorkFolder();
    const std::string stamp = GetBaseFuncs()->GetTimeStamp();
    const std::string data = folder + stem + "_" + stamp + ".dat";
    const std::string challengeFile = folder + stem + ".txt";
    const std::string signFile = folder + stem + "_" + stamp + ".sign";
    const std::string certFile = folder + stem + "_" + stamp + ".cer";
    bool ok = false;
    [&] {
        if (!BureauEncrypt(source, data, "加密源文件失败。", message))
            return;
        const std::string challenge = NewChallenge();
        if (challenge.empty() || !WriteWholeFile(challengeFile, challenge)) {
            message = "调用天津接口出错";
            return;
        }
        std::array<char, thurlow::kThurlowBufferSize> signature{}, certificate{}, unused{};
        int result = -1;
        try {
            result = state.useThurlow ? state.useThurlow(challenge.c_str(), signature.data(),
                                                         certificate.data(), unused.data())
                                      : -1;
            if (result != 0)
                TraceError("调用天津CAUseThurlow失败 " + std::to_string(result));
        } catch (const std::exception& e) {
            TraceError(std::string("调用天津CAUseThurlow接口出错 ") + e.what());
        }
        signature.back() = certificate.back() = '\0';
        if (result != 0) {
            message = "调用天津接口出错";
            return;
        }
        if (!WriteWholeFile(signFile, signature.data()) || !WriteWholeFile(certFile, certificate.data())) {
            message = "调用天津接口出错";
            return;
        }
        ok = InternalPackage(data, challengeFile, signFile, message, target, certFile) == 0;
    }();
    std::error_code ec;
    for (const std::string& file : {data, challengeFile, signFile, certFile})
        fs::remove(file, ec);
    return ok;
}

}  // namespace

std::string ThurlowFile() {
    return GetSubAppInfo()->GetPath() + "AppComs/Difference/12/Thurlow.so";
}

int BindThurlow(CertbridgeState& state) {
    Forget(state);
    std::string file;
    try {
        file = ThurlowFile();
    } catch (const std::exception& e) {
        TraceError(std::string("[BindThurlow]") + e.what());
        return -1;
    }
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        TraceError("CA接口文件找不到");
        return -1;
    }
    state.handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!state.handle) {
        const char* why = ::dlerror();
        TraceError(std::string("[BindThurlow]") + (why ? why : file));
        return -1;
    }
    state.caInit = reinterpret_cast<thurlow::CAInitFn>(::dlsym(state.handle, "CAInit"));
    state.useThurlow = reinterpret_cast<thurlow::UseThurlowFn>(::dlsym(state.handle, "UseThurlow"));
    if (!state.caInit || !state.useThurlow)
        return -1;
    // A library of the software certificates is told which one the filer chose.
    if (auto select = reinterpret_cast<thurlow::SelectFn>(::dlsym(state.handle, "ThurlowSelect"))) {
        const ChosenCertificate chosen = ReadChosenCertificate();
        select(chosen.file.c_str(), chosen.password.c_str());
    }
    return state.caInit("", kVerifyContext);
}

bool CertbridgeInit(CertbridgeState& state, int encryptKind, std::string& message) {
    message.clear();
    const int bound = BindThurlow(state);
    if (bound == 0)
        return true;
    if (bound == 1) {
        message = "请先选择证书！";
        CertbridgeFinal(state);
        return false;
    }
    message = kCaCheckSteps;
    if (encryptKind != 9) {
        try {
            Tfrm_TJResultNew dialog;
            dialog.SetMessage(QString::fromStdString(message));
            dialog.exec();
        } catch (const std::exception& e) {
            TraceError(std::string("[InitCrypt]") + e.what());
        }
        message = "请重新点击申报按钮";
    }
    return false;
}

std::string PortalCode() {
    try {
        return GetStageBridge()->GetMicroPortalInfo();
    } catch (const std::exception&) {
        return {};
    }
}

bool CertbridgeEncrypt(CertbridgeState& state, const std::string& params, int encryptKind,
                       const std::string& portal, std::string& message) {
    TraceScope scope("Encrypt");
    message.clear();
    try {
        if (!state.handle) {
            message = kNotInitialised;
            return false;
        }
        if (portal != "C4") {
            message = CheckCertificate(state);
            if (!message.empty())
                return false;
        }
        std::string source, target;
        if (!CheckFiles(params, source, target, message))
            return false;
        TraceMessage("登记序号校验通过");
        if (encryptKind == 1)
            return BureauEncrypt(source, target, kBureauEncryptFailureText, message);
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        return EncryptByUsbKey(state, agent ? agent->GetKJYWRBM() : "", source, target, message);
    } catch (const std::exception& e) {
        TraceError(std::string("[Encrypt]") + e.what());
        return false;
    }
}

bool CertbridgeFinal(CertbridgeState& state) {
    void* handle = state.handle;
    Forget(state);
    state.certificateValue.clear();
    return handle && ::dlclose(handle) == 0;
}

int InternalPackage(const std::string& dataFile, const std::string& challengeFile,
                    const std::string& signFile, std::string& message, const std::string& target,
                    const std::string& certFile) {
    TraceScope scope("DOROZ._InternalPackage");
    try {
        const std::string list = dataFile + "\n" + challengeFile + "\n" + signFile + "\n" + certFile;
        if (!GetBaseFuncs()->ZipFiles(list, target)) {
            message = "压缩文件失败。";
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[DOROZ._InternalPackage]") + e.what());
        return -1;
    }
}

std::string NewChallenge() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr unsigned kLimit = 248;  // the largest multiple of 62 below 256: no letter drawn more often
    std::string challenge;
    while (challenge.size() < 8) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1)
            return {};
        if (byte < kLimit)
            challenge += kAlphabet[byte % 62];
    }
    return challenge;
}

bool TCertbridgeCrypt::InitCrypt(const std::string&, std::string& message) {
    return CertbridgeInit(state_, GetCAManager()->GetEncryptKind(), message);
}

bool TCertbridgeCrypt::Encrypt(const std::string& source, const std::string& target, int encryptKind,
                               std::string& message) {
    const std::string params = SetParamValue(SetParamValue("", "SourceFile", source), "TargetFile", target);
    return CertbridgeEncrypt(state_, params, encryptKind, PortalCode(), message);
}

}  // namespace kwo::auth
