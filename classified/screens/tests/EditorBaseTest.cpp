// The classified income editor as a clerk meets it in the incidental income list: two records entered
// in one opening, each payee found by a search box, the question on closing with a figure typed and not
// saved, the donation method that lets the allowed donation be typed for the mixed method only, and the
// note on an allowed donation above its limit, which editing a stored row gives unless only the actual
// donation changed; every kind's rate chosen from its rates, and the number fields' limits on what is
// typed.

#include <QGroupBox>

#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::TfrmTaxEditBase;
using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

using EditorBaseTest = ClassScreensTest;

// Both payees share a name, so only the document number, which ends in the payee's ID here, can
// show which one was picked. What the dialog shows is copied into locals and compared after it has
// closed.
TEST_F(EditorBaseTest, TwoPayeesOfOneNameAreToldApartInTheNamePickByTheirDocuments) {
    AddResident("PA", "张三");
    AddResident("PB", "张三");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    QStringList offered;
    QString bound;
    // Registered before the add button is clicked, since that click runs the modal editor. An
    // ASSERT inside returns from this callback only, not from the test; the check of
    // ModalAnswersDone after the click belongs to the same pattern in every test here.
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        editor->edtXM->ShowPopup();
        t::TypeInto(*editor->edtXM->Popup()->Edit(), QStringLiteral("张三"));
        QListWidget* entries = editor->edtXM->Popup()->List();
        for (int i = 0; i < entries->count(); ++i)
            offered << entries->item(i)->text();
        // The second entry chosen as a clerk clicks it: the box shows the name, the payee is that one.
        if (entries->count() == 2)
            QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                              entries->visualItemRect(entries->item(1)).center());
        // If the list did not hold exactly two entries nothing was clicked, and a popup left open
        // is dismissed here so that the editor can still be closed.
        if (editor->edtXM->Popup()->isVisible())
            QTest::keyClick(editor->edtXM->Popup()->Edit(), Qt::Key_Escape);
        // The name box would read the same for either payee; the document number is what tells
        // them apart.
        bound = editor->edtZZHM->Text();
        // A payee chosen is a change: closing asks, and "不保存" lets it go.
        script_->PushAnswer({2, false, ""});
        QTest::mouseClick(editor->btn_Close, Qt::LeftButton);
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    // Each entry is the name, a space and the document number, expected in the order the payees
    // were added.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("张三 11010119900101PA"),
                                    QStringLiteral("张三 11010119900101PB")}));
    EXPECT_EQ(bound, QStringLiteral("11010119900101PB"));
}

// One opening of the editor takes three records: two saved, one abandoned. The messages, the
// database and the list must then agree that exactly two rows exist.
TEST_F(EditorBaseTest, TwoRecordsInOneOpeningAndClosingAsksAboutWhatWasTyped) {
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    AddResident("PC", "王五");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    QStringList sections, methods;
    // Each flag starts at the opposite of its expected value, so a callback that stops early fails
    // the checks below instead of passing them by default.
    bool mixedTyped = false, limitedTyped = true, stayedOnCancel = false;
    QString keptOnCancel;
    int asked = 0;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        // The sections are looked up by object name; a missing one is skipped here and shows up as
        // a shorter list in the comparison at the end.
        for (const char* name : {"pnlSR", "pnlKCJJC", "pnlSKJS"})
            if (auto* box = editor->findChild<QGroupBox*>(QString::fromLatin1(name)))
                sections << box->title();
        // The first record: the payee by name, and the donation's method decides the allowed part.
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("张三")));
        EXPECT_EQ(editor->edtZZHM->Text(), QStringLiteral("11010119900101PA"));
        EXPECT_EQ(editor->edtEdtZZLX->text(), QStringLiteral("居民身份证"));
        // Other incidental income is taxed; the first items (prizes) are exempt.
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("其他偶然所得"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("5000"));
        QComboBox* method = editor->ChoiceField("JZLX");
        ASSERT_TRUE(method);
        for (int i = 0; i < method->count(); ++i)
            methods << method->itemText(i);
        // Read before any method is chosen, so this also checks the method a new record starts
        // with.
        limitedTyped = !editor->Field("ZYKCJZE")->isReadOnly();
        Choose(*method, QStringLiteral("混合"));
        mixedTyped = !editor->Field("ZYKCJZE")->isReadOnly();
        // Back to the limited method before saving. No donation is typed, so the tax expected
        // below is on the whole income.
        Choose(*method, QStringLiteral("限额扣除"));
        t::SaveScreenshot(*editor, "flsd-editor-first-record");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "新增成功！");
        // An emptied payee box shows that saving cleared the editor for the next record without
        // closing it.
        EXPECT_EQ(editor->edtXM->Text(), QString());
        // The second: the payee by document number.
        ASSERT_TRUE(PickPayee(*editor->edtZZHM, QStringLiteral("11010119900101PB")));
        EXPECT_EQ(editor->edtXM->Text(), QStringLiteral("李四"));
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("其他偶然所得"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("3000"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "新增成功！");
        // A third typed and not saved: "取消" keeps it, "不保存" lets it go.
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("王五")));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("7000"));
        // The answer is the button's position counted from 1 in "保存;不保存;取消", so 3 cancels and 2
        // discards. It has to be queued before the click that raises the question.
        script_->PushAnswer({3, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
        stayedOnCancel = editor->isVisible();
        keptOnCancel = editor->Field("SRE")->text();
        t::SaveScreenshot(*editor, "flsd-editor-close-cancelled");
        script_->PushAnswer({2, false, ""});
        // The second attempt goes through the window's close button instead of "关闭"; both ways
        // must ask.
        QTest::mouseClick(editor->btn_Close, Qt::LeftButton);
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    // Counts the question by its text and its buttons together. Two are expected, one for each
    // attempt to close on the third record; the two saves must not raise it.
    for (const kwo::UIRequest& r : script_->Shown())
        if (r.text == "您的数据尚未保存,是否保存?" && r.buttons == "保存;不保存;取消")
            ++asked;
    EXPECT_EQ(sections, QStringList({QStringLiteral("收入及免税"), QStringLiteral("扣除及减除"),
                                     QStringLiteral("税款计算")}));
    EXPECT_EQ(methods,
              QStringList({QStringLiteral("限额扣除"), QStringLiteral("全额扣除"), QStringLiteral("混合")}));
    EXPECT_FALSE(limitedTyped);
    EXPECT_TRUE(mixedTyped);
    EXPECT_TRUE(stayedOnCancel);
    EXPECT_EQ(keptOnCancel, QStringLiteral("7000"));
    EXPECT_EQ(asked, 2);
    // Incidental income is taxed at 20 %.
    for (const auto& [nsrid, income] : {std::pair{"PA", 5000}, std::pair{"PB", 3000}}) {
        const std::string where = std::string(" FROM KWO_FLSD_MXB WHERE NSRID='") + nsrid + "'";
        // Both sides are parsed to amounts, so the comparison does not depend on how the database
        // writes its decimals. The expected taxes are 1000 for 5000 and 600 for 3000.
        EXPECT_EQ(*Amount::Parse(Scalar("SELECT SRE" + where)), *Amount::Parse(std::to_string(income)));
        EXPECT_EQ(*Amount::Parse(Scalar("SELECT YNSE" + where)),
                  *Amount::Parse(std::to_string(income * 20 / 100)));
    }
    // The abandoned payee must have left no row, even though the figure was typed and the first
    // close was cancelled.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_MXB WHERE NSRID='PC'"), "0");
    EXPECT_EQ(list->Grid()->DataList().size(), 2u);
    t::SaveScreenshot(*list, "flsd-orsd-list-two-records");
}

// The order of typing matters as much as the figures: the same 5000, 3000 and 2000 give the note
// or not depending on which field was changed last.
TEST_F(EditorBaseTest, AnAllowedDonationAboveItsLimitIsToldWhenTypedOrWhenAStoredRowIsEdited) {
    // Compared whole with the messages shown, so any change to the wording in the program must be
    // repeated here.
    const std::string note =
        "提示：项目[准予扣除的捐赠额]只有当纳税人向宋庆龄基金会、中国福利会、中国残疾人福利基金会、"
        "中国扶贫基金会、中国煤矿尘肺病治疗基金会、中华环境保护基金会、中华红十字会、中华慈善总会、"
        "青少年活动场所、老年服务机构，以及通过非营利机构向教育事业的捐赠准予全额税前扣除。";
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    struct Typed {
        const char* prop;
        const char* text;
    };
    // The cases run in order and build on each other: the two editing cases reopen the row the
    // first case added, and the last expects the income of 6000 that the third one saved.
    struct Case {
        const char* nsrid;
        const char* name;
        bool editing;
        std::vector<Typed> typed;  // in this order; the last is what the user changed last
        bool told;
        double sre, allowed;  // the row saved
    };
    // 2000 of a 3000 donation allowed under the mixed method, 30 % of what is taxed with it being the
    // limit: (5000 - 2000 + 2000) × 30 % = 1500, and (6000 - 2000 + 2000) × 30 % = 1800.
    const Case cases[] = {
        {"PA", "张三", false, {{"SJJZE", "3000"}, {"ZYKCJZE", "2000"}, {"SRE", "5000"}}, false, 5000, 2000},
        {"PB", "李四", false, {{"SRE", "5000"}, {"SJJZE", "3000"}, {"ZYKCJZE", "2000"}}, true, 5000, 2000},
        // Editing, the stored allowed donation counts as typed...
        {"PA", "张三", true, {{"SRE", "6000"}}, true, 6000, 2000},
        // ...unless the actual donation is what changed.
        {"PA", "张三", true, {{"SJJZE", "3500"}}, false, 6000, 2000},
    };
    // Counts the note over all messages of the test so far; callers compare two counts, since
    // earlier cases may already have shown it.
    auto told = [&] {
        const std::vector<std::string> shown = Messages();
        return std::count(shown.begin(), shown.end(), note);
    };
    auto enter = [&](TfrmTaxEditBase& editor, const Case& c) {
        for (const Typed& t : c.typed)
            t::TypeInto(*editor.Field(t.prop), QString::fromLatin1(t.text));
        const auto before = told();
        ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("保存")));
        // The difference must be exactly 1 or 0, so a note shown twice for one save fails too.
        EXPECT_EQ(told() - before, c.told ? 1 : 0);
        // Told or not, the row is saved.
        EXPECT_EQ(Messages().back(), c.editing ? "修改成功！" : "新增成功！");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.editing ? " editing " : " adding ") + c.typed.back().prop);
        t::AnswerNextModal([&](QWidget& dialog) {
            auto* editor = As<TfrmTaxEditBase>(&dialog);
            ASSERT_TRUE(editor);
            // The period shown only, both ends alike.
            EXPECT_FALSE(editor->dtpEdtZZRQ->isEnabled());
            EXPECT_EQ(editor->dtpEdtQSRQ->DateFmt(), QStringLiteral("yyyy.mm.dd"));
            EXPECT_EQ(editor->dtpEdtZZRQ->DateFmt(), QStringLiteral("yyyy.mm.dd"));
            EXPECT_EQ(editor->dtpEdtQSRQ->text(), QStringLiteral("2024.06.01"));
            EXPECT_EQ(editor->dtpEdtZZRQ->text(), QStringLiteral("2024.06.30"));
            // Only a new record needs a payee, an item and a method. When editing, the mixed
            // method and the allowed 2000 come from the stored row, which is what the third case
            // relies on.
            if (!c.editing) {
                ASSERT_TRUE(PickPayee(*editor->edtXM, QString::fromUtf8(c.name)));
                Choose(*editor->ChoiceField("SDXM"), QStringLiteral("其他偶然所得"));
                Choose(*editor->ChoiceField("JZLX"), QStringLiteral("混合"));
            }
            enter(*editor, c);
            if (c.told)
                t::SaveScreenshot(*editor, QStringLiteral("flsd-editor-donation-told-") +
                                               QString::fromLatin1(c.editing ? "editing" : "adding"));
            // No answer is queued for this close: the record has just been saved, so no question
            // is expected.
            ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
        });
        if (c.editing) {
            Settle();
            int row = -1;
            // The row is found by the payee's name, so the test does not depend on the list's
            // order; -1 remains when the name is missing and stops the test before the wrong row
            // is edited.
            for (int i = 0; i < static_cast<int>(list->Grid()->DataList().size()); ++i)
                if (Cell(*list, i, "XM") == QString::fromUtf8(c.name))
                    row = i;
            ASSERT_GE(row, 0);
            list->Grid()->Frame()->vstMain->selectRow(row);
            list->DoModify();
        } else {
            QTest::mouseClick(list->btn_Add, Qt::LeftButton);
        }
        ASSERT_TRUE(t::ModalAnswersDone());
        const std::string where = std::string(" FROM KWO_FLSD_MXB WHERE NSRID='") + c.nsrid + "'";
        // The expected figure is written with two decimals before parsing, which keeps binary
        // rounding of the double out of the comparison. For the tax below, the added rows give
        // (5000 - 2000) × 20 % = 600 and the edited ones (6000 - 2000) × 20 % = 800.
        EXPECT_EQ(*Amount::Parse(Scalar("SELECT SRE" + where)),
                  *Amount::Parse(QString::number(c.sre, 'f', 2).toStdString()));
        // Incidental income at 20 % of what is left after the allowed donation.
        EXPECT_EQ(*Amount::Parse(Scalar("SELECT YNSE" + where)),
                  *Amount::Parse(QString::number((c.sre - c.allowed) * 0.20, 'f', 2).toStdString()));
    }
}

// An allowed donation of 2000 against an actual one of 1000 must be refused with the editor still
// open, and the same record must save once the figure is corrected to 800.
TEST_F(EditorBaseTest, ARefusedRowTellsTheChecksMessageAndPutsTheCursorInItsField) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    bool stayed = false, focused = false;
    std::string told;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("张三")));
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("其他偶然所得"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("5000"));
        Choose(*editor->ChoiceField("JZLX"), QStringLiteral("混合"));
        t::TypeInto(*editor->Field("SJJZE"), QStringLiteral("1000"));
        t::TypeInto(*editor->Field("ZYKCJZE"), QStringLiteral("2000"));
        // The cursor is moved away from the faulty field first; otherwise it would still be there
        // from typing, and the focus check would prove nothing.
        editor->Field("SRE")->setFocus();
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        told = Messages().back();
        stayed = editor->isVisible();
        // Asks the editor for its own focus widget, which Qt keeps even when the window is not the
        // active one, as can happen in a test run.
        focused = editor->focusWidget() == editor->Field("ZYKCJZE");
        t::SaveScreenshot(*editor, "flsd-editor-check-refused");
        // Corrected, it saves.
        t::TypeInto(*editor->Field("ZYKCJZE"), QStringLiteral("800"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "新增成功！");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(told, "准予扣除捐赠额不能大于实际捐赠额。");
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    // (5000 - 800) at 20 %.
    EXPECT_EQ(*Amount::Parse(Scalar("SELECT YNSE FROM KWO_FLSD_MXB WHERE NSRID='PA'")),
              *Amount::Parse(QString::number((5000 - 800) * 0.20, 'f', 2).toStdString()));
}

// Goes through four lists with the same steps: overlong digits to find where each field stops,
// then a plain income to check the rate and the tax.
TEST_F(EditorBaseTest, EachKindsRateIsADropDownOfItsRatesAndTheNumberFieldsTakeWhatTheClerkTypes) {
    AddResident("PA", "张三");
    struct Case {
        const char* code;
        const char* item;  // the income item chosen first, none for a kind of one
        int incomeLength;  // what the income field takes typed
    };
    // The first kind takes 16 typed characters of income, the others 12. Where the item is null
    // the choice is skipped.
    const Case cases[] = {
        {"05-02-01-00", "储蓄存款利息所得", 16},
        {"05-02-02-00", nullptr, 12},
        {"05-02-05-00", nullptr, 12},
        {"05-02-06-00", "其他偶然所得", 12},
    };
    // Eighteen digits, longer than every limit tested, so the field must cut them. As the digits
    // run in sequence, the text left shows that the first ones were kept: a limit of 12 leaves
    // 123456789012.
    const QString digits = QStringLiteral("123456789012345678");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TfrmTaxListBase* list = OpenList(c.code);
        ASSERT_TRUE(list);
        QStringList rates;
        QString rate, income, donation, taxable, tax;
        bool chosen = false, field = true;
        t::AnswerNextModal([&](QWidget& dialog) {
            auto* editor = As<TfrmTaxEditBase>(&dialog);
            ASSERT_TRUE(editor);
            ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("张三")));
            if (c.item)
                Choose(*editor->ChoiceField("SDXM"), QString::fromUtf8(c.item));
            QComboBox* sl = editor->ChoiceField("SL");
            ASSERT_TRUE(sl);
            // The rate must be found as a choice and not as a typed field, hence the false
            // expected below.
            field = editor->Field("SL") != nullptr;
            t::TypeInto(*editor->Field("SRE"), digits);
            income = editor->Field("SRE")->text();
            // A kind without this field leaves `donation` empty, and its length check is then
            // skipped.
            if (QLineEdit* actual = editor->Field("SJJZE")) {
                t::TypeInto(*actual, digits);
                donation = actual->text();
                // Set back to 0 so that the overlong donation plays no part in the taxable amount
                // read below.
                t::TypeInto(*actual, QStringLiteral("0"));
            }
            // Typed last, replacing the overlong digits, so the taxable amount and the tax are
            // read for an income of 10000.
            t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
            for (int i = 0; i < sl->count(); ++i)
                rates << sl->itemText(i);
            rate = sl->currentText();
            chosen = sl->isEnabled();
            taxable = editor->Field("YNSSDE")->text();
            tax = editor->Field("YNSE")->text();
            t::SaveScreenshot(*editor, QStringLiteral("flsd-editor-rate-") + QString::fromLatin1(c.code));
            // The typed figures are still unsaved, so closing asks; 2 discards them and no row is
            // carried over to the next kind.
            script_->PushAnswer({2, false, ""});
            ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
        });
        QTest::mouseClick(list->btn_Add, Qt::LeftButton);
        ASSERT_TRUE(t::ModalAnswersDone());
        // Each list is closed, and its closing processed, before the next kind's list is opened.
        list->close();
        Settle();
        EXPECT_FALSE(field);
        EXPECT_EQ(rates, QStringList({QStringLiteral("20%")}));
        EXPECT_EQ(rate, QStringLiteral("20%"));
        EXPECT_TRUE(chosen);
        EXPECT_EQ(income, digits.left(c.incomeLength));
        if (!donation.isEmpty()) {
            EXPECT_EQ(donation, digits.left(11));
        }
        // What is taxable at 20 %.
        const Amount base = *Amount::Parse(taxable.toStdString());
        // Without this check a taxable amount of zero would satisfy the tax comparison with a tax
        // of zero.
        EXPECT_GT(base, Amount());
        // The base is taken from the screen rather than assumed to be the income, so the check
        // holds for a kind that deducts something first. A base of 10000 gives 2000.
        EXPECT_EQ(*Amount::Parse(tax.toStdString()), (base * *Amount::Parse("0.2")).Round(2));
    }
}

}  // namespace
}  // namespace flsd_screens_test
