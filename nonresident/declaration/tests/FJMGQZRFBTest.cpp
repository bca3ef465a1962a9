// The non-resident equity-transfer form over a real database: the records follow the month's
// equity-transfer income, are stored with exactly their rows, lose their income and are cleared, stop
// the declaration when incomplete, and go to the bureau as the equity-transfer schedule.

#include <pugixml.hpp>

#include <set>

#include "FJMDeclaringFixture.h"
#include "declaring/equity/GQZRFBDocument.h"
#include "declaring/testing/DeclaringTesting.h"
#include "framework/services/ExcelServiceIntf.h"
#include "nonresident/declaration/FJMGQZRFBManager.h"
#include "nonresident/declaration/FJMReportFileGenerator.h"
#include "nonresident/managers/FJMCategoryManagerIntf.h"
#include "nonresident/managers/TaxItemManagerIntf.h"

namespace fjm_declaring_test {
namespace {

class FJMGQZRFBTest : public FJMDeclaringTest {
  protected:
    void SetUp() override {
        FJMDeclaringTest::SetUp();
        ASSERT_TRUE(Form());
    }

    Ref<kwo::IFJM_GQZRFB_Manager> Form() { return kwo::GetFJM_GQZRFB_Manager(); }

    // An equity-transfer income row of the payee; its WYID.
    std::string EquityRow(const std::string& nsrid) {
        IncomeRow("KWO_FJM_FLDSDB", nsrid, "0906", "100000", "20000");
        return Scalar("SELECT WYID FROM KWO_FJM_FLDSDB ORDER BY rowid DESC LIMIT 1");
    }

    // The record filled as a clerk would: the enterprise, the date and contract "HT-1" with one
    // transferee.
    void Fill(kwo::IGQZR_Item* record, const std::string& remark = "") {
        record->SetBTZQYKJYWRBM("91350200MA1111111Y");
        record->SetBTZQYMC("厦门被投资有限公司");
        record->SetBTZQYZCZB(A("1000000"));
        record->SetGQZRSJ(*kwo::DateTime::FromParts(2024, 6, 3));
        record->SetSSZB(A("800000.5"));
        Ref<kwo::IGQZR_TRANSFEROR_Item> out = Form()->NewTransferorItem();
        out->SetZRHTBH("HT-1");
        out->SetGQZRFE(A("10000"));
        out->SetZRGQZQYZGFBZ(A("12.5"));
        out->SetGQZRHTXYJG(A("150000"));
        out->SetGQYZ(A("100000"));
        out->SetBZ(remark);
        record->GetTransferors()->Add(out.get());
        Ref<kwo::IGQZR_TRANSFEREE_Item> in = Form()->NewTransfereeItem();
        in->SetZRHTBH("HT-1");
        in->SetKJYWRBM(kAgentCode);
        in->SetKJYWRMC("测试扣缴单位");
        record->GetTransferees()->Add(in.get());
    }

    // The month's documents written as the declaration writes them; false with the failure text.
    bool Documents(std::vector<std::string>& written, std::string& error) {
        kwo_declaring_test::TBridgeFreeGenerator<kwo::TFJMReportFileGenerator> generator;
        Ref<kwo::IFJMDeclareInfo> record = Current();
        std::vector<std::string> files;
        const bool ok = generator.GenerateReportFile(record.get(), files, nullptr);
        error = generator.GetErrorInfo()->GetErrorMsg();
        written = generator.GetFileList();
        return ok;
    }
    static std::string Schedule(const std::vector<std::string>& files) {
        for (const std::string& f : files)
            if (fs::path(f).filename() == kwo::kGQZRDocument)
                return f;
        return {};
    }
};

TEST_F(FJMGQZRFBTest, RecordsFollowTheMonthsEquityTransferIncome) {
    AddPayee("PA", "Anna Lee");
    AddPayee("PX");
    const std::string first = EquityRow("PA");
    const std::string second = EquityRow("PA");
    EquityRow("PX");
    IncomeRow("KWO_FJM_FLDSDB", "PA", "0601", "10000", "2000");
    // An abnormal payee's income needs no form.
    nsr_->FindNsrItemByNSRID("PX")->SetNSRZT(1);

    ASSERT_TRUE(Form()->Init(nullptr)) << Form()->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IGQZR_Items> items = Form()->GetItems();
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(Form()->GetInvalidItems()->GetCount(), 0);
    EXPECT_EQ(items->GetNsrCount(), 1);
    EXPECT_EQ(items->GetItems(0)->GetGQZRWYID(), first);
    EXPECT_EQ(items->GetItems(1)->GetGQZRWYID(), second);
    EXPECT_EQ(items->GetItems(0)->GetXM(), "Anna Lee");
    EXPECT_EQ(items->GetItems(0)->GetSDYF(), kMonth);
    EXPECT_EQ(items->GetItems(0)->GetKJYWRID(), kAgent);
    EXPECT_EQ(items->GetFillState(), 1);
}

// The shipped categories name every kind once and both forms; a reset of the categories (the month
// changed) forgets the form's records with the kinds' rows and the current declaration.
TEST_F(FJMGQZRFBTest, TheShippedCategoriesAndAResetThatForgetsTheFormsRecords) {
    Ref<kwo::IKWO_FJM_CategoryManager> categories = kwo::GetKWO_FJM_CategoryManager();
    ASSERT_TRUE(categories);
    Ref<kwo::IKWO_CategoryItems> incomes = categories->GetCategoryItems();
    ASSERT_EQ(incomes->GetCount(), 8);
    EXPECT_EQ(incomes->GetCategoryItem(0)->GetReportItems()->GetCount(), 5);
    EXPECT_EQ(incomes->GetCategoryItem(incomes->IndexOfCode("0900"))->GetName(), "财产转让所得");
    std::set<std::string> tables;
    int reports = 0;
    for (int c = 0; c < incomes->GetCount(); ++c)
        for (int r = 0; r < incomes->GetCategoryItem(c)->GetReportItems()->GetCount(); ++r, ++reports) {
            Ref<kwo::IKWO_ReportItem> report =
                incomes->GetCategoryItem(c)->GetReportItems()->GetReportItem(r);
            Ref<kwo::IKWO_FJM_TaxItemManager> kind =
                kwo::Query<kwo::IKWO_FJM_TaxItemManager>(report->GetManager().get());
            ASSERT_TRUE(kind) << report->GetName();
            tables.insert(kind->GetTableName());
        }
    EXPECT_EQ(reports, 14);
    EXPECT_EQ(tables, (std::set<std::string>{"KWO_FJM_LDSDB", "KWO_FJM_FLDSDB"}));
    // The reduction form's manager is not registered here: its category is left out.
    Ref<kwo::IKWO_CategoryItems> forms = categories->GetFBCategoryItems();
    ASSERT_EQ(forms->GetCount(), 1);
    EXPECT_EQ(forms->IndexOfCode("gqzr"), 0);
    EXPECT_EQ(forms->GetCategoryItem(0)->GetReportItems()->GetReportItem(0)->GetManager().get(),
              kwo::Query<kwo::IBusinessObject>(Form()).get());
    EXPECT_EQ(categories->GetDeclareManager().get(), Manager().get());

    AddPayee("PA");
    EquityRow("PA");
    ASSERT_TRUE(Form()->Init(nullptr)) << Form()->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(Form()->GetItems()->GetCount(), 1);
    ASSERT_TRUE(Current());
    EXPECT_EQ(categories->ReSet(), 0);
    EXPECT_EQ(Form()->GetItems()->GetCount(), 0);
    EXPECT_EQ(Count("KWO_FJM_GQZRFB"), 0);  // forgotten, not deleted: nothing was stored
    ASSERT_TRUE(Form()->Init(nullptr));
    EXPECT_EQ(Form()->GetItems()->GetCount(), 1);
}

TEST_F(FJMGQZRFBTest, ASavedRecordComesBackWithExactlyItsRows) {
    AddPayee("PA");
    EquityRow("PA");
    ASSERT_TRUE(Form()->Init(nullptr));
    Ref<kwo::IGQZR_Item> record = Form()->GetItems()->GetItems(0)->Clone();
    Fill(record.get(), "O'Brien's <share> & more");
    Ref<kwo::IGQZR_TRANSFEROR_Item> extra = Form()->NewTransferorItem();
    extra->SetZRHTBH("HT-2");
    record->GetTransferors()->Add(extra.get());
    ASSERT_EQ(Form()->SaveObject(record.get(), false), 0) << Form()->GetErrorInfo()->GetErrorMsg();
    // Saved again without the second contract: its row is gone.
    record->GetTransferors()->Delete(1);
    ASSERT_EQ(Form()->SaveObject(record.get(), false), 0);
    EXPECT_EQ(Count("KWO_FJM_GQZRFB"), 1);
    EXPECT_EQ(Count("KWO_FJM_GQZR_CRFMXB"), 1);
    EXPECT_EQ(Count("KWO_FJM_GQZR_SRFMXB"), 1);
    EXPECT_EQ(Scalar("SELECT NSRID || '|' || SDYF || '|' || KJYWRID FROM KWO_FJM_GQZR_SRFMXB"),
              "PA|202406|7");

    ASSERT_TRUE(Form()->Init(nullptr));
    ASSERT_EQ(Form()->GetItems()->GetCount(), 1);
    Ref<kwo::IGQZR_Item> back = Form()->GetItems()->GetItems(0);
    EXPECT_TRUE(back->Equals(record.get()));
    EXPECT_EQ(back->GetTransferors()->GetItems(0)->GetBZ(), "O'Brien's <share> & more");
    EXPECT_EQ(back->GetGQZRSJ().DateText(), "2024-06-03");
    EXPECT_EQ(back->GetSSZB(), A("800000.5"));
    EXPECT_EQ(back->GetTransferors()->GetItems(0)->GetZRGQZQYZGFBZ(), A("12.5"));
    EXPECT_TRUE(Form()->GetCanDeclare()) << Form()->GetErrorInfo()->GetErrorMsg();
}

TEST_F(FJMGQZRFBTest, RecordsWhoseIncomeIsGoneAreClearedWithTheirRows) {
    AddPayee("PA");
    const std::string wyid = EquityRow("PA");
    ASSERT_TRUE(Form()->Init(nullptr));
    Ref<kwo::IGQZR_Item> record = Form()->GetItems()->GetItems(0)->Clone();
    Fill(record.get());
    ASSERT_EQ(Form()->SaveObject(record.get(), false), 0);
    Exec("DELETE FROM KWO_FJM_FLDSDB WHERE WYID = '" + wyid + "'");

    ASSERT_TRUE(Form()->Init(nullptr));
    EXPECT_EQ(Form()->GetItems()->GetCount(), 0);
    ASSERT_EQ(Form()->GetInvalidItems()->GetCount(), 1);
    EXPECT_EQ(Form()->GetInvalidItems()->GetItems(0)->GetTransferors()->GetCount(), 0);
    EXPECT_EQ(Form()->GetInvalidItems()->GetItems(0)->GetTag(), -1);
    ASSERT_EQ(Form()->SaveObjects(Form()->GetInvalidItems().get(), true, nullptr), 0);
    for (const char* table : {"KWO_FJM_GQZRFB", "KWO_FJM_GQZR_CRFMXB", "KWO_FJM_GQZR_SRFMXB"})
        EXPECT_EQ(Count(table), 0) << table;
}

TEST_F(FJMGQZRFBTest, ASaveOfThreeWithOneRefusedKeepsTheOtherTwo) {
    AddPayee("PA");
    for (int i = 0; i < 3; ++i)
        EquityRow("PA");
    ASSERT_TRUE(Form()->Init(nullptr));
    Ref<kwo::IGQZR_Items> items = Form()->GetItems();
    ASSERT_EQ(items->GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        Fill(items->GetItems(i).get());
    // The database refuses the second record.
    Exec("CREATE TRIGGER REFUSE_ONE BEFORE INSERT ON KWO_FJM_GQZRFB WHEN NEW.GQZRWYID = '" +
         items->GetItems(1)->GetGQZRWYID() + "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(Form()->SaveObjects(items.get(), false, nullptr), 1);
    EXPECT_EQ(Form()->GetErrorInfo()->GetErrorMsg(), "共处理【3】条数据，其中成功【2】。");
    EXPECT_EQ(Count("KWO_FJM_GQZRFB"), 2);
    // Its rows were rolled back with it.
    EXPECT_EQ(Count("KWO_FJM_GQZR_CRFMXB"), 2);

    EXPECT_EQ(Form()->SaveObjects(Form()->NewItems().get(), false, nullptr), -1);
    EXPECT_EQ(Form()->GetErrorInfo()->GetErrorMsg(), "待保存数据不能为空。");
    EXPECT_EQ(Form()->SaveObject(nullptr, false), -1);
}

TEST_F(FJMGQZRFBTest, AnIncompleteOrUnreadableFormIsNotDeclarable) {
    AddPayee("PA", "Anna Lee");
    EquityRow("PA");
    Form()->Clear();
    EXPECT_FALSE(Form()->GetCanDeclare());
    EXPECT_NE(Form()->GetErrorInfo()->GetErrorMsg().find("被投资企业统一社会信用代码不能为空。"),
              std::string::npos)
        << Form()->GetErrorInfo()->GetErrorMsg();
    EXPECT_NE(Form()->GetErrorInfo()->GetErrorMsg().find("Anna Lee"), std::string::npos);

    Exec("DROP TABLE KWO_FJM_GQZR_CRFMXB");
    Form()->Clear();
    EXPECT_FALSE(Form()->GetCanDeclare());
    EXPECT_EQ(Form()->GetErrorInfo()->GetErrorMsg(), "执行数据库操作失败，请联系服务商。");
}

TEST_F(FJMGQZRFBTest, TheScheduleCarriesOneRowPerContractPair) {
    AddPayee("PA", "Lee <&> 𠀋");
    AddPayee("PB");
    IncomeRow("KWO_FJM_LDSDB", "PB", "0102", "30000", "5590");
    std::vector<std::string> files;
    std::string error;
    // A month without equity-transfer income sends no schedule.
    ASSERT_TRUE(Documents(files, error)) << error;
    EXPECT_EQ(Schedule(files), "");

    EquityRow("PA");
    ASSERT_TRUE(Form()->Init(nullptr));
    Ref<kwo::IGQZR_Item> record = Form()->GetItems()->GetItems(0);
    Fill(record.get());
    Ref<kwo::IGQZR_TRANSFEREE_Item> person = Form()->NewTransfereeItem();
    person->SetZRHTBH("HT-1");
    person->SetSRFLX(1);
    person->SetKJYWRBM("NSRSBH-PB");
    person->SetKJYWRMC("Smith PB");
    person->SetYGQCRFGX(2);
    record->GetTransferees()->Add(person.get());
    nsr_->FindNsrItemByNSRID("PB")->SetNSRSBH("nsrsbh-pb");
    nsr_->FindNsrItemByNSRID("PB")->SetZZRDZDAH("DA-PB");
    ASSERT_EQ(Form()->SaveObject(record.get(), false), 0);

    ASSERT_TRUE(Documents(files, error)) << error;
    ASSERT_NE(Schedule(files), "");
    EXPECT_EQ(fs::path(files.back()).filename(), kwo::kGQZRDocument);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Schedule(files).c_str()));
    EXPECT_STREQ(doc.document_element().attribute("xsi:type").value(), "grgdgqzrYwbw");
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row : doc.document_element().child("grgdgqzrmxlb").children("grgdgqzrmx"))
        rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    auto text = [](pugi::xml_node row, const char* element) {
        return std::string(row.child(element).text().get());
    };
    EXPECT_EQ(text(rows[0], "mxxh"), "1");
    EXPECT_EQ(text(rows[1], "mxxh"), "2");
    EXPECT_EQ(text(rows[0], "gqzrgrsdssblx"), "2");
    EXPECT_EQ(text(rows[0], "crfxm"), "Lee <&> 𠀋");
    EXPECT_EQ(text(rows[0], "sszb"), "800000.50");
    EXPECT_EQ(text(rows[0], "gqbdsj"), "2024-06-03");
    EXPECT_EQ(text(rows[0], "zrgqzqyzgfbz"), "12.50");
    EXPECT_EQ(text(rows[0], "srflx"), "2");
    EXPECT_EQ(text(rows[0], "ygqcrfgx"), "01");
    EXPECT_EQ(text(rows[0], "srfdah"), "");
    EXPECT_EQ(text(rows[1], "ygqcrfgx"), "02");
    EXPECT_EQ(text(rows[1], "srfdah"), "DA-PB");
    EXPECT_EQ(text(rows[1], "srfmc"), "Smith PB");
}

TEST_F(FJMGQZRFBTest, AContractWithoutTransfereeStopsTheDocuments) {
    AddPayee("PA", "Anna Lee");
    EquityRow("PA");
    ASSERT_TRUE(Form()->Init(nullptr));
    Ref<kwo::IGQZR_Item> record = Form()->GetItems()->GetItems(0);
    Fill(record.get());
    record->GetTransferees()->GetItems(0)->SetZRHTBH("HT-9");
    ASSERT_EQ(Form()->SaveObject(record.get(), false), 0);
    std::vector<std::string> files;
    std::string error;
    EXPECT_FALSE(Documents(files, error));
    EXPECT_EQ(error, "股权转让附表中姓名【Anna Lee】证照类型【" +
                         kwo::TDocumentContext(db_.get(), kAgent, kMonth).ZzlxName("208") +
                         "】证照号码【E1234PA】转让合同编号【HT-1】未填写对应的受让方信息。");
}

TEST_F(FJMGQZRFBTest, EachRecordWithContractPairsIsExportedToItsOwnWorkbook) {
    const std::string folder = (dir_ / "export" / "个人股东股权转让信息表").string();
    // A month without records exports nothing and succeeds.
    EXPECT_EQ(Form()->ExportObjects(folder, nullptr), 0) << Form()->GetErrorInfo()->GetErrorMsg();
    AddPayee("PA", "Anna/Lee");
    EquityRow("PA");
    ASSERT_TRUE(Form()->Init(nullptr));
    EXPECT_EQ(Form()->ExportObjects(folder, nullptr), -1);
    EXPECT_EQ(Form()->GetErrorInfo()->GetErrorMsg(), "当前无有效的导出数据。");
    EXPECT_EQ(Form()->ExportObjects("", nullptr), -1);
    EXPECT_EQ(Form()->GetErrorInfo()->GetErrorMsg(), "未指定保存的文件名。");

    Ref<kwo::IGQZR_Item> record = Form()->GetItems()->GetItems(0);
    Fill(record.get(), "备注甲");
    for (int i = 2; i <= 7; ++i) {
        Ref<kwo::IGQZR_TRANSFEREE_Item> in = Form()->NewTransfereeItem();
        in->SetZRHTBH("ht-1");
        in->SetSRFLX(1);
        in->SetKJYWRMC("受让人" + std::to_string(i));
        record->GetTransferees()->Add(in.get());
    }
    ASSERT_EQ(Form()->ExportObjects(folder, nullptr), 0) << Form()->GetErrorInfo()->GetErrorMsg();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(folder)))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // The payee's name cannot reach another folder.
    EXPECT_EQ(name.rfind("Anna_Lee_", 0), 0u) << name;
    EXPECT_NE(name.find("_E1234PA_202406_个人股东股权转让信息表.xlsx"), std::string::npos) << name;

    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(files[0].string())) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
    EXPECT_EQ(sheet->GetCellText(0, 1), "所属期：2024年06月01日至2024年06月30日");
    EXPECT_EQ(sheet->GetCellText(3, 2), "□纳税人申报 ■扣缴义务人申报 □被投资企业申报");
    EXPECT_EQ(sheet->GetCellText(10, 3), "测试扣缴单位");
    EXPECT_EQ(sheet->GetCellText(0, 7), "厦门被投资有限公司");
    EXPECT_EQ(sheet->GetCellNumber(9, 7), 800000.5);
    // Seven pairs: the template's five rows and two inserted, the declaration below them moved down.
    EXPECT_EQ(sheet->GetCellText(11, 10), "测试扣缴单位");
    EXPECT_EQ(sheet->GetCellText(10, 11), "自然人");
    EXPECT_EQ(sheet->GetCellText(11, 16), "受让人7");
    EXPECT_EQ(sheet->GetCellText(13, 16), "直系亲属");
    EXPECT_EQ(sheet->GetCellText(14, 10), "备注甲 ");
    EXPECT_EQ(sheet->GetCellText(0, 18).rfind("谨声明", 0), 0u) << sheet->GetCellText(0, 18);
}

}  // namespace
}  // namespace fjm_declaring_test
