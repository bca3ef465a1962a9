// A module built only for the tests, to look at the global services from another module.

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "hub/corehub/tests/ProbeIntf.h"

namespace {

// Keeps no state and asks the accessors anew in each call, so its answers show the hub as it is at
// that moment.
class THubProbe : public kwo::Implements<THubProbe, IHubProbe> {
  public:
    std::string AgentCode() override {
        kwo::Ref<kwo::IKjywrInfo> agent = kwo::GetKjywrInfo();
        return agent ? agent->GetKJYWRBM() : "<none>";
    }
    std::string IncomeMonth() override {
        // Answers the message of a failed accessor as the result, so a test can compare the text.
        try {
            return kwo::GetSystemBusinessInfo()->GetSDYF();
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    std::string SharedText() override { return kwo::GetGlobalVars()->GetSharedText(); }
    const void* Hub() override { return kwo::GetGlobalVars(); }
};

// Pairs the registration with its withdrawal under the same IID.
const kwo::ServiceUnit unit([] { kwo::RegisterServiceClass(IHubProbe::IID, kwo::CreatorOf<THubProbe>()); },
                            [] { kwo::UnregisterServiceClass(IHubProbe::IID); });

}  // namespace
