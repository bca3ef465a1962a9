// The month export read back from the written workbook.

#include <fstream>

#include "framework/services/ExcelServiceIntf.h"
#include "withholding/calc/results/MonthExport.h"
#include "withholding/calc/results/tests/ResultsFixture.h"

namespace ykyj_results_test {
namespace {

class MonthExportTest : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        exporter_ = Ref<kwo::IYKYJMonthExport>(new kwo::TYKYJMonthExport);
        error_ = Ref<kwo::IErrorInfo>(new kwo::TErrorInfo);
        target_ = (dir_ / "out.xlsx").string();
    }
    // A payee's wage result of one item, with its income row.
    void Wage(const std::string& nsrid, const std::string& sre, const std::string& ybtse) {
        Exec(
            "INSERT INTO KWO_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, QTKC, JCFY, YNSSDE, "
            "SL, "
            "SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE) VALUES (7, '202406', '" +
            nsrid + "', '0101', " + sre + ", 0, 6000, 300, 30000, 12345.67, 3, 0, 370.37, 0, 370.37, 200, " +
            ybtse + ", 0)");
        Exec(
            "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, MSSD, JBYLAOBXF, "
            "ZNJYZCLJ, "
            "BZ) "
            "VALUES (7, '" +
            nsrid + "', 'W" + nsrid +
            "', '2024-06-01', '2024-06-30', '202406', '0101', 10000, 0, 800, 6000, '备注" + nsrid + "')");
    }
    void Author(const std::string& nsrid, const std::string& wyid) {
        const std::string code = category_->GetTaxItemManagerGCSD()->GetSDXM();
        Exec(
            "INSERT INTO KWO_YKYJ_FGZXJJSB (KJYWRID, SDYF, NSRID, SDXM, JCFY, YNSSDE, SL, SSKCS, YNSE, "
            "YINGKJSE, "
            "YBTSE, ZYKCDJZE, WYID) VALUES (7, '202406', '" +
            nsrid + "', '" + code + "', 800, 2240, 20, 0, 448, 313.6, 313.6, 0, '" + wyid + "')");
        Exec(
            "INSERT INTO KWO_YKYJ_FGZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, FY, MSSD, "
            "BQQTKCHJ, JMSE, "
            "YKJSE) "
            "VALUES (7, '" +
            nsrid + "', '" + wyid + "', '2024-06-01', '2024-06-30', '202406', '" + code +
            "', 4000, 800, 0, 0, 0, 0)");
    }
    bool Export(const std::string& params, kwo::IProgressView* view = nullptr) {
        return exporter_->ExportMonth(target_, params, view, error_.get());
    }
    // The written workbook's first sheet.
    Ref<kwo::IExcelSheet> Sheet() {
        excel_ = kwo::NewExcelService();
        EXPECT_TRUE(excel_->LoadFromFile(target_)) << excel_->GetLastErrorText();
        return excel_->GetSheets()->GetSheet(0);
    }

    Ref<kwo::IYKYJMonthExport> exporter_;
    Ref<kwo::IErrorInfo> error_;
    Ref<kwo::IExcelService> excel_;
    std::string target_;
};

TEST_F(MonthExportTest, EveryKindFollowsTheOtherInTheSheet) {
    AddPayee("P2", "002");
    AddPayee("P1", "001");
    AddPayee("P3", "003");
    Wage("P2", "20000", "170.37");
    Wage("P1", "10000", "0");
    Wage("P3", "30000", "1.5");
    Author("P1", "G1");
    Author("P2", "G2");
    Ref<TRecordingView> view(new TRecordingView);
    ASSERT_TRUE(Export("", view.get())) << error_->GetErrorMsg();
    EXPECT_EQ(view->texts.front(), "正在导出数据，请稍候...");
    EXPECT_EQ(view->positions.back(), 5 * 100 / 6);
    EXPECT_GE(view->finishes, 1);

    Ref<kwo::IExcelSheet> sheet = Sheet();
    EXPECT_EQ(sheet->GetCellText(0, 0), "工号");  // the template's captions stay
    EXPECT_EQ(sheet->GetCellText(36, 0), "备注");
    EXPECT_EQ(sheet->GetRowCount(), 6);
    // The wages by payee id, then the author's remuneration.
    const std::vector<std::vector<std::pair<int, std::string>>> expected = {
        {{0, "001"},        {1, "张P1"},       {2, "居民身份证"},   {3, "11010519800101P1"},
         {4, "2024-06-01"}, {5, "2024-06-30"}, {6, "正常工资薪金"}, {7, "10000"},
         {8, "0"},          {10, "800"},       {18, "10000"},       {19, "30000"},
         {20, "6000"},      {21, "6000"},      {26, "300"},         {28, "12345.67"},
         {29, "3"},         {31, "370.37"},    {34, "200"},         {35, "0"},
         {36, "备注P1"}},
        {{0, "002"}, {18, "20000"}, {35, "170.37"}},
        {{0, "003"}, {18, "30000"}, {35, "1.5"}},
        {{0, "001"},
         {6, "稿酬所得"},
         {7, "4000"},
         {8, "800"},
         {10, "0"},
         {18, "4000"},
         {19, "800"},
         {29, "20"},
         {33, "313.6"},
         {35, "313.6"},
         {36, ""}},
        {{0, "002"}, {3, "11010519800101P2"}},
    };
    for (size_t r = 0; r < expected.size(); ++r)
        for (const auto& [col, text] : expected[r])
            EXPECT_EQ(sheet->GetCellText(col, static_cast<int>(r) + 1), text)
                << "row " << r + 1 << " col " << col;
}

TEST_F(MonthExportTest, OneKindAlone) {
    AddPayee("P1", "001");
    Wage("P1", "10000", "0");
    Author("P1", "G1");
    ASSERT_TRUE(Export("SDXM=" + category_->GetTaxItemManagerGCSD()->GetSDXM() + ";"))
        << error_->GetErrorMsg();
    Ref<kwo::IExcelSheet> sheet = Sheet();
    EXPECT_EQ(sheet->GetRowCount(), 2);
    EXPECT_EQ(sheet->GetCellText(6, 1), "稿酬所得");
}

TEST_F(MonthExportTest, TwoCommissionPaymentsShareTheCumulativeFigures) {
    AddPayee("P1", "001");
    Exec(
        "INSERT INTO KWO_YKYJ_FGZXJLJJSB (KJYWRID, SDYF, NSRID, SDXM, SRE, JCFY, YNSSDE, SL, YBTSE, YKJSE, "
        "FY) "
        "VALUES (7, '202406', 'P1', '0402', 9000, 5000, 1000, 3, 30, 12, 1800)");
    for (const char* wyid : {"L1", "L2"})
        Exec(std::string("INSERT INTO KWO_YKYJ_FGZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, "
                         "FY) VALUES (7, "
                         "'P1', '") +
             wyid + "', '2024-06-01', '2024-06-30', '202406', '0402', " + (wyid[1] == '1' ? "4000" : "5000") +
             ", 800)");
    ASSERT_TRUE(Export("SDXM=0402;")) << error_->GetErrorMsg();
    Ref<kwo::IExcelSheet> sheet = Sheet();
    ASSERT_EQ(sheet->GetRowCount(), 3);
    for (int row : {1, 2}) {
        EXPECT_EQ(sheet->GetCellText(18, row), "9000");  // A
        EXPECT_EQ(sheet->GetCellText(35, row), "30");
        EXPECT_EQ(sheet->GetCellText(34, row), "12");
    }
    EXPECT_EQ(sheet->GetCellText(7, 1), "4000");  // each payment's own B
    EXPECT_EQ(sheet->GetCellText(7, 2), "5000");
}

TEST_F(MonthExportTest, AThousandRowsTakeTwoPages) {
    for (int i = 0; i < 1000; ++i)
        AddPayee("N" + std::to_string(1000 + i));
    Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
        "INSERT INTO KWO_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE) SELECT 7, '202406', 'N' || i, "
        "'0101', i FROM n");
    ASSERT_TRUE(Export("")) << error_->GetErrorMsg();
    Ref<kwo::IExcelSheet> sheet = Sheet();
    EXPECT_EQ(sheet->GetRowCount(), 1001);
    EXPECT_EQ(sheet->GetCellText(18, 1), "1000");
    EXPECT_EQ(sheet->GetCellText(18, 1000), "1999");
    // The split rows without an income row leave the income columns empty.
    EXPECT_EQ(sheet->GetCellText(7, 1000), "");
}

TEST_F(MonthExportTest, RefusalsWriteNoFile) {
    AddPayee("P1", "001");
    struct Case {
        const char* name;
        std::string file;
        std::string params;
        const char* message;
    };
    EXPECT_FALSE(Export(""));
    EXPECT_EQ(error_->GetErrorMsg(), "本月无可导出数据。");
    Wage("P1", "10000", "0");
    EXPECT_FALSE(Export("SDXM=" + category_->GetTaxItemManagerGCSD()->GetSDXM() + ";"));
    EXPECT_EQ(error_->GetErrorMsg(), "当前所得无可导出数据。");
    EXPECT_FALSE(exporter_->ExportMonth("", "", nullptr, error_.get()));
    EXPECT_EQ(error_->GetErrorMsg(), "未指定保存的文件名。");
    EXPECT_FALSE(fs::exists(target_));

    // A result of a payee who has since gone stops the export.
    Wage("P9", "1", "0");
    EXPECT_FALSE(Export(""));
    EXPECT_EQ(error_->GetErrorMsg(), "导出文件失败，明细数据中查询不到对应的人员信息。");
    EXPECT_FALSE(fs::exists(target_));

    // A target another program has open is refused before anything is read.
    Exec("DELETE FROM KWO_YKYJ_GZXJFCB WHERE NSRID = 'P9'");
    std::ofstream(target_) << "old";
    std::ofstream(dir_ / (".~lock.out.xlsx#")) << "someone";
    EXPECT_FALSE(Export(""));
    EXPECT_EQ(error_->GetErrorMsg(), "文件【" + target_ + "】已打开，请关闭后重试。");
}

}  // namespace
}  // namespace ykyj_results_test
