/*
 * Makes the certificates for the tests' HTTPS server with OpenSSL: a CA, a server certificate
 * signed by it, and two that a client should turn down. NewCert builds and signs each one,
 * WritePem stores certificates and keys as PEM files, and a failed check on the way throws.
 * ProgramCertificates makes one set per program run and removes its folder at the end.
 */
#include "tests/bureau/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace kwo::bureau_test {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Turns a failed OpenSSL or file call into an exception; the Key and Cert owners free what was
// made so far.
void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

Key NewKey() {
    Key k(EVP_EC_gen("P-256"));
    Check(k != nullptr, "key");
    return k;
}

// The context names issuer and subject because some values are computed from them: "hash" takes
// the subject's public key, so the key must be set before this is called. X509_add_ext stores a
// copy, hence the free afterwards.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A null issuer and issuerKey make the certificate self-signed, and a null san leaves out the
// alternative names.
Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca,
             const char* san, long serial) {
    Cert c(X509_new());
    Check(c != nullptr, "cert");
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), serial);
    // Starts an hour in the past so that a slightly slow clock still accepts it, and ends after
    // seven days.
    X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), 7 * 24 * 3600);
    X509_set_pubkey(c.get(), key);
    X509_NAME* name = X509_get_subject_name(c.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509* signer = issuer ? issuer : c.get();
    // The subject must be complete by now, since a self-signed certificate copies its own name
    // here.
    X509_set_issuer_name(c.get(), X509_get_subject_name(signer));
    AddExtension(c.get(), signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    AddExtension(c.get(), signer, NID_subject_key_identifier, "hash");
    if (ca)
        AddExtension(c.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    else
        AddExtension(c.get(), signer, NID_ext_key_usage, "serverAuth");
    if (san)
        AddExtension(c.get(), signer, NID_subject_alt_name, san);
    // Signing comes last because the signature covers all the fields above. X509_sign returns the
    // signature's length, or 0 on failure.
    Check(X509_sign(c.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return c;
}

void WritePem(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "write");
    // The result is kept until the file is closed, as Check may throw.
    bool ok = PEM_write_X509(f, cert) == 1;
    std::fclose(f);
    Check(ok, "write cert");
}

void WritePem(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "write");
    // No cipher and no passphrase: the key is written unencrypted, so a server can load it without
    // asking.
    bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    Check(ok, "write key");
}

}  // namespace

// The folder must exist already. The CA's key is not written, so nothing more can be signed by
// this CA afterwards.
CertFiles MakeTestCertificates(const std::string& folder) {
    CertFiles files;
    files.caCert = folder + "/ca.pem";
    files.serverCert = folder + "/server.pem";
    files.serverKey = folder + "/server.key";
    files.otherHostCert = folder + "/other.pem";
    files.otherHostKey = folder + "/other.key";
    files.selfSignedCert = folder + "/self.pem";
    files.selfSignedKey = folder + "/self.key";

    Key caKey = NewKey();
    Cert ca = NewCert(caKey.get(), "KWO Test CA", nullptr, nullptr, true, nullptr, 1);
    WritePem(files.caCert, ca.get());

    Key serverKey = NewKey();
    Cert server =
        NewCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false, "IP:127.0.0.1,DNS:localhost", 2);
    WritePem(files.serverCert, server.get());
    WritePem(files.serverKey, serverKey.get());

    Key otherKey = NewKey();
    Cert other =
        NewCert(otherKey.get(), "other.invalid", ca.get(), caKey.get(), false, "DNS:other.invalid", 3);
    WritePem(files.otherHostCert, other.get());
    WritePem(files.otherHostKey, otherKey.get());

    // The reverse case: the names fit, but no CA stands behind it, so the chain check has to
    // refuse it.
    Key selfKey = NewKey();
    Cert self = NewCert(selfKey.get(), "127.0.0.1", nullptr, nullptr, false, "IP:127.0.0.1,DNS:localhost", 4);
    WritePem(files.selfSignedCert, self.get());
    WritePem(files.selfSignedKey, selfKey.get());
    return files;
}

const CertFiles& ProgramCertificates() {
    struct Made {
        std::string folder;
        CertFiles files;
        Made() {
            // A writable array, because mkdtemp puts the real name in place of the X characters.
            char pattern[] = "/tmp/kwo-test-certs-XXXXXX";
            if (!mkdtemp(pattern))
                throw std::runtime_error("cannot make a folder for the test certificates");
            folder = pattern;
            files = MakeTestCertificates(folder);
        }
        ~Made() {
            // The error code overload keeps a failed removal from throwing out of the destructor.
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };
    // Made on the first call, once even if several threads ask together, and destroyed at normal
    // program exit. The returned paths are usable until then.
    static const Made made;
    return made.files;
}

}  // namespace kwo::bureau_test
