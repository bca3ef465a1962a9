#pragma once
// Per-agent settings in the table USERPZB of the main database.

#include "framework/corehub/UserDBConfigIntf.h"
#include "hub/corehub/HubContext.h"

namespace kwo {

class TUserDBConfig : public Extends<TUserDBConfig, TBusinessObject, IUserDBConfig> {
  public:
    TUserDBConfig(HubContextPtr hub, std::string cryptKey)
        : hub_(std::move(hub)), cryptKey_(std::move(cryptKey)) {}

    std::string ReadConfig(int kjywrid, const std::string& pzmc, const std::string& fallback) override;
    bool WriteConfig(int kjywrid, const std::string& pzmc, const std::string& pzms, const std::string& pzlx,
                     const std::string& value) override;
    bool GetSFSZSBMM() override;
    bool SetSFSZSBMM(bool value) override;
    bool GetSFJZSBMM() override;
    bool SetSFJZSBMM(bool value) override;
    std::string GetSBMMPWD() override;
    bool SetSBMMPWD(const std::string& password) override;
    std::string GetErrorMsg() override { return errorMsg_; }

  private:
    int AgentId() const { return hub_->Agent()->GetKJYWRID(); }
    bool Fail(const std::string& message);

    HubContextPtr hub_;
    std::string cryptKey_;
    std::string errorMsg_;
};

}  // namespace kwo
