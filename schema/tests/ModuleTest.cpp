#include <gtest/gtest.h>

#include "schema/tests/SchemaFixture.h"

namespace schema_test {
namespace {

// The module as the service library loads it: the service is created by its interface GUID.
TEST_F(SchemaTest, ModuleServesTheUpgradeByItsGuid) {
    kwo::IServiceFactory* factory = ServiceFactory();
    ASSERT_TRUE(factory->LoadModule(std::string(KWO_STAGE_DIR) + "/SchemaLift.so", ""))
        << factory->GetLastErrorText();
    kwo::Ref<kwo::ISchemaLift> lift = factory->Create<kwo::ISchemaLift>();
    ASSERT_TRUE(lift) << factory->GetLastErrorText();

    MakeCsbAt("1.0");
    const std::string file = WriteUpgrade(Step("1.1", Sql("UPDATE CSB SET CSZ=CSZ;")));
    EXPECT_EQ(lift->Execute(file, db_.get(), nullptr), 0) << lift->GetErrorMsg();
    EXPECT_EQ(Version(), "1.1\n");
    EXPECT_EQ(lift->Execute(file + ".bak", db_.get(), nullptr), -1);
    EXPECT_EQ(lift->GetErrorMsg(), file + ".bak文件不存在或者不是xml");
}

}  // namespace
}  // namespace schema_test
