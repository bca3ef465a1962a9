#include "auth/certbridge/CertLookup.h"

#include <openssl/asn1.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QString>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "auth/common/CryptExports.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/SecretText.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"

namespace kwo::auth {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "Thurlow";

struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Cert = std::unique_ptr<X509, CertFree>;

// The drivers the current certificates come through; the software certificate answers for both.
const std::set<std::string>& CurrentProviders() {
    static const std::set<std::string> names = {"KingYH KingPass1000 CSP V1.0", "CFCA FOR TJCS CSP v1.1.0"};
    return names;
}

Cert ReadPkcs12(const ChosenCertificate& chosen) {
    const std::string bytes = ReadFileOrEmpty(chosen.file);
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    PKCS12* p12 = d2i_PKCS12(nullptr, &at, static_cast<long>(bytes.size()));
    if (!p12)
        return {};
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    PKCS12_parse(p12, chosen.password.c_str(), &key, &cert, nullptr);
    PKCS12_free(p12);
    EVP_PKEY_free(key);
    return Cert(cert);
}

Cert ReadCertificateFile(const fs::path& file) {
    const std::string bytes = ReadFileOrEmpty(file.string());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    if (X509* der = d2i_X509(nullptr, &at, static_cast<long>(bytes.size())))
        return Cert(der);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())), BIO_free);
    return Cert(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// The extension's value read as one ASN.1 string; empty when it is none.
CertExtension ExtensionOf(X509* cert, const std::string& oid) {
    CertExtension out;
    if (!cert)
        return out;
    std::unique_ptr<ASN1_OBJECT, decltype(&ASN1_OBJECT_free)> object(OBJ_txt2obj(oid.c_str(), 1),
                                                                     ASN1_OBJECT_free);
    const int index = object ? X509_get_ext_by_OBJ(cert, object.get(), -1) : -1;
    if (index < 0)
        return out;
    ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(X509_get_ext(cert, index));
    const unsigned char* at = ASN1_STRING_get0_data(data);
    std::unique_ptr<ASN1_TYPE, decltype(&ASN1_TYPE_free)> value(
        d2i_ASN1_TYPE(nullptr, &at, ASN1_STRING_length(data)), ASN1_TYPE_free);
    constexpr unsigned long kTexts =
        B_ASN1_UTF8STRING | B_ASN1_PRINTABLESTRING | B_ASN1_IA5STRING | B_ASN1_VISIBLESTRING;
    if (!value || !(ASN1_tag2bit(value->type) & kTexts))
        return out;
    const ASN1_STRING* text = value->value.asn1_string;
    out.value.assign(reinterpret_cast<const char*>(ASN1_STRING_get0_data(text)),
                     static_cast<size_t>(ASN1_STRING_length(text)));
    out.current = X509_cmp_current_time(X509_get0_notBefore(cert)) < 0 &&
                  X509_cmp_current_time(X509_get0_notAfter(cert)) > 0;
    return out;
}

std::string IssuerName(X509* cert) {
    X509_NAME* issuer = X509_get_issuer_name(cert);
    int index = X509_NAME_get_index_by_NID(issuer, NID_commonName, -1);
    if (index < 0)
        index = X509_NAME_get_index_by_NID(issuer, NID_organizationName, -1);
    if (index < 0)
        return {};
    unsigned char* utf8 = nullptr;
    const int length =
        ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(issuer, index)));
    if (length < 0)
        return {};
    std::string name(reinterpret_cast<char*>(utf8), static_cast<size_t>(length));
    OPENSSL_free(utf8);
    return name;
}

}  // namespace

std::string CertificateFolder() {
    std::string folder;
    try {
        folder = GetSubAppInfo()->GetUserDataPath() + "certificates/";
    } catch (const std::exception& e) {
        TraceError(std::string("[CertificateFolder]") + e.what());
        return {};
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return folder;
}

ChosenCertificate ReadChosenCertificate() {
    ChosenCertificate chosen;
    try {
        Ref<IUserConfig> settings = GetUserConfig();
        const std::string name = settings->ReadValue(kSection, "CertFile", "");
        const std::string folder = CertificateFolder();
        if (!IsPlainFileName(name) || folder.empty())
            return chosen;
        chosen.file = folder + name;
        const std::string sealed = settings->ReadValue(kSection, "CertPassword", "");
        Ref<IGlobalVars> hub = GetGlobalVars();
        if (sealed.empty() || RevealText(*GetBaseFuncs(), hub->GetDBConfigKey(), sealed, chosen.password))
            return chosen;
        // Kept before under the key every copy carries: from now on under the installation's own.
        if (RevealText(*GetBaseFuncs(), hub->GetCryptKey(), sealed, chosen.password))
            SaveChosenCertificate(name, chosen.password);
        else
            TraceError("[ReadChosenCertificate]证书密码无法读取");
    } catch (const std::exception& e) {
        TraceError(std::string("[ReadChosenCertificate]") + e.what());
    }
    return chosen;
}

bool SaveChosenCertificate(const std::string& fileName, const std::string& password) {
    if (!IsPlainFileName(fileName))
        return false;
    try {
        std::string sealed;
        if (!password.empty() &&
            !ProtectText(*GetBaseFuncs(), GetGlobalVars()->GetDBConfigKey(), password, sealed))
            return false;
        Ref<IUserConfig> settings = GetUserConfig();
        return settings->WriteValue(kSection, "CertFile", fileName) &&
               settings->WriteValue(kSection, "CertPassword", sealed);
    } catch (const std::exception& e) {
        TraceError(std::string("[SaveChosenCertificate]") + e.what());
        return false;
    }
}

CertExtension ProviderLookup(const std::string& provider, const std::string& oid) {
    if (!CurrentProviders().count(provider))
        return {};
    const ChosenCertificate chosen = ReadChosenCertificate();
    if (chosen.file.empty())
        return {};
    Cert cert = ReadPkcs12(chosen);
    return ExtensionOf(cert.get(), oid);
}

CertExtension StoreLookup(const std::string& issuerWord, const std::string& oid) {
    const std::string folder = CertificateFolder();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return {};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string extension =
            QString::fromStdString(entry.path().extension().string()).toLower().toStdString();
        if (entry.is_regular_file(ec) && (extension == ".cer" || extension == ".crt" || extension == ".pem"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    const QString word = QString::fromStdString(issuerWord).toLower();
    for (const fs::path& file : files) {
        Cert cert = ReadCertificateFile(file);
        if (cert && QString::fromStdString(IssuerName(cert.get())).toLower().contains(word))
            return ExtensionOf(cert.get(), oid);
    }
    return {};
}

CertificateValue LookupCertificate() {
    CertificateValue found;
    for (const char* oid : {kRegistrationOid, kRegistrationOidOld}) {
        CertExtension part = ProviderLookup("KingYH KingPass1000 CSP V1.0", oid);
        if (part.value.empty())
            part = ProviderLookup("CFCA FOR TJCS CSP v1.1.0", oid);
        if (part.value.empty())
            continue;
        found.value += part.value;
        found.numbers.push_back(part.value);
        found.current = found.current && part.current;
    }
    if (!found.value.empty())
        return found;
    static const char* const discontinued[] = {"NJA USBKEY CSP V1.0", "CBPM UsbKey CSP For PBC v2.0",
                                               "KOAL CSP v2.0", "Longmai mToken GM3000 CSP V1.1"};
    for (const char* oid : {kRegistrationOid, kRegistrationOidOld}) {
        if (!StoreLookup("zhongxun", oid).value.empty()) {
            found.discontinued = true;
            return found;
        }
        for (const char* provider : discontinued)
            if (!ProviderLookup(provider, oid).value.empty()) {
                found.discontinued = true;
                return found;
            }
    }
    return found;
}

}  // namespace kwo::auth
