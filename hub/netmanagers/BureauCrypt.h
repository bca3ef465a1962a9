#pragma once
// The built-in bureau-encryption route (encryption kind 1): the request package is encrypted with the
// base functions' bureau mode under the body key shared with the bureau (docs/BureauProtocol.md). It
// is the plug-in of the kinds whose cryptConfig.xml LIB is "builtin", and the encryption of
// "Force_Crypt".

#include <string>

#include "hub/netmanagers/CryptPluginIntf.h"

namespace kwo {

// Encrypts `source` into `target`; false with the reason.
bool BureauEncryptFile(const std::string& source, const std::string& target, std::string& message);

class TBureauCrypt : public Implements<TBureauCrypt, ICryptPlugin> {
  public:
    bool InitCrypt(const std::string& kind, std::string& message) override;
    bool Encrypt(const std::string& source, const std::string& target, int encryptKind,
                 std::string& message) override;
    void FinalCrypt() override {}
    bool GetCertData(std::string& data, std::string& message) override;
    bool GetCertSerial(std::string& serial, std::string& message) override;
    bool HasSelectRevenueFile() override { return false; }
    bool SelectRevenueFile(std::string&, std::string&, std::string&) override { return false; }

  private:
    std::string kind_;
};

}  // namespace kwo
