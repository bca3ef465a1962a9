#include "outside/certdevice/tests/DeviceCertificates.h"

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo::certdevice_test {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
struct Pkcs12Free {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL: ") + what);
}

}  // namespace

void WriteDeviceCertificate(const std::string& path, const std::string& pin, const DeviceCert& spec) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertFree> cert(X509_new());
    Check(key && cert, "new key");
    X509* c = cert.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 0x1A2B3C);
    X509_gmtime_adj(X509_getm_notBefore(c), -400L * 86400);
    if (spec.validTo.empty())
        X509_gmtime_adj(X509_getm_notAfter(c), spec.validDays * 86400);
    else
        Check(ASN1_TIME_set_string(X509_getm_notAfter(c), spec.validTo.c_str()) == 1, "validity");
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("测试扣缴单位"), -1, -1, 0);
    X509_set_issuer_name(c, name);
    X509_set_pubkey(c, key.get());
    Check(X509_sign(c, key.get(), EVP_sha256()) > 0, "sign");
    // -1: no encryption of the certificate bag.
    std::unique_ptr<PKCS12, Pkcs12Free> p12(PKCS12_create(pin.c_str(), "filer", key.get(), c, nullptr, 0,
                                                          spec.plainCertificate ? -1 : 0, 0, 0, 0));
    Check(p12 != nullptr, "pkcs12");
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(p12.get(), &der);
    Check(length > 0, "der");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
}

std::string DeviceFolder() {
    return GetSubAppInfo()->GetUserDataPath() + "certificates/";
}

void InstallDeviceCertificate(const std::string& name, const std::string& pin, const DeviceCert& spec) {
    std::filesystem::create_directories(DeviceFolder());
    WriteDeviceCertificate(DeviceFolder() + name, pin, spec);
    NameDeviceFile(name);
}

void NameDeviceFile(const std::string& name) {
    if (!GetUserConfig()->WriteValue("SHCA", "CertFile", name))
        throw std::runtime_error("settings not written");
}

}  // namespace kwo::certdevice_test
