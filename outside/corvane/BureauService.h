#pragma once
// One J-code service of the client's own (docs/BureauMessages.md, "Logging in and the agents'
// registration data") posted through the JSON message manager of the global services.

#include <string>

namespace kwo::corvane {

// 0 with the answer's business data (JSON text, "{}" when none); otherwise nonzero with the reason.
int PostBureauService(const std::string& service, const std::string& body, std::string& data,
                      std::string& error);

// The registration number ("djxh") of the current agent the messages name; empty without one.
std::string CurrentAgentSerial();
// The bureau could not be reached.
inline constexpr const char* kNetworkFailureText = "网络异常，请检查网络设置。";

}  // namespace kwo::corvane
