// The spreadsheet import over a real workbook made from the shipped template, and the export.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/services/ExcelServiceIntf.h"
#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_mgr_test {
namespace {

class ImportTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        m_ = NewManager<kwo::TWageItemManager>();
        AddPayee("A1");
        AddPayee("B1");
        AddPayee("C1");
    }

    // A workbook: title rows, the template's header, then the given rows (columns by header caption).
    std::string Workbook(const std::vector<std::map<std::string, std::string>>& rows, int titleRows = 1,
                         kwo::IKWO_YKYJ_TaxItemManagerEx* manager = nullptr) {
        Ref<kwo::IExcelService> templet = kwo::NewExcelService();
        const std::string templetFile = (manager ? manager : m_.get())->GetTempletFileName();
        EXPECT_TRUE(templet->LoadFromFile(templetFile)) << templet->GetLastErrorText();
        Ref<kwo::IExcelSheet> header = templet->GetSheets()->GetSheet(0);
        Ref<kwo::IExcelService> book = kwo::NewExcelService();
        book->NewWorkbook();
        Ref<kwo::IExcelSheet> sheet = book->GetSheets()->GetSheet(0);
        sheet->SetCellText(0, 0, "2024年6月 工资表");
        for (int r = 1; r < titleRows; ++r)
            sheet->SetCellText(0, r, "说明第" + std::to_string(r) + "行");
        std::map<std::string, int> column;
        for (int c = 0; c < header->GetColCount(); ++c) {
            std::string caption = header->GetCellText(c, 0);
            sheet->SetCellText(c, titleRows, caption);
            if (!caption.empty() && caption[0] == '*')
                caption = caption.substr(1);
            column[caption] = c;
        }
        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto& [caption, value] : rows[r]) {
                EXPECT_TRUE(column.count(caption)) << caption;
                sheet->SetCellText(column[caption], static_cast<int>(r) + titleRows + 1, value);
            }
        const std::string file = (dir_ / "import.xlsx").string();
        EXPECT_TRUE(book->SaveToFile(file)) << book->GetLastErrorText();
        return file;
    }

    std::map<std::string, std::string> Row(const std::string& nsrid, const std::string& sre) {
        return {{"姓名", "张" + nsrid},
                {"证照类型", kwo::GetZZLXCodeDict()->GetNameByCode("201")},
                {"证照号码", "1101051980010" + nsrid},
                {"本期收入", sre}};
    }

    static std::vector<std::string> Errors(kwo::IKWO_YKYJ_TaxItems* rows) {
        std::vector<std::string> out;
        for (int i = 0; i < rows->GetCount(); ++i)
            out.push_back(rows->GetTaxItem(i)->GetErrorMsg());
        return out;
    }

    Ref<kwo::TWageItemManager> m_;
};

TEST_F(ImportTest, EverySheetRowIsImportedRefusedWithItsReasonOrSkippedAsEmpty) {
    auto noNumber = Row("B1", "6000");
    noNumber["证照号码"] = "";
    const std::string file = Workbook({
        Row("A1", "8000"),      // sheet row 3: good
        Row("B1", "abc"),       // 4: amount unreadable
        Row("Z9", "5000"),      // 5: no such payee
        Row("A1", "9000"),      // 6: the same payee again
        {},                     // 7: empty
        noNumber,               // 8: no document number
        Row("C1", "5000.125"),  // 9: good, rounded to the cent
    });
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m_->MapExcelColumns(file, mapping), 0) << m_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YKYJ_TaxItems> good = m_->NewTaxItems(), bad = m_->NewTaxItems();
    ASSERT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), 0)
        << m_->GetErrorInfo()->GetErrorMsg();

    const kwo::ImportCounts counts = m_->GetImportCounts();
    EXPECT_EQ(counts.sheetRows, 7);
    EXPECT_EQ(counts.imported, 2);
    EXPECT_EQ(counts.refused, 4);
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(m_->GetErrorInfo()->GetErrorMsg(), "共[7]行，导入成功[2]行，有误[4]行，空行[1]行。");

    ASSERT_EQ(good->GetCount(), 2);
    EXPECT_EQ(good->GetTaxItem(0)->GetNSRID(), "A1");
    EXPECT_EQ(good->GetTaxItem(0)->GetSRE(), A("8000"));
    EXPECT_EQ(good->GetTaxItem(1)->GetSRE(), A("5000.13"));
    EXPECT_EQ(good->GetTaxItem(1)->GetTagValue("SAVETYPE"), "INSERT");
    EXPECT_NE(good->GetTaxItem(1)->GetTagValue("COL_USERCHANGE").find("|SRE|"), std::string::npos);

    const std::vector<std::string> errors = Errors(bad.get());
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("数据格式不正确"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"RowId\":\"4\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("当前企业没有证照号码为[1101051980010Z9]的人员信息，请检查。"),
              std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find("与第[3]行的纳税人及所得项目重复。"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("证照号码不能为空。"), std::string::npos) << errors[3];

    // The import itself writes nothing: a user who stops here has saved nothing.
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB"), 0);
    ASSERT_EQ(m_->SaveObjects(good.get(), "SAVETYPE=INSERT;", nullptr), 0)
        << m_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB"), 2);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID='C1'"), "5000.13");
}

// The bonus is taxed apart once a year: A1's of March 2024 was, so the June row of A1 is refused with
// the first bonus named and sent to June's wages; B1's is the first of the year.
TEST_F(ImportTest, ASecondBonusOfTheYearIsRefusedByItsRow) {
    Exec(
        "INSERT INTO KWO_YKYJ_QNJMXB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE) VALUES "
        "(7, 'A1', '2024-03-01', '2024-03-31', '202403', '0103', 20000)");
    Ref<kwo::TBonusItemManager> bonus = NewManager<kwo::TBonusItemManager>();
    std::vector<std::map<std::string, std::string>> rows;
    for (const char* payee : {"A1", "B1"}) {
        auto row = Row(payee, "");
        row.erase("本期收入");
        row["全年一次性奖金额"] = "12000";
        rows.push_back(row);
    }
    const std::string file = Workbook(rows, 1, bonus.get());
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(bonus->MapExcelColumns(file, mapping), 0) << bonus->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YKYJ_TaxItems> good = bonus->NewTaxItems(), bad = bonus->NewTaxItems();
    ASSERT_EQ(bonus->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), 0)
        << bonus->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(good->GetCount(), 1);
    EXPECT_EQ(good->GetTaxItem(0)->GetNSRID(), "B1");
    const std::vector<std::string> errors = Errors(bad.get());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(
                  "人员在[2024]年[03]月已填写[全年一次性奖金收入]信息。该月收入额[20000.00]元已按全年一次性"
                  "奖金单独计税，一个纳税年度内全年一次性奖金只能单独计税一次，所得月份[202406]的奖金应并"
                  "入当月工资薪金所得计算纳税，请在【正常工资薪金所得】中与当月工资一并填写。"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("\"RowId\":\"3\""), std::string::npos) << errors[0];
}

// A second equity incentive of the year (财税〔2018〕164号 第二条(二)): the year's incentives are added up,
// taxed by the annual table, less the tax already withheld on them. A1's 100,000 of March was taxed
// 100,000 × 10 % − 2,520 by its month run; a June row that leaves the year's earlier figures empty takes
// both the earlier income and that tax from what the program holds, so that June's tax is the rest
// alone (200,000 × 20 % − 16,920 − 7,480 = 15,600). B1 has no earlier month.
TEST_F(ImportTest, ASecondEquityIncentiveTakesTheYearsEarlierIncomeAndTax) {
    const int64_t march = 100000, marchTax = march * 10 / 100 - 2520;
    // C1's March row says 1,000 of it was withheld already; its month run left the rest to pay.
    for (const auto& [payee, before] : {std::pair{"A1", int64_t{0}}, {"C1", int64_t{1000}}}) {
        Exec(std::string(
                 "INSERT INTO KWO_YKYJ_GRGQJLSRMXB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, LJSRE, "
                 "YKJSE) VALUES (7, '") +
             payee + "', '2024-03-01', '2024-03-31', '202403', '0109', " + std::to_string(march) + ", 0, " +
             std::to_string(before) + ")");
        Exec(std::string(
                 "INSERT INTO KWO_YKYJ_GRGQJLSRJSB (KJYWRID, SDYF, NSRID, SDXM, YNSSDE, SL, SSKCS, YNSE, "
                 "YBTSE, YINGKJSE) VALUES (7, '202403', '") +
             payee + "', '0109', 100000, 10, 2520, " + std::to_string(marchTax) + ", " +
             std::to_string(marchTax - before) + ", " + std::to_string(marchTax) + ")");
    }
    Ref<kwo::TEquityItemManager> equity = NewManager<kwo::TEquityItemManager>();
    // The income as the clerk's sheet gives it, without the year's earlier income: the price columns of
    // the shipped template come to the same.
    Ref<kwo::IExcelService> book = kwo::NewExcelService();
    book->NewWorkbook();
    Ref<kwo::IExcelSheet> sheet = book->GetSheets()->GetSheet(0);
    const std::vector<std::string> header{"姓名", "证照类型", "证照号码", "本期收入"};
    for (size_t c = 0; c < header.size(); ++c)
        sheet->SetCellText(static_cast<int>(c), 0, header[c]);
    int line = 0;
    for (const char* payee : {"A1", "B1", "C1"}) {
        ++line;
        const std::vector<std::string> cells{std::string("张") + payee,
                                             kwo::GetZZLXCodeDict()->GetNameByCode("201"),
                                             std::string("1101051980010") + payee, "100000"};
        for (size_t c = 0; c < cells.size(); ++c)
            sheet->SetCellText(static_cast<int>(c), line, cells[c]);
    }
    const std::string file = (dir_ / "equity.xlsx").string();
    ASSERT_TRUE(book->SaveToFile(file)) << book->GetLastErrorText();
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(equity->MapExcelColumns(file, mapping), 0) << equity->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YKYJ_TaxItems> good = equity->NewTaxItems(), bad = equity->NewTaxItems();
    ASSERT_EQ(equity->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), 0)
        << equity->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(good->GetCount(), 3) << testing::PrintToString(Errors(bad.get()));
    struct Expected {
        const char* nsrid;
        int64_t earlierIncome, earlierTax;
    };
    for (const Expected& e : {Expected{"A1", march, marchTax}, {"B1", 0, 0}, {"C1", march, marchTax}}) {
        SCOPED_TRACE(e.nsrid);
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        for (int i = 0; i < good->GetCount(); ++i)
            if (good->GetTaxItem(i)->GetNSRID() == e.nsrid)
                row = good->GetTaxItem(i);
        ASSERT_TRUE(row);
        Ref<kwo::IKWO_YKYJ_TaxItemGQJL> incentive = kwo::Query<kwo::IKWO_YKYJ_TaxItemGQJL>(row);
        ASSERT_TRUE(incentive);
        EXPECT_EQ(incentive->GetLJSRE(), Amount::FromYuan(e.earlierIncome));
        EXPECT_EQ(row->GetYKJSE(), Amount::FromYuan(e.earlierTax));
    }
}

// A text the bureau could not take later (a NUL or another control character, as "_x0000_" in the
// file) is refused where the clerk can still find it: its row and cell are named.
// An imported wage row passes the wage manager's checks, not only its own: the children's education
// of June at one child's standard, one cent over refused with the cap.
TEST_F(ImportTest, AnImportedWageRowIsHeldToTheCapsOfItsDeductions) {
    dicts_->SetZXFJKCBZFrom("0201", "202301", A("2000"));
    auto within = Row("A1", "8000"), over = Row("B1", "8000");
    within["累计子女教育"] = "12000";
    over["累计子女教育"] = "12000.01";
    const std::string file = Workbook({within, over});
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m_->MapExcelColumns(file, mapping), 0) << m_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YKYJ_TaxItems> good = m_->NewTaxItems(), bad = m_->NewTaxItems();
    ASSERT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), 0)
        << m_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(good->GetCount(), 1);
    EXPECT_EQ(good->GetTaxItem(0)->GetNSRID(), "A1");
    const std::vector<std::string> errors = Errors(bad.get());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("当前税款所属期，【子女教育支出】不能超过最大扣除额度【12000】元"),
              std::string::npos)
        << errors[0];
}

TEST_F(ImportTest, AnUnreadableTextIsRefusedByItsCell) {
    auto control = Row("B1", "6000");
    control["姓名"] =
        "张\x01"
        "B1";
    const std::string file = Workbook({Row("A1", "8000"), control});
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m_->MapExcelColumns(file, mapping), 0) << m_->GetErrorInfo()->GetErrorMsg();
    int nameColumn = -1;
    for (const kwo::ImportColumn& entry : mapping)
        if (entry.caption.find("姓名") != std::string::npos)
            nameColumn = entry.sheetColumn;
    ASSERT_GE(nameColumn, 0);
    Ref<kwo::IKWO_YKYJ_TaxItems> good = m_->NewTaxItems(), bad = m_->NewTaxItems();
    ASSERT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), 0)
        << m_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(good->GetCount(), 1);
    const std::vector<std::string> errors = Errors(bad.get());
    ASSERT_EQ(errors.size(), 1u);
    const std::string cell = std::string(1, static_cast<char>('A' + nameColumn)) + "4";
    EXPECT_NE(errors[0].find("第4行第" + std::to_string(nameColumn + 1) + "列（单元格" + cell +
                             "）含有无法识别的字符或控制字符，请修改后重新导入。"),
              std::string::npos)
        << errors[0];
}

// The header is found however far down the sheet it comes, and its columns are those of a header
// near the top.
TEST_F(ImportTest, AHeaderBelowManyRowsOfNotesIsFound) {
    std::vector<kwo::ImportColumn> nearTop, farDown;
    ASSERT_EQ(m_->MapExcelColumns(Workbook({Row("A1", "8000")}), nearTop), 0);
    const std::string file = Workbook({Row("A1", "8000"), Row("B1", "6000")}, 300);
    ASSERT_EQ(m_->MapExcelColumns(file, farDown), 0) << m_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(farDown.size(), nearTop.size());
    for (size_t i = 0; i < farDown.size(); ++i) {
        EXPECT_EQ(farDown[i].propName, nearTop[i].propName);
        EXPECT_EQ(farDown[i].sheetColumn, nearTop[i].sheetColumn) << farDown[i].caption;
        EXPECT_EQ(farDown[i].sheetHeader, nearTop[i].sheetHeader);
    }
    Ref<kwo::IKWO_YKYJ_TaxItems> good = m_->NewTaxItems(), bad = m_->NewTaxItems();
    ASSERT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, farDown, false, bad.get()), 0)
        << m_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(good->GetCount(), 2);
    EXPECT_EQ(good->GetTaxItem(1)->GetSRE(), A("6000"));
}

// The result view shows each row beside the workbook cells it was read from: one entry per mapped
// column, the cells as the sheet holds them (escaped as the JSON library writes them), an unmapped
// column's empty; a refused row keeps its cells too, and so does a row copied from it by name.
TEST_F(ImportTest, EachRowKeepsTheWorkbookCellsItWasReadFrom) {
    auto noted = Row("A1", "8000.5");
    noted["备注"] = "含\"引号\"、\\反斜杠与\t制表符";
    noted["工号"] = "G001";
    auto control = Row("B1", "6000");
    control["姓名"] =
        "张\x01"
        "B1";
    const std::vector<std::map<std::string, std::string>> rows = {noted, control, Row("C1", "7000")};
    const std::string file = Workbook(rows);
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m_->MapExcelColumns(file, mapping), 0) << m_->GetErrorInfo()->GetErrorMsg();
    // An entry left unmapped: its cells read empty, whatever the sheet holds there.
    auto number = std::find_if(mapping.begin(), mapping.end(), [](const kwo::ImportColumn& e) {
        return e.caption.find("工号") != std::string::npos;
    });
    ASSERT_NE(number, mapping.end());
    number->sheetColumn = -1;
    Ref<kwo::IKWO_YKYJ_TaxItems> good = m_->NewTaxItems(), bad = m_->NewTaxItems();
    ASSERT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), 0)
        << m_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(good->GetCount(), 2);
    ASSERT_EQ(bad->GetCount(), 1);

    // The sheet's rows from 0: the title, the header, then the rows.
    auto expected = [&](size_t r) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (size_t i = 0; i < mapping.size(); ++i) {
            std::string caption = mapping[i].sheetHeader;
            if (caption.starts_with("*"))
                caption = caption.substr(1);
            const auto cell = rows[r].find(caption);
            const std::string value =
                mapping[i].sheetColumn >= 0 && cell != rows[r].end() ? cell->second : std::string();
            cells.push_back({{"ColId", i}, {"RowId", r + 2}, {"Value", value}});
        }
        return cells.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    EXPECT_EQ(good->GetTaxItem(0)->GetPropTextByName("ExcelContent"), expected(0));
    EXPECT_EQ(bad->GetTaxItem(0)->GetPropTextByName("ExcelContent"), expected(1));
    EXPECT_EQ(good->GetTaxItem(1)->GetExcelContent(), expected(2));
    EXPECT_NE(expected(0).find(R"(含\"引号\"、\\反斜杠与\t制表符)"), std::string::npos) << expected(0);
    EXPECT_EQ(expected(0).find("G001"), std::string::npos);

    Ref<kwo::IKWO_YKYJ_TaxItem> copy;
    ASSERT_EQ(m_->NewTaxItem(copy, m_->GetSDXM()), 0);
    copy->AssignFrom(bad->GetTaxItem(0).get());
    EXPECT_EQ(copy->GetExcelContent(), expected(1));
    copy->SetExcelContent("");
    EXPECT_EQ(copy->GetExcelContent(), "");
}

TEST_F(ImportTest, RereadMovesFixedRowsToTheGoodRows) {
    std::string file = Workbook({Row("A1", "8000"), Row("B1", "abc")});
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m_->MapExcelColumns(file, mapping), 0);
    Ref<kwo::IKWO_YKYJ_TaxItems> good = m_->NewTaxItems(), bad = m_->NewTaxItems();
    ASSERT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), 0);
    ASSERT_EQ(bad->GetCount(), 1);
    file = Workbook({Row("A1", "8000"), Row("B1", "7000")});
    ASSERT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, mapping, true, bad.get()), 0)
        << m_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(bad->GetCount(), 0);
    ASSERT_EQ(good->GetCount(), 2);
    EXPECT_EQ(good->GetTaxItem(1)->GetSRE(), A("7000"));
}

// An import looks the rows' payees up in one place for all its rows; once it ends, the rows of the
// next import and a row bound by hand find their payees where the manager is told to look since.
TEST_F(ImportTest, AfterAnImportRowsBindToThePayeesOfTheManagerGivenSince) {
    const std::string file = Workbook({Row("A1", "8000"), Row("D1", "7000")});
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m_->MapExcelColumns(file, mapping), 0) << m_->GetErrorInfo()->GetErrorMsg();
    auto import = [&](std::vector<std::string>& good, std::vector<std::string>& refused) {
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = m_->NewTaxItems(), bad = m_->NewTaxItems();
        ASSERT_EQ(m_->ImportExcelObjects(file, rows.get(), nullptr, mapping, false, bad.get()), 0)
            << m_->GetErrorInfo()->GetErrorMsg();
        good.clear();
        for (int i = 0; i < rows->GetCount(); ++i)
            good.push_back(rows->GetTaxItem(i)->GetNSRID());
        refused = Errors(bad.get());
    };
    std::vector<std::string> good, refused;
    import(good, refused);
    EXPECT_EQ(good, std::vector<std::string>{"A1"});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("当前企业没有证照号码为[1101051980010D1]的人员信息"), std::string::npos)
        << refused[0];

    // Another payee manager, which knows D1 and not A1.
    const Ref<kwo::TTaxNsrManager> first = nsr_;
    ASSERT_EQ(kwo_test::StartPayees(db_.get(), kAgent, nsr_), "");
    AddPayee("D1");
    m_->SetTaxNsrManager(nsr_.get());
    import(good, refused);
    EXPECT_EQ(good, std::vector<std::string>{"D1"});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("当前企业没有证照号码为[1101051980010A1]的人员信息"), std::string::npos)
        << refused[0];

    Ref<kwo::IKWO_YKYJ_TaxItem> row;
    ASSERT_EQ(m_->NewTaxItem(row, m_->GetSDXM()), 0);
    EXPECT_EQ(m_->UpdateNsrInfo("201_1101051980010D1", row.get(), 1, false), 0) << row->GetErrorMsg();
    EXPECT_EQ(row->GetNSRID(), "D1");
    EXPECT_NE(m_->UpdateNsrInfo("201_1101051980010A1", row.get(), 1, false), 0);
}

TEST_F(ImportTest, FilesThatAreNoTemplateOfTheKindAreRefused) {
    Ref<kwo::IExcelService> book = kwo::NewExcelService();
    book->NewWorkbook();
    book->GetSheets()->GetSheet(0)->SetCellText(0, 0, "姓名");
    const std::string file = (dir_ / "other.xlsx").string();
    ASSERT_TRUE(book->SaveToFile(file));
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m_->MapExcelColumns(file, mapping), 0);
    Ref<kwo::IKWO_YKYJ_TaxItems> good = m_->NewTaxItems(), bad = m_->NewTaxItems();
    EXPECT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), -1);
    EXPECT_EQ(m_->GetErrorInfo()->GetErrorMsg(), "[证照类型]为必导入列，请重新选择。");
    EXPECT_EQ(m_->ImportExcelObjects((dir_ / "missing.xlsx").string(), good.get(), nullptr, mapping, false,
                                     bad.get()),
              -1);
}

TEST_F(ImportTest, ExportWritesTheShownTextsAndAmountsAsNumbers) {
    const std::string file = Workbook({Row("A1", "8000.5"), Row("B1", "abc")});
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m_->MapExcelColumns(file, mapping), 0);
    Ref<kwo::IKWO_YKYJ_TaxItems> good = m_->NewTaxItems(), bad = m_->NewTaxItems();
    ASSERT_EQ(m_->ImportExcelObjects(file, good.get(), nullptr, mapping, false, bad.get()), 0);

    Ref<kwo::IExportInfo> info = m_->NewItemsExportInfo();
    info->SetItems(good.get());
    info->SetFileType(1);
    info->SetFileName((dir_ / "export.xlsx").string());
    ASSERT_EQ(m_->ExportObjects(info.get(), nullptr), 0) << m_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(m_->GetErrorInfo()->GetErrorMsg(), "成功导出1条信息。");
    Ref<kwo::IExcelService> read = kwo::NewExcelService();
    ASSERT_TRUE(read->LoadFromFile(info->GetFileName()));
    Ref<kwo::IExcelSheet> sheet = read->GetSheets()->GetSheet(0);
    std::map<std::string, int> column;
    for (int c = 0; c < sheet->GetColCount(); ++c)
        column[sheet->GetCellText(c, 0)] = c;
    EXPECT_EQ(sheet->GetCellNumber(column["本期收入"], 1), 8000.5);
    EXPECT_EQ(sheet->GetCellText(column["所得月份"], 1), "2024年06月");
    EXPECT_EQ(sheet->GetCellText(column["证照号码"], 1), "1101051980010A1");

    info->SetItems(bad.get());
    info->SetFileName((dir_ / "errors.xlsx").string());
    ASSERT_EQ(m_->ExportErrorObjects(info.get(), nullptr), 0) << m_->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(read->LoadFromFile(info->GetFileName()));
    sheet = read->GetSheets()->GetSheet(0);
    EXPECT_EQ(sheet->GetCellText(0, 0), "错误详情");
    EXPECT_EQ(sheet->GetCellText(0, 1), "1、数据格式不正确;");

    info->SetItems(m_->NewTaxItems().get());
    EXPECT_EQ(m_->ExportObjects(info.get(), nullptr), -1);
    EXPECT_EQ(m_->GetErrorInfo()->GetErrorMsg(), "没有可处理的数据！");
}

}  // namespace
}  // namespace ykyj_mgr_test
