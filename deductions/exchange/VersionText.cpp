#include "deductions/exchange/VersionText.h"

#include <charconv>
#include <vector>

#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

std::vector<std::string> Fields(const std::string& version) {
    std::vector<std::string> fields;
    const std::string text = StripVersionPrefix(version);
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        fields.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return fields;
        start = dot + 1;
    }
}

bool Number(const std::string& text, unsigned long long& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string StripVersionPrefix(const std::string& version) {
    std::string text(Trim(version));
    if (!text.empty() && (text[0] == 'V' || text[0] == 'v'))
        text.erase(0, 1);
    return text;
}

int CompareVersionText(const std::string& a, const std::string& b) {
    const std::vector<std::string> fa = Fields(a), fb = Fields(b);
    for (size_t i = 0; i < std::max(fa.size(), fb.size()); ++i) {
        const std::string x = i < fa.size() ? fa[i] : "0";
        const std::string y = i < fb.size() ? fb[i] : "0";
        unsigned long long nx = 0, ny = 0;
        if (Number(x, nx) && Number(y, ny)) {
            if (nx != ny)
                return nx < ny ? -1 : 1;
        } else if (int c = x.compare(y); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace kwo
