#include <gtest/gtest.h>

#include <filesystem>

#include "framework/core/TextCodec.h"
#include "framework/module/ModuleAbi.h"
#include "framework/oslayer/GlobalClass.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/DebuggerIntf.h"
#include "framework/services/ListServiceIntf.h"
#include "framework/services/TextServiceIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/ravelin/tests/RavelinFixture.h"
#include "outside/ravelin/tests/TestGreeterIntf.h"

namespace fs = std::filesystem;
using kwo::Ref;

namespace {

const fs::path kModules = RAVELIN_TEST_MODULES;
const fs::path kConfig = kModules / "ServiceConfig.app";

class ServiceFactoryTest : public RavelinTest {
  protected:
    std::string Param(const std::string& name) { return factory_->GetSharedParams()->GetValue(name); }

    Ref<ITestGreeter> Create(const std::string& key) {
        void* p = nullptr;
        return factory_->CreateService(key, ITestGreeter::IID, &p)
                   ? Ref<ITestGreeter>::Adopt(static_cast<ITestGreeter*>(p))
                   : Ref<ITestGreeter>();
    }

    // A configuration in the test's own folder; the test modules are linked in beside it.
    fs::path Config(const std::string& text) {
        for (const char* m : {"ravelin_test_module_a.so", "ravelin_test_module_b.so"})
            fs::create_symlink(kModules / m, dir_ / m);
        WriteFile(dir_ / "ServiceConfig.app", text);
        return dir_ / "ServiceConfig.app";
    }
};

class THostGreeter : public kwo::Implements<THostGreeter, ITestGreeter> {
  public:
    std::string Greet(const std::string& who) override { return "host:" + who; }
    void WatchCell(void**) override {}
};

kwo::IInterface* NewHostGreeter() {
    ITestGreeter* g = new THostGreeter();
    g->AddRef();
    return g;
}

TEST_F(ServiceFactoryTest, LoadsTheConfiguredModulesInOrderWithTheirParameters) {
    RavelinSetAppHandle(42);
    ASSERT_TRUE(factory_->LoadConfig(kConfig.string(), 0)) << factory_->GetLastErrorText();

    Ref<kwo::IStringList> modules = factory_->GetModules();
    ASSERT_EQ(modules->GetCount(), 2);
    EXPECT_EQ(modules->Get(0), (kModules / "ravelin_test_module_a.so").string());
    EXPECT_EQ(modules->Get(1), (kModules / "ravelin_test_module_b.so").string());
    EXPECT_EQ(Param("Events"), "init:A;init:B;");
    EXPECT_EQ(Param("ServiceDll.A"), (kModules / "ravelin_test_module_a.so").string());
    EXPECT_EQ(Param("AppHandle.B"), "42");
    EXPECT_EQ(Param("Site"), "ravelin-tests");
    EXPECT_EQ(Create(ITestGreeter::IID.ToString())->Greet("you"), "A:Hi you");

    // A module named again is not loaded or started twice.
    ASSERT_TRUE(factory_->LoadModule((kModules / "ravelin_test_module_a.so").string(), ""));
    EXPECT_EQ(factory_->GetModules()->GetCount(), 2);
    EXPECT_EQ(Param("Events"), "init:A;init:B;release:A;");
}

TEST_F(ServiceFactoryTest, CreatesServicesByGuidTextFromTheFirstModuleThatHasTheClass) {
    ASSERT_TRUE(factory_->LoadConfig(kConfig.string(), 0)) << factory_->GetLastErrorText();

    std::string lower = kwo::AsciiLower(ITestGreeter::IID.ToString());
    Ref<ITestGreeter> a = Create(lower);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Greet("x"), "A:Hi x");
    Ref<ITestGreeter> b = Create(kModuleBOnlyClass);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Greet("x"), "B:Hello x");
    EXPECT_NE(a.get(), Create(lower).get()) << "every call makes a new object";

    EXPECT_FALSE(Create("{00000000-1111-2222-3333-444444444444}"));
    EXPECT_EQ(factory_->GetLastErrorText(), "{00000000-1111-2222-3333-444444444444}服务不存在或尚未注册！");

    void* p = nullptr;
    EXPECT_FALSE(factory_->CreateService(ITestGreeter::IID.ToString(), kwo::IBaseFuncs::IID, &p));
    EXPECT_EQ(p, nullptr);
    EXPECT_NE(factory_->GetLastErrorText().find("不支持接口"), std::string::npos);
}

TEST_F(ServiceFactoryTest, HostClassesComeBeforeTheModules) {
    ASSERT_TRUE(factory_->LoadConfig(kConfig.string(), 0));
    ASSERT_TRUE(RavelinRegisterServiceClass(ITestGreeter::IID.ToString().c_str(), &NewHostGreeter));
    EXPECT_EQ(Create(ITestGreeter::IID.ToString())->Greet("x"), "host:x");
    RavelinUnregisterServiceClass(ITestGreeter::IID.ToString().c_str());
    EXPECT_EQ(Create(ITestGreeter::IID.ToString())->Greet("x"), "A:Hi x");
}

TEST_F(ServiceFactoryTest, RegisteredServicesAreFoundByGuidAndName) {
    ASSERT_TRUE(factory_->LoadConfig(kConfig.string(), 0));
    Ref<ITestGreeter> g = Create(ITestGreeter::IID.ToString());
    factory_->RegisterService(ITestGreeter::IID, g.get());
    EXPECT_EQ(factory_->Find<ITestGreeter>().get(), g.get());
    EXPECT_FALSE(factory_->Find<kwo::ITextService>());

    factory_->RegisterNamedService(ITestGreeter::IID, "Default", g.get());
    EXPECT_EQ(factory_->FindNamed<ITestGreeter>("default").get(), g.get());
    EXPECT_FALSE(factory_->FindNamed<ITestGreeter>("Other"));

    // Registering anew lets go of the old object once no registration holds it.
    g = nullptr;
    factory_->RegisterService(ITestGreeter::IID, Create(kModuleBOnlyClass).get());
    EXPECT_EQ(factory_->Find<ITestGreeter>()->Greet("x"), "B:Hello x");
    EXPECT_EQ(Param("Events"), "init:A;init:B;") << "still registered under its name";
    factory_->UnregisterService(ITestGreeter::IID, "Default");
    EXPECT_FALSE(factory_->FindNamed<ITestGreeter>("Default"));
    EXPECT_EQ(Param("Events"), "init:A;init:B;release:A;");

    factory_->UnregisterService(ITestGreeter::IID, "");
    EXPECT_FALSE(factory_->Find<ITestGreeter>());
    EXPECT_EQ(Param("Events"), "init:A;init:B;release:A;release:B;");
}

TEST_F(ServiceFactoryTest, ShutdownClearsCellsThenReleasesThenFinalisesInReverseOrder) {
    ASSERT_TRUE(factory_->LoadConfig(kConfig.string(), 0));
    ITestGreeter* cell = nullptr;
    {
        Ref<ITestGreeter> g = Create(ITestGreeter::IID.ToString());
        factory_->RegisterService(ITestGreeter::IID, g.get());
        cell = g.get();
        g->WatchCell(reinterpret_cast<void**>(&cell));
    }
    void** raw = reinterpret_cast<void**>(&cell);
    factory_->AddInterfaceRef(raw);
    factory_->AddInterfaceRef(raw);
    EXPECT_TRUE(factory_->HasInterfaceRef(raw));

    factory_->Shutdown();

    EXPECT_EQ(cell, nullptr);
    EXPECT_EQ(Param("Events"), "init:A;init:B;release-cell-cleared:A;final:B;final:A;");
    EXPECT_EQ(factory_->GetModules()->GetCount(), 0);
    EXPECT_FALSE(factory_->HasInterfaceRef(raw));
    factory_->Shutdown();  // again: nothing more happens
    EXPECT_EQ(Param("Events"), "init:A;init:B;release-cell-cleared:A;final:B;final:A;");
}

TEST_F(ServiceFactoryTest, AMissingModuleIsReportedAndNoneIsLoaded) {
    fs::path config = Config("[Modules]\nravelin_test_module_a.so\nnot_there.so\n");
    EXPECT_FALSE(factory_->LoadConfig(config.string(), 0));
    EXPECT_EQ(factory_->GetLastErrorText(), "服务组件[" + (dir_ / "not_there.so").string() + "]不存在。");
    EXPECT_EQ(factory_->GetModules()->GetCount(), 0);

    EXPECT_FALSE(factory_->LoadConfig((dir_ / "nothing.app").string(), 0));
    EXPECT_EQ(factory_->GetLastErrorText(), "服务配置文件[" + (dir_ / "nothing.app").string() + "]不存在。");

    EXPECT_FALSE(factory_->LoadModule((dir_ / "ServiceConfig.app").string(), ""));
    EXPECT_NE(factory_->GetLastErrorText().find("加载服务组件["), std::string::npos);
}

TEST_F(ServiceFactoryTest, ModulePathsMustStayInsideTheConfigurationFolder) {
    Config("");
    for (const char* entry :
         {"../ravelin_test_module_a.so", "/usr/lib/x.so", "sub/../../x.so", "sub\\x.so"}) {
        WriteFile(dir_ / "Bad.app", std::string("[Modules]\n") + entry + "\n");
        EXPECT_FALSE(factory_->LoadConfig((dir_ / "Bad.app").string(), 0)) << entry;
        EXPECT_NE(factory_->GetLastErrorText().find("不合法"), std::string::npos) << entry;
    }
    EXPECT_EQ(factory_->GetModules()->GetCount(), 0);
}

TEST_F(ServiceFactoryTest, ConfigurationErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"# modules\n[Modulez]\n", "第2行有误：未知的节[Modulez]。"},
        {"a.so\n", "第1行有误：内容不在任何节中。"},
        {"[Params]\n\nno value here\n", "第3行有误：参数应写成“名称 = 值”。"},
        {"[Modules]\n | X=1;\n", "第2行有误：缺少服务组件文件名。"},
    };
    for (const Case& c : cases) {
        WriteFile(dir_ / "Bad.app", c.text);
        EXPECT_FALSE(factory_->LoadConfig((dir_ / "Bad.app").string(), 0));
        EXPECT_NE(factory_->GetLastErrorText().find(c.expected), std::string::npos)
            << factory_->GetLastErrorText();
    }
}

TEST_F(ServiceFactoryTest, ExportsAreFoundInTheModulesThenInTheLibrary) {
    ASSERT_TRUE(factory_->LoadConfig(kConfig.string(), 0));
    auto name = reinterpret_cast<const char* (*)()>(factory_->GetExportProc("RavelinTestModuleName"));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name(), "A");
    EXPECT_EQ(factory_->GetExportProc("InitServiceFactory"), reinterpret_cast<void*>(&InitServiceFactory));
    EXPECT_EQ(factory_->GetExportProc("NoSuchExport"), nullptr);
}

TEST_F(ServiceFactoryTest, ContextAndRegisteredNames) {
    EXPECT_EQ(factory_->GetContextName(), "KWOKHD");
    factory_->SetContextName("Default");
    EXPECT_EQ(factory_->GetContextName(), "Default");

    std::string text = "stale";
    EXPECT_FALSE(factory_->FindName("SubApp_SJGL_PLSBBYSBMMINFO", text));
    EXPECT_EQ(text, "");
    factory_->RegisterName("SubApp_SJGL_PLSBBYSBMMINFO", "batch");
    EXPECT_TRUE(factory_->FindName("SubApp_SJGL_PLSBBYSBMMINFO", text));
    EXPECT_EQ(text, "batch");
    factory_->UnregisterName("SubApp_SJGL_PLSBBYSBMMINFO");
    EXPECT_FALSE(factory_->FindName("SubApp_SJGL_PLSBBYSBMMINFO", text));
}

TEST_F(ServiceFactoryTest, SharedParameters) {
    Ref<kwo::ISharedParams> p = factory_->GetSharedParams();
    p->SetValue("Force_Crypt", "1");
    p->SetValue("token", "a");
    p->SetValue("token", "b");
    EXPECT_TRUE(p->Exists("Force_Crypt"));
    EXPECT_EQ(p->GetValue("token"), "b");
    EXPECT_EQ(p->GetCount(), 2);
    EXPECT_EQ(p->GetName(1), "token");
    p->Remove("Force_Crypt");
    EXPECT_FALSE(p->Exists("Force_Crypt"));
    EXPECT_EQ(p->GetValue("Force_Crypt"), "");
}

TEST_F(ServiceFactoryTest, TheLibraryServicesAndTheLocator) {
    EXPECT_TRUE(Default<kwo::IBaseFuncs>());
    EXPECT_TRUE(Default<kwo::IUIService>());
    EXPECT_TRUE(factory_->Create<kwo::ITextService>());
    EXPECT_TRUE(factory_->Create<kwo::IUIService>());
    EXPECT_TRUE(factory_->Create<kwo::IProgressView>());
    EXPECT_TRUE(factory_->GetListService());
    EXPECT_TRUE(factory_->GetDebugger());

    void* p = nullptr;
    ASSERT_TRUE(
        factory_->CreateNamedService(kwo::IBaseFuncs::IID.ToString(), kwo::IBaseFuncs::IID, &p, "Default"));
    Ref<kwo::IBaseFuncs> fresh = Ref<kwo::IBaseFuncs>::Adopt(static_cast<kwo::IBaseFuncs*>(p));
    EXPECT_NE(fresh.get(), Default<kwo::IBaseFuncs>().get());

    auto* record = static_cast<kwo::RavelinLocator*>(KwoFindGlobalClass(KWO_RAVELIN_CLASS));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getFactory(), factory_);
    EXPECT_TRUE(InitServiceFactory("Other")) << "a second start keeps the running factory";
    EXPECT_EQ(ServiceFactory(), factory_);

    fresh = nullptr;
    EXPECT_TRUE(UnServiceFactory());
    EXPECT_EQ(KwoFindGlobalClass(KWO_RAVELIN_CLASS), nullptr);
    EXPECT_EQ(ServiceFactory(), nullptr);
    EXPECT_FALSE(UnServiceFactory());
}

}  // namespace
