#pragma once
// Certificates made fresh for a test run with OpenSSL: a test CA, a server certificate it signs for
// 127.0.0.1 and localhost, one it signs for another host only, and a self-signed one no client
// trusts. Written as PEM files into a folder of the caller's.

#include <string>

namespace kwo::bureau_test {

struct CertFiles {
    std::string caCert;      // what the client is told to trust
    std::string serverCert;  // signed by the CA for 127.0.0.1 / localhost
    std::string serverKey;
    std::string otherHostCert;  // signed by the CA for "other.invalid" only
    std::string otherHostKey;
    std::string selfSignedCert;  // not signed by the CA
    std::string selfSignedKey;
};

// Throws std::runtime_error when OpenSSL fails.
CertFiles MakeTestCertificates(const std::string& folder);

// One set for the whole test program: made at the first call in a folder of its own, which is removed
// when the program ends. Throws std::runtime_error when they cannot be made.
const CertFiles& ProgramCertificates();

}  // namespace kwo::bureau_test
