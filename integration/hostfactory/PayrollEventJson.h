#pragma once
// The JSON envelope of the payroll integration: requests name their operation by "khdId"; answers carry
// "success", on failure an eight-digit "messageCode" and its "message", and the operation's "data".
// Answers are written compact, every character outside ASCII as a \uXXXX escape.

#include <nlohmann/json.hpp>
#include <string>

namespace kwo::payroll {

using json = nlohmann::json;

// The error codes and their fixed messages ("%s" filled as the operation says).
inline constexpr const char* kBadParams = "10000001";
inline constexpr const char* kNoNsrsbh = "10000002";
inline constexpr const char* kNoSdyf = "10000003";
inline constexpr const char* kBadMember = "10000004";
inline constexpr const char* kEnvironment = "10000101";
inline constexpr const char* kNotRegisteredDevice = "10000201";
inline constexpr const char* kNotRegistered = "10000202";
inline constexpr const char* kBusinessSetUp = "10000203";
inline constexpr const char* kAgentRefresh = "10000204";
inline constexpr const char* kRegistrationRefresh = "10000205";
inline constexpr const char* kPayeeMissing = "10000301";
inline constexpr const char* kRowNotCreated = "10000401";
inline constexpr const char* kRowsNotSaved = "10000402";
inline constexpr const char* kMonthDeclared = "10000404";
inline constexpr const char* kNoComprehensive = "10000501";
inline constexpr const char* kComprehensiveFile = "10000502";
inline constexpr const char* kNoClassified = "10000503";
inline constexpr const char* kClassifiedFile = "10000504";
inline constexpr const char* kNoNonResident = "10000505";
inline constexpr const char* kNonResidentFile = "10000506";
inline constexpr const char* kRowsNotRead = "10000701";
inline constexpr const char* kPassThrough = "10000801";
inline constexpr const char* kDeductions = "10000901";
inline constexpr const char* kComponent = "10009999";

// The fixed message of a code, "%s" replaced by `argument`; empty for the codes whose message comes
// from elsewhere (10000101, 10000701, 10000801, 10000901).
std::string MessageOf(const std::string& code, const std::string& argument = {});

// The answer an operation builds; starts as {"success": false}.
class TEventAnswer {
  public:
    TEventAnswer() { body_["success"] = false; }
    json& Body() { return body_; }
    json& Data();  // "data", made an object when absent
    void Succeed() { body_["success"] = true; }
    // success false with the code and its fixed message (or `message` when given).
    void Fail(const std::string& code, const std::string& message);
    void Fail(const std::string& code) { Fail(code, MessageOf(code)); }
    // The error envelope with an empty data object.
    void FailWithEmptyData(const std::string& code, const std::string& message);
    bool Success() const { return body_.value("success", false); }
    std::string Text() const;

  private:
    json body_ = json::object();
};

// Compact JSON, non-ASCII as \u escapes (characters above U+FFFF as their surrogate pair).
std::string WriteEnvelope(const json& value);

// A request member as text: a string as it is, a number as its decimal text, absent or null empty,
// any other value its JSON text.
std::string MemberText(const json& request, const char* name);
// A request member as integer: a number, or a text of digits; `fallback` otherwise.
int MemberInt(const json& request, const char* name, int fallback = 0);
// A request member as Boolean: true, "true" or "1".
bool MemberBool(const json& request, const char* name);

}  // namespace kwo::payroll
