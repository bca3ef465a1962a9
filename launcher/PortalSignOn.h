#pragma once
// The start request handed to the portal library: compact JSON of six members in a zero-filled buffer
// of 10240 bytes, given to OpenApp of Modules/VeVIRiz.so (docs/PortalStart.md).

#include <cstddef>
#include <filesystem>
#include <string>

namespace kwo::launcher {

inline constexpr size_t kRequestBufferSize = 10240;

// The portal account's password: the setting KWO_PORTAL_PASSWORD, else the shipped value.
std::string PortalPassword();

// The request's JSON text (UTF-8), members in the order products, userName, nsrsbh, pwd, MicroAppCode,
// CMDParams; CMDParams wraps the program's first argument in the markers the platform bridge looks for.
std::string BuildStartRequest(const std::string& versionCode, const std::string& firstArgument,
                              const std::string& password);

// Loads the portal library of the installation, hands it the request and unloads it again. A request
// that does not fit the buffer is refused with an error box; a missing library or entry starts nothing.
// The request's text and the buffer are wiped after the call.
void OpenPortal(const std::filesystem::path& installFolder, const std::string& versionCode,
                const std::string& firstArgument);

}  // namespace kwo::launcher
