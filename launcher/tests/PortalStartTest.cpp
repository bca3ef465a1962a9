// The project's portal starting a stand-in frame program from the launcher's request.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/PortalSignOn.h"
#include "launcher/StartEntry.h"
#include "launcher/tests/LauncherFixture.h"

namespace kwo::launcher {
namespace {

namespace fs = std::filesystem;
using testing::ReadWhole;
using testing::TempInstall;

// What the stand-in frames recorded, one text per start.
std::vector<std::string> Starts(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("frame-args-") && name.ends_with(".txt"))
            out.push_back(ReadWhole(entry.path()));
    }
    return out;
}

TEST(PortalStartTest, TheFrameGetsTheCodeAndParametersButNoPassword) {
    TempInstall install;
    const fs::path portal = install.Folder() / "Modules" / "VeVIRiz.so";
    fs::copy_file(LAUNCHER_REAL_PORTAL, portal, fs::copy_options::overwrite_existing);
    fs::copy_file(LAUNCHER_TEST_FRAME, install.Folder() / "fenwickframe");
    setenv("KWO_PORTAL_PASSWORD", "right-one", 1);
    const std::string saved = getenv("TZ") ? getenv("TZ") : "";
    UseChinaTime();

    OpenPortal(install.Folder(), "M9", "Kjywrbm=1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Starts(install.Folder()).size() == 1; }, 5000));
    const std::string started = Starts(install.Folder())[0];
    EXPECT_EQ(started,
              "arg=--app=M9\n"
              "arg=--params=NeedRegNbglSvr=Nerver; VUDKDJBEGINKjywrbm=1VUDKDJEND \n"
              "TZ=CST-8\n");
    EXPECT_EQ(started.find("right-one"), std::string::npos);

    // Requests the portal refuses: another password, another product, a code of no client. Then one
    // it takes, to know the refused ones had their chance to start.
    std::unique_ptr<void, int (*)(void*)> lib(dlopen(portal.c_str(), RTLD_NOW), dlclose);
    ASSERT_TRUE(lib);
    auto openApp = reinterpret_cast<void (*)(char*)>(dlsym(lib.get(), "OpenApp"));
    ASSERT_NE(openApp, nullptr);
    for (std::string request :
         {BuildStartRequest("93", "wrong", "guess"),
          std::string(R"({"products":"1","userName":"admin","pwd":"right-one","MicroAppCode":"93"})"),
          BuildStartRequest("X1", "code", "right-one"), std::string("not json"),
          BuildStartRequest("93", "taken", "right-one")})
        openApp(request.data());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Starts(install.Folder()).size() >= 2; }, 5000));
    const auto starts = Starts(install.Folder());
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].find("taken") != std::string::npos || starts[1].find("taken") != std::string::npos);

    unsetenv("KWO_PORTAL_PASSWORD");
    if (saved.empty())
        unsetenv("TZ");
    else
        setenv("TZ", saved.c_str(), 1);
    tzset();
}

}  // namespace
}  // namespace kwo::launcher
