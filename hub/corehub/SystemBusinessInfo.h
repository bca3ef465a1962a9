#pragma once
// The current agent's business periods. The income month is the agent's setting row "SDYF" in USERPZB.

#include <memory>
#include <vector>

#include "framework/corehub/IniSettings.h"
#include "framework/corehub/SystemBusinessInfoIntf.h"
#include "hub/corehub/HubContext.h"
#include "hub/corehub/UserDBConfig.h"

namespace kwo {

// True for "yyyyMM" with a month 01 to 12.
bool IsIncomeMonth(const std::string& text);

class TSystemBusinessInfo : public Extends<TSystemBusinessInfo, TBusinessObject, ISystemBusinessInfo> {
  public:
    TSystemBusinessInfo(HubContextPtr hub, Ref<TUserDBConfig> userDB,
                        std::shared_ptr<const LayeredSettings> sys);

    std::string GetSDYF() override;
    std::string GetKJYF() override;
    std::string GetSDNF() override;
    bool SwitchSDYF(const std::string& month, int reserved, IProgressView* progress) override;
    bool IsInDeclareTime() override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    void AddResetListener(IMonthResetListener* listener) override;
    void RemoveResetListener(IMonthResetListener* listener) override;

  private:
    void NotifyListeners();

    HubContextPtr hub_;
    Ref<TUserDBConfig> userDB_;
    std::shared_ptr<const LayeredSettings> sys_;
    Ref<IErrorInfo> error_;
    std::vector<Ref<IMonthResetListener>> listeners_;
    // The month last read for an agent: every row of a month asks for it, and each read is a query.
    // Only SwitchSDYF changes it in this process; another process's switch does not move this one's.
    struct CachedMonth {
        int kjywrid = 0;
        std::string sdyf;
        bool valid = false;
    } cached_;
};

}  // namespace kwo
