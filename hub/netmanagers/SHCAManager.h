#pragma once
// TSHCAManager, the service class of ISHCAManager. It fails closed: without a certificate device
// (ICertDevice) every operation that needs the certificate fails with kNoCertDriver, and a password is
// accepted only by an opened certificate.

#include <functional>

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/corehub/SHCAManagerIntf.h"

namespace kwo {

class TSHCAManager : public Implements<TSHCAManager, ISHCAManager> {
  public:
    TSHCAManager();

    int VeryPassWord(const std::string& password) override;
    bool SavePassWord() override;
    std::string GetSavedPassWord() override;
    bool IsRemember() override;
    bool GetCANumber(std::string& serial) override;
    int GetErrorCode() override { return error_->GetErrorCode(); }
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    bool GetCompareFlag() override { return compare_; }
    std::string GetStoredSerial() override { return storedSerial_; }
    bool IdentifyVerify(IKjywrInfo* agent, int option) override;
    void SetPrivateKeyInputView(ISHCAPasswordViewer* view) override { viewer_ = view; }
    int SecurityCheckWhenRegiste(IKjywrInfo* agent, const std::string& password,
                                 IProgressView* view) override;
    int SecurityCheck(IKjywrInfo* agent, IProgressView* view) override;
    void SetIdentityVerified(bool value) override { identityVerified_ = value; }
    bool GetIdentityVerified() override { return identityVerified_; }
    bool GetStartupCheckFailed() override { return startupCheckFailed_; }
    bool GetExpiryWarningDue() override;
    std::string GetExpiryWarning() override;

  private:
    // The opened device; empty with the error set when there is no driver or it cannot be opened.
    Ref<ICertDevice> Device();
    IGlobalVars* Hub();
    int Fail(int code, const std::string& message);
    // One read of the opened device; false with the device's message (or `failed`) in the error record.
    bool Read(const std::function<int(ICertDevice&, std::string&)>& read, const char* failed);
    // The end of the certificate's validity; false with the error set when it cannot be read.
    bool ValidTo(std::time_t& notAfter);
    void Succeed();

    Ref<IErrorInfo> error_;
    Ref<ICertDevice> device_;
    Ref<ISHCAPasswordViewer> viewer_;
    std::string verified_;  // the password the certificate accepted last; never stored in the clear
    int verifiedAgent_ = -1;
    bool compare_ = false;
    std::string storedSerial_;
    bool identityVerified_ = false;
    bool startupCheckFailed_ = false;
};

}  // namespace kwo
