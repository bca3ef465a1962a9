#pragma once
// The portable tax device of the old client. This client finds no such device: there is no removable-
// media library on this platform, so nothing is searched, loaded or started, and both device
// operations answer -1 (no device), which ends a device installation's transfer at its device check.
// The version texts of the device's libraries are compared here all the same.

#include <string>
#include <string_view>

namespace kwo::shell {

class TDeviceExtInterface {
  public:
    // -1: no device library; `versionBuffer` stays as it is.
    int GetDeviceVersion(char* versionBuffer);
    // -1: no device library.
    int GetDeviceUserDataPath(const char* productCode, char* path);
};

// "V" and the three numbers padded to 2, 1 and 3 digits ("6.1.0" -> "V06.1.000"), after upper-casing and
// dropping one leading "V"; empty for a text without exactly three integer parts of at most 999.
std::string NormalizeVersion(std::string_view text);
// The first three parts of a library's four-part file version ("6.1.2.7" -> "6.1.2").
std::string FileVersionText(std::string_view fileVersion);
// -1, 0 or 1 by the three numbers; an invalid text is below every valid one, two invalid ones are equal.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace kwo::shell
