#pragma once
// What the declaration workflow reads off the bureau's answers without the database: the feedback
// package's name (digest and declaration number) and its digest check, the user texts of the bureau's
// known error codes, and the declaration number with a new time stamp.

#include <string>

namespace kwo {

// "<digest>_<declaration number>.zip" (the name without its folder): false for a name without "_" or
// without a four-character extension.
bool SplitPackageName(const std::string& fileName, std::string& digest, std::string& number);

// The digest is the MD5 of the archive's bytes, 32 hexadecimal digits in either case.
bool PackageDigestMatches(const std::string& file, const std::string& digest);

// The bureau's feedback text as the user reads it: the texts of the codes 3666821 (the earliest period
// that may be amended; "3502" areas are told to ask their tax officer), 3666822 (amendments allowed and
// used) and 36661014 (the period is declared already); any other text unchanged.
std::string DealWithFkxx(const std::string& fkxx, const std::string& areaCode);

// The declaration number with its third "_" field (the time stamp) replaced; the number unchanged
// when it has no such field.
std::string ReplaceStamp(const std::string& wysbh, const std::string& stamp);

// The declaration number stamped with the present time (the trial day's when the clock is moved), never
// the number given: a later millisecond is taken when both fall in the same one.
std::string FreshStamp(const std::string& wysbh);

}  // namespace kwo
