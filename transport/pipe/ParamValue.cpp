#include "transport/pipe/ParamValue.h"

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"

namespace kwo::pipe {

std::string ParamValue(std::string_view text, std::string_view key) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view pair = text.substr(start, end - start);
        size_t eq = pair.find('=');
        if (eq != std::string_view::npos && EqualsNoCase(pair.substr(0, eq), key) && eq + 1 < pair.size())
            return UnescapeParamValue(pair.substr(eq + 1));
        start = end + 1;
    }
    return {};
}

}  // namespace kwo::pipe
