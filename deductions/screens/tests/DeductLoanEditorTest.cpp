// The housing-loan editor as a clerk fills it from the loan list (and the rent grid's address cell, which
// picks the house address the same way): a form whose controls are checked one
// by one as they are left, the house address picked level by level, the loans' validity shown as the
// dates are typed, the record saved, browsed and closed with the question.

#include <QRadioButton>
#include <QRegularExpression>

#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/screens/JZDZPropertyEditLink.h"
#include "deductions/screens/ZXFJKCRecordEditor.h"
#include "deductions/screens/ZXFJKCZFDKEdit.h"
#include "deductions/screens/tests/DeductFixture.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/manager/IdCardNumber.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/VertListControl.h"

namespace deductscreens_test {

namespace {

using kwo::ui::testing::SaveScreenshot;
using kwo::ui::testing::TypeInto;

// Screen code handed to Open() for the loan list. The rent test at the end opens its own list by a
// different code.
constexpr const char* kLoanList = "08-05-00-00";

// Splits dictionary text into names on runs of CR and LF and drops empty pieces, so "A\r\nB\r\n"
// gives A and B. Empty text gives an empty list, on which value(0) is an empty string.
QStringList Lines(const std::string& text) {
    return QString::fromStdString(text).split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                              Qt::SkipEmptyParts);
}

// The loan editor's controls by their names, and leaving them as a person does (Tab).
struct LoanForm {
    // Borrowed from the modal run and not owned, so a LoanForm must not be kept after the steps
    // that received it return.
    QWidget& d;

    void Settle() const {
        // Three passes, so that events posted while an earlier pass is handled also get their turn
        // before the test looks at the form.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The kit's widgets are made inside the module, whose copy of their classes this test does not
    // share: they are found by name and taken as what they are.
    template <typename W = QWidget>
    W* At(const char* name) const {
        // The lookup is by object name and the cast is unchecked, so W must be the control's real
        // class. A missing name is recorded as a failure but does not stop the test here: the
        // caller still receives null.
        QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return static_cast<W*>(w);
    }
    QString Title() const { return At<QLabel>("lblSysTitle")->text(); }
    kwo::ui::TZXFJKCRecordEditor& Editor() const { return static_cast<kwo::ui::TZXFJKCRecordEditor&>(d); }
    // Reads the first entry from the work record anew at each call, so it shows what the form has
    // written so far and follows a step to another payee. Null when the record has no entries.
    Ref<kwo::IKWO_ZXFJKC_ZFDKZCMXB> Home() const {
        Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = Editor().WorkRecord()->GetChildrenItems();
        return rows->GetCount() ? kwo::Query<kwo::IKWO_ZXFJKC_ZFDKZCMXB>(rows->GetSBMXB(0)) : nullptr;
    }
    // Types into the edit and leaves it with Tab; its balloon afterwards.
    QString Type(const char* name, const QString& text) const {
        // Focus comes first and Tab last, because leaving the control is what runs its check and
        // writes the value to the record. The balloon is read after the events have settled.
        auto* e = At<kwo::ui::TKWOEdit>(name);
        e->setFocus();
        TypeInto(*e, text);
        // An empty text has no keys to type, so the edit is emptied directly; the Tab below then
        // leaves an empty field.
        if (text.isEmpty())
            e->clear();
        QTest::keyClick(e, Qt::Key_Tab);
        Settle();
        return e->CustomedHintText();
    }
    QString Text(const char* name) const { return At<QLineEdit>(name)->text(); }
    // Leaves a control without typing, for values set by code such as a combo box index or an
    // address level. Focus must be on it first, or there would be nothing to leave.
    QString Leave(QWidget* w) const {
        w->setFocus();
        Settle();
        QTest::keyClick(w, Qt::Key_Tab);
        Settle();
        // The three kinds of control each have their own balloon accessor, so the class name picks
        // the cast. It is compared by its ending because the meta-object's name carries the
        // namespace. Whatever is neither a combo box nor an address list is taken as an edit.
        const QString kind = QString::fromLatin1(w->metaObject()->className());
        if (kind.endsWith(QStringLiteral("TKWOComboBox")))
            return static_cast<kwo::ui::TKWOComboBox*>(w)->CustomedHintText();
        if (kind.endsWith(QStringLiteral("TVertListControl")))
            return static_cast<kwo::ui::TVertListControl*>(w)->CustomedHintText();
        return static_cast<kwo::ui::TKWOEdit*>(w)->CustomedHintText();
    }
    void Click(const char* name) const {
        QTest::mouseClick(At(name), Qt::LeftButton);
        Settle();
    }
    void PickPayee(const QString& name) const { PickPayeeIn(d, name); }
};

}  // namespace

// Joins the list screen, the modal editor and the database. A test stores its payees and loans,
// opens the list, then passes the steps to Run or OpenRow, which hand them the dialog as a
// LoanForm. After the dialog is done, Scalar reads the tables to prove what was really stored.
class DeductLoanEditorTest : public DeductScreenTest {
  protected:
    // The open action brings up the modal dialog and the steps work inside it. Checks on stored
    // rows belong after this call.
    void Run(const std::function<void()>& open, const std::function<void(LoanForm&)>& steps) {
        RunModal(open, [&](QWidget& dialog) {
            LoanForm f{dialog};
            steps(f);
        });
    }
    // Same as Run, but the dialog comes from a row of the list, so the editor starts with a stored
    // record.
    void OpenRow(QWidget* list, int row, const std::function<void(LoanForm&)>& steps) {
        RunOnRow(list, row, [&](QWidget& dialog) {
            LoanForm f{dialog};
            steps(f);
        });
    }
    // A payee's stored home with a housing-fund loan from 2018-03-15 over 240 months.
    void Loan(const std::string& nsrid, const std::string& name, const std::string& cjly, int sbbz) {
        // The record goes through the manager's own Verify and SaveObject, so it is stored the way
        // the application stores it. A failing ASSERT leaves this helper only; the calling test
        // goes on.
        Ref<kwo::INsrItem> p = Payee(nsrid, name);
        kwo::IKWO_ZXFJKC_ZFDKZCManager* loans = kwo::GetKWO_ZXFJKC_ZFDKZCManager();
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = loans->NewSBZB();
        head->SetNsr(p.get());
        head->SetBSND("2019");
        ASSERT_TRUE(head->AddChildItem());
        Ref<kwo::IKWO_ZXFJKC_ZFDKZCMXB> home =
            kwo::Query<kwo::IKWO_ZXFJKC_ZFDKZCMXB>(head->GetChildrenItems()->GetSBMXB(0));
        home->SetBSND("2019");
        home->SetCJLY("1");
        home->SetFWZLDZ_XXDZ("3号楼502");
        home->SetFWZSLX(kwo::GetFWZSLXCodeDict()->GetCodeAt(0));
        home->SetFWZSBH("京房权证0001");
        // Only the housing-fund loan is filled, so the commercial loan's fields start empty. With
        // these dates the editor shows a validity of 2019.1 to 2019.12.
        Ref<kwo::IKWO_ZXFJKC_DKFSItem> fund = home->GetGJJDKItem();
        fund->SetDKHTBH("GJJ-2018-01");
        fund->SetSCHKRQ(*kwo::DateTime::FromParts(2018, 3, 15));
        fund->SetDKQX(240);
        ASSERT_EQ(head->Verify(""), 0) << head->GetErrorInfo()->GetErrorMsg();
        ASSERT_TRUE(loans->SaveObject(head.get(), "", nullptr, true)) << loans->GetErrorInfo()->GetErrorMsg();
        // The home is saved with source "1" and any other source is put in by SQL afterwards. Both
        // the home and its loan rows are updated, so that they agree.
        if (cjly != "1")
            for (const char* table : {"KWO_ZXFJKC_ZFDKZCMXB", "KWO_ZXFJKC_ZFDKLXB"})
                Exec(std::string("UPDATE ") + table + " SET CJLY = '" + cjly + "' WHERE NSRID = '" + nsrid +
                     "'");
        // Also set by SQL after the save, and in the home table alone. Zero leaves the row as the
        // save wrote it.
        if (sbbz != 0)
            Exec("UPDATE KWO_ZXFJKC_ZFDKZCMXB SET SBBZ = " + std::to_string(sbbz) + " WHERE NSRID = '" +
                 nsrid + "'");
    }
    void Shot(LoanForm& f, const char* name) {
        EXPECT_FALSE(SaveScreenshot(f.d, QString::fromLatin1(name)).isEmpty());
    }
};

TEST_F(DeductLoanEditorTest, NewLoanFilledControlByControl) {
    Payee("P001", "赵一");
    QWidget* s = Open(kLoanList);
    ASSERT_NE(s, nullptr);
    Run([&] { Click(s, "btn_Add"); },
        [&](LoanForm& f) {
            EXPECT_EQ(f.Title(), QStringLiteral("新增 2019年 住房贷款支出信息"));
            // A new record has no neighbours in the list to step to; the editing test finds the
            // same button visible.
            EXPECT_FALSE(f.At("btnPrev")->isVisible());
            f.PickPayee(QStringLiteral("赵一"));
            EXPECT_EQ(f.Text("edtZZLX"), QStringLiteral("居民身份证"));
            // A payee without a stored home starts with one empty entry and empty validity.
            ASSERT_NE(f.Home(), nullptr);
            EXPECT_EQ(f.Editor().WorkRecord()->GetChildrenItems()->GetCount(), 1);
            EXPECT_EQ(f.Text("dtpGJJ_KCYXQQ"), QString());
            EXPECT_EQ(f.Text("dtpGJJ_KCYXQZ"), QString());
            EXPECT_EQ(f.Text("edtCJLY"), QStringLiteral("扣缴义务人"));

            // A failed check keeps the value and only shows the balloon.
            EXPECT_EQ(f.Type("edtFWZSBH", QString()), QStringLiteral("[房屋证书号]未填写，请修改！"));
            // Typed with a blank on both sides and stored without them, as the next check on the
            // record shows.
            EXPECT_EQ(f.Type("edtFWZSBH", QStringLiteral(" 京房权证0099 ")), QString());
            EXPECT_EQ(f.Home()->GetFWZSBH(), "京房权证0099");
            auto* kind = f.At<kwo::ui::TKWOComboBox>("cbxFWZSLX");
            EXPECT_EQ(kind->currentText(), QStringLiteral("－请选择－"));
            EXPECT_EQ(f.Leave(kind), QStringLiteral("[房屋证书类型]未填写，请修改！"));
            // Index 0 is the prompt, so index 1 in the box is code 0 of the dictionary.
            kind->setCurrentIndex(1);
            EXPECT_EQ(f.Leave(kind), QString());
            EXPECT_EQ(f.Home()->GetFWZSLX(), kwo::GetFWZSLXCodeDict()->GetCodeAt(0));
            EXPECT_EQ(f.Type("edtFWZLDZ_XXDZ", QStringLiteral("1号楼101")), QString());

            // The address: only province and city chosen store both and empty the levels below.
            auto* address = f.At<kwo::ui::TVertListControl>("lstFWZLDZ_SHENG");
            EXPECT_EQ(address->DisplayText(), QString());
            // The names come from the dictionary at run time instead of being written here, so the
            // test holds whatever places the dictionary lists first.
            Ref<kwo::IJZDZCodeDict> dict = kwo::GetJZDZCodeDict();
            const QStringList provinces = Lines(dict->GetProvincesNameListWithoutGAT());
            ASSERT_FALSE(provinces.isEmpty());
            const QString province = provinces.front();
            const QString city = Lines(dict->GetCityNameList(province.toStdString())).value(0);
            // Levels count from 1: province, city, district, street. Setting them by code stores
            // nothing yet; the codes reach the record when the picker is left.
            address->SetListName(1, province);
            address->SetListName(2, city);
            EXPECT_EQ(f.Leave(address), QString());
            EXPECT_EQ(f.Home()->GetPropTextByName("FWZLDZ_SHENG"),
                      dict->GetProvinceCode(province.toStdString()));
            // A city's code is looked up under its province, so both names are needed.
            EXPECT_EQ(f.Home()->GetPropTextByName("FWZLDZ_SHI"),
                      dict->GetCityCode(province.toStdString(), city.toStdString()));
            EXPECT_EQ(f.Home()->GetPropTextByName("FWZLDZ_QX"), "");
            EXPECT_EQ(f.Home()->GetPropTextByName("FWZLDZ_JD"), "");

            // The housing-fund loan: the validity follows the first repayment and the term.
            EXPECT_EQ(f.Type("edtGJJ_DKHTBH", QStringLiteral("GJJ-001")), QString());
            // The date may be typed with slashes and is shown again with dots. The first repayment
            // of March 2018 lies before the deduction year, so the validity starts at 2019.1, the
            // first month of that year.
            EXPECT_EQ(f.Type("dtpGJJ_SCHKRQ", QStringLiteral("2018/3/15")), QString());
            EXPECT_EQ(f.Text("dtpGJJ_SCHKRQ"), QStringLiteral("2018.3.15"));
            EXPECT_EQ(f.Text("dtpGJJ_KCYXQQ"), QStringLiteral("2019.1"));
            // Emptying the term brings the balloon, yet the record still takes the value, as 0.
            EXPECT_EQ(f.Type("edtGJJ_DKQX", QString()), QStringLiteral("[贷款期限]必须大于0。"));
            EXPECT_EQ(f.Home()->GetGJJDKItem()->GetDKQX(), 0);
            // The first repayment counts as month one: 240 months from 2018-03-15 put the last one
            // 239 months later, on 2038-02-15. That is past the deduction year, so the validity
            // ends at 2019.12.
            EXPECT_EQ(f.Type("edtGJJ_DKQX", QStringLiteral("240")), QString());
            EXPECT_EQ(f.Home()->GetGJJDKItem()->GetDKJSRQ().DateText(), "2038-02-15");
            EXPECT_EQ(f.Text("dtpGJJ_KCYXQZ"), QStringLiteral("2019.12"));
            // The housing fund's bank is not asked for; the commercial loan stays untouched.
            EXPECT_FALSE(f.At("edtGJJ_JRJGMC")->isEnabled());
            EXPECT_TRUE(f.At("edtSYD_JRJGMC")->isEnabled());
            EXPECT_EQ(f.Text("edtSYD_DKQX"), QStringLiteral("0"));

            // Pre-marriage first homes: half each; a click on the chosen button changes nothing.
            auto* hqst = f.At<QRadioButton>("rbHQST");
            auto* notHqst = f.At<QRadioButton>("rbNotHQST");
            EXPECT_TRUE(notHqst->isChecked());
            kwo::ui::TZFDKHomeForm* home = f.Editor().HomeForm();
            ASSERT_NE(home, nullptr);
            // The fields filled above have already marked the form as changed. The mark is cleared
            // so that the next clicks alone decide it.
            home->ClearChanged();
            QTest::mouseClick(notHqst, Qt::LeftButton);
            EXPECT_FALSE(home->DataChanged());
            QTest::mouseClick(hqst, Qt::LeftButton);
            EXPECT_TRUE(home->DataChanged());
            // Choosing the pre-marriage button sets the share to 50.00, and going back sets it to
            // 100.00 again, so the share follows the button in both directions.
            EXPECT_EQ(f.Home()->GetFPBL().Format(2), "50.00");
            QTest::mouseClick(notHqst, Qt::LeftButton);
            EXPECT_EQ(f.Home()->GetFPBL().Format(2), "100.00");
            // Left on the pre-marriage choice on purpose: the share of 50 is looked for in the
            // table after the save.
            QTest::mouseClick(hqst, Qt::LeftButton);
            QTest::mouseClick(f.At("rbNotJKR"), Qt::LeftButton);
            EXPECT_EQ(f.Home()->GetPropTextByName("SFJKR"), "0");
            Shot(f, "deduct-editor-loan-new");

            // Drops the messages gathered so far, so that the comparison below sees those of this
            // save alone.
            script_->ClearScript();
            f.Click("btnSave");
            EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
            // Saved and untouched: closing asks nothing.
            script_->ClearScript();
            f.Click("btnCancel");
            EXPECT_FALSE(f.d.isVisible());
            EXPECT_TRUE(Messages().empty());
        });
    // Read from the tables after the dialog has closed, so these checks do not depend on the
    // editor's own record.
    EXPECT_EQ(Scalar("SELECT FWZSBH FROM KWO_ZXFJKC_ZFDKZCMXB WHERE NSRID = 'P001'"), "京房权证0099");
    // The cast makes the comparison independent of how the share's decimals are stored.
    EXPECT_EQ(Scalar("SELECT CAST(FPBL AS INTEGER) FROM KWO_ZXFJKC_ZFDKZCMXB WHERE NSRID = 'P001'"), "50");
    EXPECT_EQ(Scalar("SELECT DKQX FROM KWO_ZXFJKC_ZFDKLXB WHERE NSRID = 'P001' AND DKHTBH = 'GJJ-001'"),
              "240");
    // The form shows the end as the month 2019.12 while the table holds the last day of it. The
    // first ten characters are the date without any time part.
    EXPECT_EQ(Scalar("SELECT substr(KCYXQZ, 1, 10) FROM KWO_ZXFJKC_ZFDKLXB WHERE NSRID = 'P001' AND DKHTBH = "
                     "'GJJ-001'"),
              "2019-12-31");
    // The list is reloaded before its rows are counted, so that it shows the new loan.
    Reloaded();
    EXPECT_EQ(Rows(s), 1);
}

TEST_F(DeductLoanEditorTest, EditingChecksTheWholeFormAndAsksOnClose) {
    Loan("P001", "赵一", "1", 0);
    QWidget* s = Open(kLoanList);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 1);
    OpenRow(s, 0, [&](LoanForm& f) {
        EXPECT_EQ(f.Title(), QStringLiteral("编辑 2019年 住房贷款支出信息"));
        EXPECT_TRUE(f.At("btnPrev")->isVisible());
        // The payee is fixed while a stored record is edited.
        EXPECT_FALSE(f.At("edtXM")->isEnabled());
        EXPECT_EQ(f.Text("edtFWZSBH"), QStringLiteral("京房权证0001"));
        EXPECT_EQ(f.Text("dtpGJJ_SCHKRQ"), QStringLiteral("2018.3.15"));
        EXPECT_EQ(f.Text("edtGJJ_DKQX"), QStringLiteral("240"));
        EXPECT_EQ(f.Text("dtpGJJ_KCYXQQ"), QStringLiteral("2019.1"));
        EXPECT_EQ(f.Text("dtpGJJ_KCYXQZ"), QStringLiteral("2019.12"));
        // The stored type is code 0 of the dictionary, one place further down in the box because
        // the prompt comes first.
        EXPECT_EQ(f.At<kwo::ui::TKWOComboBox>("cbxFWZSLX")->currentIndex(), 1);

        // Nothing changed: said only after the whole form passed.
        script_->ClearScript();
        f.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"未修改，无需保存。"}));

        // A commercial loan begun but not finished: the save is refused with the balloons shown.
        EXPECT_EQ(f.Type("edtSYD_DKHTBH", QStringLiteral("SY-9")), QString());
        script_->ClearScript();
        f.Click("btnSave");
        // A refused save shows no message box; the balloons on the fields are the whole answer.
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(f.At<kwo::ui::TKWOEdit>("edtSYD_JRJGMC")->CustomedHintText(),
                  QStringLiteral("[贷款银行]未填写。"));
        EXPECT_EQ(f.At<kwo::ui::TKWOEdit>("dtpSYD_SCHKRQ")->CustomedHintText(),
                  QStringLiteral("[首次还款日期]未填写。"));
        // The finished housing-fund loan is not marked for the unfinished commercial one.
        for (const char* name : {"dtpGJJ_SCHKRQ", "edtGJJ_DKQX", "edtGJJ_DKHTBH"})
            EXPECT_EQ(f.At<kwo::ui::TKWOEdit>(name)->CustomedHintText(), QString()) << name;
        EXPECT_EQ(f.Text("dtpSYD_KCYXQQ"), QString());
        Shot(f, "deduct-editor-loan-refused");
        // Emptying the contract number makes the commercial loan blank again. Otherwise it would
        // still count as begun, and the save at the end of this test would be refused.
        f.At<kwo::ui::TKWOEdit>("edtSYD_DKHTBH")->setFocus();
        f.At<kwo::ui::TKWOEdit>("edtSYD_DKHTBH")->clear();
        QTest::keyClick(f.At("edtSYD_DKHTBH"), Qt::Key_Tab);
        f.Settle();

        // Closing with the caret still in a changed edit: the value reaches the record, then the question.
        auto* number = f.At<kwo::ui::TKWOEdit>("edtFWZSBH");
        // No Tab follows the typing, so the check on leaving has not run when the close button is
        // clicked.
        number->setFocus();
        TypeInto(*number, QStringLiteral("京房权证0002"));
        script_->ClearScript();
        // Answer 3 takes the close back: the dialog stays open, but the typed number is already in
        // the record. Answer 1 further down saves and then closes.
        script_->PushAnswer(Answer(3));
        f.Click("btnCancel");
        EXPECT_TRUE(f.d.isVisible());
        // An ASSERT because back() on an empty list would be undefined.
        ASSERT_FALSE(script_->Shown().empty());
        EXPECT_EQ(script_->Shown().back().text, "数据已发生修改，是否保存？");
        EXPECT_EQ(f.Home()->GetFWZSBH(), "京房权证0002");
        script_->ClearScript();
        script_->PushAnswer(Answer(1));
        f.Click("btnCancel");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"数据已发生修改，是否保存？", "保存成功！"}));
        EXPECT_FALSE(f.d.isVisible());
    });
    EXPECT_EQ(Scalar("SELECT FWZSBH FROM KWO_ZXFJKC_ZFDKZCMXB WHERE NSRID = 'P001'"), "京房权证0002");
}

TEST_F(DeductLoanEditorTest, TheSpouseIsCheckedAsItsControlsAreLeft) {
    Loan("P001", "赵一", "1", 0);
    QWidget* s = Open(kLoanList);
    ASSERT_NE(s, nullptr);
    // Seventeen digits of an identity number. The check character is computed from them, which
    // makes the eighteen characters the form accepts.
    const std::string first = "11010519820304002";
    const QString spouseNumber = QString::fromStdString(first + kwo::IdCardCheckChar(first));
    // Reads a balloon without touching the control. Leave would move the focus and run the check
    // again, which would hide whether the balloon was already there.
    auto balloon = [](LoanForm& f, const char* name) {
        const QString kind = QString::fromLatin1(f.At(name)->metaObject()->className());
        return kind.endsWith(QStringLiteral("TKWOComboBox"))
                   ? f.At<kwo::ui::TKWOComboBox>(name)->CustomedHintText()
                   : f.At<kwo::ui::TKWOEdit>(name)->CustomedHintText();
    };
    OpenRow(s, 0, [&](LoanForm& f) {
        // The stored loan has no spouse, so the spouse is switched on before its fields are
        // filled.
        f.Click("RBtnHas");
        // A spouse still being typed in: each control speaks only of itself.
        EXPECT_EQ(f.Type("edtPOXM", QStringLiteral("钱二")), QString());
        auto* kinds = f.At<kwo::ui::TKWOComboBox>("cbxPOZZLX");
        // Found by its text, so the test does not depend on the order of the entries in the box.
        kinds->setCurrentIndex(kinds->findText(QStringLiteral("居民身份证")));
        EXPECT_EQ(f.Leave(kinds), QString());
        // Four characters are too few, and the balloon says so on the number itself. The name,
        // already complete, stays unmarked.
        EXPECT_EQ(f.Type("edtPOZZHM", QStringLiteral("1234")), QStringLiteral("配偶身份证号码长度不正确。"));
        EXPECT_EQ(balloon(f, "edtPOXM"), QString());
        // A house field left meanwhile is not told about the spouse.
        EXPECT_EQ(f.Type("edtFWZSBH", QStringLiteral("京房权证0003")), QString());
        EXPECT_EQ(f.Type("edtPOZZHM", spouseNumber), QString());
        EXPECT_EQ(f.Editor().WorkRecord()->GetPOZZHM(), spouseNumber.toStdString());
        // The whole spouse given, a field emptied again is named on its own control; the save is refused.
        EXPECT_EQ(f.Type("edtPOXM", QString()), QStringLiteral("配偶姓名不能为空。"));
        EXPECT_EQ(balloon(f, "edtPOZZHM"), QString());
        script_->ClearScript();
        f.Click("btnSave");
        EXPECT_TRUE(Messages().empty());
        Shot(f, "deduct-editor-loan-spouse");
        // No spouse: nothing is asked of one.
        f.Click("RBtnNo");
        for (const char* name : {"edtPOXM", "cbxPOZZLX", "edtPOZZHM"})
            EXPECT_EQ(balloon(f, name), QString()) << name;
        // After switching back to having a spouse, name, type and number are entered anew before
        // the save is expected to pass.
        f.Click("RBtnHas");
        EXPECT_EQ(f.Type("edtPOXM", QStringLiteral("钱二")), QString());
        kinds->setCurrentIndex(kinds->findText(QStringLiteral("居民身份证")));
        EXPECT_EQ(f.Leave(kinds), QString());
        EXPECT_EQ(f.Type("edtPOZZHM", spouseNumber), QString());
        script_->ClearScript();
        f.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
    });
    // The three columns are joined into one text so that a single comparison covers them. The type
    // is stored as its code, 201, not as the name shown in the box. In SQL a null in any of them
    // would make the whole text null and fail the check.
    EXPECT_EQ(
        Scalar("SELECT POXM || '|' || POZZLX || '|' || POZZHM FROM KWO_ZXFJKC_ZFDKZCZB WHERE NSRID = 'P001'"),
        "钱二|201|" + spouseNumber.toStdString());
}

TEST_F(DeductLoanEditorTest, ADeclaredHomeChangedGoesOutAgainAndTheListIsSteppedThrough) {
    Loan("P001", "赵一", "1", 2);
    Loan("P002", "钱二", "1", 0);
    // The second payee's loan gets other dates than the first, so dates left over from the first
    // would show after stepping. replace() changes the matching part of the stored text and keeps
    // whatever follows it.
    Exec(
        "UPDATE KWO_ZXFJKC_ZFDKLXB SET SCHKRQ = replace(SCHKRQ, '2018-03-15', '2019-06-01'), KCYXQQ = "
        "replace(KCYXQQ, '2019-01-01', '2019-06-01') WHERE NSRID = 'P002' AND DKHTBH = 'GJJ-2018-01'");
    QWidget* s = Open(kLoanList);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 2);
    // The order of the rows is not assumed; the payee's row is looked up by name.
    const int first = Row(s, "赵一");
    ASSERT_GE(first, 0);
    OpenRow(s, first, [&](LoanForm& f) {
        EXPECT_EQ(f.Text("edtFWZSBH"), QStringLiteral("京房权证0001"));
        EXPECT_EQ(f.Type("edtFWZSBH", QStringLiteral("京房权证0101")), QString());
        script_->ClearScript();
        f.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
        // The other payee's home comes in with its own dates.
        auto* name = static_cast<kwo::ui::TIntelligentSearch*>(f.At("edtXM"));
        // There are two rows, so the other payee is the next one from row 0 and the previous one
        // from row 1.
        f.Click(first == 0 ? "btnNext" : "btnPrev");
        EXPECT_EQ(name->Text(), QStringLiteral("钱二"));
        EXPECT_EQ(f.Text("dtpGJJ_SCHKRQ"), QStringLiteral("2019.6.1"));
        EXPECT_EQ(f.Text("dtpGJJ_KCYXQQ"), QStringLiteral("2019.6"));
        EXPECT_EQ(f.Text("dtpSYD_SCHKRQ"), QString());
        // Filling the controls with the next record must not count as a change, or closing would
        // ask to save something nobody edited.
        EXPECT_FALSE(f.Editor().HomeForm()->DataChanged());
        Shot(f, "deduct-editor-loan-stepped");
    });
    // The first home was stored with SBBZ 2 before the edit. Saving the change must leave CZZT at
    // 1 in its row.
    EXPECT_EQ(Scalar("SELECT CZZT FROM KWO_ZXFJKC_ZFDKZCMXB WHERE NSRID = 'P001'"), "1");
    EXPECT_EQ(Scalar("SELECT FWZSBH FROM KWO_ZXFJKC_ZFDKZCMXB WHERE NSRID = 'P001'"), "京房权证0101");
}

TEST_F(DeductLoanEditorTest, AHomeThePayeeCollectedIsOnlyBrowsed) {
    // Source "0" makes the difference: the same loan with source "1" opens for editing in the
    // tests above.
    Loan("P001", "赵一", "0", 0);
    QWidget* s = Open(kLoanList);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 1);
    OpenRow(s, 0, [&](LoanForm& f) {
        EXPECT_TRUE(f.Title().startsWith(QStringLiteral("浏览")));
        EXPECT_EQ(f.Text("edtCJLY"), QStringLiteral("纳税人"));
        // The names cover the save button and the house, share, loan and spouse controls, so a
        // part of the form left open for input would show here.
        for (const char* name : {"btnSave", "lstFWZLDZ_SHENG", "edtFWZSBH", "cbxFWZSLX", "rbHQST", "rbJKR",
                                 "edtGJJ_DKHTBH", "dtpGJJ_SCHKRQ", "edtSYD_JRJGMC", "edtPOXM", "RBtnHas"})
            EXPECT_FALSE(f.At(name)->isEnabled()) << name;
        Shot(f, "deduct-editor-loan-browse");
    });
}

TEST_F(DeductLoanEditorTest, AddressPickerNamesAndCodesGoBothWays) {
    Ref<kwo::IJZDZCodeDict> dict = kwo::GetJZDZCodeDict();
    const QStringList provinces = Lines(dict->GetProvincesNameListWithoutGAT());
    ASSERT_FALSE(provinces.isEmpty());
    for (const char* gat : {"香港特别行政区", "澳门特别行政区", "台湾省"})
        EXPECT_FALSE(provinces.contains(QString::fromUtf8(gat))) << gat;
    // The picker stands alone here, without a dialog. HookAddressLists gives it the handlers that
    // supply its lists.
    kwo::ui::TVertListControl picker;
    picker.SetDefaultText(QStringLiteral("－请选择－"));
    kwo::ui::HookAddressLists(picker, "Test");
    QString list;
    // The handler is called directly, as if the list were opened with nothing chosen, and must
    // offer the provinces.
    picker.OnBlankClick(&picker, list);
    EXPECT_EQ(Lines(list.toStdString()), provinces);

    // An entry without codes shows no names; a full path comes back as the same four codes.
    Ref<kwo::IKWO_ZXFJKC_SBMXB> home = kwo::GetKWO_ZXFJKC_ZFDKZCManager()->NewSBMXB();
    kwo::ui::LoadAddressToPicker(picker, *home);
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(picker.ListName(level), QString()) << level;
    // The first path down to a street.
    std::string p, c, d, s;
    // Not every place need have streets, so the search goes on until a district has some. An empty
    // s means nothing is found yet; after the first hit the remaining rounds change nothing.
    for (const QString& province : provinces)
        for (const QString& city : Lines(dict->GetCityNameList(province.toStdString())))
            for (const QString& district :
                 Lines(dict->GetDistrictNameList(province.toStdString(), city.toStdString())))
                if (s.empty()) {
                    const QStringList streets = Lines(dict->GetStreetNameList(
                        province.toStdString(), city.toStdString(), district.toStdString()));
                    if (!streets.isEmpty()) {
                        p = province.toStdString();
                        c = city.toStdString();
                        d = district.toStdString();
                        s = streets.front().toStdString();
                    }
                }
    ASSERT_FALSE(s.empty());
    for (const auto& [level, name] : {std::pair{1, p}, {2, c}, {3, d}, {4, s}})
        picker.SetListName(level, QString::fromStdString(name));
    // The result tells whether the entry's codes changed: true for the first full path, false
    // further down when the same codes are written again.
    EXPECT_TRUE(kwo::ui::TakeAddressFromPicker(picker, *home));
    // A street's code is looked up under all three levels above it, so this one comparison depends
    // on the whole path.
    EXPECT_EQ(home->GetPropTextByName("FWZLDZ_JD"), dict->GetStreetCode(p, c, d, s));
    // Leaving without a new choice writes the same codes: nothing changes.
    kwo::ui::LoadAddressToPicker(picker, *home);
    EXPECT_EQ(picker.ListName(4), QString::fromStdString(s));
    EXPECT_FALSE(kwo::ui::TakeAddressFromPicker(picker, *home));
    // A stored Hong Kong code still shows its name.
    const std::string hk = dict->GetProvinceCode("香港特别行政区");
    if (!hk.empty()) {
        home->SetPropTextByName("FWZLDZ_SHENG", hk);
        home->SetPropTextByName("FWZLDZ_SHI", "");
        kwo::ui::LoadAddressToPicker(picker, *home);
        EXPECT_EQ(picker.ListName(1), QStringLiteral("香港特别行政区"));
    }
}

// The rent grid's address cell: the picker in a panel that leaves room for its list, the codes written
// when the cell is left.
TEST_F(DeductLoanEditorTest, TheRentAddressCellPicksLevelByLevel) {
    Payee("P001", "赵一");
    QWidget* s = Open("08-02-00-00");
    ASSERT_NE(s, nullptr);
    Run([&] { Click(s, "btn_Add"); },
        [&](LoanForm& f) {
            f.PickPayee(QStringLiteral("赵一"));
            // Adds one entry to the grid; the row count below confirms that there is exactly one
            // to work on.
            f.Click("btnAdd");
            QTableView* grid = f.At<QWidget>("VSTEdit")->findChild<QTableView*>(QStringLiteral("vstMain"));
            ASSERT_NE(grid, nullptr);
            QAbstractItemModel* m = grid->model();
            ASSERT_EQ(m->rowCount(), 1);
            // Finds a column by its heading, so the test survives a change in the column order.
            // Returns -1 when no heading matches.
            auto column = [&](const char* caption) {
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption))
                        return c;
                return -1;
            };
            const int at = column("房屋坐落地址");
            ASSERT_GE(at, 0);
            EXPECT_EQ(m->index(0, at).data().toString(), QString());
            const QModelIndex cell = m->index(0, at);
            // The cell must be scrolled into view before visualRect gives a position inside the
            // viewport that can be clicked.
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            f.Settle();
            // The click opens the cell's editor as a child of the grid, so the panel is looked up
            // after the events have settled.
            QWidget* panel = grid->findChild<QWidget*>(QStringLiteral("pnlJZDZ"));
            ASSERT_NE(panel, nullptr);
            auto* picker = static_cast<kwo::ui::TVertListControl*>(
                panel->findChild<QWidget*>(QStringLiteral("lstJZDZ")));
            ASSERT_NE(picker, nullptr);
            // Nothing stored: every level offers the prompt.
            for (int level = 1; level <= 4; ++level)
                EXPECT_EQ(picker->ListName(level), QString()) << level;
            EXPECT_GE(panel->geometry().right(), 180);
            // The panel is 32 pixels higher than its cell: over a cell of 24 it would be 56.
            EXPECT_EQ(panel->height(), grid->visualRect(cell).height() + 32);

            Ref<kwo::IJZDZCodeDict> dict = kwo::GetJZDZCodeDict();
            const QString province = Lines(dict->GetProvincesNameListWithoutGAT()).value(0);
            const QString city = Lines(dict->GetCityNameList(province.toStdString())).value(0);
            picker->SetListName(1, province);
            picker->SetListName(2, city);
            // Another cell taken: the address cell is left and its codes written.
            const QModelIndex other = m->index(0, column("证书号码"));
            // Choosing names does not write them. The click on another cell closes the address
            // cell, and that stores the codes.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
            f.Settle();
            // The cell shows the chosen names joined without a separator, while the record below
            // holds their codes.
            EXPECT_EQ(m->index(0, at).data().toString(), province + city);
            Ref<kwo::IKWO_ZXFJKC_SBMXB> row = f.Editor().WorkRecord()->GetChildrenItems()->GetSBMXB(0);
            EXPECT_EQ(row->GetPropTextByName("FWZLDZ_SHENG"), dict->GetProvinceCode(province.toStdString()));
            EXPECT_EQ(row->GetPropTextByName("FWZLDZ_SHI"),
                      dict->GetCityCode(province.toStdString(), city.toStdString()));
            EXPECT_EQ(row->GetPropTextByName("FWZLDZ_QX"), "");
            EXPECT_TRUE(f.Editor().DetailChanged());
            Shot(f, "deduct-editor-rent-address");
        });
}

}  // namespace deductscreens_test
