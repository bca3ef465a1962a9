#include "declaring/FeedbackPackage.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/core/DateTime.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

// The text between the first "【" at or after `from` and the next "】"; `from` moves past it.
std::string Bracketed(const std::string& text, size_t& from) {
    static const std::string open = "【";
    static const std::string close = "】";
    const size_t a = text.find(open, from);
    if (a == std::string::npos) {
        from = std::string::npos;
        return {};
    }
    const size_t b = text.find(close, a + open.size());
    if (b == std::string::npos) {
        from = std::string::npos;
        return text.substr(a + open.size());
    }
    from = b + close.size();
    return text.substr(a + open.size(), b - a - open.size());
}

}  // namespace

bool SplitPackageName(const std::string& fileName, std::string& digest, std::string& number) {
    const std::string name = std::filesystem::path(fileName).filename().string();
    const size_t bar = name.find('_');
    if (bar == std::string::npos || name.size() < bar + 1 + 4 || name[name.size() - 4] != '.')
        return false;
    digest = name.substr(0, bar);
    number = name.substr(bar + 1, name.size() - bar - 1 - 4);
    return true;
}

bool PackageDigestMatches(const std::string& file, const std::string& digest) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md, &size, EVP_md5(), nullptr) != 1)
        return false;
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += hex[md[i] >> 4];
        text += hex[md[i] & 15];
    }
    return EqualsNoCase(text, digest);
}

std::string DealWithFkxx(const std::string& fkxx, const std::string& areaCode) {
    if (fkxx.find("3666821") != std::string::npos) {
        size_t at = 0;
        const std::string period = Bracketed(fkxx, at);
        const bool officer = areaCode.substr(0, 4) == "3502";
        return "只允许更正【" + period + "】属期之后的申报数据，如需更正早期数据，" +
               (officer ? "请与税管员联系" : "请到税务大厅办理");
    }
    if (fkxx.find("3666822") != std::string::npos) {
        size_t at = 0;
        const std::string allowed = Bracketed(fkxx, at);
        const std::string used = at == std::string::npos ? std::string() : Bracketed(fkxx, at);
        return "当前属期只允许更正【" + allowed + "】次，已经更正过【" + used +
               "】次。如需再次更正，请到税务大厅办理";
    }
    if (fkxx.find("36661014") != std::string::npos)
        return "该税款所属期已申报，请不要重复申报";
    return fkxx;
}

std::string ReplaceStamp(const std::string& wysbh, const std::string& stamp) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = wysbh.find('_', start)) != std::string::npos; start = bar + 1)
        parts.push_back(wysbh.substr(start, bar - start));
    parts.push_back(wysbh.substr(start));
    if (parts.size() < 3)
        return wysbh;
    parts[2] = stamp;
    std::string out = parts[0];
    for (size_t i = 1; i < parts.size(); ++i)
        out += "_" + parts[i];
    return out;
}

std::string FreshStamp(const std::string& wysbh) {
    std::string number = ReplaceStamp(wysbh, DateTime::Now().Format("yyyyMMddhhnnsszzz"));
    while (number == wysbh)  // within the same millisecond
        number = ReplaceStamp(wysbh, DateTime::Now().Format("yyyyMMddhhnnsszzz"));
    return number;
}

}  // namespace kwo
