#pragma once
// The declaration security types the installation offers: cryptConfig.xml beside the configuration,
// one "CRYPT" element a type, with "NAME" (the code) and "DESC" (the text shown) written as attributes
// or as child elements. The security type choice and the declaration security page read it here.

#include <string>
#include <vector>

namespace kwo::shell {

struct CryptType {
    std::string name;  // "0006", "0013", ...
    std::string desc;  // "申报密码", ...
};

// The types in file order; false with the user's message when the file is missing ("申报设置文件不存在")
// or is no list of "CRYPT" elements ("配置cryptConfig.xml文件非法，请检查！").
bool ReadCryptTypes(const std::string& file, std::vector<CryptType>& types, std::string& message);

}  // namespace kwo::shell
