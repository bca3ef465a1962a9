#pragma once
// The area certificate's device. The area's USB keys have no driver on this platform, so the device is
// a software certificate the filer installs: a PKCS#12 file in "<user data>certificates/" (mode 0700),
// named by the user setting [SHCA] "CertFile" (a plain file name of that folder). As on the key, the
// pin (the file's password) guards the private key; the certificate itself is read without it when the
// file keeps it unencrypted, and after the pin was verified otherwise.

#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include "framework/corehub/SHCAManagerIntf.h"

namespace kwo::certdevice {

// The engine's codes the device answers.
inline constexpr int kNoCertificate = static_cast<int>(0x82040053u);
inline constexpr int kWrongPin = static_cast<int>(0x82040035u);

class TCertDevice : public Implements<TCertDevice, ICertDevice> {
  public:
    // Reads the configured file; kNoCertificate when none is configured, it is missing or it is no
    // PKCS#12 file.
    int Open(std::string& message) override;
    // kWrongPin when the file's password is another; kNoCertificate when it holds no key and
    // certificate.
    int VerifyPin(const std::string& pin, std::string& message) override;
    // The certificate's serial number in upper-case hexadecimal digits.
    int ReadSerial(std::string& serial, std::string& message) override;
    int ReadValidTo(std::time_t& notAfter, std::string& message) override;

    // The file the settings name; empty when none is, or the name is no plain file name.
    static std::string ConfiguredFile();

  private:
    struct Pkcs12Free {
        void operator()(PKCS12* p) const { PKCS12_free(p); }
    };
    struct CertFree {
        void operator()(X509* c) const { X509_free(c); }
    };
    // The certificate of the key: the one the pin opened, else one the file keeps unencrypted.
    X509* Certificate(std::string& message);

    std::unique_ptr<PKCS12, Pkcs12Free> file_;
    std::unique_ptr<X509, CertFree> cert_;
};

}  // namespace kwo::certdevice
