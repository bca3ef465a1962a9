// Everything declared for one payee: the five kinds read through their shipped layouts from the local
// bureau peer, and the five-sheet workbook written from them.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/services/ExcelServiceIntf.h"
#include "views/reportlookup/GRSBReportDataInfo.h"
#include "views/reportlookup/tests/QueryFixture.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo::reportlookup::GRSBFilter;
using kwo::reportlookup::TGRSBDataProvider;
using nlohmann::json;

fs::path StagedResources() {
    return fs::path(KWO_STAGE_DIR) / "resources";
}

GRSBFilter Filter() {
    return {"2019-01", "2019-12", "张三", "201", "310101199001011234", "156"};
}

// One row of each kind; `summaries` summary rows, `classified` classified rows.
std::string PersonData(int summaries, int classified) {
    json data = {{"sbmxb", json::array()},
                 {"zhsdsbb", json::array()},
                 {"flsdsbb", json::array()},
                 {"xsgzrsdssbb", json::array()},
                 {"fjmgrsdsbb", json::array()}};
    for (int i = 0; i < summaries; ++i)
        data["sbmxb"].push_back(
            {{"skssqq", "2019-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1)},
             {"sdxm", "0101"},
             {"sr", std::to_string(1000 + i) + ".5"},
             {"ybtse", "12,345.67"}});
    for (int i = 0; i < classified; ++i)
        data["flsdsbb"].push_back(
            {{"skssqq", "2019-03"}, {"sdxm", "7777"}, {"sr", "200"}, {"bz", "备注" + std::to_string(i)}});
    data["zhsdsbb"].push_back(
        {{"skssqq", "2019-01"}, {"sdxm", "0101"}, {"bqsr", "8000"}, {"sl", "3"}, {"bz", "综合"}});
    data["xsgzrsdssbb"].push_back(
        {{"skssqq", "2019-05"}, {"sdxm", "0101"}, {"zqzhh", "A123"}, {"gpdm", "600000"}, {"zrgs", "1000"}});
    data["fjmgrsdsbb"].push_back({{"skssqq", "2019-06"}, {"sdxm", "0400"}, {"xdsl", "10"}, {"ynse", "777"}});
    data["fjmgrsdsbb"].push_back({{"skssqq", "2020-06"}, {"sdxm", "0400"}});  // outside the periods
    return data.dump();
}

class GRSBReportTest : public QueryTest {
  protected:
    void SetUp() override {
        QueryTest::SetUp();
        Start();
    }
    std::string Exported(TGRSBDataProvider& provider) {
        const std::string file = (dir_ / "员工申报情况汇总.xlsx").string();
        EXPECT_EQ(provider.ExportObjects(file, nullptr), 0) << provider.GetErrorInfo()->GetErrorMsg();
        return file;
    }
};

TEST_F(GRSBReportTest, TheFiveKindsAreReadThroughTheirLayouts) {
    peer_->Reports().SetPersonReports("310101199001011234", PersonData(2, 1));
    TGRSBDataProvider provider;
    ASSERT_EQ(provider.Init(), 0) << provider.GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(provider.LoadData(Filter(), "ZRR0001", nullptr), 0) << provider.GetErrorInfo()->GetErrorMsg();

    using namespace kwo::reportlookup;
    ASSERT_EQ(provider.Rows(kHZ).size(), 2u);
    const auto& summary = provider.Rows(kHZ)[0];
    EXPECT_EQ(summary->GetPropTextByName("SKSSQQ"), "2019-01");
    EXPECT_EQ(summary->GetPropTextByName("SDXM"), "正常工资薪金");
    EXPECT_EQ(summary->GetPropTextByName("SR"), "1000.50");
    EXPECT_EQ(summary->GetPropTextByName("YBTSE"), "12345.67");  // thousands separators are read
    EXPECT_EQ(summary->GetPropTextByName("JCFY"), "0.00");
    // A code the dictionary does not know stays as it came.
    EXPECT_EQ(provider.Rows(kFLSD)[0]->GetPropTextByName("SDXM"), "7777");
    EXPECT_EQ(provider.Rows(kFLSD)[0]->GetPropTextByName("BZ"), "备注0");
    // Restricted-stock rows are of one income item whatever the answer says.
    EXPECT_EQ(provider.Rows(kXSGZR)[0]->GetPropTextByName("SDXM"), "限售股转让所得");
    EXPECT_EQ(provider.Rows(kXSGZR)[0]->GetPropTextByName("GPDM"), "600000");
    ASSERT_EQ(provider.Rows(kFJM).size(), 1u);
    EXPECT_EQ(provider.Rows(kFJM)[0]->GetPropTextByName("XDSL"), "10.00");
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(GRSBReportTest, EmptyAndFailedQueriesLeaveNoRows) {
    peer_->Reports().SetPersonReports("310101199001011234", PersonData(1, 0));
    TGRSBDataProvider provider;
    ASSERT_EQ(provider.Init(), 0);
    ASSERT_EQ(provider.LoadData(Filter(), "", nullptr), 0);
    ASSERT_EQ(provider.RowCount(), 4);

    // Nothing in the periods: the arrays are empty, the clerk is told, the result is a success.
    GRSBFilter later = Filter();
    later.periodFrom = later.periodTo = "2021-01";
    EXPECT_EQ(provider.LoadData(later, "", nullptr), 0);
    EXPECT_EQ(provider.RowCount(), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"未查询到所选税款所属期内该员工的申报信息。"});

    ASSERT_EQ(provider.LoadData(Filter(), "", nullptr), 0);
    EXPECT_EQ(provider.DoBuildResult(R"({"data":null})"), -1);
    EXPECT_EQ(provider.RowCount(), 0);
    EXPECT_FALSE(provider.GetErrorInfo()->GetErrorMsg().empty());

    peer_->SetJsonRefusal("CX03", "该纳税人不存在");
    ASSERT_NE(provider.LoadData(Filter(), "", nullptr), 0);
    EXPECT_EQ(provider.GetErrorInfo()->GetErrorMsg(), "该纳税人不存在");
    EXPECT_EQ(provider.Filter().documentNo, "310101199001011234");  // kept for the headings all the same
}

TEST_F(GRSBReportTest, TheWorkbookTakesEveryKindOnItsSheet) {
    peer_->Reports().SetPersonReports("310101199001011234", PersonData(17, 17));
    TGRSBDataProvider provider;
    ASSERT_EQ(provider.Init(), 0);
    ASSERT_EQ(provider.LoadData(Filter(), "", nullptr), 0);
    const std::string file = Exported(provider);

    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(file)) << excel->GetLastErrorText();
    ASSERT_EQ(excel->GetSheets()->GetCount(), 5);
    Ref<kwo::IExcelSheet> hz = excel->GetSheets()->GetSheet(0);
    EXPECT_EQ(hz->GetCellText(0, 1), "税款所属期：2019年01月01日至2019年12月31日");
    EXPECT_EQ(hz->GetCellText(2, 2), "上海申报测试有限公司");
    EXPECT_EQ(hz->GetCellText(8, 2), "91310000MA1K000007");
    EXPECT_EQ(hz->GetCellText(1, 3), "张三");
    EXPECT_EQ(hz->GetCellText(7, 3), "中国");
    EXPECT_EQ(hz->GetCellText(12, 3), "居民身份证");
    EXPECT_EQ(hz->GetCellText(17, 3), "310101199001011234");
    // Seventeen rows: one inserted, the rows in sheet rows 5 to 21.
    EXPECT_EQ(hz->GetCellText(0, 5), "2019-01");
    EXPECT_EQ(hz->GetCellText(1, 5), "正常工资薪金");
    EXPECT_EQ(hz->GetCellNumber(2, 5).value_or(-1), 1000.5);
    EXPECT_EQ(hz->GetCellNumber(2, 21).value_or(-1), 1016.5);
    EXPECT_EQ(hz->GetCellNumber(22, 21).value_or(-1), 12345.67);
    EXPECT_EQ(hz->GetCellText(0, 22), "");

    Ref<kwo::IExcelSheet> flsd = excel->GetSheets()->GetSheet(2);
    EXPECT_EQ(flsd->GetCellText(18, 21), "备注16");
    EXPECT_EQ(flsd->GetCellText(4, 3), "中国");  // the classified sheet's own heading cells
    EXPECT_EQ(flsd->GetCellText(10, 3), "310101199001011234");
    // On the non-resident sheet the treaty rate comes before the tax payable.
    Ref<kwo::IExcelSheet> fjm = excel->GetSheets()->GetSheet(4);
    EXPECT_EQ(fjm->GetCellNumber(15, 5).value_or(-1), 10);
    EXPECT_EQ(fjm->GetCellNumber(16, 5).value_or(-1), 777);
    EXPECT_EQ(excel->GetSheets()->GetSheet(3)->GetCellText(2, 5), "A123");
    EXPECT_EQ(excel->GetSheets()->GetSheet(1)->GetCellText(35, 5), "综合");
}

class GRSBTemplateTest : public QueryTest {
  protected:
    void SetUp() override {
        QueryTest::SetUp();
        Start("Templates");
    }
};

TEST_F(GRSBTemplateTest, ATemplateOfFourSheetsIsRefused) {
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile((StagedResources() / "Templates" / "员工申报情况汇总.xlsx").string()));
    ASSERT_TRUE(excel->GetSheets()->DeleteSheet(4));
    const std::string templ = (resources_ / "Templates" / "员工申报情况汇总.xlsx").string();
    ASSERT_TRUE(excel->SaveToFile(templ));

    TGRSBDataProvider provider;
    ASSERT_EQ(provider.Init(), 0);
    EXPECT_EQ(provider.ExportObjects((dir_ / "out.xlsx").string(), nullptr), -1);
    EXPECT_EQ(provider.GetErrorInfo()->GetErrorMsg(), "读取模板文件[" + templ + "]出错！");
    EXPECT_FALSE(fs::exists(dir_ / "out.xlsx"));

    fs::remove(templ);
    EXPECT_EQ(provider.ExportObjects((dir_ / "out.xlsx").string(), nullptr), -1);
    EXPECT_EQ(provider.GetErrorInfo()->GetErrorMsg(), "出错：在[" + templ + "]路径下未找到导出模板。");
}

class GRSBLayoutTest : public QueryTest {
  protected:
    void SetUp() override {
        QueryTest::SetUp();
        Start("Configs/ColumnInfos");
    }
};

TEST_F(GRSBLayoutTest, TheFirstMissingLayoutStopsTheInit) {
    const fs::path own = resources_ / "Configs" / "ColumnInfos";
    fs::copy_file(StagedResources() / "Configs" / "ColumnInfos" / "KWO_GRSBQuery_HZ.dat",
                  own / "KWO_GRSBQuery_HZ.dat");
    TGRSBDataProvider provider;
    EXPECT_EQ(provider.Init(), -1);
    EXPECT_EQ(provider.GetErrorInfo()->GetErrorMsg(),
              "列信息配置不存在，请检查系统环境是否完整。路径：" + (own / "KWO_GRSBQuery_YKYJ.dat").string());
    EXPECT_GT(provider.Layout(kwo::reportlookup::kHZ)->GetCount(), 0);
    EXPECT_EQ(provider.Layout(kwo::reportlookup::kYKYJ)->GetCount(), 0);

    std::ofstream(own / "KWO_GRSBQuery_YKYJ.dat") << "<Columns><Column";
    EXPECT_EQ(provider.Init(), -1);
    EXPECT_EQ(provider.GetErrorInfo()->GetErrorMsg(),
              "列信息配置初始化出错。路径：" + (own / "KWO_GRSBQuery_YKYJ.dat").string());
}

}  // namespace
