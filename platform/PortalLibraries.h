#pragma once
// The libraries of the portal family the bridge calls, each with one process-wide wrapper made on
// first use and released when the module unloads (ReleasePortalLibraries). Linux names: ".so" in place
// of the other system's ".dll".
//
//   security manager  <program>/Modules/DiVadozor.so, else <program>/Modules/Tavorn.so
//   crypt manager     <program>/VuRuzivArezer.so, else <program>/VaVodu.so
//   crypto kit        <program>/Ormsby.so
//   company manager   <program>/Modules/DiVadozor.so, else <program>/Modules/Quillon.so
//   portal IO         <module>/Modules/VeVIRiz.so
//   report printer    <program>/AppModules/KWOKHD/Common/Base/ZuZaroviVoduv.so, loaded for each print

#include <cstdint>
#include <string>

#include "outside/quillon/QuillonIntf.h"
#include "platform/BaseDll.h"

namespace kwo::frame {
class TDataVO;
}

namespace kwo::stage {

class TTavornDll : public TBaseDll {
  public:
    TTavornDll();
    int IsCryptCommon();
    std::string GetCryptType(int common, const std::string& productCode);
    std::string GetSubAppCryptType(const std::string& code);
    void SetSubAppCryptType(const std::string& code, const std::string& cryptType);

  protected:
    std::initializer_list<const char*> EntryNames() const override;
};

class TCryptManageDll : public TBaseDll {
  public:
    TCryptManageDll();
    // The crypt configuration's base folder handed to every call.
    const std::string& CryptCfgBasePath() const { return cryptCfgBasePath_; }
    // Decrypt or encrypt with the 20480-byte parameter buffer; `extra` other than 0 selects the Ex form.
    bool Call(bool encrypt, const std::string& a, const std::string& b, const std::string& nsrsbh,
              const std::string& c, const std::string& d, int extra, std::string& params);

  protected:
    std::initializer_list<const char*> EntryNames() const override;

  private:
    std::string cryptCfgBasePath_;
};

class TOrmsby : public TBaseDll {
  public:
    TOrmsby();
    // 0 on success.
    int EncryptBlock(const std::string& key, const std::string& iv, const std::string& data,
                     std::string& out);
    int DecryptBlock(const std::string& key, const std::string& iv, const std::string& data,
                     std::string& out);

  protected:
    std::initializer_list<const char*> EntryNames() const override;
};

class TQuillon : public TBaseDll {
  public:
    TQuillon();
    ~TQuillon() override;
    // The company-manager service, held once obtained; empty (with the reason in the frame's debug log)
    // when it cannot be had.
    Ref<ICompanyInterface> GetCompanyService();
    // The exports; -1 without the entry (UpgradeApp), 0 for the others.
    int CallBackToWriteQYJCXX(const std::string& text, frame::TDataVO* values);
    int CallBackToWriteQYDSXX(const std::string& text, frame::TDataVO* values);
    int ChangeNsrsbh(const std::string& oldNo, const std::string& newNo, std::string& params);
    int UpgradeApp(char* buffer);
    int DoInvoiceInfoEx(const std::string& argument);

  protected:
    std::initializer_list<const char*> EntryNames() const override;

  private:
    Ref<ICompanyInterface> service_;
};

class TKxIODll : public TBaseDll {
  public:
    TKxIODll();
    // False without the entry; the token is then unchanged.
    bool GetLoginToken(const std::string& user, const std::string& password, const std::string& third,
                       std::string& token);

  protected:
    std::initializer_list<const char*> EntryNames() const override;
};

TTavornDll& GetTavornDll();
TCryptManageDll& GetCryptManageDll();
TOrmsby& GetOrmsby();
TQuillon& GetQuillon();
TKxIODll& GetKxIODll();
void ReleasePortalLibraries() noexcept;

// Loads the report printer, prints and releases it; false with the message when the library or its
// export is missing.
bool PrintWithReportPrinter(const std::string& layoutFile, const std::string& fieldConfigFile,
                            const std::string& printerSettingsFile, uint8_t flagA, uint8_t flagB,
                            intptr_t parentWindow, intptr_t dataHandle, IStringList* params,
                            std::string& message, IStringList* secondList);

}  // namespace kwo::stage
