/*
 * Points KWO_DATA_DIR at a path under a fresh temporary folder and checks what ConfiguredPath
 * makes of configured names: blank, with the %DATA% placeholder, absolute and relative. The
 * variable belongs to the whole process, so the test puts it back at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "framework/core/ConfiguredPath.h"

namespace {

namespace fs = std::filesystem;

TEST(ConfiguredPath, DataPlaceholderAbsoluteAndRelativeNames) {
    // An array and not a pointer to a literal, since mkdtemp writes the chosen name over the X's.
    char pattern[] = "/tmp/kwo-configured-path-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path data = fs::path(pattern) / "data";
    const char* before = std::getenv("KWO_DATA_DIR");
    // Copied at once, because setenv may invalidate what getenv returned. Afterwards the old
    // pointer serves only to tell whether the variable was set.
    const std::string kept = before ? before : "";
    setenv("KWO_DATA_DIR", data.c_str(), 1);
    const fs::path base = "/opt/kwo/resources/Configs";
    // The placeholder counts only when the name ends there or a separator follows:
    // "%DATA%x/ca.pem" is an ordinary relative name under the base. Outer blanks are dropped, a
    // backslash is read as a separator, and ".." is resolved before the result is checked against
    // the data folder. An empty path means no usable name.
    const struct {
        const char* name;
        fs::path expected;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"%DATA%/bureau/ca.pem", data / "bureau/ca.pem"},
        {" %DATA%\\bureau/ca.pem ", data / "bureau/ca.pem"},
        {"%DATA%", data},
        {"%DATA%/a/../ca.pem", data / "ca.pem"},
        {"%DATA%/../other/ca.pem", {}},  // outside the data folder
        {"%DATA%x/ca.pem", base / "%DATA%x/ca.pem"},
        {"/etc/ssl/ca.pem", "/etc/ssl/ca.pem"},
        {"certs/ca.pem", base / "certs/ca.pem"},
    };
    // EXPECT and not ASSERT: a failed case must not leave the function before the variable is
    // restored.
    for (const auto& c : cases)
        EXPECT_EQ(kwo::ConfiguredPath(c.name, base), c.expected) << c.name;
    if (before)
        setenv("KWO_DATA_DIR", kept.c_str(), 1);
    else
        unsetenv("KWO_DATA_DIR");
    // With an error code the clean-up does not throw if the folder cannot be removed.
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace
