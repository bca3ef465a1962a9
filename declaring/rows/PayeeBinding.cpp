#include "declaring/rows/PayeeBinding.h"

namespace kwo {

PayeeKey PayeeKey::Split(const std::string& key) {
    PayeeKey parts;
    const size_t cut = key.find('_');
    parts.type = cut == std::string::npos ? key : key.substr(0, cut);
    parts.number = cut == std::string::npos ? std::string() : key.substr(cut + 1);
    parts.malformed = parts.type.empty() || parts.number.empty();
    return parts;
}

}  // namespace kwo
