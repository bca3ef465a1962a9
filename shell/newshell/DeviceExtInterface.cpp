#include "shell/newshell/DeviceExtInterface.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "framework/core/TextLines.h"
#include "shell/common/ShellParams.h"

namespace kwo::shell {

namespace {

std::string Padded(std::string_view digits, size_t width) {
    return std::string(digits.size() < width ? width - digits.size() : 0, '0') + std::string(digits);
}

}  // namespace

int TDeviceExtInterface::GetDeviceVersion(char*) {
    return -1;
}

int TDeviceExtInterface::GetDeviceUserDataPath(const char*, char*) {
    return -1;
}

std::string NormalizeVersion(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string_view rest = upper;
    if (!rest.empty() && rest.front() == 'V')
        rest.remove_prefix(1);
    const std::vector<std::string_view> parts = PiecesOf(rest, '.');
    if (parts.size() != 3)
        return {};
    for (std::string_view part : parts) {
        int value = -1;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0 || value > 999)
            return {};
    }
    return "V" + Padded(parts[0], 2) + "." + Padded(parts[1], 1) + "." + Padded(parts[2], 3);
}

std::string FileVersionText(std::string_view fileVersion) {
    const std::vector<std::string_view> parts = PiecesOf(fileVersion, '.');
    std::string text;
    for (size_t i = 0; i < parts.size() && i < 3; ++i)
        text += (i ? "." : "") + std::string(parts[i]);
    return text;
}

// The normalised texts compared by character codes would put 6.2.0 above 6.10.0: the numbers decide.
int CompareVersions(std::string_view a, std::string_view b) {
    const std::string na = NormalizeVersion(a), nb = NormalizeVersion(b);
    if (na.empty() || nb.empty())
        return na.empty() == nb.empty() ? 0 : na.empty() ? -1 : 1;
    return CompareVersion(na, nb);
}

}  // namespace kwo::shell
