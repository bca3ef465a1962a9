// The instalment filing's detail screen and row editor as a clerk uses them from the list: a new filing
// of each kind entered row by row with the figures the rows derive, the payee search, the kind change,
// leaving without saving, a declared filing opened read-only; each screen photographed.

#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>

#include "FilingScreenFixture.h"

namespace filingscreens_test {
namespace {

// Control runs from the list to the detail screen inside it and on to the modal row editor. The
// click that opens the editor does not return until the editor closes, so each test hands its
// editor steps to AnswerNextModal beforehand. Failed assertions inside such a callback leave just
// the callback, and a callback that did not run would go unnoticed, which is why most tests keep
// an answered flag. The helpers find widgets by object name under the window they are given.
class FQBAMgrTest : public FilingScreenTest {
  protected:
    // The list's "添加": the detail screen of a new filing.
    QWidget* AddFilingScreen(QWidget* s) {
        ClickButton(s, "btn_Add");
        return Detail(s);
    }
    // Kinds count from 1 and the combo's entries from 0, so kind 3 is index 2. The arrow keys move
    // one entry at a time, and going from 1 to 3 passes through 2 with its change handling. The
    // kind must be one of the entries, as the loops end only on reaching it.
    static void ChooseKind(QWidget* detail, int kind) {
        auto* combo = detail->findChild<QComboBox*>(QStringLiteral("cbbFQBALB"));
        combo->setFocus();
        while (combo->currentIndex() < kind - 1)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > kind - 1)
            QTest::keyClick(combo, Qt::Key_Up);
        Settle();
    }
    // Picks the payee whose name starts with `name` in the editor's search by name.
    static void PickByName(QWidget& editor, const QString& name) {
        // Typing opens the list of matches and Return takes one, which closes it. The name should
        // match one payee if the result matters.
        Type(editor, "edt_XM", name);
        auto* list = editor.findChild<QListWidget*>(QStringLiteral("lstNsr"));
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(editor.findChild<QLineEdit*>(QStringLiteral("edt_XM")), Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
    }
    // Edits a plan cell as a person does: a click opens it, then type and Enter.
    static void EditPlan(QWidget& editor, int row, int column, const QString& text) {
        // The cell must already have an item, because its rectangle is where the click goes.
        // ASSERT_* may be used here since the helper returns void; a failure leaves the helper,
        // not the test.
        auto* plan = editor.findChild<QTableWidget*>(QStringLiteral("VSTData"));
        ASSERT_NE(plan, nullptr);
        const QRect cell = plan->visualItemRect(plan->item(row, column));
        QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        // The table creates this line edit when the click is processed, so it can be looked up
        // only after processEvents().
        auto* edit = plan->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Selecting the old text makes the typed text replace it instead of joining it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A missing table or cell gives an empty string, so a comparison fails with a readable message
    // instead of a null access.
    static QString PlanCell(QWidget& editor, int row, int column) {
        auto* plan = editor.findChild<QTableWidget*>(QStringLiteral("VSTData"));
        return plan && plan->item(row, column) ? plan->item(row, column)->text() : QString();
    }
    // -1 stands for a missing table, which keeps it apart from a table without rows.
    static int GridRows(QWidget* detail) {
        auto* table = detail->findChild<QTableView*>(QStringLiteral("vstMain"));
        return table ? table->model()->rowCount() : -1;
    }
};

// One pass of the test below: the kind, a short name for traces and screenshot files, and the head
// values that kind needs.
struct KindCase {
    int kind;
    const char* name;
    // Head fields beyond contact, phone and address.
    std::vector<std::pair<const char*, const char*>> head;
};

// One list screen serves all three passes, so each must close its detail screen before the next
// begins. Within a pass the kind is chosen before the head is filled, as the fields depend on the
// kind, and the head before the rows, as row figures are derived from it.
TEST_F(FQBAMgrTest, ANewFilingOfEachKindIsEnteredRowByRowWithTheDerivedFigures) {
    // Status 0 is a normal payee and the last argument the job number. The second name shares its
    // first character with the first, so the search has to go by the full name typed.
    AddPayee("N1", "王一", 0, "G001");
    AddPayee("N2", "王二", 0, "G002");
    const KindCase cases[] = {
        {1, "gpqq", {{"edtGBZE", "5000000"}}},
        {2, "gqjl", {{"edtGXJSQYZSBH", "GR202431000123"}, {"edtGBZE", "5000000"}, {"edtMGJG", "3.20"}}},
        {3,
         "zzgb",
         {{"edtGXJSQYZSBH", "GR202431000456"},
          {"edtZCZE", "80000000"},
          {"edtYGRS", "120"},
          {"edtGBZE", "5000000"},
          {"edtWFPLRZZJE", "1000000"}}},
    };
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* detail = AddFilingScreen(s);
        ASSERT_NE(detail, nullptr);
        // The detail screen takes the place of the list, which is hidden until btnExit brings it
        // back.
        EXPECT_FALSE(Child<QWidget>(s, "vstData")->isVisible());
        ChooseKind(detail, c.kind);
        ASSERT_EQ(detail->findChild<QComboBox*>(QStringLiteral("cbbFQBALB"))->currentIndex(), c.kind - 1);
        Type(*detail, "edtLXR", QStringLiteral("李会计"));
        Type(*detail, "edtDH", QStringLiteral("021-55550000"));
        Type(*detail, "edtDZ", QStringLiteral("上海市浦东新区世纪大道1号"));
        for (const auto& [name, value] : c.head)
            Type(*detail, name, QString::fromUtf8(value));
        // The head alone is not stored. The button becomes enabled once the editor has saved a
        // first row, as checked after the editor closes.
        EXPECT_FALSE(Child<QWidget>(detail, "btnReturn")->isEnabled()) << "nothing stored yet";

        bool answered = false;
        kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
            answered = true;
            EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("lblSysTitle"))->text(),
                      QStringLiteral("分期备案新增"));
            PickByName(editor, QStringLiteral("王一"));
            EXPECT_EQ(Text(editor, "edt_GH"), QStringLiteral("G001"));
            EXPECT_EQ(Text(editor, "edt_ZZLX"), QStringLiteral("居民身份证"));
            if (c.kind == 1) {
                Type(editor, "edtYJZQMC", QStringLiteral("示例科技"));
                Type(editor, "edtXQRGSJ", QStringLiteral("2024-01-15"));
                Type(editor, "edtXQRGJG", QStringLiteral("10.00"));
                Type(editor, "edtSCJG", QStringLiteral("15.50"));
                Type(editor, "edtXQRGSL", QStringLiteral("1000"));
                // (15.50 - 10.00) x 1000 = 5500.00.
                EXPECT_EQ(Text(editor, "edtYNSSDE"), QStringLiteral("5500.00"));
                // Above the market price of 15.50 the difference would be -4500 per 1000 bought-in
                // shares at 20.00; the figure stops at 0.00.
                Type(editor, "edtXQRGJG", QStringLiteral("20.00"));
                EXPECT_EQ(Text(editor, "edtYNSSDE"), QStringLiteral("0.00"));
                // Brings back 5500.00 first, so that the quantity of 0 has a figure to leave
                // standing.
                Type(editor, "edtXQRGJG", QStringLiteral("10.00"));
                Type(editor, "edtXQRGSL", QStringLiteral("0"));
                EXPECT_EQ(Text(editor, "edtYNSSDE"), QStringLiteral("5500.00"))
                    << "a quantity of 0 changes nothing";
                // Puts the quantity back, as the stored figure is checked against 5500 at the end
                // of the test.
                Type(editor, "edtXQRGSL", QStringLiteral("1000"));
                auto* months = editor.findChild<QComboBox*>(QStringLiteral("cbbFQYS"));
                months->setFocus();
                for (int i = 0; i < 6; ++i)
                    QTest::keyClick(months, Qt::Key_Down);
                EXPECT_EQ(months->currentText(), QStringLiteral("6"));
            } else if (c.kind == 2) {
                Type(editor, "edtGQJLSJ", QStringLiteral("2024-01-15"));
                Type(editor, "edtCGFS", QStringLiteral("1500"));
                // 1500 x 3.20 = 4800.00, with 3.20 taken from the head's edtMGJG on the screen
                // behind.
                EXPECT_EQ(Text(editor, "edtJSJG"), QStringLiteral("4800.00"));
                Type(editor, "edtCGBL", QStringLiteral("10"));
                // Typed by hand for this kind, where the other two derive it.
                Type(editor, "edtYNSSDE", QStringLiteral("900"));
            } else {
                Type(editor, "edtCGBL", QStringLiteral("12.5"));
                // 12.5 percent of the 1000000 in the head's edtWFPLRZZJE is 125000.00, and 20
                // percent of that is the 25000.00 below.
                EXPECT_EQ(Text(editor, "edtJSJG"), QStringLiteral("125000.00"));
                EXPECT_EQ(Text(editor, "edtYNSSDE"), QStringLiteral("25000.00"));
                // The tax follows a typed price, but not its point until the next digit.
                Type(editor, "edtJSJG", QStringLiteral("1200."));
                EXPECT_EQ(Text(editor, "edtYNSSDE"), QStringLiteral("240.00"));
                // One more key without clearing turns 1200. into 1200.5, and 20 percent of it is
                // 240.10.
                QTest::keyClick(editor.findChild<QLineEdit*>(QStringLiteral("edtJSJG")), '5');
                EXPECT_EQ(Text(editor, "edtYNSSDE"), QStringLiteral("240.10"));
                // Typing the derived price by hand must lead to the same tax as deriving it did.
                Type(editor, "edtJSJG", QStringLiteral("125000"));
                EXPECT_EQ(Text(editor, "edtYNSSDE"), QStringLiteral("25000.00"));
            }
            // Kind 1 spreads the payment by the number of months chosen above and has no yearly
            // plan.
            if (c.kind != 1) {
                // The plan: five years and the total, which follows the years' amounts.
                std::vector<QString> years;
                for (int r = 0; r < 6; ++r)
                    years.push_back(PlanCell(editor, r, 0));
                EXPECT_EQ(years, (std::vector<QString>{QStringLiteral("第1年"), QStringLiteral("第2年"),
                                                       QStringLiteral("第3年"), QStringLiteral("第4年"),
                                                       QStringLiteral("第5年"), QStringLiteral("合计")}));
                EditPlan(editor, 0, 1, QStringLiteral("2024-12-31"));
                EditPlan(editor, 0, 2, QStringLiteral("300"));
                // The third year gets an amount but no date, and the total in row 5 adds up 300 +
                // 200.5 = 500.50. Row 0 is the one year with a date, which the query on JXJNSJ_2
                // after the loop depends on.
                EditPlan(editor, 2, 2, QStringLiteral("200.5"));
                EXPECT_EQ(PlanCell(editor, 0, 1), QStringLiteral("2024-12-31"));
                EXPECT_EQ(PlanCell(editor, 5, 2), QStringLiteral("500.50"));
            }
            EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, QStringLiteral("fqba-edit-%1").arg(c.name))
                             .isEmpty());
            script_->ClearScript();
            // A successful save of a new row leaves the editor open and emptied for the next one,
            // so the checks below still address the same window.
            QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
            EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功。"}));
            // The next row starts without a payee: saved now, it would be nobody's, not 王一's again.
            EXPECT_EQ(Text(editor, "edt_XM"), QString());
            EXPECT_EQ(Text(editor, "edt_ZZLX"), QString());
            script_->ClearScript();
            QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
            // Saved again at once, the empty row is refused (its date, else its payee): nothing is filed.
            ASSERT_EQ(Messages().size(), 1u);
            // Just the absence of success is checked, because which check refuses first differs
            // between the kinds.
            EXPECT_NE(Messages()[0], "保存成功。");
            script_->ClearScript();
            // Closes the editor, which lets the ClickButton call below return.
            QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        ClickButton(detail, "btn_Add");
        // Checked before the rows: if the editor did not open, the failures that follow would
        // mislead.
        ASSERT_TRUE(answered);
        Settle();
        // One row, although btnSave was pressed twice.
        EXPECT_EQ(GridRows(detail), 1);
        EXPECT_TRUE(Child<QWidget>(detail, "btnReturn")->isEnabled());
        // Only the start is compared, as the brackets hold the name of the kind.
        EXPECT_TRUE(Child<QLabel>(detail, "lblBBInfo")
                        ->text()
                        .startsWith(QStringLiteral("个人所得税分期缴纳备案表（")));
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("fqba-detail-%1").arg(c.name))
                         .isEmpty());

        script_->ClearScript();
        // Saves the filing but stays on the detail screen, so btnExit right after it finds nothing
        // changed and must not ask.
        ClickButton(detail, "btnReturn");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功。"}));
        script_->ClearScript();
        ClickButton(detail, "btnExit");
        // The streamed part is evaluated only when the check fails, so a silent exit does not call
        // front() on an empty vector.
        EXPECT_TRUE(script_->Shown().empty()) << Messages().front();
        ASSERT_EQ(Detail(s), nullptr);
        EXPECT_TRUE(Child<QWidget>(s, "vstData")->isVisible());
    }
    ASSERT_EQ(Rows(s), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Cell(s, r, 5), QStringLiteral("1"));
        EXPECT_EQ(Cell(s, r, 6), QStringLiteral("未申报"));
    }
    // Both NULL and an empty text count as no date.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_FQBAMX WHERE JXJNSJ_2 IS NOT NULL AND JXJNSJ_2 <> ''"),
              "0")
        << "a plan year without date is stored without one";
    // Comparing four characters keeps the check independent of how the database writes the
    // decimals.
    EXPECT_EQ(Scalar("SELECT YNSSDE FROM KWO_YHBA_FQBAMX WHERE FQBALB = 1").substr(0, 4), "5500");
}

// Every third of the 120 payees has no job number, which leaves 80 with one, well above the 50 the
// list may show.
TEST_F(FQBAMgrTest, TheSearchListsTheFirstFiftyPayeesWithAJobNumberAndFindsNamesWhateverTheirCase) {
    for (int i = 1; i <= 120; ++i) {
        const std::string n = std::to_string(i);
        // Payee 7 becomes ZHANG Wei7. Since 7 is not divisible by 3 it has the job number G7.
        AddPayee("P" + n, (i == 7 ? "ZHANG Wei" : "员工") + n, 0, i % 3 == 0 ? "" : "G" + n);
    }
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    QWidget* detail = AddFilingScreen(s);
    ASSERT_NE(detail, nullptr);
    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        answered = true;
        auto* gh = editor.findChild<QLineEdit*>(QStringLiteral("edt_GH"));
        auto* list = editor.findChild<QListWidget*>(QStringLiteral("lstNsr"));
        // Entering the job number field with nothing typed is enough to open the list.
        QTest::mouseClick(gh, Qt::LeftButton);
        gh->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->count(), 50);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("G1[员工1]"));
        // P3 is skipped, so the third entry is G4. From this field the number leads and the name
        // is in brackets; from the name field it is the other way round.
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("G4[员工4]")) << "P3 has no job number";
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, QStringLiteral("fqba-edit-search")).isEmpty());

        // Lower case typed against a name stored in capitals.
        Type(editor, "edt_XM", QStringLiteral("zhang"));
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("ZHANG Wei7[G7]"));
        Type(editor, "edt_XM", QStringLiteral("无此人"));
        EXPECT_FALSE(list->isVisible());
        // A name that matches nobody must not leave a job number standing beside it.
        EXPECT_EQ(Text(editor, "edt_GH"), QString());
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
    });
    ClickButton(detail, "btn_Add");
    EXPECT_TRUE(answered);
}

TEST_F(FQBAMgrTest, ChangingTheKindAndAnsweringNoDiscardsTheFilingBeingEnteredWhole) {
    const std::string id = AddFiling(1, false);
    // The row matters: the question raised by the change of kind is about a filing that already
    // has data.
    AddRow(id, 1, "N1", "王一", 0);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    QTest::mouseDClick(Grid(s)->viewport(), Qt::LeftButton, {}, CellCentre(s, 0, 2));
    Settle();
    QWidget* detail = Detail(s);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(GridRows(detail), 1);
    EXPECT_TRUE(Child<QWidget>(detail, "btn_Add")->isEnabled()) << "an undeclared filing opens for editing";
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "fqba-detail-opened").isEmpty());

    script_->ClearScript();
    // Buttons of this dialog are numbered from 1 in the order of their captions, so 2 is the
    // second of 是;否;取消.
    script_->PushAnswer({2, false, {}});  // "否"
    // From kind 1 to 2 is a single key press, so the question is raised once.
    ChooseKind(detail, 2);
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown()[0].text, "当前分期备案表已有数据，是否保存当前备案表，重新添加新的备案表？");
    EXPECT_EQ(script_->Shown()[0].buttons, "是;否;取消");
    // The detail screen stays open with an empty filing of the new kind, not the old one reloaded.
    EXPECT_EQ(GridRows(detail), 0);
    EXPECT_EQ(Child<QLabel>(detail, "lblBBInfo")->text(),
              QStringLiteral("个人所得税分期缴纳备案表（股权奖励）"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_FQBAXX"), "0") << "no empty filing is left behind";
    // The rows are counted as well as the head, so that none is left without its filing.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_FQBAMX"), "0");

    script_->ClearScript();
    // Nothing has been entered for the new kind, so leaving needs no queued answer.
    ClickButton(detail, "btnExit");
    EXPECT_EQ(Detail(s), nullptr);
    EXPECT_EQ(Rows(s), 0);
}

// Saving the first row also stores the head, before the head has passed its check. Leaving without
// saving therefore has to delete what is already in the database rather than merely forget it, and
// must not be held up by the missing contact.
TEST_F(FQBAMgrTest, LeavingWithDontSaveDeletesANewFilingWhoseHeadFailsItsCheck) {
    AddPayee("N1", "王一", 0, "G001");
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    QWidget* detail = AddFilingScreen(s);
    ASSERT_NE(detail, nullptr);
    Type(*detail, "edtDH", QStringLiteral("021-55550000"));  // no contact: the head fails its check
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        PickByName(editor, QStringLiteral("王一"));
        Type(editor, "edtYJZQMC", QStringLiteral("示例科技"));
        Type(editor, "edtXQRGSJ", QStringLiteral("2024-01-15"));
        Type(editor, "edtXQRGSL", QStringLiteral("100"));
        auto* months = editor.findChild<QComboBox*>(QStringLiteral("cbbFQYS"));
        months->setFocus();
        // One step is enough to select a number of months, which the row is given along with its
        // payee, date and quantity.
        QTest::keyClick(months, Qt::Key_Down);
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    ClickButton(detail, "btn_Add");
    Settle();
    // The callback does not check its own save, so the messages are printed here to explain a
    // missing row.
    ASSERT_EQ(GridRows(detail), 1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_FQBAXX"), "1") << "the head is stored with its first row";

    script_->ClearScript();
    // 2 is the second caption, 不保存. The failing head must not turn this answer into a refusal to
    // leave.
    script_->PushAnswer({2, false, {}});  // "不保存"
    ClickButton(detail, "btnExit");
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown()[0].text, "数据已修改，是否继续操作？");
    EXPECT_EQ(script_->Shown()[0].buttons, "保存;不保存;取消");
    EXPECT_EQ(Detail(s), nullptr);
    EXPECT_EQ(Rows(s), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_FQBAXX"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_FQBAMX"), "0");
}

TEST_F(FQBAMgrTest, ADeclaredFilingOpensReadOnlyAndItsRowsOnlyForViewing) {
    const std::string id = AddFiling(2, false);
    AddRow(id, 2, "N1", "王一", 0);
    Ref<kwo::IDBCommand> cmd = kwo::GetDBMechanism()->NewCommand();
    // The declared state is written straight to the table, and before Open(), so that the list
    // already loads the filing with it.
    cmd->SetSQL("UPDATE KWO_YHBA_FQBAXX SET SBZT = 2, FKZT = 3 WHERE UniqueDeclareID = :ID");
    cmd->GetParams()->ParamByName("ID")->SetAsString(id);
    ASSERT_TRUE(cmd->Execute());
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    EXPECT_FALSE(Child<QWidget>(s, "btn_Modify")->isEnabled()) << "a declared filing is only viewed";
    // btn_Modify is disabled for this filing, so the double click is the way in that is tested
    // here.
    QTest::mouseDClick(Grid(s)->viewport(), Qt::LeftButton, {}, CellCentre(s, 0, 2));
    Settle();
    QWidget* detail = Detail(s);
    ASSERT_NE(detail, nullptr);
    // Everything that would change the filing is off, while btnView stays on for its rows.
    for (const char* name : {"btn_Add", "btn_Modify", "btn_Del", "btnReturn"})
        EXPECT_FALSE(Child<QWidget>(detail, name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QWidget>(detail, "btnView")->isEnabled());
    // The head's edits turn read-only, whereas the row editor below disables its widgets.
    EXPECT_TRUE(detail->findChild<QLineEdit*>(QStringLiteral("edtLXR"))->isReadOnly());

    bool answered = false;
    // Set up before the double click at the end, which opens the editor and blocks until the
    // callback has cancelled it.
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        answered = true;
        EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("lblSysTitle"))->text(),
                  QStringLiteral("分期备案查看"));
        EXPECT_EQ(Text(editor, "edt_XM"), QStringLiteral("王一"));
        EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("edtGQJLSJ"))->isEnabled()) << "dates too";
        EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("VSTData"))->isEnabled());
        EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("btnSave"))->isEnabled());
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, QStringLiteral("fqba-edit-view")).isEmpty());
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    auto* table = detail->findChild<QTableView*>(QStringLiteral("vstMain"));
    // visualRect() is in viewport coordinates, and item views take their mouse events there, so
    // both clicks go to the viewport.
    const QRect cell = table->visualRect(table->model()->index(0, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "fqba-detail-readonly").isEmpty());
    script_->ClearScript();
    ClickButton(detail, "btnExit");
    // Viewing is no change, so no question about saving may come up on the way out.
    EXPECT_TRUE(script_->Shown().empty());
    EXPECT_EQ(Detail(s), nullptr);
}

TEST_F(FQBAMgrTest, ARowIsChangedAndTheEditorStepsThroughTheRowsToTheirEnds) {
    const std::string id = AddFiling(1, false);
    AddRow(id, 1, "N1", "王一", 0);
    AddRow(id, 1, "N2", "王二", 0);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    ClickButton(s, "btn_Modify");
    QWidget* detail = Detail(s);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(GridRows(detail), 2);
    auto* table = detail->findChild<QTableView*>(QStringLiteral("vstMain"));
    // Selects the first row, so that the editor opens on 王一 and has a row after it but none
    // before.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 2)).center());
    Settle();

    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        answered = true;
        EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("lblSysTitle"))->text(),
                  QStringLiteral("分期备案修改"));
        // The payee is fixed once a row exists; only the other fields can be changed.
        EXPECT_FALSE(editor.findChild<QLineEdit*>(QStringLiteral("edt_XM"))->isEnabled());
        EXPECT_EQ(Text(editor, "edt_XM"), QStringLiteral("王一"));
        Type(editor, "edtYJZQDM", QStringLiteral("600001"));
        script_->ClearScript();
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"行权/认购时间不能为空。"}))
            << "stored without a date";
        // Not empty, so it passes the check that refused the save before, but there is no month
        // 13. The message repeats the text as typed.
        Type(editor, "edtXQRGSJ", QStringLiteral("2024-13-45"));
        script_->ClearScript();
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"2024-13-45不是有效的时间。"}));
        Type(editor, "edtXQRGSJ", QStringLiteral("2024-01-15"));
        script_->ClearScript();
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        // Both refused saves kept the typed 600001 in the editor, and this one stores it. An
        // existing row stays open after saving, unlike a new one.
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功。"}));

        // Stepping begins right after the save, with nothing unsaved on the row being left.
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnNext")), Qt::LeftButton);
        EXPECT_EQ(Text(editor, "edt_XM"), QStringLiteral("王二"));
        EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("btnNext"))->isEnabled()) << "the last row";
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnPrev")), Qt::LeftButton);
        EXPECT_EQ(Text(editor, "edt_XM"), QStringLiteral("王一"));
        EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("btnPrev"))->isEnabled()) << "the first row";
        EXPECT_TRUE(editor.findChild<QWidget*>(QStringLiteral("btnNext"))->isEnabled());

        // A payee who has meanwhile become abnormal cannot be saved.
        payees_->GetAllNsrItems()->GetNsrItem(payees_->GetAllNsrItems()->IndexOfNSRID("N1"))->SetNSRZT(1);
        script_->ClearScript();
        Type(editor, "edtYJZQDM", QStringLiteral("600002"));
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"当前纳税人信息不全，系统不能进行保存，请检查！"}));
        script_->ClearScript();
        // This question takes 0 for no, unlike the numbered buttons of the three-way dialogs.
        // Declining drops the 600002 that could not be saved.
        script_->PushAnswer({0, false, {}});  // "数据已修改，是否保存？" no
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    ClickButton(detail, "btn_Modify");
    EXPECT_TRUE(answered);
    // The value of the one successful save; neither the refused save nor the cancelled change got
    // through.
    EXPECT_EQ(Scalar("SELECT YJZQDM FROM KWO_YHBA_FQBAMX WHERE NSRID = 'N1'"), "600001");
}

TEST_F(FQBAMgrTest, AbnormalPayeesAreReportedOnOpeningAndDeletingEveryRowForgetsTheFiling) {
    const std::string id = AddFiling(3, false);
    // Statuses 1 and 2 both count as abnormal, so the report must name N1 and N3 and pass over N2.
    AddRow(id, 3, "N1", "王一", 1);
    AddRow(id, 3, "N2", "王二", 0);
    AddRow(id, 3, "N3", "王三", 2);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    // Cleared before the click, since the report appears while the detail screen is opening.
    script_->ClearScript();
    ClickButton(s, "btn_Modify");
    QWidget* detail = Detail(s);
    ASSERT_NE(detail, nullptr);
    Settle();
    std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, kwo::UIKind::ShowText);
    EXPECT_EQ(shown[0].caption, "结果");
    const std::string rule = "===================================================\r\n";
    // Compared whole, including the blank before each line break and the order of the payees,
    // which follows the rows.
    EXPECT_EQ(shown[0].text, rule + " 分期备案附表详细信息\r\n" + rule + " 以下纳税人数据有误：\r\n" + rule +
                                 "纳税人[王一] 证照号码[11010519800101N1]状态不能为非正常 \r\n"
                                 "纳税人[王三] 证照号码[11010519800101N3]状态不能为非正常 \r\n");

    auto* table = detail->findChild<QTableView*>(QStringLiteral("vstMain"));
    table->setFocus();
    // Selects all three rows, and the table needs the focus for the shortcut to reach it.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    script_->ClearScript();
    // 1 is yes. A successful deletion brings a second message, so two requests are expected.
    script_->PushAnswer({1, false, {}});
    ClickButton(detail, "btn_Del");
    shown = script_->Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "确认要删除这3条信息？");
    EXPECT_EQ(shown[1].text, "删除数据成功。");
    EXPECT_EQ(GridRows(detail), 0);
    // Without rows the filing is back where a new one starts, with btnReturn disabled until a row
    // is stored.
    EXPECT_FALSE(Child<QWidget>(detail, "btnReturn")->isEnabled())
        << "a filing without rows counts as not saved";
    EXPECT_FALSE(Child<QWidget>(detail, "btn_Export")->isEnabled());
}

TEST_F(FQBAMgrTest, TheRowsAreExportedAsAWorkbookAndPrintedIntoAPdf) {
    const std::string id = AddFiling(3, false);
    AddRow(id, 3, "N1", "王一", 0);
    // Set before printing so that the PDF lands under the test's own directory, and removed at the
    // end so that later tests in the process do not inherit it. setenv() copies the value, so the
    // temporary path string may go.
    setenv("KWO_REPORT_DIR", (dir_ / "reports").c_str(), 1);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    ClickButton(s, "btn_Modify");
    QWidget* detail = Detail(s);
    ASSERT_NE(detail, nullptr);

    script_->ClearScript();
    // The third field is the path picked in the save dialog. It has no extension, and the export
    // adds .xlsx, as the check for the file shows.
    script_->PushAnswer({1, false, (dir_ / "转增股本明细").string()});
    ClickButton(detail, "btn_Export");
    const std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, kwo::UIKind::SaveFile);
    // The name offered to the clerk, which is specific to this kind of filing.
    EXPECT_EQ(shown[0].value, "转增股本分期缴纳个人所得税备案表.xlsx");
    EXPECT_EQ(shown[1].text, "导出成功。");
    EXPECT_TRUE(fs::exists(dir_ / "转增股本明细.xlsx"));

    script_->ClearScript();
    ClickButton(detail, "btn_Print");
    ASSERT_EQ(script_->Shown().size(), 1u);
    const std::string prefix = "打印文件已生成：";
    // rfind() from position 0 finds the prefix only at the start. This must be an ASSERT, since
    // substr() below throws when the text is shorter than the prefix.
    ASSERT_EQ(script_->Shown()[0].text.rfind(prefix, 0), 0u) << script_->Shown()[0].text;
    EXPECT_TRUE(fs::exists(script_->Shown()[0].text.substr(prefix.size())));
    unsetenv("KWO_REPORT_DIR");
}

}  // namespace
}  // namespace filingscreens_test
