// "导入" and "导出" of the payee list as a clerk uses them: a workbook imported, its faulty rows
// exported, the correct ones saved; the template downloaded; the listed payees exported with the
// columns the grid shows. Every written file is read back with the spreadsheet service.

#include <gmock/gmock.h>

#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/services/ExcelServiceIntf.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/NsrListImportExport.h"
#include "payees/screens/tests/ScreenFixture.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/FrmYKYJShowExcelContent.h"

namespace payeescreens_test {
namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo::payeescreens::TfrmNsrMgrView;
using kwo::payeescreens::WithExtension;
using Row = std::map<std::string, std::string>;
using ::testing::Contains;
using ::testing::HasSubstr;

class ImportExportTest : public ScreenTest {
  protected:
    TfrmNsrMgrView* Open() {
        auto* view = qobject_cast<TfrmNsrMgrView*>(OpenList());
        EXPECT_NE(view, nullptr);
        return view;
    }

    // Picks the entry of a drop-down button's menu, as a click on it does.
    static void Pick(QToolButton* button, const QString& entry) {
        for (QAction* a : button->menu()->actions())
            if (a->text() == entry) {
                a->trigger();
                Settle();
                return;
            }
        ADD_FAILURE() << entry.toStdString();
    }

    // The file the user picks in the next file dialog.
    void Choose(const fs::path& file) { script_->PushAnswer({1, false, file.string()}); }

    // A workbook with the headings of the shipped template and the rows (heading -> text).
    std::string Workbook(const std::vector<Row>& rows) {
        Ref<kwo::IExcelService> tpl = kwo::NewExcelService();
        EXPECT_TRUE(tpl->LoadFromFile(Manager()->GetImportTemplateFile())) << tpl->GetLastErrorText();
        std::vector<std::string> heads;
        for (int c = 0; c < tpl->GetActiveSheet()->GetColCount(); ++c)
            heads.push_back(tpl->GetActiveSheet()->GetCellText(c, 0));
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        excel->NewWorkbook();
        Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
        for (size_t c = 0; c < heads.size(); ++c) {
            sheet->SetCellText(static_cast<int>(c), 0, heads[c]);
            for (size_t r = 0; r < rows.size(); ++r)
                if (auto it = rows[r].find(heads[c]); it != rows[r].end())
                    sheet->SetCellText(static_cast<int>(c), static_cast<int>(r) + 1, it->second);
        }
        const std::string file = (dir_ / ("人员" + std::to_string(++files_) + ".xlsx")).string();
        EXPECT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();
        return file;
    }

    static Row Domestic(const std::string& name, const std::string& number, const std::string& phone) {
        return {{"姓名", name},         {"证照类型", "居民身份证"},   {"证照号码", number},
                {"国籍(地区)", "中国"}, {"任职受雇从业类型", "雇员"}, {"任职受雇从业日期", "2021-03-01"},
                {"手机号码", phone},    {"人员状态", "正常"}};
    }
    static Row Foreign(const std::string& name, const std::string& passport) {
        Row row = Domestic(name, passport, "13900139000");
        row["证照类型"] = "外国护照";
        row["国籍(地区)"] = "美国";
        row["出生国家(地区)"] = "美国";
        row["性别"] = "男";
        row["出生日期"] = "1980-06-01";
        row["任职受雇从业类型"] = "其他";
        return row;
    }

    // The first sheet of a written workbook: heading -> column, and the cells.
    struct Sheet {
        std::map<std::string, int> col;
        Ref<kwo::IExcelSheet> cells;
    };
    static Sheet Read(const fs::path& file) {
        Sheet s;
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        EXPECT_TRUE(excel->LoadFromFile(file.string())) << file << excel->GetLastErrorText();
        s.cells = excel->GetActiveSheet();
        for (int c = 0; s.cells && c < s.cells->GetColCount(); ++c)
            s.col[s.cells->GetCellText(c, 0)] = c;
        return s;
    }

    std::vector<std::string> StoredNames() {
        std::vector<std::string> names;
        Ref<kwo::INsrItems> all = Manager()->GetAllNsrItems();
        for (int i = 0; i < all->GetCount(); ++i)
            names.push_back(all->GetNsrItem(i)->GetXM() + ":" + all->GetNsrItem(i)->GetLXDH());
        return names;
    }

    int files_ = 0;
};

TEST_F(ImportExportTest, AWorkbookIsCheckedItsFaultsExportedAndTheLaterOfTwinRowsSaved) {
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->btnExport->isEnabled());  // nothing listed yet

    const std::string twin = IdNumber("19920202", 5);
    const std::string file =
        Workbook({Domestic("张三", IdNumber("19900307", 1), "13900139001"),
                  Domestic("甲", twin, "13900139002"), Domestic("甲", twin, "13900139003"),
                  Domestic("王五", IdNumber("19000229", 3), "13900139004"), Foreign("Smith", "E7654321")});
    Choose(file);
    Pick(view->btnImport, QStringLiteral("导入文件"));
    auto* result = qobject_cast<kwo::ui::TfrmYKYJShowExcelContent*>(view->ImportResultView().data());
    ASSERT_NE(result, nullptr) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(result->FaultyShown());
    EXPECT_EQ(result->Summary(), QStringLiteral("共读取【5】条信息,其中【4】条信息正确,【1】条信息有误"));
    // The faulty row as the file had it, and its reason.
    auto shownCell = [result](int row, int column) {
        for (QTableView* table : result->findChildren<QTableView*>())
            if (table->isVisible() && table->model())
                return table->model()->index(row, column).data().toString().trimmed().toStdString();
        return std::string();
    };
    EXPECT_EQ(shownCell(0, 2), "王五");
    EXPECT_EQ(shownCell(0, 3), "居民身份证");
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_import_faulty"));

    // The faulty row written out with its reason, under the proposed name.
    Clear();
    Choose(dir_ / "错误数据");
    QTest::mouseClick(result->ExportButton(), Qt::LeftButton);
    Settle();
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown()[0].kind, kwo::UIKind::SaveFile);
    EXPECT_THAT(Shown()[0].value, HasSubstr("人员信息错误数据_"));
    EXPECT_EQ(Shown()[0].filter, "导出EXCEL文件（*.xlsx）|*.xlsx");
    Sheet errors = Read(dir_ / "错误数据.xlsx");
    ASSERT_TRUE(errors.cells);
    EXPECT_EQ(errors.cells->GetCellText(errors.col.at("姓名"), 1), "王五");

    result->ShowFaulty(false);
    Settle();
    EXPECT_EQ(shownCell(3, 2), "Smith");
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_import_correct"));
    Clear();
    QTest::mouseClick(result->SubmitButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(result->Saved()) << ::testing::PrintToString(Messages());
    // Of the twin rows the later one; both kinds added, so the list queried again on its own tab.
    EXPECT_THAT(StoredNames(),
                ::testing::UnorderedElementsAre("张三:13900139001", "甲:13900139003", "Smith:13900139000"));
    EXPECT_EQ(view->GroupKind(), 0);
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共2条记录"));
    EXPECT_TRUE(view->btnExport->isEnabled());
}

TEST_F(ImportExportTest, AForeignOnlyImportSwitchesToTheForeignTab) {
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Choose(Workbook({Foreign("Smith", "E7654321"), Foreign("Jones", "E7654322")}));
    Pick(view->btnImport, QStringLiteral("导入文件"));
    auto* result = qobject_cast<kwo::ui::TfrmYKYJShowExcelContent*>(view->ImportResultView().data());
    ASSERT_NE(result, nullptr) << ::testing::PrintToString(Messages());
    QTest::mouseClick(result->SubmitButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(view->GroupKind(), 1);
    EXPECT_EQ(view->tabGroups->currentIndex(), 1);
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共2条记录"));
}

TEST_F(ImportExportTest, AFileThatIsNoWorkbookImportsNothing) {
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    const fs::path bogus = dir_ / "坏.xlsx";
    std::ofstream(bogus) << "not a workbook";
    Choose(bogus);
    Pick(view->btnImport, QStringLiteral("导入文件"));
    EXPECT_EQ(view->ImportResultView().data(), nullptr);
    EXPECT_FALSE(Messages().empty());
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(ImportExportTest, TheTemplateIsDownloadedAsAWorkbook) {
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Clear();
    Choose(dir_ / "模板");
    Pick(view->btnImport, QStringLiteral("模板下载"));
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown()[0].value, "人员信息.xlsx");
    EXPECT_THAT(Messages(), Contains("人员信息模板下载成功！"));
    Sheet tpl = Read(dir_ / "模板.xlsx");
    EXPECT_TRUE(tpl.col.count("*姓名") || tpl.col.count("姓名"));
}

TEST_F(ImportExportTest, ExportsWriteTheShownColumnsAndLeaveTheFlagsAsTheyWere) {
    Seed({"张三", "李四", "王五"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->btnExport->isEnabled());
    Ref<kwo::IColumnInfos> columns = Manager()->GetColumnInfos();
    std::vector<bool> before;
    for (int i = 0; i < columns->GetCount(); ++i)
        before.push_back(columns->GetItem(i)->GetIsExport());
    const int gh = view->Grid().Columns().IndexOfPropName(QStringLiteral("GH"));
    ASSERT_GE(gh, 0);
    ASSERT_TRUE(columns->GetItem(columns->IndexOfPropName("GH"))->GetIsExport());
    view->Grid().Columns()[gh].Visible = false;

    Clear();
    Choose(dir_ / "全部.XLSX");
    Pick(view->btnExport, QStringLiteral("全部人员"));
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown()[0].value, "境内人员信息列表");
    Sheet all = Read(dir_ / "全部.XLSX");
    ASSERT_TRUE(all.cells);
    EXPECT_EQ(all.col.count("工号"), 0u);
    ASSERT_EQ(all.col.count("姓名"), 1u);
    EXPECT_EQ(all.cells->GetRowCount(), 4);
    std::vector<bool> after;
    for (int i = 0; i < columns->GetCount(); ++i)
        after.push_back(columns->GetItem(i)->GetIsExport());
    EXPECT_EQ(after, before);

    // Without a selection nothing is written; one selected row under a foreign extension.
    Clear();
    auto* table = view->Grid().Frame()->vstMain;
    table->clearSelection();
    Pick(view->btnExport, QStringLiteral("选中人员"));
    EXPECT_THAT(Messages(), Contains("请选择您要导出的纳税人信息。"));
    table->selectRow(1);
    const std::string chosen = view->SelectedPayees().at(0)->GetXM();
    Choose(dir_ / "选中.csv");
    Pick(view->btnExport, QStringLiteral("选中人员"));
    Sheet one = Read(dir_ / "选中.csv.xlsx");
    ASSERT_TRUE(one.cells);
    EXPECT_EQ(one.cells->GetRowCount(), 2);
    EXPECT_EQ(one.cells->GetCellText(one.col.at("姓名"), 1), chosen);

    // A text file when the name asks for one.
    Choose(dir_ / "全部.txt");
    Pick(view->btnExport, QStringLiteral("全部人员"));
    std::ifstream text(dir_ / "全部.txt");
    std::string heading;
    std::getline(text, heading);
    EXPECT_THAT(heading, HasSubstr("姓名"));
    EXPECT_THAT(heading, ::testing::Not(HasSubstr("工号")));
}

TEST(ImportExportNames, TheExtensionIsAppendedUnlessTheNameEndsWithIt) {
    const struct {
        const char* name;
        const char* ext;
        const char* result;
    } cases[] = {
        {"x.XLSX", ".xlsx", "x.XLSX"},    {"x.csv", ".xlsx", "x.csv.xlsx"},     {" x ", ".xlsx", "x.xlsx"},
        {"x.xls", ".xlsx", "x.xls.xlsx"}, {"a.b/名单", ".txt", "a.b/名单.txt"}, {"x.Txt", ".txt", "x.Txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExtension(c.name, c.ext), c.result) << c.name;
}

}  // namespace
}  // namespace payeescreens_test
