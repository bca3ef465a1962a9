#pragma once
// The certificates of the local bureau, made with OpenSSL: a CA, a server certificate it signs for
// 127.0.0.1 and localhost, and, for the checks that the client refuses what it must, one the CA signs
// for another host only and a self-signed one no client trusts. Written as PEM files, keys 0600.

#include <string>

namespace kwo::localbureau {

struct CertFiles {
    std::string caCert;      // what the client is told to trust
    std::string serverCert;  // signed by the CA for 127.0.0.1 / localhost
    std::string serverKey;
    std::string otherHostCert;  // signed by the CA for "other.invalid" only (the full set only)
    std::string otherHostKey;
    std::string selfSignedCert;  // not signed by the CA (the full set only)
    std::string selfSignedKey;
};

// The full set, valid for a week, in the folder. Throws std::runtime_error when OpenSSL fails.
CertFiles MakeCertificateSet(const std::string& folder);

// The bureau's own pair in its data folder: "ca.pem", "server.pem" and "server.key". Made on the first
// start; kept while they load, belong together and stay valid for more than a month, else made anew
// (the client reads the CA file at every connection, so a new pair is trusted at once). The CA's key
// is never written: nothing is signed later. Throws std::runtime_error when they cannot be made.
CertFiles BureauCertificates(const std::string& folder);

}  // namespace kwo::localbureau
