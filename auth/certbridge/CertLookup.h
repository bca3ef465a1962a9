#pragma once
// Where the certificate plug-in finds the filer's certificate. The area's USB keys have no driver on
// this platform, so the providers and the personal store are looked up over software certificates in
// the certificate folder of the user's data folder: the PKCS#12 file the settings name (its password a
// protected setting) stands for the key of the current providers, and the certificate files there
// (.cer, .crt, .pem; DER or PEM) for the personal store. The discontinued USB-key providers answer empty.
// No function here throws; a certificate that cannot be read gives an empty value.

#include <string>
#include <vector>

namespace kwo::auth {

// Object identifiers of the extensions that carry the agent's registration number.
constexpr const char* kRegistrationOid = "1.2.86.11.7.6";
constexpr const char* kRegistrationOidOld = "1.2.86.11.6.3";

// "<user data>certificates/", made with mode 0700 when missing.
std::string CertificateFolder();

// The chosen software certificate: its full path (empty when none is chosen or the name is no plain file
// name of the folder) and its password.
struct ChosenCertificate {
    std::string file;
    std::string password;
};
ChosenCertificate ReadChosenCertificate();
// Names a PKCS#12 file of the certificate folder and keeps its password protected; false when the name
// is not a plain file name or the settings cannot be written.
bool SaveChosenCertificate(const std::string& fileName, const std::string& password);

// What a lookup found in one certificate: the extension's ASN.1 string, and whether the certificate is
// within its validity period now.
struct CertExtension {
    std::string value;
    bool current = false;
};

// The extension of the key of that provider; empty for a provider without a driver here.
CertExtension ProviderLookup(const std::string& provider, const std::string& oid);
// The extension of the first certificate file (in name order) whose issuer's name, lower-cased,
// contains the word.
CertExtension StoreLookup(const std::string& issuerWord, const std::string& oid);

// The certificate lookup: the registration numbers of the current certificate (either extension), or
// the flag that only a discontinued certificate was found.
struct CertificateValue {
    std::string value;                 // the current certificate's extension texts, one after the other
    std::vector<std::string> numbers;  // each of them that is not empty
    bool current = true;               // the current certificate lies within its validity period
    bool discontinued = false;
};
CertificateValue LookupCertificate();

}  // namespace kwo::auth
