#pragma once
// A small base for certificate plug-ins: a certificate login keyed by a user code, the user and server
// certificates fetched once per login, the source encrypted into a work file and packed with them.
// The work files live in a private folder of the plug-in and are removed on every path.

#include <cstdint>
#include <string>

#include "auth/common/CryptExports.h"

namespace kwo::auth {

class TBaseCa {
  public:
    // `workFolder` ends with "/"; it is made (mode 0700) when missing.
    TBaseCa(uint8_t mode, uint8_t multi, std::string workFolder);
    virtual ~TBaseCa();
    TBaseCa(const TBaseCa&) = delete;
    TBaseCa& operator=(const TBaseCa&) = delete;

    // True when the target was written. An empty target makes a work file name of kind 0.
    bool DoEncrypt(const std::string& userCode, const std::string& source, const std::string& target);
    // Logs out; false (and nothing changed) when that fails, else the login and certificates are gone.
    bool Reset();
    // The work folder, the local time as 17 digits ("yyyyMMddhhmmsszzz"), then "caPacket.dat" (kind 0),
    // "caEncrypt.dat" (kind 1) or "caSourceFile.dat".
    std::string MakeWorkFileName(int kind);
    const std::string& WorkFolder() const { return workFolder_; }
    const std::string& UserCode() const { return userCode_; }
    const std::string& ServerCert() const { return serverCert_; }

    // The package zip: the data copy, "usercert.dat", "servercert.cer"; 0 when written, else -1.
    virtual int Package(const std::string& encrypted, const std::string& userCert,
                        const std::string& serverCert, const std::string& target);
    // The reverse: the data member's path and the two certificate texts; 0, or -1.
    virtual int Unpackage(const std::string& package, std::string& dataPath, std::string& userCert,
                          std::string& serverCert);

  protected:
    virtual int Login() { return 0; }
    virtual int Logout() { return 0; }
    virtual int GetUserCert(std::string& cert) = 0;
    virtual int GetServerCert(std::string& cert) {
        cert.clear();
        return 0;
    }
    virtual int DoCaEncrypt(const std::string& source, const std::string& serverCert,
                            const std::string& workFile) = 0;
    virtual int DoCaDecrypt(const std::string& source, const std::string& target) = 0;

    uint8_t Mode() const { return mode_; }

  private:
    void EnsureWorkFolder();

    std::string userCode_;
    std::string workFolder_;
    std::string userCert_;
    bool loggedIn_ = false;
    uint8_t mode_;
    uint8_t multi_;
    std::string serverCert_;
};

}  // namespace kwo::auth
