#pragma once
// The certificates of the local bureau, made with OpenSSL: a CA, a server certificate it signs for
// 127.0.0.1 and localhost, a client certificate it signs for the one client it serves, and, for the
// checks that the client refuses what it must, one the CA signs for another host only and a self-signed
// one no client trusts. Written as PEM files, keys 0600.

#include <string>

namespace kwo::localbureau {

struct CertFiles {
    std::string caCert;      // what the client is told to trust
    std::string serverCert;  // signed by the CA for 127.0.0.1 / localhost
    std::string serverKey;
    std::string clientCert;  // signed by the CA for the client's side of a connection
    std::string clientKey;
    // When not empty: the CA file every connection must present a certificate of, in the handshake;
    // a connection without one is refused before any request is read.
    std::string clientCa;
    std::string otherHostCert;  // signed by the CA for "other.invalid" only (the full set only)
    std::string otherHostKey;
    std::string selfSignedCert;  // not signed by the CA (the full set only)
    std::string selfSignedKey;
};

// The names of the client's certificate and key in a folder of certificates, beside "ca.pem".
inline constexpr const char* kClientCertName = "client.pem";
inline constexpr const char* kClientKeyName = "client.key";

// The full set, valid for a week, in the folder; `clientCa` is left empty (a server of the set asks for
// no client certificate unless it is set). Throws std::runtime_error when OpenSSL fails.
CertFiles MakeCertificateSet(const std::string& folder);

// The bureau's own certificates in its data folder: its CA ("ca.pem", its key "ca.key"), the server
// certificate it signed ("server.pem", "server.key") and the one client certificate it takes
// connections from ("client.pem", "client.key"; `clientCa` is the CA file). Made on the first start;
// kept while they load, belong together and stay valid for more than a month. A server or client
// certificate that does not is signed anew by the kept CA; a CA that does not, or whose key was never
// kept (a folder of an older bureau), is made anew with both (the client reads these files at every
// connection, so a new set is used at once). Every file is 0600. Throws std::runtime_error when they
// cannot be made.
CertFiles BureauCertificates(const std::string& folder);

}  // namespace kwo::localbureau
