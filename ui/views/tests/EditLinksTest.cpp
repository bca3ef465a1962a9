// Cell editors chosen per cell: the tax-item editor that saves through its manager, and the links that
// write one property of a business object.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <map>

#include "framework/services/UIServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/PropertyEditLinkEx.h"
#include "ui/views/PropertyEditLinkTaxBase.h"
#include "ui/views/ViewServices.h"
#include "ui/views/VstGridView.h"
#include "ui/views/VstUtils.h"
#include "ui/views/tests/TestRows.h"

namespace kwo::ui {
namespace {

namespace fs = std::filesystem;
using testing::MakePayees;
using testing::TPayeeRow;

TPayeeRow* Payee(IInterface* row) {
    return dynamic_cast<TPayeeRow*>(Query<IBusinessObject>(row).get());
}

// A manager over payee rows: its results are set by each test; it records what it was asked.
class FakeManager : public Implements<FakeManager, ITaxItemEditManager> {
  public:
    Ref<IColumnInfos> columns{new TColumnInfos};
    bool inited = false;
    int calcResult = 0;
    int verifyResult = 0;
    std::string verifyMessage;
    int saveResult = 0;
    int saves = 0;
    std::string saveParams;
    std::map<std::string, std::string> tags;
    Ref<IErrorInfo> error{new TErrorInfo};

    bool GetInited() override { return inited; }
    int Init() override {
        inited = true;
        return 0;
    }
    Ref<IColumnInfos> GetColumnInfos() override { return columns; }
    bool IsTaxItem(IInterface* row) override { return Query<IBusinessObject>(row) != nullptr; }
    Ref<IBusinessObject> NewTaxItem() override { return Ref<IBusinessObject>(new TPayeeRow); }
    void SetTagValue(IBusinessObject*, const std::string& key, const std::string& value) override {
        tags[key] = value;
    }
    void SetCaptionText(IBusinessObject* item, const std::string& caption, const std::string& text) override {
        item->SetPropTextByName(columns->GetPropNameByCaption(caption), text);
    }
    int CalcTax(IBusinessObject*) override { return calcResult; }
    int VerifyObject(IBusinessObject*, const std::string&, std::string& message) override {
        message = verifyMessage;
        return verifyResult;
    }
    int SaveObjects(IItems* items, const std::string& params) override {
        ++saves;
        saveParams = params + std::to_string(items->GetCount());
        if (saveResult != 0)
            error->SetError(saveResult, "数据保存出错。");
        return saveResult;
    }
    Ref<IErrorInfo> GetErrorInfo() override { return error; }
};

class CellEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/uiviews-links-XXXXXX";
        dir_ = mkdtemp(pattern);
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        script_ = Query<IUIScript>(GetUIService().get());
        ASSERT_TRUE(script_);

        const struct {
            const char* caption;
            const char* prop;
            int type;
            bool editable;
        } defs[] = {{"姓名", "XM", 0, true},
                    {"工号", "GH", 0, false},
                    {"收入额", "SRE", 3, true},
                    {"天数", "TS", 1, true}};
        for (const auto& d : defs) {
            Ref<IColumnInfo> c(new TColumnInfo);
            c->InitColumn({.caption = d.caption,
                           .visible = true,
                           .columnType = d.type,
                           .propName = d.prop,
                           .width = 90});
            c->SetEditable(d.editable);
            manager_->columns->Add(c.get());
        }
        host_.resize(700, 400);
        grid_ = new TVSTGridViewer(&host_);
        TVstUtils::InitVst(grid_, false, false);
        TVstUtils::InitVstHeader(*grid_, *manager_->columns, {}, true);
        // A column of the grid that the manager's layout does not know.
        TVSTColumn* remark = grid_->Columns().Add();
        remark->Caption = QStringLiteral("备注");
        remark->PropName = QStringLiteral("RZRQ");
        remark->Editable = true;
        grid_->SetEditable(true);
        grid_->Events().OnCreateEditor = [this](IInterface*, TVSTColumn&, int) -> TPropertyEditLink* {
            return new TPropertyEditLink_TaxBase(
                manager_.get(), [this](IInterface* row) { doubleClicked_ = row; },
                [this](bool saved) { saved_ += saved ? 1 : 0; });
        };
        grid_->BuildGrid();
        grid_->DataList() = MakePayees(3);
        Payee(grid_->DataList()[0].get())->xm = "Abc";
        grid_->LoadData();
        host_.show();
        QApplication::processEvents();
    }
    void TearDown() override {
        script_ = nullptr;
        UnServiceFactory();
        fs::remove_all(dir_);
    }
    TVSTTable& View() { return *grid_->Frame()->vstMain; }
    TKWOEdit* Edit(int row, int column) {
        const QModelIndex cell = grid_->Model().index(row, column);
        View().setCurrentIndex(cell);
        View().edit(cell);
        QApplication::processEvents();
        return qobject_cast<TKWOEdit*>(QApplication::focusWidget());
    }
    void Type(TKWOEdit* edit, const QString& text, Qt::Key end = Qt::Key_Return) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, end);
        QApplication::processEvents();
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const UIRequest& r : script_->Shown())
            out.push_back(r.text);
        return out;
    }
    QModelIndex Current() { return View().currentIndex(); }

    fs::path dir_;
    Ref<IUIScript> script_;
    Ref<FakeManager> manager_{new FakeManager};
    QWidget host_;
    TVSTGridViewer* grid_ = nullptr;
    IInterface* doubleClicked_ = nullptr;
    int saved_ = 0;
};

TEST_F(CellEditorTest, ANumberEditByTheColumnsTypeAndProperty) {
    const struct {
        int type;
        const char* prop;
        bool number;
        int decimals;
    } cases[] = {{1, "TS", true, 0},    {12, "TS", true, 0},    {1, "GH", false, 0},
                 {1, "ZZHM", false, 0}, {3, "MGJSJG", true, 4}, {3, "GPQQXQGPMGJG", true, 4},
                 {3, "SRE", true, 2},   {0, "XM", false, 0},    {6, "RZRQ", false, 0}};
    Ref<IColumnInfo> days = manager_->columns->GetItem(3);
    for (const auto& c : cases) {
        days->SetColumnType(c.type);
        days->SetPropName(c.prop);
        TKWOEdit* edit = Edit(0, 3);
        ASSERT_NE(edit, nullptr) << c.prop;
        EXPECT_EQ(edit->InputStyle() == TInputStyle::ISNumber, c.number) << c.type << c.prop;
        if (c.number) {
            EXPECT_EQ(edit->DecimalLength(), c.decimals) << c.type << c.prop;
        }
        QTest::keyClick(edit, Qt::Key_Escape);
    }
    EXPECT_TRUE(manager_->inited);
    // A column the layout does not know gets no editor; a column that is not editable is read-only.
    EXPECT_EQ(Edit(0, 4), nullptr);
    EXPECT_FALSE(View().Editing());
}

TEST_F(CellEditorTest, TheSameTextInAnotherCaseSavesNothing) {
    Type(Edit(0, 0), QStringLiteral("ABC"));
    EXPECT_EQ(manager_->saves, 0);
    EXPECT_EQ(Payee(grid_->DataList()[0].get())->xm, "Abc");
}

TEST_F(CellEditorTest, ACheckedCopyIsSavedBeforeTheRowTakesItsValues) {
    manager_->verifyResult = 1;
    manager_->verifyMessage = "收入额偏高，请确认。";
    Type(Edit(1, 2), QStringLiteral("5000"));
    EXPECT_EQ(manager_->saves, 1);
    EXPECT_EQ(manager_->saveParams, "SAVETYPE=UPDATE;1");
    EXPECT_EQ(manager_->tags["COL_USERCHANGE"], "SRE|ZYKCJZE");
    EXPECT_EQ(manager_->tags["SAVETYPE"], "UPDATE");
    EXPECT_EQ(Messages(), std::vector<std::string>{"收入额偏高，请确认。"});
    EXPECT_EQ(Payee(grid_->DataList()[1].get())->sre, *Amount::Parse("5000"));
    EXPECT_EQ(saved_, 1);
    // Enter walks on to the next editable column.
    EXPECT_EQ(Current(), grid_->Model().index(1, 3));
    EXPECT_TRUE(View().Editing());
}

TEST_F(CellEditorTest, ARefusedCheckOrAFailedSaveKeepsTheUserInTheCell) {
    const Amount before = Payee(grid_->DataList()[0].get())->sre;
    const struct {
        int calc, verify, save;
        std::vector<std::string> messages;
    } cases[] = {{-1, 0, 0, {}}, {0, -1, 0, {"收入额不能为负数。"}}, {0, 0, -1, {"数据保存出错。"}}};
    for (const auto& c : cases) {
        script_->ClearScript();
        manager_->calcResult = c.calc;
        manager_->verifyResult = c.verify;
        manager_->verifyMessage = "收入额不能为负数。";
        manager_->saveResult = c.save;
        TKWOEdit* edit = Edit(0, 2);
        ASSERT_NE(edit, nullptr);
        Type(edit, QStringLiteral("-1"));
        EXPECT_EQ(Payee(grid_->DataList()[0].get())->sre, before);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(Current(), grid_->Model().index(0, 2));
        QTest::keyClick(edit, Qt::Key_Escape);
        QApplication::processEvents();
    }
    EXPECT_EQ(saved_, 0);
}

TEST_F(CellEditorTest, TabWalksToTheNextRowAndStopsAfterTheLast) {
    // The last editable column before one the layout does not know: on to the next row's first.
    Type(Edit(0, 3), QStringLiteral("7"), Qt::Key_Tab);
    EXPECT_EQ(Payee(grid_->DataList()[0].get())->ts, 7);
    EXPECT_EQ(Current(), grid_->Model().index(1, 0));
    EXPECT_TRUE(View().Editing());
    EXPECT_TRUE(View().selectionModel()->isRowSelected(1, {}));
    EXPECT_FALSE(View().selectionModel()->isRowSelected(0, {}));
    // Not editable columns are passed over.
    auto* edit = qobject_cast<TKWOEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Current(), grid_->Model().index(1, 2));
    QTest::keyClick(qobject_cast<TKWOEdit*>(QApplication::focusWidget()), Qt::Key_Escape);

    // In the last row it only deselects the row.
    Type(Edit(2, 3), QStringLiteral("9"), Qt::Key_Tab);
    EXPECT_FALSE(View().Editing());
    EXPECT_FALSE(View().selectionModel()->isRowSelected(2, {}));
}

TEST_F(CellEditorTest, ADoubleClickInTheEditorReachesTheScreen) {
    grid_->Columns()[1].Editable = true;  // the screen opens every cell; the layout keeps this one read-only
    TKWOEdit* edit = Edit(2, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(doubleClicked_, grid_->DataList()[2].get());
}

// A payee with a document kind whose number depends on it.
class TDocRow : public TBusinessObject {
    KWO_PUBLISHED()
  public:
    std::string xm, zzlx, zzhm, sre;
};

const PropList& TDocRow::ClassProps() {
    static const PropList list = PropListBuilder<TDocRow>(TBusinessObject::ClassProps())
                                     .Field("XM", &TDocRow::xm)
                                     .Field("ZZLX", &TDocRow::zzlx)
                                     .Field("ZZHM", &TDocRow::zzhm)
                                     .Field("SRE", &TDocRow::sre)
                                     .Build();
    return list;
}

// Counts the values written; the grid frees its links after each edit, the count stays with the test.
template <class Link>
class Counting : public Link {
  public:
    template <class... Args>
    explicit Counting(int* count, Args&&... args) : Link(std::forward<Args>(args)...), count_(count) {}
    int AfterSetValue(int) override { return ++*count_; }

  private:
    int* count_;
};

class ObjectLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_.resize(600, 300);
        grid_ = new TVSTGridViewer(&host_);
        for (const char* prop : {"XM", "ZZLX", "SRE"}) {
            TVSTColumn* c = grid_->Columns().Add();
            c->Caption = c->PropName = QString::fromLatin1(prop);
            c->Editable = true;
        }
        grid_->SetEditable(true);
        for (int i = 0; i < 2; ++i) {
            auto* row = new TDocRow;
            row->xm = "张三";
            row->zzlx = "9";
            row->zzhm = "110101199001011234";
            row->sre = "abc";
            rows_.push_back(row);
            grid_->DataList().emplace_back(static_cast<IBusinessObject*>(row));
        }
        // Each cell its own editor: the kind in row 0, the amount in row 1, text elsewhere.
        grid_->Events().OnCreateEditor = [this](IInterface* row, TVSTColumn& column,
                                                int) -> TPropertyEditLink* {
            auto* object = Query<IBusinessObject>(row).get();
            if (column.PropName == "ZZLX")
                return new Counting<TComboBoxEditLink>(&comboWrites_, object, "ZZLX", "ZZHM", "201\r\n208",
                                                       "居民身份证\r\n外国护照", true);
            if (column.PropName == "SRE")
                return new Counting<TCurrencyEditLink>(&amountWrites_, object, 2, "SRE");
            return new Counting<TEditLink>(&textWrites_, object, "XM");
        };
        grid_->BuildGrid();
        host_.show();
        QApplication::processEvents();
    }
    QWidget* Open(int row, int column) {
        QTableView& view = *grid_->Frame()->vstMain;
        view.setCurrentIndex(grid_->Model().index(row, column));
        view.edit(grid_->Model().index(row, column));
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    QWidget host_;
    TVSTGridViewer* grid_ = nullptr;
    std::vector<TDocRow*> rows_;
    int comboWrites_ = 0;
    int amountWrites_ = 0;
    int textWrites_ = 0;
};

TEST_F(ObjectLinkTest, AChoiceListOpensOnThePromptAndItsPromptEmptiesBothProperties) {
    auto* box = qobject_cast<TKWOComboBox*>(Open(0, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), TComboBoxEditLink::kChooseEntry);
    EXPECT_EQ(box->RelateItems().front(), TComboBoxEditLink::kChooseEntry);
    // The prompt on a value outside the list: the value becomes empty and the number goes with it.
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rows_[0]->zzlx, "");
    EXPECT_EQ(rows_[0]->zzhm, "");
    EXPECT_EQ(comboWrites_, 1);

    box = qobject_cast<TKWOComboBox*>(Open(1, 1));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(2);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rows_[1]->zzlx, "208");
    EXPECT_EQ(rows_[1]->zzhm, "");

    // Choosing the value it already holds changes nothing, not even the number.
    rows_[1]->zzhm = "E1234567";
    box = qobject_cast<TKWOComboBox*>(Open(1, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), QStringLiteral("外国护照"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rows_[1]->zzlx, "208");
    EXPECT_EQ(rows_[1]->zzhm, "E1234567");
    EXPECT_EQ(comboWrites_, 2);
}

TEST_F(ObjectLinkTest, AnAmountOverTextStartsAtZeroAndATextLinkWritesOnlyAChange) {
    auto* amount = qobject_cast<TKWOEdit*>(Open(1, 2));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->InputStyle(), TInputStyle::ISNumber);
    EXPECT_EQ(amount->text(), QStringLiteral("0.00"));
    QTest::keyClick(amount, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rows_[1]->sre, "0.00");
    EXPECT_EQ(amountWrites_, 1);

    auto* text = qobject_cast<TKWOEdit*>(Open(0, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->BorderColor(), TEditLink::kBorderColor);
    QTest::keyClick(text, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(textWrites_, 0);
    text = qobject_cast<TKWOEdit*>(Open(0, 0));
    text->setText(QStringLiteral("李四"));
    QTest::keyClick(text, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rows_[0]->xm, "李四");
    EXPECT_EQ(textWrites_, 1);
}

}  // namespace
}  // namespace kwo::ui
