#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/records/ColumnInfos.h"
#include "framework/records/ColumnLayoutFile.h"

namespace {

using kwo::Ref;
namespace fs = std::filesystem;

class ColumnLayout : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("kwo_layout_" + std::to_string(::getpid()) + "_" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    fs::path dir_;
};

const char* const kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<Columns>
  <!-- 工资薪金 -->
  <Column Caption=" 工号 " PropName=" GH " FieldName=" GH " FieldKey="0" Visible="True" Fix="1" Width="80"
          ColumnType="0" Tag=" 备注 " Enable="1" IsImport="true" IsExport="-1" IsMust="yes"/>
  <Column Caption="姓名" PropName="XM" FieldName="XM" FieldKey="1" Width="abc" Editable="1" Sort="2"
          FieldType="1" FieldWidth="50" ColumnType="0"/>
  <Item Caption="姓名" PropName="BQQTKC.SYJKBX" FieldName="SYJKBX" FieldDef=" 0 " FieldType="3"
        FieldWidth="18" ColumnType="2" Visible="0" IsMust="TRUE"/>
</Columns>
)";

TEST_F(ColumnLayout, LoadsEveryAttributeOfAPlainLayoutFile) {
    Ref<kwo::IColumnInfos> cols(new kwo::TColumnInfos);
    std::string error;
    ASSERT_TRUE(cols->Init(Write("KWO_GZXJ.dat", kLayout), &error)) << error;
    ASSERT_EQ(cols->GetCount(), 3);

    auto gh = cols->GetItem(0);
    EXPECT_EQ(gh->GetCaption(), "工号");  // names trimmed, the tag kept as written
    EXPECT_EQ(gh->GetPropName(), "GH");
    EXPECT_EQ(gh->GetFieldName(), "GH");
    EXPECT_EQ(gh->GetTag(), " 备注 ");
    EXPECT_TRUE(gh->GetVisible());
    EXPECT_TRUE(gh->GetFix());
    EXPECT_EQ(gh->GetWidth(), 80);
    EXPECT_TRUE(gh->GetEnable());
    EXPECT_TRUE(gh->GetIsImport());
    EXPECT_TRUE(gh->GetIsExport());  // any number but 0
    EXPECT_FALSE(gh->GetIsMust());   // "yes" is neither a number nor "True"
    EXPECT_FALSE(gh->GetFieldKey());
    EXPECT_FALSE(gh->GetEditable());

    auto xm = cols->GetItem(1);
    EXPECT_EQ(xm->GetWidth(), 0);   // unreadable, and no default from the file
    EXPECT_FALSE(xm->GetEnable());  // absent
    EXPECT_TRUE(xm->GetFieldKey());
    EXPECT_TRUE(xm->GetEditable());
    EXPECT_EQ(xm->GetSort(), kwo::csDescending);
    EXPECT_EQ(xm->GetFieldWidth(), 50);

    auto kc = cols->GetItem(2);  // the element name is not looked at
    EXPECT_EQ(kc->GetFieldDef(), " 0 ");
    EXPECT_EQ(kc->GetFieldType(), 3);
    EXPECT_EQ(kc->GetColumnType(), 2);
    EXPECT_TRUE(kc->GetIsMust());
    EXPECT_FALSE(kc->GetVisible());

    // The other name of the same call loads the same way.
    Ref<kwo::IColumnInfos> again(new kwo::TColumnInfos);
    ASSERT_TRUE(again->LoadFromFile(Write("again.dat", kLayout)));
    EXPECT_EQ(again->GetCount(), 3);
}

TEST_F(ColumnLayout, LooksColumnsUpByCaptionPropertyAndFieldName) {
    Ref<kwo::IColumnInfos> cols(new kwo::TColumnInfos);
    ASSERT_TRUE(cols->Init(Write("l.dat", kLayout)));
    EXPECT_EQ(cols->IndexOfCaption("姓名"), 2);  // the later of two
    EXPECT_EQ(cols->IndexOfCaption("工号"), 0);
    EXPECT_EQ(cols->IndexOfCaption("工号 "), -1);  // exact
    EXPECT_EQ(cols->IndexOfPropName("gh"), -1);    // case-sensitive
    EXPECT_EQ(cols->IndexOfPropName("BQQTKC.SYJKBX"), 2);
    EXPECT_EQ(cols->IndexOfFieldName("XM"), 1);
    EXPECT_EQ(cols->GetCaptionByPropName("XM"), "姓名");
    EXPECT_EQ(cols->GetFieldNameByPropName("BQQTKC.SYJKBX"), "SYJKBX");
    EXPECT_EQ(cols->GetPropNameByCaption("工号"), "GH");
    EXPECT_EQ(cols->GetFieldNameByCaption("姓名"), "SYJKBX");
    EXPECT_EQ(cols->GetPropNameByFieldName("XM"), "XM");
    EXPECT_EQ(cols->GetCaptionByFieldName("GH"), "工号");
    EXPECT_EQ(cols->GetCaptionByFieldName("NOPE"), "");

    // Replacing a column, renaming one, and moving them are all seen by the lookups.
    Ref<kwo::IColumnInfo> id(new kwo::TColumnInfo);
    id->InitColumn({.caption = "编号", .propName = "BH", .fieldName = "BH", .fieldKey = true});
    ASSERT_TRUE(cols->SetItem(0, id.get()));
    EXPECT_EQ(cols->IndexOfCaption("工号"), -1);
    EXPECT_EQ(cols->IndexOfCaption("编号"), 0);
    cols->GetItem(2)->SetCaption("本期");
    EXPECT_EQ(cols->IndexOfCaption("姓名"), 1);
    ASSERT_TRUE(cols->Exchange(0, 1));
    EXPECT_EQ(cols->IndexOfPropName("BH"), 1);
    EXPECT_EQ(cols->IndexOf(id.get()), 1);
    EXPECT_EQ(cols->Remove(id.get()), 1);
    EXPECT_EQ(cols->Remove(id.get()), -1);
    EXPECT_EQ(cols->IndexOfPropName("BH"), -1);
    ASSERT_TRUE(cols->Insert(0, id.get()));
    EXPECT_EQ(cols->First().get(), id.get());
    EXPECT_EQ(cols->Last()->GetCaption(), "本期");
    EXPECT_FALSE(cols->Insert(9, id.get()));
    EXPECT_FALSE(cols->Delete(3));
    EXPECT_FALSE(cols->GetItem(3));

    // Assign makes copies that carry every attribute.
    Ref<kwo::IColumnInfos> copy(new kwo::TColumnInfos);
    copy->Assign(cols.get());
    ASSERT_EQ(copy->GetCount(), 3);
    EXPECT_NE(copy->GetItem(1).get(), cols->GetItem(1).get());
    EXPECT_TRUE(copy->GetItem(1)->GetEditable());
    EXPECT_EQ(copy->GetItem(1)->GetSort(), kwo::csDescending);
    EXPECT_EQ(copy->GetItem(2)->GetFieldDef(), " 0 ");

    cols->Clear();
    EXPECT_EQ(cols->GetCount(), 0);
    EXPECT_FALSE(cols->First());
    EXPECT_EQ(cols->IndexOfCaption("编号"), -1);
}

TEST_F(ColumnLayout, RefusesLayoutsItCannotUseAndKeepsNothingOfThem) {
    struct Case {
        const char* name;
        std::string text;  // empty: the file is not written
        const char* reason;
    } cases[] = {
        {"nokey.dat",
         R"(<Columns><C Caption="工号" PropName="GH" FieldKey="0"/><C Caption="姓名"/></Columns>)",
         "中没有关键列（FieldKey）"},
        {"empty.dat", "<Columns/>", "中没有关键列（FieldKey）"},
        {"broken.dat", "<Columns>\n<C Caption=\"工号\" FieldKey=\"1\">\n</Columns>",
         "不是有效的XML文档（第3行）"},
        {"notxml.dat", "\x01\x02 binary", "不是有效的XML文档"},
        {"gbk.dat", "<?xml version=\"1.0\" encoding=\"GBK\"?><Columns><C FieldKey=\"1\"/></Columns>",
         "的编码不是UTF-8"},
        {"missing.dat", "", "不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<kwo::IColumnInfos> cols(new kwo::TColumnInfos);
        ASSERT_TRUE(cols->Init(Write("good.dat", kLayout)));
        std::string path = c.text.empty() ? (dir_ / c.name).string() : Write(c.name, c.text);
        std::string error;
        EXPECT_FALSE(cols->Init(path, &error));
        EXPECT_NE(error.find("列布局文件[" + path + "]"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(cols->GetCount(), 0);
    }
}

// Shown (visible), exported only, neither, and shown but not enabled.
const char* const kShownLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<Columns>
  <Column Caption="工号" PropName="GH" FieldName="GH" FieldKey="1" Visible="1" IsExport="0" Enable="1"/>
  <Column Caption="备注" PropName="BZ" FieldName="BZ" Visible="0" IsExport="1" Enable="1"/>
  <Column Caption="内部" PropName="NBBM" FieldName="NBBM" Visible="0" IsExport="0" Enable="1"/>
  <Column Caption="收入额" PropName="SRE" FieldName="SRE" Visible="1" IsExport="1" Enable="0" Width="90"/>
</Columns>
)";

std::vector<std::string> PropsOf(kwo::IColumnInfos& columns) {
    std::vector<std::string> props;
    for (int i = 0; i < columns.GetCount(); ++i)
        props.push_back(columns.GetItem(i)->GetPropName());
    return props;
}

TEST_F(ColumnLayout, CopiesOfTheShownColumnsLeaveTheLayoutAsItWas) {
    Ref<kwo::IColumnInfos> layout(new kwo::TColumnInfos);
    std::string error;
    ASSERT_TRUE(layout->Init(Write("Shown.dat", kShownLayout), &error)) << error;

    Ref<kwo::IColumnInfos> shown = kwo::CopyShownColumns(layout.get());
    EXPECT_EQ(PropsOf(*shown), (std::vector<std::string>{"GH", "BZ", "SRE"}));
    shown->GetItem(0)->SetCaption("改过");
    shown->GetItem(2)->SetEditable(false);
    EXPECT_EQ(layout->GetItem(0)->GetCaption(), "工号");
    EXPECT_EQ(shown->GetItem(2)->GetWidth(), 90);

    Ref<kwo::IColumnInfos> enabled =
        kwo::CopyShownColumns(layout.get(), [](kwo::IColumnInfo& c) { return c.GetEnable(); });
    EXPECT_EQ(PropsOf(*enabled), (std::vector<std::string>{"GH", "BZ"}));
    EXPECT_EQ(kwo::CopyShownColumns(nullptr)->GetCount(), 0);
}

TEST_F(ColumnLayout, CopiesTheColumnsOfPropertiesInTheirOrderAndStandsInForUnknownOnesWhenAsked) {
    Ref<kwo::IColumnInfos> layout(new kwo::TColumnInfos);
    std::string error;
    ASSERT_TRUE(layout->Init(Write("Shown.dat", kShownLayout), &error)) << error;
    const std::vector<std::string> props = {"SRE", "WZ", "GH"};

    Ref<kwo::IColumnInfos> known = kwo::CopyColumnsOf(layout.get(), props);
    EXPECT_EQ(PropsOf(*known), (std::vector<std::string>{"SRE", "GH"}));
    EXPECT_NE(known->GetItem(1).get(), layout->GetItem(0).get());
    EXPECT_EQ(known->GetItem(1)->GetCaption(), "工号");

    Ref<kwo::IColumnInfos> all =
        kwo::CopyColumnsOf(layout.get(), props, [&](size_t at) { return "表中的" + props[at]; });
    EXPECT_EQ(PropsOf(*all), props);
    EXPECT_EQ(all->GetItem(1)->GetCaption(), "表中的WZ");
    EXPECT_EQ(all->GetItem(0)->GetCaption(), "收入额");
}

TEST(ColumnLayoutValues, ConvertsBooleansAndIntegersAsTheFormatSays) {
    struct Case {
        const char* text;
        bool flag;
        int number;
    } cases[] = {
        {"", false, 0},      {"0", false, 0},          {"1", true, 1},    {" 2 ", true, 2},
        {"-1", true, -1},    {"0.5", true, 0},         {"True", true, 0}, {"tRUE", true, 0},
        {"False", false, 0}, {"yes", false, 0},        {"+7", true, 7},   {"12abc", false, 0},
        {"0x10", false, 0},  {"99999999999", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kwo::LayoutBool(c.text), c.flag) << "[" << c.text << "]";
        EXPECT_EQ(kwo::LayoutInt(c.text), c.number) << "[" << c.text << "]";
    }
}

TEST(ColumnInfo, ClearRestoresTheDefaultsAndInitColumnKeepsEditable) {
    Ref<kwo::IColumnInfo> c(new kwo::TColumnInfo);
    EXPECT_EQ(c->GetWidth(), 100);
    EXPECT_TRUE(c->GetEnable());
    c->SetEditable(true);
    c->SetSort(kwo::csAscending);
    EXPECT_EQ(c->InitColumn({.caption = " A ", .width = 5, .tag = " t "}), c.get());
    EXPECT_EQ(c->GetCaption(), "A");
    EXPECT_EQ(c->GetTag(), " t ");
    EXPECT_FALSE(c->GetEnable());
    EXPECT_TRUE(c->GetEditable());
    EXPECT_EQ(c->GetSort(), kwo::csAscending);
    c->Clear();
    EXPECT_EQ(c->GetWidth(), 100);
    EXPECT_TRUE(c->GetEnable());
    EXPECT_FALSE(c->GetEditable());
    EXPECT_EQ(c->GetCaption(), "");
}

}  // namespace
