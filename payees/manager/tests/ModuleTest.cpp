#include <gtest/gtest.h>

#include "payees/manager/tests/PayeeFixture.h"

namespace payee_test {
namespace {

using kwo::Ref;

// The module as the service library loads it: the manager is created by its interface GUID and used
// only through its interfaces.
TEST_F(PayeeTest, ModuleServesTheManagerByItsGuid) {
    kwo::IServiceFactory* factory = ServiceFactory();
    ASSERT_TRUE(factory->LoadModule(std::string(KWO_STAGE_DIR) + "/payeecore.so", ""))
        << factory->GetLastErrorText();
    Ref<kwo::ITaxNsrManager> m = factory->Create<kwo::ITaxNsrManager>();
    ASSERT_TRUE(m) << factory->GetLastErrorText();

    // Without a connection of its own it asks the global services, which this process does not run.
    std::string params;
    EXPECT_EQ(m->Init(params, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg().rfind("初始化纳税人管理失败：", 0), 0u)
        << m->GetErrorInfo()->GetErrorMsg();

    m->SetContext(db_.get(), kAgent);
    ASSERT_EQ(m->Init(params, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::INsrItem> p = m->NewNsrItem();
    p->SetXM("张三");
    p->SetZZHM(IdNumber("19900307", 1));
    p->RefreshByProp("ZZHM");
    p->SetLXDH("13800138000");
    p->SetRZSGRQ(*kwo::DateTime::FromParts(2020, 1, 1));
    Ref<kwo::INsrItems> list = m->NewNsrItems();
    list->AddNsr(p.get());
    ASSERT_EQ(m->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(m->FindNsrByID(p->GetNSRID())->GetXM(), "张三");
    EXPECT_EQ(m->GetNsrItems()->IndexOfZZLXZZHM("201", p->GetZZHM()), 0);
    EXPECT_EQ(Count("NSRJCXXZB"), "1\n");
}

}  // namespace
}  // namespace payee_test
