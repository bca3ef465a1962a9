// Modules built with the framework, loaded through ServiceConfig.app by the service library.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/module/tests/modules/GreeterIntf.h"
#include "outside/ravelin/ModuleManifest.h"
#include "outside/ravelin/Ravelin.h"

namespace {

namespace fs = std::filesystem;

class IMissing : public virtual kwo::IInterface {
  public:
    KWO_INTERFACE("{B4A1C2D3-0E5F-4A6B-8C7D-9E0F1A2B3CFF}");
};

class ModuleLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kwo-modules-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        log_ = dir_ / "calls.log";
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        setenv("KWO_TEST_MODULE_LOG", log_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        ASSERT_TRUE(factory_->LoadConfig(std::string(FW_TEST_MODULES) + "/ServiceConfig.app", 0))
            << factory_->GetLastErrorText();
    }
    void TearDown() override {
        UnServiceFactory();
        unsetenv("KWO_TEST_MODULE_LOG");
        unsetenv("KWO_TRACE");
        fs::remove_all(dir_);
    }
    std::string Calls() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_, log_;
    kwo::IServiceFactory* factory_ = nullptr;
};

TEST_F(ModuleLoading, ModulesRegisterTheirClassesAndAreFoundByGuidText) {
    EXPECT_EQ(Calls(), "init(A);init(B);");
    EXPECT_EQ(kwo::GetServiceFactory(), factory_);  // found through the process-wide class

    // Both modules register IGreeter; the first loaded wins. Only B has IFarewell.
    auto greeter = factory_->Create<IGreeter>();
    ASSERT_TRUE(greeter) << factory_->GetLastErrorText();
    EXPECT_EQ(greeter->Greet("x"), "A:x");
    EXPECT_EQ(greeter->GetPropTextByName("Name"), "A");
    EXPECT_EQ(greeter->Folder(), std::string(FW_TEST_MODULES) + "/");
    auto farewell = factory_->Create<IFarewell>();
    ASSERT_TRUE(farewell);
    EXPECT_EQ(farewell->Bye(), "bye");

    void* p = nullptr;
    EXPECT_FALSE(factory_->CreateService("{00000000-0000-0000-0000-00000000ABCD}", IGreeter::IID, &p));
    EXPECT_EQ(p, nullptr);
    EXPECT_NE(factory_->GetLastErrorText(), "");
}

TEST_F(ModuleLoading, ACachedServiceIsRegisteredOnceAndItsCellClearedAtShutdown) {
    static IGreeter* cell = nullptr;
    IGreeter* first = kwo::GetCachedService(cell, "创建问候接口失败！");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(kwo::GetCachedService(cell, "创建问候接口失败！"), first);
    EXPECT_EQ(factory_->Find<IGreeter>().get(), first);  // registered for every other module
    EXPECT_TRUE(factory_->HasInterfaceRef(reinterpret_cast<void**>(&cell)));

    factory_->Shutdown();
    EXPECT_EQ(cell, nullptr);
    // Final callbacks of the modules run in reverse load order.
    EXPECT_EQ(Calls(), "init(A);init(B);final(B);final(A);");
}

TEST_F(ModuleLoading, AnAccessorWithoutItsServiceRaisesItsOwnText) {
    static IMissing* cell = nullptr;
    try {
        kwo::GetCachedService(cell, "创建纳税人管理接口失败！");
        FAIL();
    } catch (const kwo::ServiceUnavailable& e) {
        EXPECT_EQ(std::string(e.what()).rfind("创建纳税人管理接口失败！", 0), 0u);
    }
}

TEST_F(ModuleLoading, TracesOfAModuleReachTheDayLogOnlyWhenTracingIsOn) {
    kwo::TraceEnter("TGreeter.Greet");  // off: nothing
    auto debugger = kwo::GetDebugger();
    ASSERT_TRUE(debugger);
    debugger->SetEnabled(true);
    {
        kwo::TraceScope scope("TGreeter.Greet");
        scope.Error("bad input");
        kwo::TraceSQL("SELECT 1\nFROM T");
    }
    std::ifstream in(debugger->GetLogFile());
    std::stringstream s;
    s << in.rdbuf();
    std::string log = s.str();
    EXPECT_EQ(log.find("TGreeter.Greet Enter"), log.rfind("TGreeter.Greet Enter"));  // once, when on
    EXPECT_NE(log.find("TGreeter.Greet Leave"), std::string::npos);
    EXPECT_NE(log.find("[TGreeter.Greet]bad input"), std::string::npos);
    EXPECT_NE(log.find("SQL:SELECT 1 FROM T"), std::string::npos);
}

// Module A's manifest needs the farewell only B provides: a configuration without B fails its start,
// saying which module needs which service.
TEST_F(ModuleLoading, AModuleWhoseNeedNoModuleProvidesFailsTheStartNamingBoth) {
    UnServiceFactory();
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    factory_ = ServiceFactory();
    fs::create_symlink(fs::path(FW_TEST_MODULES) / "fw_test_module_a.so", dir_ / "fw_test_module_a.so");
    std::ofstream(dir_ / "OnlyA.app") << "[Modules]\nfw_test_module_a.so\n";
    EXPECT_FALSE(factory_->LoadConfig((dir_ / "OnlyA.app").string(), 0));
    EXPECT_EQ(factory_->GetLastErrorText(),
              "服务组件[fw_test_module_a.so]需要的服务IFarewell{B4A1C2D3-0E5F-4A6B-8C7D-9E0F1A2B3C4E}"
              "没有服务组件提供，无法启动。");
}

TEST(ModuleManifest, LinesAreReadOrRefusedWithTheModuleAndLine) {
    const kwo::ravelin::ModuleManifest read = kwo::ravelin::ParseModuleManifest(
        "# comment\n\nprovides IGreeter {B4A1C2D3-0E5F-4A6B-8C7D-9E0F1A2B3C4D}\n"
        "  needs IFarewell b4a1c2d3-0e5f-4a6b-8c7d-9e0f1a2b3c4e\n",
        "m.so");
    ASSERT_EQ(read.provides.size(), 1u);
    EXPECT_EQ(read.provides[0].name, "IGreeter");
    ASSERT_EQ(read.needs.size(), 1u);
    EXPECT_EQ(read.needs[0].guid, IFarewell::IID);
    for (const char* bad :
         {"offers IGreeter {B4A1C2D3-0E5F-4A6B-8C7D-9E0F1A2B3C4D}", "needs IGreeter",
          "needs IGreeter {B4A1C2D3-0E5F-4A6B}", "needs IGreeter {B4A1C2D3-0E5F-4A6B-8C7D-9E0F1A2B3C4D} x"}) {
        try {
            kwo::ravelin::ParseModuleManifest(std::string("# first\n") + bad, "m.so");
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "服务组件[m.so]的清单第2行有误：应为“provides 名称 {GUID}”或“needs 名称 {GUID}”。")
                << bad;
        }
    }
}

}  // namespace
