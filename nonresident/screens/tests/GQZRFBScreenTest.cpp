// The equity-transfer form as a clerk meets it: its row in the declaration view's second step, the
// list of the month's records, the record editor with its defaults, checks, rows and stepping, and the
// stored records that lost their income cleared from the error dialog.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTimer>
#include <fstream>

#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/FrmGQZRErrorList.h"
#include "declaring/screens/FrmGQZRFBEditor.h"
#include "declaring/screens/FrmGQZRFBMain.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "nonresident/screens/FJMDeclareSource.h"
#include "nonresident/screens/FJMGQZRSource.h"
#include "nonresident/screens/FJMScreenServices.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/VSTFrame.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::Tfrm_GQZRErrorList;
using kwo::ui::Tfrm_GQZRFBEditor;
using kwo::ui::Tfrm_GQZRFBMain;

class GQZRFBScreenTest : public ScreensTest {
  protected:
    Ref<kwo::IFJM_GQZRFB_Manager> Form() {
        std::string message;
        Ref<kwo::IFJM_GQZRFB_Manager> form = kwo::fjmscreens::FormManager(message);
        EXPECT_TRUE(form) << message;
        return form;
    }
    Tfrm_GQZRFBMain* OpenList() {
        auto* list = As<Tfrm_GQZRFBMain>(Open("09-02-15-00"));
        EXPECT_TRUE(list);
        Settle();
        return list;
    }
    // A grid's columns as "property:caption", and those of a shipped layout file.
    static QStringList Shown(kwo::ui::TVSTGridViewer* grid) {
        QStringList columns;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            columns << grid->Columns()[i].PropName + ":" + grid->Columns()[i].Caption;
        return columns;
    }
    static QStringList Shipped(const std::string& name) {
        Ref<kwo::IColumnInfos> layout(new kwo::TColumnInfos);
        std::string error;
        EXPECT_TRUE(layout->Init(kwo::GetSubAppInfo()->GetColumnInfoPath() + name + ".dat", &error)) << error;
        QStringList columns;
        for (int i = 0; i < layout->GetCount(); ++i)
            columns << QString::fromStdString(layout->GetItem(i)->GetPropName() + ":" +
                                              layout->GetItem(i)->GetCaption());
        return columns;
    }
    // A click on the operation cell of a row of the list opens the record's editor through the frame.
    Tfrm_GQZRFBEditor* ClickToEdit(Tfrm_GQZRFBMain* list, int row, int column) {
        QTableView* rows = list->Grid()->Frame()->vstMain;
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualRect(rows->model()->index(row, column)).center());
        Settle();
        auto* editor = As<Tfrm_GQZRFBEditor>(LastView());
        EXPECT_TRUE(editor) << testing::PrintToString(Messages());
        Settle();
        return editor;
    }
    // Types the text into a cell of the grid as a clerk does: a click opens the cell's editor, Enter
    // takes the text.
    static void TypeInCell(kwo::ui::TVSTGridViewer* grid, int row, int column, const QString& text) {
        QTableView* view = grid->Frame()->vstMain;
        const QModelIndex index = view->model()->index(row, column);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        Settle();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != view) << column;
        // A search box opens its pop-up: the clerk types there, steps onto the entry and takes it.
        if (editor->window()->inherits("kwo::ui::Tfrm_IntelligentSearchPop")) {
            auto* pop = static_cast<kwo::ui::Tfrm_IntelligentSearchPop*>(editor->window());
            auto searchBoxes = [] {
                int n = 0;
                for (QWidget* w : QApplication::allWidgets())
                    n += w->inherits("kwo::ui::TIntelligentSearch");
                return n;
            };
            ASSERT_GE(searchBoxes(), 1) << column;
            pop->Edit()->clear();
            KeyIn(pop->Edit(), text);
            QTest::keyClick(pop->Edit(), Qt::Key_Down);
            QTest::keyClick(pop->List(), Qt::Key_Return);
            Settle();
            // Choosing the entry ended the edit.
            EXPECT_EQ(searchBoxes(), 0) << column;
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findText(text));
        else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->selectAll();
            KeyIn(line, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    static QString Cell(kwo::ui::TVSTGridViewer* grid, int row, int column) {
        return grid->Frame()->vstMain->model()->index(row, column).data().toString();
    }
    // Typed as a clerk does: Latin text key by key, Chinese text as the input method commits it.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        KeyIn(edit, text);
    }
    static void KeyIn(QWidget* widget, const QString& text) {
        bool latin = true;
        for (QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (latin) {
            QTest::keyClicks(widget, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(widget, &commit);
    }
};

TEST_F(GQZRFBScreenTest, AClerkFillsARecordInTheEditorAndTheListShowsItFilled) {
    AddPayee("PA", "Smith PA");
    AddPayee("PB", "Jones PB");
    AddRow("GQZR", "PA", "100000");
    AddRow("GQZR", "PB", "50000");

    kwo::ui::TFrmDeclareMgr* declare = OpenDeclareView();
    ASSERT_TRUE(declare);
    declare->SwitchStep(2);
    Settle();
    QTreeWidgetItem* form = declare->VSTFLSDFBGrd->topLevelItem(1);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text(0), QStringLiteral("股权转让附表"));
    EXPECT_EQ(form->text(1), QStringLiteral("未填写"));
    EXPECT_EQ(form->text(2), QStringLiteral("2"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-declare-step2");

    Tfrm_GQZRFBMain* list = OpenList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lblSDYF->text(), QStringLiteral("2024年06月"));
    ASSERT_EQ(list->ShownItems()->GetCount(), 2);
    EXPECT_EQ(Cell(list->Grid(), 0, 1), QStringLiteral("Smith PA"));
    EXPECT_EQ(Cell(list->Grid(), 0, 5), QStringLiteral("未填写"));
    EXPECT_EQ(Cell(list->Grid(), 0, 6), QStringLiteral("填写"));
    // The name searched for in any case finds its record; the job number edit is not asked.
    QTest::mouseClick(list->btn_Find, Qt::LeftButton);
    EXPECT_EQ(list->btn_Find->text(), QStringLiteral("收折查询条件"));
    Type(list->QueryBar().edtEdtGH, QStringLiteral("nobody"));
    Type(list->QueryBar().edtEdtXM, QStringLiteral("JONES"));
    QTest::mouseClick(list->btn1, Qt::LeftButton);
    Settle();
    ASSERT_EQ(list->ShownItems()->GetCount(), 1);
    EXPECT_EQ(Cell(list->Grid(), 0, 1), QStringLiteral("Jones PB"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-list-search");
    QTest::mouseClick(list->btn6, Qt::LeftButton);
    QTest::mouseClick(list->btn1, Qt::LeftButton);
    QTest::mouseClick(list->btn_Find, Qt::LeftButton);
    Settle();
    ASSERT_EQ(list->ShownItems()->GetCount(), 2);
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-list");

    // A click on "填写" opens the record's editor through the frame.
    Tfrm_GQZRFBEditor* editor = ClickToEdit(list, 0, 6);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Index(), 0);
    EXPECT_FALSE(editor->btnPre->isEnabled());
    EXPECT_TRUE(editor->btnNext->isEnabled());
    EXPECT_EQ(editor->edt_XM->text(), QStringLiteral("Smith PA"));
    // The defaults: one empty transferor row and the agent as the organisation acquiring.
    kwo::ui::TVSTGridViewer* outs = editor->TransferorGrid();
    kwo::ui::TVSTGridViewer* ins = editor->TransfereeGrid();
    ASSERT_EQ(editor->EditItem()->GetTransferors()->GetCount(), 1);
    ASSERT_EQ(editor->EditItem()->GetTransferees()->GetCount(), 1);
    EXPECT_EQ(Cell(ins, 0, 2), QStringLiteral("组织"));
    EXPECT_EQ(Cell(ins, 0, 3), QString::fromUtf8(kAgentCode));
    EXPECT_EQ(Cell(ins, 0, 4), QStringLiteral("测试扣缴单位"));
    EXPECT_EQ(Cell(outs, 0, 10), QStringLiteral("新增  删除"));
    EXPECT_EQ(Shown(outs), Shipped("KWO_FJM_GQZRFB_CRFEdit"));
    EXPECT_EQ(Shown(ins), Shipped("KWO_FJM_GQZRFB_SRFEdit"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-new");

    // Saving what is not complete shows every failing rule and keeps the editor on the record.
    Type(editor->edt_BTZQYMC, QStringLiteral("厦门被投资有限公司"));
    TypeInCell(outs, 0, 1, QStringLiteral("HT-1"));
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);
    Settle();
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("被投资企业统一社会信用代码不能为空。"), std::string::npos)
        << Messages().back();
    EXPECT_NE(Messages().back().find("【行1】股权转让份额不能为空。转让股权占企业总股份比重需介于0和100%。"),
              std::string::npos)
        << Messages().back();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_GQZRFB"), "0");
    // Nothing refused reaches the manager's own record.
    EXPECT_EQ(Form()->GetItems()->GetItems(0)->GetTransferors()->GetCount(), 0);

    Type(editor->edt_BTZQYKJYWRBM, QStringLiteral("91350200MA1111111Y"));
    Type(editor->edt_BTZQYMC, QStringLiteral("厦门被投资有限公司"));
    Type(editor->dt_GQZRSJ, QStringLiteral("2024-06-03"));
    Type(editor->edt_BTZQYZCZB, QStringLiteral("1000000"));
    TypeInCell(outs, 0, 2, QStringLiteral("10000"));
    TypeInCell(outs, 0, 3, QStringLiteral("12.5"));
    TypeInCell(outs, 0, 4, QStringLiteral("150000"));
    // The search boxes find their entries by the pinyin initials: "s" 是, "f" 否.
    TypeInCell(outs, 0, 7, QStringLiteral("s"));
    EXPECT_EQ(Cell(outs, 0, 7), QStringLiteral("是"));
    TypeInCell(outs, 0, 7, QStringLiteral("f"));
    EXPECT_EQ(Cell(outs, 0, 7), QStringLiteral("否"));
    EXPECT_EQ(Cell(outs, 0, 3), QStringLiteral("12.50"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-transferors");
    QTest::mouseClick(editor->Label8, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(editor->pnlTransfereeList->isVisible());
    // While the agent declares, the transferee is the agent: its cells take no typing.
    TypeInCell(ins, 0, 1, QStringLiteral("HT-1"));
    EXPECT_EQ(Cell(ins, 0, 1), QStringLiteral("HT-1"));
    TypeInCell(ins, 0, 5, QStringLiteral("fzx"));
    EXPECT_EQ(Cell(ins, 0, 5), QStringLiteral("非直系亲属"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-transferees");
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "保存成功。");
    EXPECT_EQ(Scalar("SELECT BTZQYMC || '|' || GQZRSJ FROM KWO_FJM_GQZRFB"), "厦门被投资有限公司|2024-06-03");
    EXPECT_EQ(Scalar("SELECT ZRHTBH || '|' || ZRGQZQYZGFBZ FROM KWO_FJM_GQZR_CRFMXB"), "HT-1|12.5");
    EXPECT_EQ(Scalar("SELECT KJYWRMC || '|' || YGQCRFGX FROM KWO_FJM_GQZR_SRFMXB"), "测试扣缴单位|2");

    // The next record unchanged moves on without a question; a changed one asks, and "no" drops it.
    const size_t asked = Messages().size();
    QTest::mouseClick(editor->btnNext, Qt::LeftButton);
    Settle();
    EXPECT_EQ(editor->Index(), 1);
    EXPECT_EQ(Messages().size(), asked);
    EXPECT_FALSE(editor->btnNext->isEnabled());
    EXPECT_EQ(editor->edt_XM->text(), QStringLiteral("Jones PB"));
    Type(editor->edt_BTZQYMC, QStringLiteral("不保存的企业"));
    script_->PushAnswer({2, false, ""});
    QTest::mouseClick(editor->btnPre, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "当前页面数据已更改，是否保存？");
    EXPECT_EQ(editor->Index(), 0);
    EXPECT_EQ(editor->edt_BTZQYMC->text(), QStringLiteral("厦门被投资有限公司"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_GQZRFB"), "1");

    // The invested enterprise declaring: its code and name are the agent's and fixed, the figures reset.
    QTest::mouseClick(editor->rbBTZQYSB_GQZRGRSDSSBLX, Qt::LeftButton);
    Settle();
    EXPECT_EQ(editor->edt_BTZQYKJYWRBM->text(), QString::fromUtf8(kAgentCode));
    EXPECT_TRUE(editor->edt_BTZQYKJYWRBM->isReadOnly());
    EXPECT_EQ(editor->edt_BTZQYZCZB->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(editor->dt_GQZRSJ->text().isEmpty());
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-enterprise");
    // An amount edit refuses pasted letters and empties the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("1a"));
    editor->edt_SSZB->setFocus();
    QTest::keyClick(editor->edt_SSZB, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->edt_SSZB->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // Now the transferee is typed: a natural person found by "zrr", whose code and name are not the agent's.
    QTest::mouseClick(editor->Label8, Qt::LeftButton);
    Settle();
    TypeInCell(ins, 0, 2, QStringLiteral("zrr"));
    EXPECT_EQ(Cell(ins, 0, 2), QStringLiteral("自然人"));
    EXPECT_EQ(Cell(ins, 0, 3), QString());
    EXPECT_EQ(Cell(ins, 0, 4), QString());

    // Back without saving: asked, "no", and the list shows the saved record filled.
    script_->PushAnswer({2, false, ""});
    QTest::mouseClick(editor->btnBack, Qt::LeftButton);
    Settle();
    EXPECT_EQ(LastView(), static_cast<QWidget*>(list));
    EXPECT_EQ(Cell(list->Grid(), 0, 5), QStringLiteral("已填写"));
    EXPECT_EQ(Cell(list->Grid(), 0, 6), QStringLiteral("查看"));
    EXPECT_EQ(Cell(list->Grid(), 1, 5), QStringLiteral("未填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-list-filled");

    // "导出" into a folder of the clerk's choice: the filled record's workbook under the agent and month.
    script_->PushAnswer({1, false, dir_.string()});
    QTest::mouseClick(list->btnExport, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "保存成功。");
    const fs::path folder = dir_ / "测试扣缴单位_2024年06月_个人股东股权转让信息表";
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    // The grids took the shipped layouts of the form, which are the screens' own columns; the classified
    // form ships the same.
    EXPECT_EQ(LogText().find("[BuildGridColumns]"), std::string::npos) << LogText();
    kwo::fjmscreens::TFJMGQZRSource source;
    EXPECT_EQ(Shown(list->Grid()), Shipped(source.LayoutName("List")));
    for (const char* grid : {"List", "ErrInfo", "CRFEdit", "SRFEdit"})
        EXPECT_EQ(Shipped(source.LayoutName(grid)), Shipped(std::string("FLSD_QTFB_GQZRFB_") + grid)) << grid;
}

TEST_F(GQZRFBScreenTest, RecordsWhoseIncomeIsGoneAreClearedFromTheErrorDialog) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    ASSERT_TRUE(Form()->Init(nullptr));
    Ref<kwo::IGQZR_Item> record = Form()->GetItems()->GetItems(0);
    record->SetBTZQYMC("旧企业");
    ASSERT_EQ(Form()->SaveObject(record.get(), false), 0);
    Exec("DELETE FROM KWO_FJM_FLDSDB");
    ASSERT_TRUE(Form()->Init(nullptr));
    ASSERT_EQ(Form()->GetInvalidItems()->GetCount(), 1);

    bool seen = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = As<Tfrm_GQZRErrorList>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        EXPECT_EQ(dialog->Grid()->Frame()->vstMain->model()->index(0, 5).data().toString(),
                  QStringLiteral("未填写股权转让所得，无需填写股权转让信息表。"));
        EXPECT_EQ(Shown(dialog->Grid()), Shipped("KWO_FJM_GQZRFB_ErrInfo"));
        kwo::ui::testing::SaveScreenshot(*dialog, "fjm-gqzr-errors");
        QTest::mouseClick(dialog->btnClear, Qt::LeftButton);
    });
    answer.start();
    Tfrm_GQZRFBMain* list = OpenList();
    ASSERT_TRUE(list);
    for (int i = 0; i < 50 && !seen; ++i)
        Settle();
    answer.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Messages().back(), "已成功清除无效数据。");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_GQZRFB"), "0");
    EXPECT_EQ(Form()->GetInvalidItems()->GetCount(), 0);
    EXPECT_EQ(list->ShownItems()->GetCount(), 0);
    EXPECT_EQ(LogText().find("[BuildGridColumns]"), std::string::npos) << LogText();
}

TEST_F(GQZRFBScreenTest, TheEditorOpensOnlyForALoadedRecord) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    ASSERT_TRUE(Form()->Init(nullptr));
    const std::string id = Form()->GetItems()->GetItems(0)->GetGQZRWYID();
    EXPECT_EQ(frame_->OpenView("09-02-16-00", "PreHandle=12345;GQZRWYID=W404;"), -1);
    EXPECT_NE(LogText().find("ShowGQZRFBEditor 唯一ID【W404】无对应的记录。"), std::string::npos);
    EXPECT_NE(frame_->OpenView("09-02-16-00", "PreHandle=12345;GQZRWYID=" + id + ";"), -1);
}

// The declaration view resets its module after an amendment is revoked: the form reads the month anew.
TEST_F(GQZRFBScreenTest, TheDeclarationViewsResetForgetsTheLoadedRecords) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    ASSERT_TRUE(Form()->Init(nullptr));
    ASSERT_EQ(Form()->GetItems()->GetCount(), 1);
    kwo::fjmscreens::TFJMDeclareSource source;
    source.Reset();
    EXPECT_EQ(Form()->GetItems()->GetCount(), 0);
    std::vector<kwo::ui::TAttachedForm> forms = source.AttachedForms(true);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[1].name, "股权转让附表");
    EXPECT_EQ(forms[1].funcCode, "300-09-02-15-00");
    EXPECT_EQ(Form()->GetItems()->GetCount(), 1);
}

TEST_F(GQZRFBScreenTest, ADeclaredMonthShowsTheRecordReadOnly) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    std::string message;
    Ref<kwo::IFJMDeclareManager> declare = kwo::fjmscreens::DeclareManager(message);
    ASSERT_TRUE(declare) << message;
    Ref<kwo::IKWO_DeclareInfo> record = declare->GetCurrentDeclareInfo();
    ASSERT_TRUE(record);
    // Sent and waiting for the bureau's answer.
    record->SetSBBZ(2);
    record->SetSBFKBZ(0);
    ASSERT_TRUE(declare->IsDeclared());

    Tfrm_GQZRFBMain* list = OpenList();
    ASSERT_TRUE(list);
    list->OpenRecord(0);
    Settle();
    auto* editor = As<Tfrm_GQZRFBEditor>(LastView());
    ASSERT_TRUE(editor);
    Settle();
    EXPECT_TRUE(editor->Declared());
    EXPECT_FALSE(editor->btnSave->isEnabled());
    EXPECT_TRUE(editor->edt_BTZQYMC->isReadOnly());
    EXPECT_FALSE(editor->dt_GQZRSJ->isEnabled());
    EXPECT_FALSE(editor->rbBTZQYSB_GQZRGRSDSSBLX->isEnabled());
    // No operation column and no cell editing.
    EXPECT_EQ(editor->TransferorGrid()->Columns().Count(), 10);
    EXPECT_EQ(editor->TransferorGrid()->Columns().IndexOfPropName(QStringLiteral("CZ")), -1);
    EXPECT_EQ(LogText().find("[BuildGridColumns]"), std::string::npos) << LogText();
    EXPECT_FALSE(editor->TransferorGrid()->Editable());
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-declared");
    const size_t shown = Messages().size();
    QTest::mouseClick(editor->btnBack, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().size(), shown);
    EXPECT_EQ(LastView(), static_cast<QWidget*>(list));
}

// The grids' columns come from the layout files of the column-layout folder. The folder the test sees is
// a link to the staged one: the test gets a folder of its own, of links, before it writes a layout.
class GQZRLayoutTest : public GQZRFBScreenTest {
  protected:
    fs::path LayoutFolder() {
        const fs::path folder = kwo::GetSubAppInfo()->GetColumnInfoPath();
        const fs::path link = folder.parent_path();
        if (fs::is_symlink(link)) {
            const fs::path staged = fs::read_symlink(link);
            fs::remove(link);
            fs::create_directory(link);
            for (const auto& entry : fs::directory_iterator(staged))
                fs::create_symlink(entry.path(), link / entry.path().filename());
        }
        return folder;
    }
    void WriteLayout(const std::string& name, const std::string& text) {
        const fs::path file = LayoutFolder() / (name + ".dat");
        fs::remove(file);
        std::ofstream(file) << text;
    }
    static std::string Layout(std::initializer_list<const char*> columns) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Columns>\n";
        for (const char* c : columns)
            text += std::string("  <Column ") + c +
                    " Enable=\"1\" Editable=\"0\" IsImport=\"0\" IsExport=\"1\"/>\n";
        return text + "</Columns>\n";
    }
    static QStringList Captions(kwo::ui::TVSTGridViewer* grid) {
        QStringList captions;
        QAbstractItemModel* model = grid->Frame()->vstMain->model();
        for (int i = 0; i < model->columnCount(); ++i)
            captions << model->headerData(i, Qt::Horizontal).toString();
        return captions;
    }
    static QStringList Props(kwo::ui::TVSTGridViewer* grid) {
        QStringList props;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            props << grid->Columns()[i].PropName;
        return props;
    }
};

TEST_F(GQZRLayoutTest, AGridTakesItsLayoutFileOrElseItsBuiltInColumns) {
    const std::vector<kwo::ui::TGridColumnDef> known = {
        {"甲", "A", 50, 0}, {"乙", "B", 60, 1}, {"丙", "C", 70, 2}};
    struct Case {
        const char* what;
        std::string layout;  // the file's text; empty: no file
        bool taken;
        QStringList props, captions;
        std::vector<int> widths;
        std::string traced;  // in the log, when not empty
    };
    const std::vector<Case> cases = {
        {"the file's order, captions and widths",
         Layout({R"(Caption="乙二" PropName="B" FieldKey="1" ColumnType="0" Visible="1" Width="90")",
                 R"(Caption="丙" PropName="C" ColumnType="0" Visible="0" Width="0")",
                 R"(Caption="甲一" PropName="A" ColumnType="3" Visible="1" Width="40")"}),
         true,
         {"B", "C", "A"},
         {"乙二", "丙", "甲一"},
         {90, 70, 40},
         ""},
        {"a property the screen does not know is left out",
         Layout({R"(Caption="无此列" PropName="Z" FieldKey="1" ColumnType="0" Visible="1" Width="90")",
                 R"(Caption="甲" PropName="A" ColumnType="0" Visible="1" Width="55")"}),
         true,
         {"A"},
         {"甲"},
         {55},
         "[BuildGridColumns]KWO_FJM_TestLayout:Z"},
        {"missing", "", false, {"A", "B", "C"}, {"甲", "乙", "丙"}, {50, 60, 70}, "不存在"},
        {"not XML",
         "<Columns><Column Caption=",
         false,
         {"A", "B", "C"},
         {"甲", "乙", "丙"},
         {50, 60, 70},
         "不是有效的XML文档"},
        {"naming none of the columns",
         Layout({R"(Caption="无此列" PropName="Z" FieldKey="1" ColumnType="0" Visible="1" Width="90")"}),
         false,
         {"A", "B", "C"},
         {"甲", "乙", "丙"},
         {50, 60, 70},
         ""},
        {"without columns", Layout({}), false, {"A", "B", "C"}, {"甲", "乙", "丙"}, {50, 60, 70}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(LayoutFolder() / "KWO_FJM_TestLayout.dat");
        if (!c.layout.empty())
            WriteLayout("KWO_FJM_TestLayout", c.layout);
        QWidget parent;
        kwo::ui::TVSTGridViewer grid(&parent);
        // What the grid had before is replaced either way.
        grid.Columns().Add()->PropName = QStringLiteral("OLD");
        int finished = 0;
        EXPECT_EQ(
            kwo::ui::BuildGridColumns(grid, "KWO_FJM_TestLayout", known,
                                      [&](kwo::ui::TVSTColumn& column, const kwo::ui::TGridColumnDef& def) {
                                          EXPECT_EQ(column.PropName, QString::fromUtf8(def.prop));
                                          ++finished;
                                      }),
            c.taken);
        EXPECT_EQ(Props(&grid), c.props);
        EXPECT_EQ(finished, c.props.size());
        for (int i = 0; i < grid.Columns().Count(); ++i) {
            EXPECT_EQ(grid.Columns()[i].Caption, c.captions[i]) << i;
            EXPECT_EQ(grid.Columns()[i].Width, c.widths[static_cast<size_t>(i)]) << i;
            // The alignment is the screen's, whatever the file's column type.
            const QString prop = grid.Columns()[i].PropName;
            EXPECT_EQ(grid.Columns()[i].Alignment, prop == "A" ? 0 : prop == "B" ? 1 : 2) << i;
        }
        if (c.layout.find("Visible=\"0\"") != std::string::npos) {
            EXPECT_FALSE(grid.Columns()[1].Visible);
        }
        if (!c.traced.empty()) {
            EXPECT_NE(LogText().find(c.traced), std::string::npos) << LogText();
        }
    }
    QWidget parent;
    // No name: the built-in columns, and no file is looked for.
    kwo::ui::TVSTGridViewer unnamed(&parent);
    EXPECT_FALSE(kwo::ui::BuildGridColumns(unnamed, "", known));
    EXPECT_EQ(Props(&unnamed), QStringList({"A", "B", "C"}));
    // A property the screen leaves out this time is shown neither from the file nor from the built-in
    // columns, and is not taken for one it does not know.
    WriteLayout("KWO_FJM_TestLayout",
                Layout({R"(Caption="乙" PropName="B" FieldKey="1" ColumnType="0" Visible="1" Width="90")",
                        R"(Caption="甲" PropName="A" ColumnType="0" Visible="1" Width="40")"}));
    kwo::ui::TVSTGridViewer fromFile(&parent);
    EXPECT_TRUE(kwo::ui::BuildGridColumns(fromFile, "KWO_FJM_TestLayout", known, {}, {"B"}));
    EXPECT_EQ(Props(&fromFile), QStringList({"A"}));
    EXPECT_EQ(LogText().find("KWO_FJM_TestLayout:B"), std::string::npos);
    fs::remove(LayoutFolder() / "KWO_FJM_TestLayout.dat");
    kwo::ui::TVSTGridViewer builtIn(&parent);
    EXPECT_FALSE(kwo::ui::BuildGridColumns(builtIn, "KWO_FJM_TestLayout", known, {}, {"B"}));
    EXPECT_EQ(Props(&builtIn), QStringList({"A", "C"}));
}

TEST_F(GQZRLayoutTest, TheFormsGridsShowTheirLayoutFilesColumnsInTheFilesOrder) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    // The list with the name first and the operation before the fill state, retitled.
    WriteLayout(
        "KWO_FJM_GQZRFB_List",
        Layout({R"(Caption="纳税人姓名" PropName="XM" FieldKey="1" ColumnType="0" Visible="1" Width="140")",
                R"(Caption="工号" PropName="GH" ColumnType="0" Visible="1" Width="100")",
                R"(Caption="证照号码" PropName="ZZHM" ColumnType="0" Visible="1" Width="180")",
                R"(Caption="操作" PropName="CZ" ColumnType="0" Visible="1" Width="100")",
                R"(Caption="填写状态" PropName="TXZT" ColumnType="0" Visible="1" Width="100")"}));
    // The transferor rows with the instalment question right after the contract number.
    WriteLayout(
        "KWO_FJM_GQZRFB_CRFEdit",
        Layout({R"(Caption="序号" PropName="XH" FieldKey="1" ColumnType="0" Visible="1" Width="40")",
                R"(Caption="*合同编号" PropName="ZRHTBH" ColumnType="0" Visible="1" Width="120")",
                R"(Caption="*分期、递延纳税" PropName="SFFQDYNS" ColumnType="0" Visible="1" Width="130")",
                R"(Caption="*转让份额" PropName="GQZRFE" ColumnType="3" Visible="1" Width="100")",
                R"(Caption="操作" PropName="CZ" ColumnType="13" Visible="1" Width="80")"}));
    // The transferee rows' file is broken: their built-in columns stand.
    WriteLayout("KWO_FJM_GQZRFB_SRFEdit", "<Columns><Column Caption=\"序号\"");

    Tfrm_GQZRFBMain* list = OpenList();
    ASSERT_TRUE(list);
    EXPECT_EQ(Captions(list->Grid()), QStringList({"纳税人姓名", "工号", "证照号码", "操作", "填写状态"}));
    EXPECT_EQ(Cell(list->Grid(), 0, 0), QStringLiteral("Smith PA"));
    EXPECT_EQ(Cell(list->Grid(), 0, 3), QStringLiteral("填写"));
    EXPECT_EQ(Cell(list->Grid(), 0, 4), QStringLiteral("未填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-layout-list");

    // "填写" under its new place opens the record.
    Tfrm_GQZRFBEditor* editor = ClickToEdit(list, 0, 3);
    ASSERT_TRUE(editor);
    kwo::ui::TVSTGridViewer* outs = editor->TransferorGrid();
    EXPECT_EQ(Captions(outs), QStringList({"序号", "*合同编号", "*分期、递延纳税", "*转让份额", "操作"}));
    EXPECT_EQ(Cell(outs, 0, 4), QStringLiteral("新增  删除"));
    // Each cell keeps its own editor at its new place: the search box of the instalment question, the
    // number of the share.
    TypeInCell(outs, 0, 2, QStringLiteral("s"));
    EXPECT_EQ(Cell(outs, 0, 2), QStringLiteral("是"));
    TypeInCell(outs, 0, 3, QStringLiteral("2500"));
    EXPECT_EQ(Cell(outs, 0, 3), QStringLiteral("2500.00"));
    TypeInCell(outs, 0, 1, QStringLiteral("HT-9"));
    EXPECT_EQ(editor->EditItem()->GetTransferors()->GetItems(0)->GetZRHTBH(), "HT-9");
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-layout-transferors");

    QTest::mouseClick(editor->Label8, Qt::LeftButton);
    Settle();
    kwo::ui::TVSTGridViewer* ins = editor->TransfereeGrid();
    EXPECT_EQ(Captions(ins),
              QStringList({"序号", "*转让合同编号", "*受让方类型", "*纳税人识别号/社会信用代码",
                           "*纳税人姓名/企业名称", "*与股权出让方关系", "备注", "操作"}));
    EXPECT_NE(LogText().find("[BuildGridColumns]KWO_FJM_GQZRFB_SRFEdit"), std::string::npos);
    TypeInCell(ins, 0, 5, QStringLiteral("zx"));
    EXPECT_EQ(Cell(ins, 0, 5), QStringLiteral("直系亲属"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-layout-transferees");
    script_->PushAnswer({2, false, ""});
    QTest::mouseClick(editor->btnBack, Qt::LeftButton);
    Settle();
}

}  // namespace
}  // namespace fjm_screens_test
