#include <gtest/gtest.h>

#include "framework/core/TextCodec.h"
#include "schema/UpgradeInfo.h"

namespace {

using kwo::ParseUpgradeInfo;
using kwo::UpgradeFileError;

const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<UpgradeInfo>
  <!-- history -->
  <SchemaLift Version="V1.0">
    <TableUpgrade>
      <table type="ADD" name="CSB" display="参数表">
        <fielddefs>
          <fielddef name="CSLX" display="参数类型" datatype="string" length="50" allownull="false" default="" comment="c" reserve=" unique"/>
          <note/>
          <fielddef name="CSZ" datatype="string" length=" 500 "/>
        </fielddefs>
        <primarykey name="PK_CSB"><field name="CSLX" Sort="asc" reserve="x"/></primarykey>
      </table>
    </TableUpgrade>
    <ValueInsert><sql value="A;"/><other value="no"/><sql value="B;"/></ValueInsert>
    <FieldUpgrade><field table="T" Fieldname="F" Value="-5" where="1=1"/></FieldUpgrade>
  </SchemaLift>
  <Other Version="9"/>
  <SchemaLift/>
</UpgradeInfo>
)";

TEST(UpgradeInfo, ReadsItemsInDocumentOrderAndSkipsOthers) {
    auto info = ParseUpgradeInfo(kDocument, "test.xml");
    ASSERT_EQ(info->GetCount(), 2);
    auto step = info->GetItem(0);
    EXPECT_EQ(step->GetVersion(), "V1.0");
    auto table = step->GetTableUpgrade()->GetItem(0);
    EXPECT_EQ(table->GetDisplay(), "参数表");
    auto defs = table->GetFielddefs();
    ASSERT_EQ(defs->GetCount(), 2);
    EXPECT_EQ(defs->GetItem(0)->GetReserve(), " unique");
    EXPECT_EQ(defs->GetItem(0)->GetAllownull(), "false");
    EXPECT_EQ(defs->GetItem(1)->GetLength(), 500);
    EXPECT_EQ(defs->GetItem(1)->GetDefault(), "");  // absent text attribute
    EXPECT_EQ(table->GetPrimarykey()->GetName(), "PK_CSB");
    EXPECT_EQ(table->GetPrimarykey()->GetItem(0)->GetSort(), "asc");
    auto sqls = step->GetValueInsert();
    ASSERT_EQ(sqls->GetCount(), 2);
    EXPECT_EQ(sqls->GetItem(1)->GetValue(), "B;");
    EXPECT_EQ(step->GetFieldUpgrade()->GetItem(0)->GetValue(), -5);
    EXPECT_EQ(step->GetFieldADD()->GetCount(), 0);  // absent list: empty

    auto empty = info->GetItem(1);
    EXPECT_EQ(empty->GetVersion(), "");
    EXPECT_EQ(empty->GetTableUpgrade()->GetCount(), 0);
    EXPECT_THROW(info->GetItem(2), UpgradeFileError);
}

TEST(UpgradeInfo, IntegerAttributesMustHoldIntegers) {
    auto info = ParseUpgradeInfo(
        R"(<UpgradeInfo><SchemaLift><FieldADD><field/><field length=""/><field length="1x"/><field length="99999999999"/></FieldADD></SchemaLift></UpgradeInfo>)",
        "t.xml");
    auto fields = info->GetItem(0)->GetFieldADD();
    for (int i = 0; i < fields->GetCount(); ++i)
        EXPECT_THROW(fields->GetItem(i)->GetLength(), UpgradeFileError) << i;
    EXPECT_THROW(fields->GetItem(0)->GetValue(), UpgradeFileError);
}

TEST(UpgradeInfo, EncodingsAndBadDocuments) {
    const std::string utf8 =
        R"(<?xml version="1.0" encoding="GBK"?><UpgradeInfo><SchemaLift Version="版本1"/></UpgradeInfo>)";
    auto info = ParseUpgradeInfo(*kwo::Utf8ToGbk(utf8), "gbk.xml");
    EXPECT_EQ(info->GetItem(0)->GetVersion(), "版本1");

    EXPECT_THROW(ParseUpgradeInfo("<UpgradeInfo>", "a.xml"), UpgradeFileError);
    EXPECT_THROW(ParseUpgradeInfo("<Upgrade/>", "a.xml"), UpgradeFileError);
    EXPECT_THROW(ParseUpgradeInfo("", "a.xml"), UpgradeFileError);
    EXPECT_THROW(kwo::LoadUpgradeInfo("/nonexistent/upgrade.xml"), UpgradeFileError);
}

TEST(UpgradeInfo, WritesAndListOperations) {
    auto info = ParseUpgradeInfo("<UpgradeInfo/>", "w.xml");
    auto first = info->Add();
    first->SetVersion("1.0");
    auto zero = info->Insert(0);
    zero->SetVersion("0.9");
    ASSERT_EQ(info->GetCount(), 2);
    EXPECT_EQ(info->GetItem(0)->GetVersion(), "0.9");
    auto field = info->GetItem(1)->GetFieldUpgrade()->Add();
    field->SetValue(7);
    EXPECT_EQ(info->GetItem(1)->GetFieldUpgrade()->GetItem(0)->GetValue(), 7);

    EXPECT_EQ(info->Remove(first.get()), 1);
    EXPECT_EQ(info->Remove(first.get()), -1);
    info->Delete(0);
    EXPECT_EQ(info->GetCount(), 0);
    info->Add();
    info->Add();
    info->Clear();
    EXPECT_EQ(info->GetCount(), 0);
}

}  // namespace
