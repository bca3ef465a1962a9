// The old client's portable device: the version texts of its libraries, and no device on this platform.

#include <gtest/gtest.h>

#include "shell/newshell/DeviceExtInterface.h"

namespace {

using kwo::shell::CompareVersions;
using kwo::shell::NormalizeVersion;

TEST(DeviceVersionTest, NormalizesThreeNumbersAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* normal;
    } cases[] = {{"6.1.0", "V06.1.000"},
                 {"v6.1.0", "V06.1.000"},
                 {"V6.10.0", "V06.10.000"},
                 {"12.3.45", "V12.3.045"},
                 {"6.1", ""},
                 {"6.1000.0", ""},
                 {"6.-1.0", ""},
                 {"6.1.2.7", ""},
                 {"6.a.0", ""},
                 {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeVersion(c.text), c.normal) << c.text;
}

TEST(DeviceVersionTest, ComparesByTheThreeNumbersWithInvalidTextsLowest) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {{"6.10.0", "6.1.0", 1}, {"6.2.0", "6.10.0", -1}, {"6.0.9", "6.1.0", -1},
                 {"v6.1.0", "6.1.0", 0}, {"6.1", "0.0.0", -1},    {"6.1000.0", "6.1", 0},
                 {"6.1.0", "6.1", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
    EXPECT_EQ(kwo::shell::FileVersionText("6.1.2.7"), "6.1.2");
    EXPECT_EQ(CompareVersions(kwo::shell::FileVersionText("6.1.2.7"), "6.1.0"), 1);
    EXPECT_EQ(kwo::shell::FileVersionText("6.1"), "6.1");
}

TEST(DeviceVersionTest, NoDeviceIsEverFound) {
    kwo::shell::TDeviceExtInterface device;
    char version[16] = "unchanged";
    EXPECT_EQ(device.GetDeviceVersion(version), -1);
    EXPECT_STREQ(version, "unchanged");
    char path[16] = {};
    EXPECT_EQ(device.GetDeviceUserDataPath("93", path), -1);
    EXPECT_STREQ(path, "");
}

}  // namespace
