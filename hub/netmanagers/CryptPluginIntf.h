#pragma once
// The authentication plug-in of one kind of cryptConfig.xml: it encrypts declaration files for
// sending and gives the filer's certificate data. A plug-in module registers its class under the class
// key that cryptConfig.xml names in the kind's LIB; "builtin" is the bureau-encryption route of
// BureauCrypt.h, which serves until the plug-ins exist.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class ICryptPlugin : public virtual IInterface {
  public:
    KWO_INTERFACE("{0C27B63F-580A-49BB-B8CE-6BECA47B5123}");

    // Sets the plug-in up for a kind ("0006", ...); false with the reason.
    virtual bool InitCrypt(const std::string& kind, std::string& message) = 0;
    // `encryptKind` is ICAManager's: 1 = bureau encryption without proof of the filer, 9 = no dialog.
    virtual bool Encrypt(const std::string& source, const std::string& target, int encryptKind,
                         std::string& message) = 0;
    virtual void FinalCrypt() = 0;
    // What the identity verification (J119) sends for the filer; may be empty.
    virtual bool GetCertData(std::string& data, std::string& message) = 0;
    // The serial number of the certificate; false when the kind has none.
    virtual bool GetCertSerial(std::string& serial, std::string& message) = 0;
    // False without touching the texts when the plug-in offers no file selection.
    virtual bool HasSelectRevenueFile() = 0;
    virtual bool SelectRevenueFile(std::string& path, std::string& displayName, std::string& message) = 0;
};

}  // namespace kwo
