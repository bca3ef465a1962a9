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

// What a certificate is for.
enum class Use { Authority, Server, Client };

Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, Use use,
             const char* san, long serial, long days) {
    const bool ca = use == Use::Authority;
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
        AddExtension(c.get(), signer, NID_ext_key_usage, use == Use::Server ? "serverAuth" : "clientAuth");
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

// The certificate was signed by the key and has more than a month to run.
bool SignedAndLasting(X509* cert, EVP_PKEY* signer) {
    const time_t soon = std::time(nullptr) + 31L * 24 * 3600;
    return X509_verify(cert, signer) == 1 &&
           X509_cmp_time(X509_get0_notAfter(cert), const_cast<time_t*>(&soon)) > 0 &&
           X509_cmp_current_time(X509_get0_notBefore(cert)) < 0;
}

// The folder's CA and its key when they fit each other and the CA has more than a month to run.
bool KeptAuthority(const std::string& caFile, const std::string& caKeyFile, Cert& ca, Key& caKey) {
    ca = ReadCert(caFile);
    caKey = ReadKey(caKeyFile);
    if (!ca || !caKey || X509_check_private_key(ca.get(), caKey.get()) != 1)
        return false;
    Key caPublic(X509_get_pubkey(ca.get()));
    return caPublic && SignedAndLasting(ca.get(), caPublic.get());
}

// The certificate of the file is the CA's, fits its key's file and has more than a month to run.
bool IssuedAndLasting(X509* ca, const std::string& certFile, const std::string& keyFile) {
    Cert cert = ReadCert(certFile);
    Key key = ReadKey(keyFile);
    Key caPublic(X509_get_pubkey(ca));
    return cert && key && caPublic && SignedAndLasting(cert.get(), caPublic.get()) &&
           X509_check_private_key(cert.get(), key.get()) == 1;
}

constexpr const char* kLocalNames = "IP:127.0.0.1,DNS:localhost";

}  // namespace

CertFiles MakeCertificateSet(const std::string& folder) {
    CertFiles files;
    files.caCert = folder + "/ca.pem";
    files.serverCert = folder + "/server.pem";
    files.serverKey = folder + "/server.key";
    files.clientCert = folder + "/" + kClientCertName;
    files.clientKey = folder + "/" + kClientKeyName;
    files.otherHostCert = folder + "/other.pem";
    files.otherHostKey = folder + "/other.key";
    files.selfSignedCert = folder + "/self.pem";
    files.selfSignedKey = folder + "/self.key";

    Key caKey = NewKey();
    Cert ca = NewCert(caKey.get(), "KWO Test CA", nullptr, nullptr, Use::Authority, nullptr, 1, 7);
    WritePem(files.caCert, ca.get());

    Key serverKey = NewKey();
    Cert server =
        NewCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), Use::Server, kLocalNames, 2, 7);
    WritePem(files.serverCert, server.get());
    WritePem(files.serverKey, serverKey.get());

    Key clientKey = NewKey();
    Cert client =
        NewCert(clientKey.get(), "KWO Test Client", ca.get(), caKey.get(), Use::Client, nullptr, 5, 7);
    WritePem(files.clientCert, client.get());
    WritePem(files.clientKey, clientKey.get());

    Key otherKey = NewKey();
    Cert other = NewCert(otherKey.get(), "other.invalid", ca.get(), caKey.get(), Use::Server,
                         "DNS:other.invalid", 3, 7);
    WritePem(files.otherHostCert, other.get());
    WritePem(files.otherHostKey, otherKey.get());

    Key selfKey = NewKey();
    Cert self = NewCert(selfKey.get(), "127.0.0.1", nullptr, nullptr, Use::Server, kLocalNames, 4, 7);
    WritePem(files.selfSignedCert, self.get());
    WritePem(files.selfSignedKey, selfKey.get());
    return files;
}

CertFiles BureauCertificates(const std::string& folder) {
    CertFiles files;
    files.caCert = folder + "/ca.pem";
    files.serverCert = folder + "/server.pem";
    files.serverKey = folder + "/server.key";
    files.clientCert = folder + "/" + kClientCertName;
    files.clientKey = folder + "/" + kClientKeyName;
    files.clientCa = files.caCert;
    const std::string caKeyFile = folder + "/ca.key";
    Cert ca;
    Key caKey;
    const bool kept = KeptAuthority(files.caCert, caKeyFile, ca, caKey);
    if (kept && IssuedAndLasting(ca.get(), files.serverCert, files.serverKey) &&
        IssuedAndLasting(ca.get(), files.clientCert, files.clientKey))
        return files;
    // A serial of the moment, so that a client never meets two certificates of one CA and serial.
    const long serial = static_cast<long>(std::time(nullptr));
    if (!kept) {
        caKey = NewKey();
        ca = NewCert(caKey.get(), "KWO Local Bureau CA", nullptr, nullptr, Use::Authority, nullptr, serial,
                     3650);
    }
    Key serverKey = NewKey();
    Cert server = NewCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), Use::Server, kLocalNames,
                          serial + 1, 825);
    Key clientKey = NewKey();
    Cert client = NewCert(clientKey.get(), "KWO Local Bureau Client", ca.get(), caKey.get(), Use::Client,
                          nullptr, serial + 2, 825);
    // The keys and certificates before the CA: a client that reads a new CA finds its server, and holds
    // the certificate the new CA signed.
    if (!kept)
        WritePem(caKeyFile, caKey.get());
    WritePem(files.serverKey, serverKey.get());
    WritePem(files.serverCert, server.get());
    WritePem(files.clientKey, clientKey.get());
    WritePem(files.clientCert, client.get());
    if (!kept)
        WritePem(files.caCert, ca.get());
    return files;
}

}  // namespace kwo::localbureau
