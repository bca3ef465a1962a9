#pragma once
// The parameter texts the bridge exchanges with the frame, the company manager and the crypt manager:
// "name=value" pairs separated by ";", "=" and ";" inside a value written "&eq%" and "&lim%"
// (EscapeParamValue of framework/core/ParamText.h). Names compare without regard to ASCII case.

#include <string>
#include <string_view>

namespace kwo::stage {

// The value of a single pair when its name (before the first "=") is `name`, else empty.
std::string PairValue(std::string_view pair, std::string_view name);
// The unescaped value of the first pair of that name with a non-empty value; empty when none.
std::string GetParamValue(std::string_view text, std::string_view name);
// Replaces the value of the first pair of the name (the text is then rebuilt, each pair closed by
// ";"), or appends the pair.
std::string SetParamValue(std::string_view text, std::string_view name, std::string_view value);
// The crypt manager's form: trimmed text, escaped name and value, the given name replacing the stored
// one, a name written without "=" found too, no trailing ";".
std::string SetParamValueCI(std::string_view text, std::string_view name, std::string_view value);

}  // namespace kwo::stage
