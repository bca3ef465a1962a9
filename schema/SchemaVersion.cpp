#include "schema/SchemaVersion.h"

#include <algorithm>
#include <vector>

#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"

namespace kwo {

namespace {

std::vector<std::string_view> Parts(std::string_view v) {
    std::vector<std::string_view> parts = PiecesOf(v, '.');
    for (std::string_view& part : parts)
        part = Trim(part);
    return parts;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Numbers of any length: without leading zeros, the longer is the greater.
int CompareNumbers(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view s) {
        const size_t nz = s.find_first_not_of('0');
        return nz == std::string_view::npos ? std::string_view() : s.substr(nz);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::string StripVersion(std::string_view version) {
    if (!version.empty() && version.find_first_of("Vv") != std::string_view::npos)
        return std::string(version.substr(1));
    return std::string(version);
}

int CompareVersions(std::string_view a, std::string_view b) {
    const auto pa = Parts(a);
    const auto pb = Parts(b);
    const size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string_view x = i < pa.size() ? pa[i] : std::string_view("0");
        const std::string_view y = i < pb.size() ? pb[i] : std::string_view("0");
        int c = 0;
        if (AllDigits(x) && AllDigits(y)) {
            c = CompareNumbers(x, y);
        } else {
            const int t = x.compare(y);
            c = t < 0 ? -1 : (t > 0 ? 1 : 0);
        }
        if (c != 0)
            return c;
    }
    return 0;
}

bool IsNewerVersion(std::string_view stepVersion, std::string_view dbVersion) {
    return !Trim(stepVersion).empty() && CompareVersions(dbVersion, stepVersion) < 0;
}

}  // namespace kwo
