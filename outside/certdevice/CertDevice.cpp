#include "outside/certdevice/CertDevice.h"

#include <openssl/bn.h>
#include <openssl/pkcs7.h>

#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"

namespace kwo::certdevice {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "SHCA";
constexpr const char* kNoCertificateText = "未检测到CA证书，请插入CA证书。";
constexpr const char* kUnreadableText = "CA证书无法读取，请检查证书文件。";

int Refuse(int code, const char* text, std::string& message) {
    message = text;
    return code;
}

// The certificate of a certificate bag kept outside any encryption, preferring the key's own (the
// bag with a local key id) over the chain's.
X509* PlainCertificate(PKCS12* file) {
    STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(file);
    X509* found = nullptr;
    for (int i = 0; safes && i < sk_PKCS7_num(safes); ++i) {
        PKCS7* safe = sk_PKCS7_value(safes, i);
        if (OBJ_obj2nid(safe->type) != NID_pkcs7_data)
            continue;
        STACK_OF(PKCS12_SAFEBAG)* bags = PKCS12_unpack_p7data(safe);
        for (int j = 0; bags && j < sk_PKCS12_SAFEBAG_num(bags); ++j) {
            const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, j);
            if (PKCS12_SAFEBAG_get_nid(bag) != NID_certBag ||
                PKCS12_SAFEBAG_get_bag_nid(bag) != NID_x509Certificate)
                continue;
            const bool own = PKCS12_SAFEBAG_get0_attr(bag, NID_localKeyID) != nullptr;
            if (found && !own)
                continue;
            X509_free(found);
            found = PKCS12_SAFEBAG_get1_cert(bag);
            if (own)
                break;
        }
        sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
    }
    sk_PKCS7_pop_free(safes, PKCS7_free);
    return found;
}

}  // namespace

std::string TCertDevice::ConfiguredFile() {
    try {
        const std::string name = GetUserConfig()->ReadValue(kSection, "CertFile", "");
        if (!IsPlainFileName(name))
            return {};
        const fs::path folder = fs::path(GetSubAppInfo()->GetUserDataPath()) / "certificates";
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            fs::create_directories(folder, ec);
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
        }
        return (folder / name).string();
    } catch (const std::exception& e) {
        TraceError(std::string("[TCertDevice.ConfiguredFile]") + e.what());
        return {};
    }
}

int TCertDevice::Open(std::string& message) {
    file_.reset();
    cert_.reset();
    const std::string path = ConfiguredFile();
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec))
        return Refuse(kNoCertificate, kNoCertificateText, message);
    std::string bytes;
    try {
        bytes = LoadStringFromFile(path);
    } catch (const FileError&) {
        return Refuse(kNoCertificate, kUnreadableText, message);
    }
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    file_.reset(d2i_PKCS12(nullptr, &at, static_cast<long>(bytes.size())));
    if (!file_)
        return Refuse(kNoCertificate, kUnreadableText, message);
    return 0;
}

int TCertDevice::VerifyPin(const std::string& pin, std::string& message) {
    if (!file_)
        return Refuse(kNoCertificate, kNoCertificateText, message);
    if (!PKCS12_verify_mac(file_.get(), pin.c_str(), static_cast<int>(pin.size())))
        return Refuse(kWrongPin, kWrongCertPinText, message);
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    const bool parsed = PKCS12_parse(file_.get(), pin.c_str(), &key, &cert, nullptr) == 1;
    EVP_PKEY_free(key);
    std::unique_ptr<X509, CertFree> opened(cert);
    if (!parsed || !key || !opened)
        return Refuse(kNoCertificate, kUnreadableText, message);
    cert_ = std::move(opened);
    return 0;
}

X509* TCertDevice::Certificate(std::string& message) {
    if (!file_) {
        message = kNoCertificateText;
        return nullptr;
    }
    if (!cert_)
        cert_.reset(PlainCertificate(file_.get()));
    if (!cert_)
        message = "请先输入CA证书密码。";
    return cert_.get();
}

int TCertDevice::ReadSerial(std::string& serial, std::string& message) {
    serial.clear();
    X509* cert = Certificate(message);
    if (!cert)
        return kNoCertificate;
    BIGNUM* number = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
    char* hex = number ? BN_bn2hex(number) : nullptr;
    BN_free(number);
    if (!hex)
        return Refuse(kNoCertificate, kUnreadableText, message);
    serial = hex;
    OPENSSL_free(hex);
    return 0;
}

int TCertDevice::ReadValidTo(std::time_t& notAfter, std::string& message) {
    X509* cert = Certificate(message);
    if (!cert)
        return kNoCertificate;
    std::tm utc{};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &utc) != 1)
        return Refuse(kNoCertificate, kUnreadableText, message);
    notAfter = timegm(&utc);
    return 0;
}

}  // namespace kwo::certdevice
