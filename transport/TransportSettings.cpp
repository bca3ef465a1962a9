#include "transport/TransportSettings.h"

#include "framework/core/BuiltInKeys.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/ServiceFactoryIntf.h"
#include "transport/NetUtils.h"

namespace kwo {

namespace {

std::string Value(ISharedParams* params, const char* param, const std::string& iniFile, const char* section,
                  const char* key, const std::string& fallback) {
    if (params) {
        std::string v = params->GetValue(param);
        if (!v.empty())
            return v;
    }
    return ReadIniValue(iniFile, section, key, fallback);
}

}  // namespace

TransportSettings TransportSettings::Defaults() {
    TransportSettings s;
    s.clientId = "snwlefj_do_euggcfyl";
    s.signKey = builtin_keys::kBureauSignKey;
    s.bodyKey = builtin_keys::kSharedFileKey;
    return s;
}

TransportSettings TransportSettings::Load() {
    TransportSettings d = Defaults();
    std::string ini = (DataFolder() / "WireLink.ini").string();
    Ref<ISharedParams> params;
    if (IServiceFactory* f = GetServiceFactory())
        params = f->GetSharedParams();
    TransportSettings s;
    s.clientId = Value(params.get(), "BureauClientId", ini, "Bureau", "ClientId", d.clientId);
    s.signKey = Value(params.get(), "BureauSignKey", ini, "Bureau", "SignKey", d.signKey);
    s.bodyKey = Value(params.get(), "BureauBodyKey", ini, "Bureau", "BodyKey", d.bodyKey);
    std::string legacy = AsciiLower(Value(params.get(), "AllowLegacyTls", ini, "TLS", "AllowLegacyTls", "0"));
    s.allowLegacyTls = legacy == "1" || legacy == "true" || legacy == "yes";
    s.keyPassword = Value(params.get(), "TlsKeyPassword", ini, "TLS", "KeyPassword", "");
    return s;
}

}  // namespace kwo
