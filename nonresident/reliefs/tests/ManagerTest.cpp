// The non-resident reduction form over a real database: what the month's income asks for, what is
// stored beside it, saving, checking, the declaration check, the workbooks, and the schedules the
// declaration sends to the local bureau peer.

#include <filesystem>

#include "FJMDeclaringFixture.h"
#include "declaring/testing/DeclaringTesting.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictService.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/services/ExcelServiceIntf.h"
#include "nonresident/reliefs/FJMJMXXManager.h"
#include "nonresident/reliefs/FJMReliefSheets.h"
#include "nonresident/reliefs/FJMReliefsRegistration.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/RuleDictionaries.h"

namespace fjm_declaring_test {
namespace {

constexpr const char* kCJLS = "SXA031900042";  // the reduction with a monthly quota
constexpr const char* kCJLSNature = "0005012710";
constexpr const char* kOther = "SXA031901100";  // a reduction of five natures
constexpr const char* kOtherNature = "0099012701";

// The agent's rules: a quota of 500.00 a month, and reliefs of the wages with six item-nature pairs.
const char* const kReliefRule = R"({"jmxxLb":[
 {"jmsxdm":"SXA031900042","jmsxmc":"残疾、孤老、烈属减征个人所得税","jmlx":"1","sdxmdm":"0100",
  "jmxzLb":[{"jmxzdm":"0005012710","jmxzmc":"残疾、孤老人员和烈属的所得减征个人所得税","yxbz":"Y"}]},
 {"jmsxdm":"SXA031900042","jmsxmc":"残疾、孤老、烈属减征个人所得税","jmlx":"1","sdxmdm":"0500",
  "jmxzLb":[{"jmxzdm":"0005012710","jmxzmc":"残疾、孤老人员和烈属的所得减征个人所得税","yxbz":"Y"}]},
 {"jmsxdm":"SXA031901100","jmsxmc":"多项减免","jmlx":"1","sdxmdm":"0100",
  "jmxzLb":[{"jmxzdm":"0099012701","jmxzmc":"多项减免一"},{"jmxzdm":"0099012702","jmxzmc":"多项减免二"},
            {"jmxzdm":"0099012703","jmxzmc":"多项减免三"},{"jmxzdm":"0099012704","jmxzmc":"多项减免四"},
            {"jmxzdm":"0099012705","jmxzmc":"多项减免五"}]}]})";

class FJMReliefsTest : public FJMDeclaringTest {
  protected:
    void SetUp() override {
        FJMDeclaringTest::SetUp();
        if (HasFatalFailure())
            return;
        kwo_test::RegisterRuleDictionaries(
            kMonth, {{"cjrjmsxGz", kwo_test::kDisabledReliefLimit}, {"jmxxyhGz", kReliefRule}});
        kwo::kFJMReliefsClasses.Register();
        const std::string key = kwo::IKWO_FJM_JMXXManager::IID.ToString();
        ASSERT_TRUE(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)));
        manager_ = kwo::ObtainFJMJMXXManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMDeclaringTest::TearDown();
        kwo::kFJMReliefsClasses.Unregister();
    }

    // PA: wages with 100 reduced, royalties with 50; PB: interest with 30; PC: none.
    void ReliefMonth() {
        AddPayee("PA");
        AddPayee("PB", "", true);
        AddPayee("PC");
        IncomeRow("KWO_FJM_LDSDB", "PA", "0102", "30000", "5590", {{"JMSE", "60"}});
        IncomeRow("KWO_FJM_LDSDB", "PA", "0102", "1000", "100", {{"JMSE", "40"}});
        IncomeRow("KWO_FJM_LDSDB", "PA", "0601", "10000", "1000", {{"JMSE", "50"}});
        IncomeRow("KWO_FJM_FLDSDB", "PB", "0701", "5000", "500", {{"JMSE", "30"}});
        IncomeRow("KWO_FJM_FLDSDB", "PB", "0701", "5000", "500");  // no relief
    }
    void StoredItem(const std::string& nsrid, const std::string& sdxm, const char* jmje) {
        Exec(
            "INSERT INTO KWO_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (7, "
            "'" +
            nsrid + "', '202406', '" + sdxm + "', '" + kOther + "', '" + kOtherNature + "', " + jmje +
            ", 0, 0)");
    }
    Ref<kwo::IKWO_YKYJ_JMItem> Item(kwo::IKWO_YKYJ_JMSummary* s, const char* jmsx, const char* jmxz,
                                    const char* jmje) {
        Ref<kwo::IKWO_YKYJ_JMItem> item = manager_->NewJMItem();
        item->SetKJYWRID(7);
        item->SetNsrItem(s->GetNsrItem().get());
        item->SetNSRID(s->GetNSRID());
        item->SetSDYF(s->GetSDYF());
        item->SetSDXM(s->GetSDXM());
        item->SetJMSX(jmsx);
        item->SetJMXZ(jmxz);
        item->SetJMJE(A(jmje));
        return item;
    }
    void FillTreaty(kwo::IKWO_FJM_SSXDItem* row, const std::string& article = "第十二条") {
        row->SetXDNR("12");
        row->SetSSXDDM("840");
        row->SetSSXDTK(article);
        row->SetSSXDJMSXDM("SXA031900440");
        row->SetSSXDJMXZDM("0005135601");
    }
    std::string Error() { return manager_->GetErrorInfo()->GetErrorMsg(); }

    Ref<kwo::IKWO_FJM_JMXXManager> manager_;
};

TEST_F(FJMReliefsTest, TheMonthsIncomeGivesReductionSummariesAndTreatyRowsAndStoredRowsJoinThem) {
    ReliefMonth();
    StoredItem("PA", "0102", "100");
    StoredItem("PC", "0102", "12");  // PC has no relief: invalid
    ASSERT_EQ(manager_->Init(kMonth, ""), 0) << Error();
    Ref<kwo::IKWO_YKYJ_JMSummarys> js = manager_->GetJSSummarys();
    ASSERT_EQ(js->GetCount(), 1);  // royalties and interest are the treaty rows'
    EXPECT_EQ(js->GetSummary(0)->GetNSRID(), "PA");
    EXPECT_EQ(js->GetSummary(0)->GetJMJE(), A("100"));
    EXPECT_EQ(js->GetSummary(0)->GetTXZT(), 2);
    Ref<kwo::IKWO_FJM_SSXDItems> treaties = manager_->GetSSXDItems();
    ASSERT_EQ(treaties->GetCount(), 2);
    EXPECT_EQ(treaties->GetItem(0)->GetSDXM(), "0601");
    EXPECT_EQ(treaties->GetItem(0)->GetFLDBID(), "");
    EXPECT_EQ(treaties->GetItem(1)->GetSDXM(), "0701");
    EXPECT_EQ(treaties->GetItem(1)->GetFLDBID(), Scalar("SELECT WYID FROM KWO_FJM_FLDSDB WHERE JMSE = 30"));
    EXPECT_EQ(treaties->GetItem(1)->GetJMSE(), A("30"));
    EXPECT_EQ(manager_->GetInvalidJMSummarys()->GetCount(), 1);
    EXPECT_EQ(manager_->GetMSSummarys()->GetCount(), 0);

    // The same month again is no new load; FORCEUPDATE is. Invalid lists do not grow.
    StoredItem("PC", "0401", "5");
    ASSERT_EQ(manager_->Init(kMonth, ""), 0);
    EXPECT_EQ(manager_->GetInvalidJMSummarys()->GetCount(), 1);
    ASSERT_EQ(manager_->Init(kMonth, "FORCEUPDATE"), 0);
    EXPECT_EQ(manager_->GetInvalidJMSummarys()->GetCount(), 2);
    ASSERT_EQ(manager_->Init(kMonth, "FORCEUPDATE"), 0);
    EXPECT_EQ(manager_->GetInvalidJMSummarys()->GetCount(), 2);

    ASSERT_EQ(manager_->ClearZeroList(), 0) << Error();
    EXPECT_EQ(manager_->GetInvalidJMSummarys()->GetCount(), 0);
    EXPECT_EQ(Count("KWO_FJM_JMMXB", "NSRID = 'PC'"), 0);
    EXPECT_EQ(Count("KWO_FJM_JMMXB", "NSRID = 'PA'"), 1);

    // The screens' filters: name and fill state.
    Ref<kwo::IKWO_YKYJ_JMQueryCondition> c = manager_->NewQueryCondition();
    Ref<kwo::IKWO_YKYJ_JMSummarys> out = manager_->NewJMSummarys();
    c->SetXM("PA");
    ASSERT_EQ(manager_->LoadObjects(c.get(), out.get()), 0);
    EXPECT_EQ(out->GetCount(), 1);
    c->SetTXZT(1);
    ASSERT_EQ(manager_->LoadObjects(c.get(), out.get()), 0);
    EXPECT_EQ(out->GetCount(), 0);
    Ref<kwo::IKWO_FJM_SSXDItems> rows = manager_->NewSSXDItems();
    c->SetXM("PB");
    ASSERT_EQ(manager_->LoadSSXDObjects(c.get(), rows.get()), 0);
    EXPECT_EQ(rows->GetCount(), 1);
    c->SetJMFS(1);
    ASSERT_EQ(manager_->LoadObjects(c.get(), out.get()), 0);
    EXPECT_EQ(out->GetCount(), 0);  // no tax-exempt summary saved
}

TEST_F(FJMReliefsTest, SummariesAreCheckedAndSavedAndTreatyRowsKeepTheirReducedTax) {
    ReliefMonth();
    ASSERT_EQ(manager_->Init(kMonth, ""), 0) << Error();
    Ref<kwo::IKWO_YKYJ_JMSummary> held = manager_->GetJSSummarys()->GetSummary(0);
    Ref<kwo::IKWO_YKYJ_JMSummary> s = manager_->NewJMSummary();
    s->Assign(held.get());
    struct Case {
        std::vector<std::array<const char*, 3>> items;
        const char* message;
    };
    const Case cases[] = {
        {{{kOther, "", "100"}}, "第1行减免事项、减免性质不能为空，请检查。"},
        {{{kOther, kOtherNature, "0"}}, "第1行减免税额不能为0，请检查。"},
        {{{kOther, kOtherNature, "50"}, {kOther, kOtherNature, "50"}},
         "第1行与第2行减免事项与性质均相同，请检查。"},
        {{{kOther, kOtherNature, "99.99"}},
         "共填写了【1】条减免事项，但总减免税额[99.99]元与【外籍人员正常工资薪金】中的减免税额[100.00]"
         "元不一致，请修改。"},
        {{{kCJLS, kCJLSNature, "600"}},
         "【姓名:Smith PA】的[残疾、孤老、烈属减征个人所得税]减免事项汇总减免税额超过每月定额[500.00]元"},
        {{{kOther, kOtherNature, "100"}}, ""},
    };
    for (const Case& c : cases) {
        s->GetJMItems()->Clear();
        for (const auto& [jmsx, jmxz, jmje] : c.items)
            s->GetJMItems()->Add(Item(s.get(), jmsx, jmxz, jmje).get());
        EXPECT_EQ(manager_->VerifyJMSummary(s.get()), *c.message ? -1 : 0) << c.message;
        EXPECT_EQ(Error(), c.message);
    }
    // The quota does not hold for equity incentives.
    Ref<kwo::IKWO_YKYJ_JMSummary> equity = manager_->NewJMSummary();
    equity->Assign(s.get());
    equity->SetSDXM("0109");
    equity->GetJMItems()->Clear();
    equity->GetJMItems()->Add(Item(equity.get(), kCJLS, kCJLSNature, "600").get());
    Amount quota;
    auto* impl = dynamic_cast<kwo::TKWO_FJM_JMXXManager*>(manager_.get());
    ASSERT_TRUE(impl);
    EXPECT_EQ(impl->CheckCJLSGLJMSE(equity.get(), quota), 0);
    equity->SetSDXM("0102");
    EXPECT_EQ(impl->CheckCJLSGLJMSE(equity.get(), quota), -1);
    EXPECT_EQ(quota, A("500"));

    ASSERT_EQ(manager_->SaveObject(s.get(), ""), 0) << Error();
    EXPECT_EQ(Count("KWO_FJM_JMMXB", "NSRID = 'PA' AND JMJE = 100"), 1);
    EXPECT_EQ(held->GetJMItems()->GetCount(), 1);  // the manager's summary took the saved items
    ASSERT_EQ(manager_->SaveObject(s.get(), "SAVETYPE=DELETE;"), 0) << Error();
    EXPECT_EQ(Count("KWO_FJM_JMMXB"), 0);
    EXPECT_EQ(manager_->GetJSSummarys()->GetCount(), 0);

    Ref<kwo::IKWO_FJM_SSXDItem> row = manager_->NewSSXDItem();
    Ref<kwo::IKWO_FJM_SSXDItem> royalties = manager_->GetSSXDItems()->GetItem(0);
    row->Assign(royalties.get());
    row->SetJMSE(A("999"));
    FillTreaty(row.get(), "Article 12 \"royalties\" 'b'");
    Ref<kwo::IKWO_FJM_SSXDItems> batch = manager_->NewSSXDItems();
    batch->Add(row.get());
    ASSERT_EQ(manager_->SaveSSXDObjects(batch.get(), ""), 0) << Error();
    ASSERT_EQ(manager_->SaveSSXDObjects(batch.get(), ""), 0) << Error();
    EXPECT_EQ(Count("KWO_FJM_SSXDSXB"), 1);
    EXPECT_EQ(manager_->GetSSXDItems()->GetCount(), 2);
    EXPECT_EQ(royalties->GetJMSE(), A("50"));
    EXPECT_EQ(royalties->GetSSXDTK(), "Article 12 \"royalties\" 'b'");
    ASSERT_EQ(manager_->Init(kMonth, "FORCEUPDATE"), 0);
    Ref<kwo::IKWO_FJM_SSXDItem> reloaded = manager_->GetSSXDItems()->GetItem(0);
    EXPECT_EQ(reloaded->GetTXZT(), 2);
    EXPECT_EQ(reloaded->GetSSXDMCJTK(), Scalar("SELECT SSXDMCJTK FROM KWO_FJM_SSXDSXB"));
    EXPECT_NE(reloaded->GetSSXDMCJTK().find("美国"), std::string::npos);
}

TEST_F(FJMReliefsTest, TheDeclarationCheckNamesWhatIsMissing) {
    ASSERT_TRUE(manager_->GetCanDeclare()) << Error();  // an empty month
    ReliefMonth();
    ASSERT_EQ(manager_->Init(kMonth, "FORCEUPDATE"), 0);
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(Error(), "减免事项附表未填写，请完成后再进行申报。");

    Ref<kwo::IKWO_YKYJ_JMSummary> s = manager_->GetJSSummarys()->GetSummary(0);
    s->GetJMItems()->Add(Item(s.get(), kOther, kOtherNature, "100").get());
    ASSERT_EQ(manager_->SaveObject(s.get(), ""), 0);
    FillTreaty(manager_->GetSSXDItems()->GetItem(0).get());
    ASSERT_EQ(manager_->SaveSSXDObject(manager_->GetSSXDItems()->GetItem(0).get(), ""), 0) << Error();
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(Error(),
              "证照类型[外国护照] 证照号码[E1234PB] 姓名[Smith PB] "
              "原因：[利息股息红利所得]所得项目的税收协定明细未填写。")
        << Error();
    FillTreaty(manager_->GetSSXDItems()->GetItem(1).get());
    manager_->GetSSXDItems()->GetItem(1)->SetXDNR("11");
    ASSERT_EQ(manager_->SaveSSXDObject(manager_->GetSSXDItems()->GetItem(1).get(), ""), 0) << Error();
    EXPECT_TRUE(manager_->GetCanDeclare()) << Error();
}

class FJMReliefSheetsTest : public FJMReliefsTest {
  protected:
    // A workbook of the import template's headings and the rows.
    std::string Workbook(const std::string& name, const std::vector<std::vector<std::string>>& rows,
                         const char* eighth = "*减免性质") {
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        excel->NewWorkbook();
        Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        const std::vector<std::string>& captions = kwo::FJMImportRules().captions;
        for (size_t c = 0; c < captions.size(); ++c)
            sheet->SetCellText(static_cast<int>(c), 0, c == 7 ? eighth : captions[c]);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                sheet->SetCellText(static_cast<int>(c), static_cast<int>(r + 1), rows[r][c]);
        const std::string file = (dir_ / name).string();
        EXPECT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();
        return file;
    }
    std::vector<std::string> Row(const char* sdxm, const char* mode, const char* amount,
                                 const char* nature = kOtherNature, const char* person = "PA",
                                 const char* relief = kOther) {
        return {"",         std::string("Smith ") + person,
                "外国护照", std::string("E1234") + person,
                sdxm,       mode,
                relief,     nature,
                amount};
    }
    std::string ReportText() {
        EXPECT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 2);
        const std::string gbk = ReadText(Error());
        std::optional<std::string> utf8 = kwo::GbkToUtf8(gbk);
        return utf8 ? *utf8 : gbk;
    }
};

TEST_F(FJMReliefSheetsTest, TheImportChecksRowsAndSummariesAndReportsEveryRefusal) {
    ReliefMonth();
    ASSERT_EQ(manager_->Init(kMonth, ""), 0);
    Ref<kwo::IKWO_YKYJ_JMSummarys> out;
    EXPECT_EQ(manager_->ImportJMFromFile(Workbook("nostar.xlsx", {}, "减免性质"), out), -1);
    EXPECT_EQ(Error(), "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");

    const std::string file =
        Workbook("rows.xlsx", {Row("正常工资薪金", "减免税额", "100"), Row("稿酬所得", "减免税额", "10"),
                               Row("正常工资薪金", "减免", "10"), Row("正常工资薪金", "减免税额", "100"),
                               Row("外籍人员正常工资薪金", "减免税额", "5", kOtherNature, "PC")});
    ASSERT_EQ(manager_->ImportJMFromFile(file, out), 0) << Error();
    const std::string report = ReportText();
    EXPECT_NE(report.find("共读取[5]条信息，其中可以导入的正确信息[1]条。"), std::string::npos) << report;
    EXPECT_NE(report.find("行:3 稿酬所得对应的减免事项由系统自动生成，无需导入。"), std::string::npos)
        << report;
    EXPECT_NE(report.find("行:4 【减免方式】项数据不合法，无法导入，请检查。[减免]"), std::string::npos)
        << report;
    EXPECT_NE(report.find("在行2和行5中填写了相同的减免事项，请合并后导入。"), std::string::npos) << report;
    EXPECT_NE(report.find("对应的纳税人所得项目【外籍人员正常工资薪金】未填写减免税额和免税收入"),
              std::string::npos)
        << report;
    ASSERT_EQ(out->GetCount(), 1);
    EXPECT_EQ(out->GetSummary(0)->GetJMJE(), A("100"));

    // Six items of one summary, and a total one cent off.
    const char* const kNumbers[] = {"一", "二", "三", "四", "五"};
    std::vector<std::vector<std::string>> six;
    for (int i = 0; i < 6; ++i)
        six.push_back(
            i == 5 ? Row("正常工资薪金", "减免税额", "1", kCJLSNature, "PA", kCJLS)
                   : Row("正常工资薪金", "减免税额", "1", ("多项减免" + std::string(kNumbers[i])).c_str()));
    ASSERT_EQ(manager_->ImportJMFromFile(Workbook("six.xlsx", six), out), 0) << Error();
    const std::string sixReport = ReportText();
    EXPECT_NE(sixReport.find("共填写了【6】条减免事项[行:2,3,4,5,6,7]，系统最多支持添加5条，请修改"),
              std::string::npos);
    ASSERT_EQ(
        manager_->ImportJMFromFile(Workbook("cent.xlsx", {Row("正常工资薪金", "减免税额", "99.99")}), out),
        0);
    EXPECT_NE(ReportText().find("明细减免事项的汇总减免税额与总减免税额不一致，请检查。[行:2]"),
              std::string::npos);
    EXPECT_EQ(out->GetCount(), 0);
}

TEST_F(FJMReliefSheetsTest, TheExportPutsTheReductionTotalBelowItsRowsAndTheTreatiesAfterIt) {
    ReliefMonth();
    ASSERT_EQ(manager_->Init(kMonth, ""), 0);
    Ref<kwo::IKWO_YKYJ_JMSummary> s = manager_->GetJSSummarys()->GetSummary(0);
    for (int i = 0; i < 7; ++i)
        s->GetJMItems()->Add(Item(s.get(), kOther, kOtherNature, "10").get());
    const std::string file = (dir_ / "export.xlsx").string();
    EXPECT_EQ(manager_->ExportObjects(nullptr, nullptr, nullptr, file), -1);
    ASSERT_EQ(manager_->ExportObjects(manager_->GetJSSummarys().get(), nullptr,
                                      manager_->GetSSXDItems().get(), file),
              0)
        << Error();
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(file));
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    EXPECT_EQ(sheet->GetCellNumber(7, 12), 70.0);      // seven rows push the total from row 10 to 12
    EXPECT_EQ(sheet->GetCellText(1, 16), "Smith PA");  // treaty rows from 12 + 4
    EXPECT_EQ(sheet->GetCellText(1, 17), "Smith PB");
    EXPECT_EQ(sheet->GetCellNumber(7, 21), 80.0);  // the treaty total, moved by the two rows inserted
    EXPECT_EQ(sheet->GetCellNumber(7, 22), 150.0);
    EXPECT_EQ(sheet->GetCellText(0, 1), "所属期：  2024年06月01日 至 2024年06月30日");
    EXPECT_FALSE(std::filesystem::exists(file + ".~part"));

    // The template download copies the shipped template.
    const std::string copy = (dir_ / "template.xlsx").string();
    ASSERT_EQ(manager_->ExportTemplate(copy), 0) << Error();
    ASSERT_TRUE(excel->LoadFromFile(copy));
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellText(8, 0), "*减免税额");
}

class FJMReliefDeclarationTest : public FJMReliefsTest {
  protected:
    void SetUp() override {
        FJMReliefsTest::SetUp();
        if (HasFatalFailure())
            return;
        auto* manager = dynamic_cast<kwo::TFJMDeclareManager*>(Manager().get());
        ASSERT_TRUE(manager);
        manager->SetStatusTarget({(dir_ / "dkdjinfo.ini").string(), "kwo.test.fjm.reliefs"});
    }
};

TEST_F(FJMReliefDeclarationTest, TheSchedulesTravelWithTheReportAndAreBackedUpWithTheMonth) {
    ReliefMonth();
    ASSERT_EQ(manager_->Init(kMonth, ""), 0);
    Ref<kwo::IKWO_YKYJ_JMSummary> s = manager_->GetJSSummarys()->GetSummary(0);
    s->GetJMItems()->Add(Item(s.get(), kOther, kOtherNature, "100").get());
    ASSERT_EQ(manager_->SaveObject(s.get(), ""), 0);
    for (int i = 0; i < 2; ++i) {
        FillTreaty(manager_->GetSSXDItems()->GetItem(i).get());
        ASSERT_EQ(manager_->SaveSSXDObject(manager_->GetSSXDItems()->GetItem(i).get(), ""), 0);
    }
    Ref<kwo::IFJMDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    ASSERT_TRUE(kwo::Summarize(record.get(), error.get(), nullptr)) << error->GetErrorMsg();
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    const auto received = host_.Peer().Declarations().Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].documents,
              (std::vector<std::string>{"TaxMLBd_A061005020.xml", "TaxMLBd_A061001054.xml",
                                        "TaxMLBd_A061001055.xml"}));
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->StartAmend(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(Count("KWO_FJM_JMMXBBG"), 1);
    EXPECT_EQ(Count("KWO_FJM_SSXDSXBBG"), 2);
    Exec("DELETE FROM KWO_FJM_SSXDSXB");
    ASSERT_EQ(manager_->Init(kMonth, "FORCEUPDATE"), 0);
    EXPECT_EQ(manager_->GetSSXDItems()->GetTXZT(), 1);
    ASSERT_EQ(Manager()->RevokeAmend(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(Count("KWO_FJM_SSXDSXB"), 2);
    // The form reads the month as the revoke restored it.
    EXPECT_EQ(manager_->GetSSXDItems()->GetTXZT(), 2);
}

TEST_F(FJMReliefDeclarationTest, AMonthWithoutReliefSendsTheReportAlone) {
    SummarizedMonth();
    Ref<kwo::IFJMDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    const auto received = host_.Peer().Declarations().Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].documents, std::vector<std::string>{"TaxMLBd_A061005020.xml"});
}

}  // namespace
}  // namespace fjm_declaring_test
