/*
 * Tests how records are created across module borders, and the small records and progress view
 * that go with it. The exports with C linkage make an object directly, while the creators in
 * namespace kwo go through the service factory published under KWO_RAVELIN_CLASS. FactoryStub
 * plays that factory, and the WithFactory fixture publishes it and runs the services' init and
 * final around each of its tests. Tests without the fixture see the creators with no factory at
 * all.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/module/ServiceRegistry.h"
#include "framework/oslayer/GlobalClass.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ImportInfo.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/RecordRegistration.h"
#include "framework/services/DebuggerIntf.h"
#include "framework/services/ListServiceIntf.h"
#include "framework/services/ServiceFactoryIntf.h"

// The module's exports, linked into this test as into a publishing module.
extern "C" kwo::IErrorInfo* NewErrorInfo();
extern "C" kwo::IQueryCondition* NewQueryCondition();
extern "C" kwo::IPrintInfo* NewPrintInfo();

namespace {

using kwo::Ref;

// The part of a service factory that the creators use: classes of this test's own registry by GUID
// text, and the exports above by name.
class FactoryStub : public kwo::Implements<FactoryStub, kwo::IServiceFactory> {
  public:
    // Counts the look-ups by name, so a test can show that a found address is not looked up again.
    std::map<std::string, int> exportLookups;

    bool CreateService(const std::string& classKey, const kwo::Guid& iid, void** out) override {
        *out = nullptr;
        KwoServiceCreator creator = kwo::FindServiceClass(classKey);
        if (!creator)
            return false;
        // The creator hands over an object with one reference, and Adopt takes that over without
        // adding another. QueryInterface adds the one for the caller, so when obj goes at the
        // return exactly one reference is left.
        Ref<kwo::IInterface> obj = Ref<kwo::IInterface>::Adopt(creator());
        return obj && obj->QueryInterface(iid, out);
    }
    void* GetExportProc(const std::string& name) override {
        ++exportLookups[name];
        // Only this name is known; all others get null.
        if (name == "NewErrorInfo")
            return reinterpret_cast<void*>(&::NewErrorInfo);
        return nullptr;
    }

    // From here on the members just complete the interface with neutral answers, such as false,
    // null or nothing done.
    bool FindService(const kwo::Guid&, void**) override { return false; }
    bool FindNamedService(const kwo::Guid&, const std::string&, void**) override { return false; }
    bool CreateNamedService(const std::string&, const kwo::Guid&, void**, const std::string&) override {
        return false;
    }
    void RegisterService(const kwo::Guid&, kwo::IInterface*) override {}
    void RegisterNamedService(const kwo::Guid&, const std::string&, kwo::IInterface*) override {}
    void UnregisterService(const kwo::Guid&, const std::string&) override {}
    void AddInterfaceRef(void**) override {}
    bool HasInterfaceRef(void**) override { return false; }
    void RemoveInterfaceRef(void**) override {}
    std::string GetContextName() override { return "Default"; }
    void SetContextName(const std::string&) override {}
    bool LoadConfig(const std::string&, int) override { return false; }
    bool LoadModule(const std::string&, const std::string&) override { return false; }
    Ref<kwo::IStringList> GetModules() override { return {}; }
    std::string GetLastErrorText() override { return "没有这个服务"; }
    void RegisterName(const std::string&, const std::string&) override {}
    void UnregisterName(const std::string&) override {}
    bool FindName(const std::string&, std::string&) override { return false; }
    Ref<kwo::ISharedParams> GetSharedParams() override { return {}; }
    Ref<kwo::IListService> GetListService() override { return {}; }
    Ref<kwo::IDebugger> GetDebugger() override { return {}; }
    void Shutdown() override {}
};

// Publishes a stub factory for the test's duration and runs the module's services init and final.
class WithFactory : public testing::Test {
  protected:
    // Static because the locator takes a plain function pointer, and GetFactory has no object to
    // read from. It owns nothing: stub_ holds the reference that keeps the pointer valid.
    static FactoryStub* factory;
    static kwo::IServiceFactory* GetFactory() { return factory; }

    void SetUp() override {
        stub_ = Ref<FactoryStub>(new FactoryStub);
        factory = stub_.get();
        locator_.getFactory = &GetFactory;
        locator_.freeFactory = nullptr;
        // The locator is published and the record classes are registered before the services init
        // runs, so that the init finds both in place.
        ASSERT_TRUE(KwoRegisterGlobalClass(KWO_RAVELIN_CLASS, &locator_));
        kwo::RegisterCommonRecords();
        kwo::RunServicesInit("");
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the services end while the factory can still be found, then the
        // locator is withdrawn, and only then is the pointer cleared.
        kwo::RunServicesFinal();
        KwoUnregisterGlobalClass(KWO_RAVELIN_CLASS, &locator_);
        factory = nullptr;
    }

    Ref<FactoryStub> stub_;
    // Registered by its address, so it is a member that lives until TearDown has unregistered it.
    kwo::RavelinLocator locator_{};
};
FactoryStub* WithFactory::factory = nullptr;

TEST(RecordExports, EachExportHandsOutANewRecordWithOneReference) {
    // The leading :: picks the export rather than the creator of the same name in kwo. The
    // export's object already carries one reference; wrapping it in a plain Ref instead of Adopt
    // would add a second that nobody releases.
    Ref<kwo::IErrorInfo> e = Ref<kwo::IErrorInfo>::Adopt(::NewErrorInfo());
    Ref<kwo::IQueryCondition> q = Ref<kwo::IQueryCondition>::Adopt(::NewQueryCondition());
    Ref<kwo::IPrintInfo> p = Ref<kwo::IPrintInfo>::Adopt(::NewPrintInfo());
    ASSERT_TRUE(e && q && p);
    EXPECT_EQ(e->GetRefCount(), 1);
    EXPECT_EQ(q->GetRefCount(), 1);
    EXPECT_EQ(p->GetRefCount(), 1);
    EXPECT_EQ(e->GetErrorCode(), 0);
    EXPECT_EQ(q->GetAGE_Z(), 300);
    Ref<kwo::IErrorInfo> other = Ref<kwo::IErrorInfo>::Adopt(::NewErrorInfo());
    EXPECT_NE(other.get(), e.get());
    // A print record is no export record, although the two share a GUID text.
    EXPECT_FALSE(kwo::Query<kwo::IExportInfo>(p));
}

// No locator is published here. The creators that depend on the factory return null, while
// NewErrorInfo still works by falling back to the class linked into the module.
TEST(RecordExports, CreatorsWithoutAFactory) {
    EXPECT_TRUE(kwo::NewErrorInfo());  // the module's own record class
    EXPECT_FALSE(kwo::NewColumnInfos());
    EXPECT_FALSE(kwo::NewColumnInfo());
    EXPECT_FALSE(kwo::NewPageInfo());
    EXPECT_FALSE(kwo::NewExportInfo());
}

TEST_F(WithFactory, RegistersTheSixClassesUnderTheirGuidTexts) {
    for (const char* key :
         {"{47E59546-745A-4695-BB19-1B2166794D00}", "{E45E6A27-9287-45FC-9842-7AF0528BBF49}",
          "{0D9245BA-BE8E-4BD3-A675-9062D92C523F}", "{C212DB2E-E0F7-48E7-8C73-B67C657D6778}",
          "{56B7423F-4B0F-4D90-98AF-FC5B2749739E}", "{06DAD754-41BD-4A19-B6E8-EBA7A050950F}"})
        EXPECT_TRUE(kwo::FindServiceClass(key)) << key;

    // The shared texts name the column list and the export record; the C++ interfaces stay apart.
    Ref<kwo::IColumnInfos> cols = kwo::NewColumnInfos();
    ASSERT_TRUE(cols);
    // Creation and interface query together must leave one reference, or the object would never be
    // freed.
    EXPECT_EQ(cols->GetRefCount(), 1);
    EXPECT_FALSE(kwo::Query<kwo::IItems>(cols));
    Ref<kwo::IExportInfo> ex = kwo::NewExportInfo();
    ASSERT_TRUE(ex);
    EXPECT_FALSE(kwo::Query<kwo::IPrintInfo>(ex));
    EXPECT_FALSE(ex->GetItems());
    EXPECT_TRUE(kwo::NewColumnInfo());
    Ref<kwo::IPageInfo> page = kwo::NewPageInfo();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetPageSize(), 1000);

    // The final withdraws the classes, after which a creator returns null even though the factory
    // is still published. The init is run again so that the final in TearDown has a start to
    // match.
    kwo::RunServicesFinal();
    EXPECT_FALSE(kwo::FindServiceClass("{47E59546-745A-4695-BB19-1B2166794D00}"));
    EXPECT_FALSE(kwo::NewColumnInfos());
    kwo::RunServicesInit("");
}

TEST_F(WithFactory, NewErrorInfoFindsTheExportOnceAndKeepsIt) {
    // The address is kept for the module's life, so an earlier test of this process may have found it.
    Ref<kwo::IErrorInfo> a = kwo::NewErrorInfo();
    // 1 if this call did the look-up, 0 if an earlier one in the process did. The second call is
    // therefore compared with this value and not with a fixed number.
    const int lookups = stub_->exportLookups["NewErrorInfo"];
    EXPECT_LE(lookups, 1);
    Ref<kwo::IErrorInfo> b = kwo::NewErrorInfo();
    EXPECT_EQ(stub_->exportLookups["NewErrorInfo"], lookups);
    ASSERT_TRUE(a && b);
    // What is kept is the function's address, not a record: each call makes a new one.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetRefCount(), 1);
}

TEST(ExportAndPrintInfo, ClearingEmptiesTheAttachedListAndKeepsThePrintOption) {
    Ref<kwo::IExportInfo> ex(new kwo::TExportInfo);
    EXPECT_EQ(ex->GetExportMode(), 0);
    Ref<kwo::IItems> rows(new kwo::TItems);
    rows->Add(Ref<kwo::IItems>(new kwo::TItems).get());
    // Attaches the caller's list itself, so ClearExportInfo empties that list and leaves it
    // attached. A caller who still needs the rows must not clear the record first.
    ex->SetItems(rows.get());
    ex->SetFileName("/tmp/导出.xlsx");
    ex->SetFileType(1);
    ex->SetExportText("JKMX");
    ex->ClearExportInfo();
    EXPECT_EQ(rows->GetCount(), 0);  // the caller's own list
    EXPECT_EQ(ex->GetItems().get(), rows.get());
    // A cleared record differs from a new one, whose mode is 0.
    EXPECT_EQ(ex->GetExportMode(), -1);
    EXPECT_EQ(ex->GetFileType(), 0);
    EXPECT_EQ(ex->GetFileName(), "");
    EXPECT_EQ(ex->GetExportText(), "");

    Ref<kwo::IPrintInfo> p(new kwo::TPrintInfo);
    Ref<kwo::TBusinessObject> data(new kwo::TBusinessObject);
    p->SetPrintOption(3);
    p->SetPrintMode(2);
    p->SetPrintData(data.get());
    p->SetPrintText("x");
    EXPECT_EQ(data->GetRefCount(), 2);
    // Unlike the export record's list, the print data is let go and not emptied: the count falls
    // from 2 to 1 and the caller keeps the object.
    p->ClearPrintInfo();
    EXPECT_EQ(p->GetPrintOption(), 3);
    EXPECT_EQ(p->GetPrintMode(), -1);
    EXPECT_FALSE(p->GetPrintData());
    EXPECT_EQ(data->GetRefCount(), 1);
    EXPECT_EQ(p->GetPrintText(), "");

    Ref<kwo::IImportInfo> im(new kwo::TImportInfo);
    im->SetFileName("a.xls");
    im->SetResultText("ok");
    im->ClearImportInfo();
    EXPECT_EQ(im->GetFileName(), "");
    EXPECT_EQ(im->GetResultText(), "");
}

TEST(DefaultProgressView, StandsInOnlyWhenTheCallerPassesNoView) {
    Ref<kwo::IProgressView> mine(new kwo::TDefaultProgressView);
    // A view passed in comes back as it is, even when it is of the default class itself.
    EXPECT_EQ(kwo::ProgressViewOrDefault(mine.get()).get(), mine.get());
    Ref<kwo::IProgressView> fallback = kwo::ProgressViewOrDefault(nullptr);
    ASSERT_TRUE(fallback);
    fallback->Start("正在保存，请稍候...", 200, "进度");
    fallback->SetPosition(150);
    // The fallback accepts the calls and keeps nothing, so position and text stay at 0 and empty
    // after Start and SetPosition(150). Code that reports progress can thus call it without
    // testing for null, but must not read its progress back.
    EXPECT_EQ(fallback->GetPosition(), 0);
    EXPECT_EQ(fallback->GetText(), "");
    fallback->Finish();
}

}  // namespace
