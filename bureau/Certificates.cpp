#include "bureau/Certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace kwo::localbureau {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("bureau certificate: ") + what);
}

Key NewKey() {
    Key k(EVP_EC_gen("P-256"));
    Check(k != nullptr, "key");
    return k;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca,
             const char* san, long serial, long days) {
    Cert c(X509_new());
    Check(c != nullptr, "cert");
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), days * 24 * 3600);
    X509_set_pubkey(c.get(), key);
    X509_NAME* name = X509_get_subject_name(c.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509* signer = issuer ? issuer : c.get();
    X509_set_issuer_name(c.get(), X509_get_subject_name(signer));
    AddExtension(c.get(), signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    AddExtension(c.get(), signer, NID_subject_key_identifier, "hash");
    if (ca)
        AddExtension(c.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    else
        AddExtension(c.get(), signer, NID_ext_key_usage, "serverAuth");
    if (san)
        AddExtension(c.get(), signer, NID_subject_alt_name, san);
    Check(X509_sign(c.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return c;
}

// Written to a new file of the owner's alone, then moved over the old one, so that a reader never
// finds half a file.
template <typename Write>
void WritePrivate(const std::string& path, Write write) {
    const std::string part = path + ".part";
    ::unlink(part.c_str());
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    Check(fd >= 0, "write");
    FILE* f = ::fdopen(fd, "wb");
    if (!f)
        ::close(fd);
    Check(f != nullptr, "write");
    const bool ok = write(f);
    const bool closed = std::fclose(f) == 0;
    Check(ok && closed && std::rename(part.c_str(), path.c_str()) == 0, "write");
}

void WritePem(const std::string& path, X509* cert) {
    WritePrivate(path, [cert](FILE* f) { return PEM_write_X509(f, cert) == 1; });
}

void WritePem(const std::string& path, EVP_PKEY* key) {
    WritePrivate(path, [key](FILE* f) {
        return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
}

// What `read` makes of the PEM file at `path`; null when the file cannot be opened or read.
template <class Owned, class Read>
Owned ReadPem(const std::string& path, Read read) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    Owned value(read(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return value;
}

Cert ReadCert(const std::string& path) {
    return ReadPem<Cert>(path, PEM_read_X509);
}

Key ReadKey(const std::string& path) {
    return ReadPem<Key>(path, PEM_read_PrivateKey);
}

// The pair in the folder is still of use: the server certificate is the CA's, fits its key and has
// more than a month to run.
bool Usable(const CertFiles& files) {
    Cert ca = ReadCert(files.caCert), server = ReadCert(files.serverCert);
    Key key = ReadKey(files.serverKey);
    if (!ca || !server || !key)
        return false;
    Key caKey(X509_get_pubkey(ca.get()));
    if (!caKey || X509_verify(server.get(), caKey.get()) != 1 ||
        X509_check_private_key(server.get(), key.get()) != 1)
        return false;
    const time_t soon = std::time(nullptr) + 31L * 24 * 3600;
    return X509_cmp_time(X509_get0_notAfter(server.get()), const_cast<time_t*>(&soon)) > 0 &&
           X509_cmp_current_time(X509_get0_notBefore(server.get())) < 0;
}

constexpr const char* kLocalNames = "IP:127.0.0.1,DNS:localhost";

}  // namespace

CertFiles MakeCertificateSet(const std::string& folder) {
    CertFiles files;
    files.caCert = folder + "/ca.pem";
    files.serverCert = folder + "/server.pem";
    files.serverKey = folder + "/server.key";
    files.otherHostCert = folder + "/other.pem";
    files.otherHostKey = folder + "/other.key";
    files.selfSignedCert = folder + "/self.pem";
    files.selfSignedKey = folder + "/self.key";

    Key caKey = NewKey();
    Cert ca = NewCert(caKey.get(), "KWO Test CA", nullptr, nullptr, true, nullptr, 1, 7);
    WritePem(files.caCert, ca.get());

    Key serverKey = NewKey();
    Cert server = NewCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false, kLocalNames, 2, 7);
    WritePem(files.serverCert, server.get());
    WritePem(files.serverKey, serverKey.get());

    Key otherKey = NewKey();
    Cert other =
        NewCert(otherKey.get(), "other.invalid", ca.get(), caKey.get(), false, "DNS:other.invalid", 3, 7);
    WritePem(files.otherHostCert, other.get());
    WritePem(files.otherHostKey, otherKey.get());

    Key selfKey = NewKey();
    Cert self = NewCert(selfKey.get(), "127.0.0.1", nullptr, nullptr, false, kLocalNames, 4, 7);
    WritePem(files.selfSignedCert, self.get());
    WritePem(files.selfSignedKey, selfKey.get());
    return files;
}

CertFiles BureauCertificates(const std::string& folder) {
    CertFiles files;
    files.caCert = folder + "/ca.pem";
    files.serverCert = folder + "/server.pem";
    files.serverKey = folder + "/server.key";
    if (Usable(files))
        return files;
    // A serial of the moment, so that a client never meets two certificates of one CA and serial.
    const long serial = static_cast<long>(std::time(nullptr));
    Key caKey = NewKey();
    Cert ca = NewCert(caKey.get(), "KWO Local Bureau CA", nullptr, nullptr, true, nullptr, serial, 3650);
    Key serverKey = NewKey();
    Cert server =
        NewCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false, kLocalNames, serial + 1, 825);
    // The key and the certificate before the CA: a client that reads the new CA finds its server.
    WritePem(files.serverKey, serverKey.get());
    WritePem(files.serverCert, server.get());
    WritePem(files.caCert, ca.get());
    return files;
}

}  // namespace kwo::localbureau
