#include "deductions/deductcore/ZXFJKCServices.h"

#include <algorithm>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "outside/ravelin/BaseFuncsIntf.h"

namespace kwo {

int ZXFJKCCurrentAgent() {
    Ref<IKjywrInfo> info = GetKjywrInfo();
    return info ? info->GetKJYWRID() : 0;
}

std::string ZXFJKCCurrentMonth() {
    try {
        Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
        return info ? info->GetSDYF() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

Ref<ITaxNsrManager> ZXFJKCPayees() {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->Find<ITaxNsrManager>() : Ref<ITaxNsrManager>();
}

Ref<INsrItem> ZXFJKCNewPayee() {
    Ref<ITaxNsrManager> payees = ZXFJKCPayees();
    return payees ? payees->NewNsrItem() : Ref<INsrItem>();
}

std::string ZXFJKCNewRowId() {
    return GetDefaultBaseFuncs()->MakeRowId();
}

bool ZXFJKCCheckRowId(const std::string& id) {
    return GetDefaultBaseFuncs()->VerifyRowId(id);
}

std::string ZXFJKCVerifyProp(const std::string& params) {
    return GetParamValue(params, "VERIFY_PROP");
}

bool ZXFJKCParamFlag(const std::string& params, const std::string& key) {
    std::string v = GetParamValue(params, key);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    return v == "1" || v == "true" || v == "yes";
}

Amount ZXFJKCStandard(const std::string& kind, const std::string& month) {
    return GetZHCSCodeDict()->GetZXFJKCBZ(kind, month);
}

bool ZXFJKCExecute(IDBCommand* cmd, const std::vector<std::string>& values) {
    Ref<IDBParamList> params = cmd->GetParams();
    for (int i = 0; i < params->GetCount() && i < static_cast<int>(values.size()); ++i)
        params->GetParam(i)->SetAsString(values[static_cast<size_t>(i)]);
    return cmd->Execute();
}

}  // namespace kwo
