#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "framework/records/ColumnInfos.h"
#include "framework/records/Items.h"
#include "framework/services/ExcelServiceIntf.h"
#include "testing/RecordingView.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/BaseVSTMgr.h"
#include "ui/views/ExcelDataEncode.h"
#include "ui/views/FrmImportExcelRole.h"
#include "ui/views/FrmYKYJShowExcelContent.h"

namespace kwo::ui {
namespace {

namespace fs = std::filesystem;

const char* const kDictionary = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dict>
  <Item FieldName="XM" BaseCaption="姓名"><Alias ExCaption="员工姓名"/></Item>
  <Item FieldName="ZZLX" BaseCaption="证照类型"><Alias ExCaption="证件类型"/></Item>
  <Item FieldName="ZZHM" BaseCaption="证照号码"><Alias ExCaption="身份证号"/><Alias ExCaption="证件号码"/></Item>
  <Item FieldName="SRE" BaseCaption="本期收入"><Alias ExCaption="应发工资"/></Item>
  <Item FieldName="JBYLAOBXF" BaseCaption="基本养老保险费"/>
</Dict>
)";

class ImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/uiviews-import-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "DKDJInfoDict.xml") << kDictionary;
        columns_ = Ref<IColumnInfos>(new TColumnInfos);
        const ColumnDef defs[] = {
            {.caption = "姓名",
             .visible = true,
             .isMust = true,
             .isImport = true,
             .propName = "XM",
             .fieldName = "XM",
             .width = 100},
            {.caption = "证照类型",
             .visible = true,
             .isMust = true,
             .isImport = true,
             .propName = "ZZLX",
             .fieldName = "ZZLX",
             .width = 100},
            {.caption = "证照号码",
             .visible = true,
             .isMust = true,
             .isImport = true,
             .propName = "ZZHM",
             .fieldName = "ZZHM",
             .width = 160},
            {.caption = "本期收入",
             .visible = true,
             .isImport = true,
             .columnType = 2,
             .propName = "SRE",
             .fieldName = "SRE",
             .width = 100},
            {.caption = "基本养老保险费",
             .visible = true,
             .isImport = true,
             .columnType = 2,
             .propName = "JBYLAOBXF",
             .fieldName = "JBYLAOBXF",
             .width = 120},
        };
        for (const auto& d : defs) {
            Ref<IColumnInfo> c(new TColumnInfo);
            c->InitColumn(d);
            columns_->Add(c.get());
        }
        templateFile_ = (dir_ / "template.xlsx").string();
        Write(templateFile_, {{"*姓名", "*证照类型", "*证照号码", "本期收入", "基本养老保险费"}});
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void Write(const std::string& file, const std::vector<std::vector<std::string>>& rows) {
        auto service = NewExcelService();
        service->NewWorkbook();
        auto sheet = service->GetActiveSheet();
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                sheet->SetCellText(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
        ASSERT_TRUE(service->SaveToFile(file)) << service->GetLastErrorText();
    }
    ImportContext Context() { return {settings_, dir_.string() + "/", 42, {}}; }
    std::string Dict() const { return (dir_ / "DKDJInfoDict.xml").string() + ";"; }

    fs::path dir_;
    TMemorySettingsStore settings_;
    Ref<IColumnInfos> columns_;
    std::string templateFile_;
};

TEST_F(ImportTest, ReaderFindsHeaderDataAndMatchesColumns) {
    const std::string file = (dir_ / "wages.xlsx").string();
    Write(file, {{"二〇一九年一月工资表"},
                 {"序号", "员工姓名", "证件类型", "身份证号", "应发工资", "应发工资合计", "备注"},
                 {"1", "张三", "居民身份证", "110101199001011234", "8000", "8000", "x"},
                 {"2", "李四", "居民身份证", "110101199002021234", "9000", "9000", ""},
                 {"3", "王五", "居民身份证", "110101199003031234", "9500", "9500", ""}});
    const std::vector<char> before = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }();
    TExcelDataEncode reader(settings_, 42);
    ASSERT_EQ(reader.LoadExcel(file, Dict(), "姓名=XM,证照类型=ZZLX,证照号码=ZZHM,本期收入=SRE,"), 0);
    EXPECT_EQ(reader.GetKeyColumn(), 3);
    EXPECT_EQ(reader.GetHeaderRow(), 1);
    EXPECT_EQ(reader.GetDataStartRow(), 2);
    EXPECT_EQ(reader.GetLastDataRow(), 4);
    EXPECT_EQ(reader.GetFirstColumn(), 0);
    EXPECT_EQ(reader.GetLastColumn(), 6);
    std::map<std::string, std::string> fields;
    for (const auto& item : reader.GetColumnItems())
        fields[item->Caption] = item->ZDM;
    EXPECT_EQ(fields["员工姓名"], "XM");
    EXPECT_EQ(fields["证件类型"], "ZZLX");
    EXPECT_EQ(fields["身份证号"], "ZZHM");
    // Both wage columns contain an alias; the alias itself (level 3) wins over the column that only
    // contains it (level 4).
    EXPECT_EQ(fields["应发工资"], "SRE");
    EXPECT_EQ(fields["应发工资合计"], "");
    EXPECT_EQ(fields["备注"], "");
    // The user's file is read, never written.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(ImportTest, TextFilesAreMatchedWithoutRewritingThem) {
    const fs::path file = dir_ / "payees.txt";
    std::ofstream(file) << "员工姓名~~证件类型~~身份证号\n张三~~居民身份证~~110101199001011234\n";
    TExcelDataEncode reader(settings_, 42);
    ASSERT_EQ(reader.LoadText(file.string(), Dict(), "姓名=XM,"), 0);
    ASSERT_EQ(reader.GetColumnItems().size(), 3u);
    EXPECT_EQ(reader.GetColumnItems()[2]->ZDM, "ZZHM");
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "员工姓名~~证件类型~~身份证号");
}

TEST_F(ImportTest, HeaderHash) {
    EXPECT_EQ(HeaderHash({}), 0);
    EXPECT_EQ(HeaderHash({" a", "*b "}), static_cast<int32_t>('a' * 131u + 'b'));
}

TEST_F(ImportTest, TemplateFilesNeedNoDialog) {
    const std::string file = (dir_ / "same.xlsx").string();
    Write(file, {{"*姓名", "*证照类型", "*证照号码", "本期收入", "基本养老保险费"},
                 {"张三", "居民身份证", "110101199001011234", "8000", "800"}});
    std::string message;
    std::vector<TExcelColumnInfoRec> records;
    ASSERT_TRUE(GetExcelRoleText(Context(), file, "GZXJ", columns_.get(), templateFile_, message, records));
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[2].FieldName, "ZZHM");
    EXPECT_EQ(records[2].Column, 2);
    EXPECT_EQ(records[2].Example, "110101199001011234");
    EXPECT_EQ(records[0].Required, 1);
}

TEST_F(ImportTest, FilesWithoutKeyColumnsAreRefused) {
    const std::string file = (dir_ / "other.xlsx").string();
    Write(file, {{"部门", "金额"}, {"财务", "1"}});
    TfrmImportExcelRole dialog(Context());
    std::string message;
    EXPECT_FALSE(dialog.InitConfigForm(file, "GZXJ", columns_.get(), templateFile_, message));
    EXPECT_EQ(message, "所选文件缺少[姓名]列或无数据行，请确认导入文件是否采用了系统内置模板！");
    EXPECT_FALSE(dialog.InitConfigForm((dir_ / "missing.xlsx").string(), "GZXJ", columns_.get(),
                                       templateFile_, message));
}

// Types into the search box of a mapping cell as a person does, and picks the first choice offered when
// `pick`, else ends the edit with the text as typed.
void EditMappingCell(TfrmImportExcelRole& dialog, int row, const QString& typed, bool pick) {
    QTableWidget* grid = dialog.Grid();
    const QRect cell = grid->visualRect(grid->model()->index(row, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    QComboBox* box = nullptr;
    for (QComboBox* b : grid->viewport()->findChildren<QComboBox*>())
        if (b->isVisible())
            box = b;
    ASSERT_NE(box, nullptr);
    ui::testing::TypeInto(*box->lineEdit(), typed);
    QCoreApplication::processEvents();
    if (pick) {
        QAbstractItemView* popup = box->completer()->popup();
        ASSERT_TRUE(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    }
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST_F(ImportTest, WorkbookImportedThroughTheMappingDialog) {
    const std::string file = (dir_ / "wages.xlsx").string();
    Write(file, {{"员工姓名", "证件类型", "身份证号", "应发工资", "养老保险"},
                 {"张三", "居民身份证", "110101199001011234", "8000", "640"},
                 {"李四", "居民身份证", "110101199002021234", "9000", "720"}});
    std::vector<TExcelColumnInfoRec> confirmed;
    {
        TfrmImportExcelRole dialog(Context());
        std::string message;
        ASSERT_TRUE(dialog.InitConfigForm(file, "GZXJ", columns_.get(), templateFile_, message)) << message;
        EXPECT_FALSE(dialog.IdenticalToTemplate());
        EXPECT_EQ(dialog.CaptionLine().left(9), QStringLiteral("系统检测到您导入的"));
        const auto& records = dialog.Records();
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(records[0].ExcelCaption, "员工姓名");
        EXPECT_EQ(records[2].ExcelCaption, "身份证号");
        EXPECT_EQ(records[2].Example, "110101199001011234");
        EXPECT_EQ(records[4].ExcelCaption, "");  // "养老保险" is no caption of the dictionary
        // Unmapping a required column blocks "下一步".
        dialog.SetExcelColumn(1, "<空>");
        EXPECT_FALSE(dialog.Next());
        EXPECT_EQ(dialog.MissingLine(), QStringLiteral("【证照类型】"));
        dialog.SetExcelColumn(1, "证件类型");
        // The user feeds 基本养老保险费 from 养老保险 by hand, in the grid; a name of no column changes
        // nothing.
        dialog.show();
        EditMappingCell(dialog, 4, QStringLiteral("工号"), false);
        EXPECT_EQ(dialog.Records()[4].Column, -1);
        EditMappingCell(dialog, 4, QStringLiteral("养老"), true);
        EXPECT_EQ(dialog.Records()[4].ExcelCaption, "养老保险");
        EXPECT_EQ(dialog.Records()[4].Column, 4);
        EXPECT_EQ(dialog.Records()[4].Example, "640");
        ui::testing::SaveScreenshot(dialog, QStringLiteral("uiviews_import_mapping"));
        ASSERT_TRUE(dialog.Next());
        confirmed = dialog.Records();
    }
    // The same header opens with the remembered rule.
    {
        TfrmImportExcelRole dialog(Context());
        std::string message;
        ASSERT_TRUE(dialog.InitConfigForm(file, "GZXJ", columns_.get(), templateFile_, message));
        EXPECT_EQ(dialog.CaptionLine(), QStringLiteral("系统已为您自动匹配，请确认"));
        EXPECT_EQ(dialog.Records(), confirmed);
    }
    // A file of another layout that uses the same caption: the match dictionary remembers it.
    const std::string second = (dir_ / "wages2.xlsx").string();
    Write(second, {{"身份证号", "员工姓名", "证件类型", "养老保险"},
                   {"110101199001011234", "张三", "居民身份证", "640"}});
    TfrmImportExcelRole dialog(Context());
    std::string message;
    ASSERT_TRUE(dialog.InitConfigForm(second, "GZXJ", columns_.get(), templateFile_, message)) << message;
    EXPECT_EQ(dialog.CaptionLine().left(9), QStringLiteral("系统检测到您导入的"));
    EXPECT_EQ(dialog.Records()[4].ExcelCaption, "养老保险");
    EXPECT_EQ(dialog.Records()[4].Column, 3);
}

TEST_F(ImportTest, MatchingAFileOfItsOwnLayoutShowsItsProgress) {
    const std::string file = (dir_ / "other.xlsx").string();
    Write(file, {{"员工姓名", "证件类型", "身份证号"}, {"张三", "居民身份证", "110101199001011234"}});
    Ref<kwo_test::TRecordingView> view(new kwo_test::TRecordingView);
    ImportContext context = Context();
    context.progress = Ref<IProgressView>(view.get());
    TfrmImportExcelRole dialog(context);
    std::string message;
    ASSERT_TRUE(dialog.InitConfigForm(file, "GZXJ", columns_.get(), templateFile_, message)) << message;
    EXPECT_EQ(view->texts, std::vector<std::string>{"正在处理文件，请稍等"});
    EXPECT_EQ(view->caption, "进度");
    EXPECT_EQ(view->GetMax(), 100);
    EXPECT_EQ(view->finishes, 1);
}

// An imported record as the tax-item service hands it back.
class TImportedRow : public TBusinessObject {
    KWO_PUBLISHED()
  public:
    std::string errorMsg, excelContent;
};

const PropList& TImportedRow::ClassProps() {
    static const PropList list = PropListBuilder<TImportedRow>(TBusinessObject::ClassProps())
                                     .Field("ErrorMsg", &TImportedRow::errorMsg)
                                     .Field("ExcelContent", &TImportedRow::excelContent)
                                     .Build();
    return list;
}

Ref<IItems> ImportedRows(int count, bool faulty) {
    Ref<IItems> items(new TItems);
    for (int i = 0; i < count; ++i) {
        auto* row = new TImportedRow;
        row->excelContent = R"([{"ColId":0,"Value":"张)" + std::to_string(i) +
                            R"("},{"ColId":2,"Value":"1101011990010112)" + std::to_string(10 + i % 90) +
                            R"("},{"ColId":3,"Value":"15000"}])";
        if (faulty)
            row->errorMsg = R"([{"PropName":"ZZHM","RowId":)" + std::to_string(i + 2) +
                            R"(,"ErrorMsg":"证照号码校验位不正确"}])";
        items->Add(static_cast<IBusinessObject*>(row));
    }
    return items;
}

TEST_F(ImportTest, ResultGridsPageAndMarkErrors) {
    TBaseVSTMgr manager(TaxItemImportKeys());
    manager.SetData(ImportedRows(2500, true).get());
    manager.SetColumnInfos(columns_.get());
    auto info = manager.GetPageInfo();
    EXPECT_EQ(info->GetPageCount(), 3);
    EXPECT_EQ(manager.Model()->rowCount(), 1000);
    info->SetPageIndex(3);
    manager.RefreshPage();
    EXPECT_EQ(manager.Model()->rowCount(), 500);
    info->SetPageIndex(1);
    EXPECT_EQ(manager.CellText(0, 1), QStringLiteral("张0"));
    EXPECT_EQ(manager.CellText(0, 3), QStringLiteral("  110101199001011210"));  // room for the mark
    EXPECT_EQ(manager.CellText(0, 0), QStringLiteral("2"));                     // the file row
    // The income as every list shows an amount.
    EXPECT_EQ(manager.CellText(0, 4), QStringLiteral("15,000.00"));
    EXPECT_TRUE(manager.CellError(0, 3));
    EXPECT_FALSE(manager.CellError(0, 1));
    EXPECT_EQ(manager.Model()->data(manager.Model()->index(0, 3), Qt::BackgroundRole).value<QColor>(),
              ToQColor(TBaseVSTMgr::kErrorShade));
    // A text that is no JSON shows nothing.
    auto* broken = new TImportedRow;
    broken->errorMsg = "{oops";
    broken->excelContent = "[";
    Ref<IItems> one(new TItems);
    one->Add(static_cast<IBusinessObject*>(broken));
    manager.SetData(one.get());
    EXPECT_FALSE(manager.CellError(0, 0));
    EXPECT_EQ(manager.CellText(0, 1), QString());
}

TEST_F(ImportTest, ListsOfNoKnownKindGetNoManager) {
    Ref<IItems> items(new TItems);
    EXPECT_FALSE(CreateBaseVSTMgr(items.get(), columns_.get()));
}

TEST_F(ImportTest, ResultScreen) {
    Ref<TBaseVSTMgr> correct(new TBaseVSTMgr(TaxItemImportKeys()));
    Ref<TBaseVSTMgr> faulty(new TBaseVSTMgr(TaxItemImportKeys()));
    correct->SetData(ImportedRows(30, false).get());
    correct->SetColumnInfos(columns_.get());
    faulty->SetData(ImportedRows(3, true).get());
    faulty->SetColumnInfos(columns_.get());
    int saved = 0;
    ImportResultHandlers handlers;
    handlers.save = [&saved](IItems* rows) {
        saved = rows->GetCount();
        return 0;
    };
    QWidget host;
    host.resize(1000, 620);
    auto* screen = ShowImportExcelResult(&host, "wages.xlsx", correct, handlers, {}, faulty);
    host.show();
    QApplication::processEvents();
    EXPECT_TRUE(screen->FaultyShown());
    EXPECT_EQ(screen->Summary(), QStringLiteral("共读取【33】条信息,其中【30】条信息正确,【3】条信息有误"));
    EXPECT_EQ(screen->CountText(), QStringLiteral("共3条记录"));
    EXPECT_FALSE(screen->SubmitButton()->isVisible());
    EXPECT_TRUE(ui::testing::SaveScreenshot(host, QStringLiteral("uiviews_import_result")).size() > 0);
    screen->ShowFaulty(false);
    EXPECT_TRUE(screen->SubmitButton()->isVisible());
    EXPECT_EQ(screen->PageText(), QStringLiteral("1/1"));
    // A page size that is no number gives pages of 1000.
    screen->PageSizeEdit()->setText(QStringLiteral("0"));
    screen->ApplyPageSize();
    EXPECT_EQ(correct->GetPageInfo()->GetPageSize(), 1000);
    screen->PageSizeEdit()->setText(QStringLiteral("7"));
    screen->ApplyPageSize();
    EXPECT_EQ(screen->PageText(), QStringLiteral("1/5"));
    screen->NextPage();
    EXPECT_EQ(screen->PageText(), QStringLiteral("2/5"));
    screen->Submit();
    EXPECT_EQ(saved, 30);
    EXPECT_TRUE(screen->Saved());
    // The summary now says what was saved, whether or not the list still holds the saved records.
    EXPECT_EQ(screen->Summary(), QStringLiteral("共读取【33】条信息,其中【30】条信息已保存,【3】条信息有误"));
    correct->SetData(ImportedRows(0, false).get());
    screen->RefreshCaption();
    EXPECT_EQ(screen->Summary(), QStringLiteral("共读取【33】条信息,其中【30】条信息已保存,【3】条信息有误"));
    EXPECT_TRUE(screen->FinishPanel()->isVisible());
    // With faulty records left, "完成" goes back to them.
    screen->Finish();
    EXPECT_TRUE(screen->FaultyShown());
    EXPECT_FALSE(screen->Saved());
}

TEST_F(ImportTest, ImportWithoutFaultyRecordsOpensOnTheCorrectList) {
    Ref<TBaseVSTMgr> correct(new TBaseVSTMgr(TaxItemImportKeys()));
    Ref<TBaseVSTMgr> faulty(new TBaseVSTMgr(TaxItemImportKeys()));
    correct->SetData(ImportedRows(3, false).get());
    correct->SetColumnInfos(columns_.get());
    faulty->SetData(ImportedRows(0, true).get());
    faulty->SetColumnInfos(columns_.get());
    QWidget host;
    auto* screen = ShowImportExcelResult(&host, "x.xlsx", correct, {}, {}, faulty);
    host.show();
    QApplication::processEvents();
    EXPECT_FALSE(screen->FaultyShown());
    EXPECT_FALSE(screen->FaultyTab()->isVisible());
}

}  // namespace
}  // namespace kwo::ui
