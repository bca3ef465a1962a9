#pragma once
// The codes a payee record holds and the names the payee manager shows and reads for them: document
// kinds and their nationality groups, the four countries and regions its rules name, sex, employment
// type, person status and the verification and submission states.
//
// The names of document kinds and countries come from the code dictionaries (PayeeNames); the manager
// keeps the names of the kinds its rules know only for when the dictionaries cannot be had.

#include <string>
#include <string_view>

namespace kwo::payee_codes {

inline constexpr const char* kSfzCode = "201";  // resident identity card
inline constexpr const char* kChina = "156";
inline constexpr const char* kHongKong = "344";
inline constexpr const char* kMacao = "446";
inline constexpr const char* kTaiwan = "158";

inline constexpr int kEmployee = 10;  // employment type "雇员"
inline constexpr int kOtherEmployment = 29;

enum class KindGroup { Unknown, ChineseNational, Taiwan, HongKongMacao, Foreigner, Other };

// Unknown for a code the manager does not know (also the reserved "50" and "99").
KindGroup GroupOfKind(std::string_view zzlx);
bool IsKnownKind(std::string_view zzlx);
// Documents of persons from outside the mainland: Hong Kong, Macao, Taiwan and foreign documents.
bool IsForeignKind(std::string_view zzlx);
// The kinds whose second name is the Chinese name.
bool IsSecondNameKind(std::string_view zzlx);
// Whether the nationality fits the document kind.
bool NationalityFits(std::string_view zzlx, std::string_view gj);

// Empty for a code the manager does not name.
std::string KindName(std::string_view zzlx);
std::string SexName(std::string_view xb);
std::string SexCode(std::string_view nameOrCode);
std::string EmploymentName(int sfgy);
int EmploymentCode(std::string_view nameOrCode);  // -1 when unknown
bool IsEmploymentCode(int sfgy);
std::string StatusName(int nsrzt);
int StatusCode(std::string_view nameOrCode);  // -1 when unknown

// Captions of RZZT and SBZT, codes 0 to 3.
std::string VerifyStateName(int rzzt);
std::string SubmitStateName(int sbzt);
int VerifyStateCode(std::string_view caption);  // -1 when unknown
int SubmitStateCode(std::string_view caption);
std::string VerifyStateNames();  // one a line
std::string SubmitStateNames();

// "是" / "否".
std::string YesNoName(int flag);
// 1 for "是", "1", "Y"; 0 for "否", "0", "N", empty; -1 otherwise.
int YesNoCode(std::string_view text);

}  // namespace kwo::payee_codes
