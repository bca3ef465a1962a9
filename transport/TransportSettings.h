#pragma once
// Settings of the transport that the client used to build in. Each value comes from the parameters
// the caller passes (the service factory's shared parameters of the names below, set by the host
// before it creates the client; or SetTransportSettings on the client), else from
// "<data folder>/WireLink.ini", else the default:
//
//   shared parameter  ini [section] key        default
//   BureauClientId    [Bureau] ClientId        snwlefj_do_euggcfyl
//   BureauSignKey     [Bureau] SignKey         kBureauSignKey (HMAC-SHA256 key shared with the bureau)
//   BureauBodyKey     [Bureau] BodyKey         kSharedFileKey (key text of the body encryption)
//   AllowLegacyTls    [TLS] AllowLegacyTls     0   (1: the TLS method smTLSv1 may reach TLS 1.0
//                                                   servers, through the worker program)
//   TlsKeyPassword    [TLS] KeyPassword        (empty) passphrase of the client key file
//
// (the k… defaults are those of framework/core/BuiltInKeys.h). None of these values is ever written to
// a log.

#include <string>

namespace kwo {

struct TransportSettings {
    std::string clientId;
    std::string signKey;
    std::string bodyKey;
    bool allowLegacyTls = false;
    std::string keyPassword;

    // Reads every value as above.
    static TransportSettings Load();
    // The default values, without reading anything.
    static TransportSettings Defaults();
};

}  // namespace kwo
