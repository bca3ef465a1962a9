// The payee edit form as a clerk fills it in: both layouts, the field rules, the checks and the save.

#include <gmock/gmock.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/screens/FrmNsrEditView.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/tests/ScreenFixture.h"
#include "ui/kit/FieldColumns.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/IntelligentSearchPop.h"

namespace payeescreens_test {
namespace {

using kwo::payeescreens::TfrmNsrEditView;
using ::testing::Contains;

class EditFormTest : public ListOpenTest {
  protected:
    // The form shown and filled as its timer does.
    std::unique_ptr<TfrmNsrEditView> Form(kwo::INsrItem* source, bool foreign) {
        Manager()->GetQueryCondition()->SetSFWJR(foreign ? 1 : 0);
        auto form = std::make_unique<TfrmNsrEditView>(source, source ? 1 : 0);
        form->show();
        WaitFor([&] { return form->Ready(); });
        Settle();
        return form;
    }
    // Drags the form's scroll bar until `field` is shown whole (as far as the bar goes).
    static void ScrollTo(QScrollArea& area, QWidget& field) {
        QScrollBar* bar = area.verticalScrollBar();
        const int top = field.mapTo(area.widget(), QPoint()).y();
        const int seen = area.viewport()->height();
        if (top < bar->value())
            bar->setValue(top);
        else if (top + field.height() > bar->value() + seen)
            bar->setValue(top + field.height() - seen);
        Settle();
    }
    static void Choose(QComboBox* combo, const QString& text) {
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
    }
    kwo::Ref<kwo::INsrItem> Stored(const std::string& name) {
        auto all = Manager()->GetAllNsrItems();
        for (int i = 0; i < all->GetCount(); ++i)
            if (all->GetNsrItem(i)->GetXM() == name)
                return all->GetNsrItem(i);
        return nullptr;
    }
};

TEST_F(EditFormTest, AClerkAddsADomesticPayeeAndADuplicateIsRefused) {
    auto form = Form(nullptr, false);
    EXPECT_EQ(form->Title(), QStringLiteral("境内人员信息"));
    EXPECT_EQ(form->cbbEdtGJ->Text(), QString::fromStdString(kwo::GetGJDQCodeDict()->GetNameByCode("156")));
    EXPECT_FALSE(form->cbbEdtGJ->isEnabled());
    EXPECT_FALSE(form->dtpEdtCSNY->isEnabled());
    EXPECT_FALSE(form->pnlBasicMiddle->isVisible());
    EXPECT_FALSE(form->edtEdtSSSY->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{form->cbbEdtZZLX, form->cbbEdtXB, form->cbbEdtSFGY})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    Type(form->edtEdtZZHM, QString::fromStdString(IdNumber("19850412", 21)));
    Type(form->edtEdtXM, QStringLiteral("赵六"));
    Choose(form->cbbEdtSFGY, QStringLiteral("雇员"));
    Type(form->edtEdtLXDH, QStringLiteral("13900139000"));
    form->dtpEdtRZSGRQ->SetDate(QDate(2021, 3, 1));
    Settle();
    EXPECT_EQ(form->dtpEdtCSNY->Date(), QDate(1985, 4, 12));  // derived when the number was left
    kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("payees_edit_domestic"));
    Clear();
    QTest::mouseClick(form->btnSave, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(Stored("赵六")) << ::testing::PrintToString(Messages());
    EXPECT_EQ(form->result(), QDialog::Accepted);

    auto again = Form(nullptr, false);
    Type(again->edtEdtZZHM, QString::fromStdString(IdNumber("19850412", 21)));
    Type(again->edtEdtXM, QStringLiteral("赵六"));
    Choose(again->cbbEdtSFGY, QStringLiteral("雇员"));
    Type(again->edtEdtLXDH, QStringLiteral("13900139000"));
    again->dtpEdtRZSGRQ->SetDate(QDate(2021, 3, 1));
    Clear();
    EXPECT_FALSE(again->DoSave());
    EXPECT_THAT(
        Messages(),
        Contains("保存失败，人员 [证照类型:居民身份证] [证照号码:" + IdNumber("19850412", 21) + "]已存在。"));
}

// Run again on the small screens (1280 x 720 and 1366 x 768, at 1 and 1.5): in both groups the form that
// 添加 opens lies inside the screen and fits its width, two columns where they fit and one under the
// other where they do not, so the clerk scrolls up and down only to each field, every field lies whole
// across the part shown, and what is typed into it is there.
TEST_F(EditFormTest, TheClerkReachesEveryFieldByScrollingUpAndDownOnly) {
    frame_->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    auto* list = frame_->findChild<kwo::payeescreens::TfrmNsrMgrView*>();
    ASSERT_NE(list, nullptr);
    for (int group : {0, 1}) {
        SCOPED_TRACE(group == 0 ? "境内人员" : "境外人员");
        QTest::mouseClick(list->tabGroups, Qt::LeftButton, {}, list->tabGroups->tabRect(group).center());
        Settle();
        ASSERT_EQ(Manager()->GetQueryCondition()->GetSFWJR(), group);
        bool checked = false;
        WhenModal([&](QWidget* modal) {
            auto* form = qobject_cast<TfrmNsrEditView*>(modal);
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(WaitFor([&] { return form->Ready(); }));
            Settle();
            EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
            QScrollArea* area = form->scrSections;
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "the form scrolls sideways";
            const QRect shown = area->viewport()->rect();
            std::vector<QLineEdit*> edits;
            for (QWidget* input : area->widget()->findChildren<QWidget*>()) {
                const bool field = qobject_cast<QLineEdit*>(input) || qobject_cast<QComboBox*>(input) ||
                                   input->inherits("kwo::ui::TVertListControl");
                if (!field || !input->isVisible() || qobject_cast<QComboBox*>(input->parentWidget()))
                    continue;
                SCOPED_TRACE(input->objectName().toStdString());
                ScrollTo(*area, *input);
                EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
                const QRect at(input->mapTo(area->viewport(), QPoint()), input->size());
                EXPECT_TRUE(shown.contains(at))
                    << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " beside "
                    << shown.width() << "x" << shown.height();
                auto* edit = qobject_cast<kwo::ui::TKWOEdit*>(input);
                if (edit && edit->isEnabled() && !edit->isReadOnly() &&
                    edit->InputStyle() == kwo::ui::TInputStyle::ISText)
                    edits.push_back(edit);
            }
            ASSERT_FALSE(edits.empty());
            // Each part of the form in two columns where two of its widest cells fit side by side (a
            // caption and an input of a usable width, 220, each, with the gap of 16 between), else in
            // one: the columns counted by where the shown cells start.
            std::map<QWidget*, std::set<int>> columnStarts;
            std::map<QWidget*, int> widestCaption, shownCells;
            for (QWidget* cell : area->widget()->findChildren<QWidget*>()) {
                QWidget* part = cell->parentWidget();
                if (!cell->isVisible() || !part || !dynamic_cast<kwo::ui::TFieldColumns*>(part->layout()))
                    continue;
                columnStarts[part].insert(cell->x());
                ++shownCells[part];
                QWidget* caption = cell->layout()->itemAt(0)->widget();
                widestCaption[part] = std::max(widestCaption[part], caption->width());
            }
            ASSERT_FALSE(columnStarts.empty());
            int parts = 0;
            for (const auto& [part, starts] : columnStarts) {
                if (shownCells[part] < 2)
                    continue;
                const int column = widestCaption[part] + 8 + 220;
                const size_t expected = part->width() >= 2 * column + 16 ? 2 : 1;
                EXPECT_EQ(starts.size(), expected) << "a part " << part->width() << " wide";
                ++parts;
            }
            EXPECT_GT(parts, 0);
            // The last field of the form and the name, beside the number where two columns fit.
            for (auto [edit, text] :
                 {std::pair<QLineEdit*, QString>{edits.back(), QStringLiteral("6222021234")},
                  std::pair<QLineEdit*, QString>{form->edtEdtXM, QStringLiteral("赵六")}}) {
                ScrollTo(*area, *edit);
                QTest::mouseClick(edit, Qt::LeftButton);
                Type(edit, text);
                EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
            }
            kwo::ui::testing::SaveScreenshot(
                *form, group == 0 ? QStringLiteral("payees_edit_domestic_on_the_screen")
                                  : QStringLiteral("payees_edit_foreign_on_the_screen"));
            checked = true;
            Answer(2);  // 不保存
            form->reject();
        });
        QTest::mouseClick(list->btnAdd, Qt::LeftButton);
        EXPECT_TRUE(checked);
    }
}

TEST_F(EditFormTest, TheDocumentKindDecidesTheNationalityAndItsChoices) {
    auto form = Form(nullptr, true);
    EXPECT_EQ(form->Title(), QStringLiteral("境外人员信息"));
    EXPECT_TRUE(form->pnlBasicMiddle->isVisible());
    auto kindName = [](const char* code) {
        return QString::fromStdString(kwo::GetZZLXCodeDict()->GetNameByCode(code));
    };
    struct Case {
        const char* kind;
        bool gjEnabled;
        const char* fixedName;
    };
    const std::string taiwan = kwo::GetGJDQCodeDict()->GetNameByCode("158");
    const Case cases[] = {{"208", true, ""}, {"210", true, ""}, {"213", false, taiwan.c_str()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Choose(form->cbbEdtZZLX, kindName(c.kind));
        Settle();
        EXPECT_EQ(form->cbbEdtGJ->isEnabled(), c.gjEnabled);
        if (*c.fixedName) {
            EXPECT_EQ(form->cbbEdtGJ->Text(), QString::fromUtf8(c.fixedName));
        }
    }
    // The nationality choices of the kinds.
    auto choices = [&form] {
        QStringList out;
        for (const auto& e : form->cbbEdtGJ->Popup()->Items())
            out << e.text;
        return out;
    };
    auto dict = kwo::GetGJDQCodeDict();
    auto country = [&dict](const char* code) { return QString::fromStdString(dict->GetNameByCode(code)); };
    Choose(form->cbbEdtZZLX, kindName("210"));
    EXPECT_EQ(choices(), (QStringList{QStringLiteral("－请选择－"), country("344"), country("446")}));
    Choose(form->cbbEdtZZLX, kindName("208"));
    const QStringList foreignChoices = choices();
    EXPECT_GT(foreignChoices.size(), 100);
    for (const char* code : {"156", "344", "446", "158"}) {
        EXPECT_FALSE(foreignChoices.contains(country(code))) << code;
        EXPECT_FALSE(foreignChoices.contains(QString::fromStdString(dict->GetShortNameByCode(code)))) << code;
    }
    EXPECT_TRUE(foreignChoices.contains(QString::fromStdString(dict->GetShortNameByCode("840"))));
    Choose(form->cbbEdtZZLX, kindName("213"));
    // 213 offers its pairing 238 as the other document.
    EXPECT_GE(form->cbbEdtQTZZLX->findText(kindName("238")), 0);
    Choose(form->cbbEdtZZLX, kindName("208"));
    EXPECT_TRUE(form->edtEdtXMZW->isEnabled());
    kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("payees_edit_foreign"));
}

TEST_F(EditFormTest, TheWheelOverTheForeignFormScrollsItAndChangesNoChoice) {
    auto form = Form(nullptr, true);
    Choose(form->cbbEdtSFGY, QStringLiteral("雇员"));
    form->resize(form->width(), 420);  // shorter than its sections, as on a small screen
    Settle();
    QScrollBar* bar = form->scrSections->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    form->scrSections->ensureWidgetVisible(form->cbbEdtSFGY);
    bar->setValue(0);
    Settle();
    const auto wheel = [&form](int notches) {
        QComboBox* combo = form->cbbEdtSFGY;
        const QPointF at = combo->rect().center();
        for (int i = 0; i < notches; ++i) {
            QWheelEvent turn(at, combo->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &turn);
        }
        Settle();
    };
    // The pointer rests on the employment type while the clerk scrolls down the form.
    wheel(3);
    EXPECT_EQ(form->cbbEdtSFGY->currentText(), QStringLiteral("雇员"));
    EXPECT_GT(bar->value(), 0);
    kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("payees_edit_foreign_wheel"));
    // Chosen from the keyboard, the box takes the wheel.
    form->cbbEdtSFGY->setFocus(Qt::TabFocusReason);
    const int scrolled = bar->value();
    wheel(1);
    EXPECT_NE(form->cbbEdtSFGY->currentText(), QStringLiteral("雇员"));
    EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(EditFormTest, ASubmittedPayeeIsLockedAndAVerifiedOneKeepsItsIdentity) {
    Seed({"孙七", "周八"}, [](kwo::INsrItem& p, int i) {
        p.SetSBZT(i == 1 ? 1 : 0);
        p.SetRZZT(i == 2 ? 2 : 0);
    });
    ASSERT_EQ(Manager()->Reload(), 0);
    auto locked = Form(Stored("孙七").get(), false);
    EXPECT_FALSE(locked->btnSave->isEnabled());
    EXPECT_FALSE(locked->edtEdtLXDH->isEnabled());
    kwo::ui::testing::SaveScreenshot(*locked, QStringLiteral("payees_edit_locked"));
    locked->reject();

    auto verified = Form(Stored("周八").get(), false);
    EXPECT_FALSE(verified->edtEdtXM->isEnabled());
    EXPECT_FALSE(verified->cbbEdtZZLX->isEnabled());
    EXPECT_FALSE(verified->edtEdtZZHM->isEnabled());
    EXPECT_TRUE(verified->btnSave->isEnabled());
}

TEST_F(EditFormTest, AnUndoneEditClosesWithoutAQuestionAndAChangedOneAsks) {
    Seed({"吴九"});
    ASSERT_EQ(Manager()->Reload(), 0);
    auto form = Form(Stored("吴九").get(), false);
    Type(form->edtEdtGH, QStringLiteral("Z9"));
    Type(form->edtEdtGH, QStringLiteral("A1"));
    Clear();
    form->reject();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(form->isVisible());

    auto changed = Form(Stored("吴九").get(), false);
    Type(changed->edtEdtGH, QStringLiteral("B7"));
    Clear();
    Answer(3);  // 取消: stays
    changed->reject();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "您的数据尚未保存,是否保存?");
    EXPECT_EQ(Shown()[0].buttons, "保存;不保存;取消");
    EXPECT_TRUE(changed->isVisible());
    Clear();
    changed->reject();  // the snapshot took the change: no second question
    EXPECT_TRUE(Shown().empty());
}

TEST_F(EditFormTest, ANationalityCorrectedOnOpeningAsksOnTheFirstCloseAndTheDisabilityNumberFollowsItsBox) {
    Seed({"钱一"});
    auto cmd = db_->NewCommand();
    ASSERT_TRUE(cmd->ExecSQL("UPDATE NSRJCXXZB SET GJ = '840'"));
    ASSERT_EQ(Manager()->Reload(), 0);
    auto form = Form(Stored("钱一").get(), false);
    EXPECT_TRUE(form->AutoCorrected());
    EXPECT_EQ(form->Edited()->GetGJ(), "156");
    EXPECT_FALSE(form->cbbEdtGJ->isEnabled());

    form->chbEdtSFCJ->click();
    EXPECT_TRUE(form->edtEdtCJZH->isEnabled());
    EXPECT_TRUE(form->MustMark("CJZH")->isVisibleTo(form.get()));
    Type(form->edtEdtCJZH, QStringLiteral("12345"));
    form->chbEdtSFCJ->click();
    EXPECT_FALSE(form->edtEdtCJZH->isEnabled());
    EXPECT_TRUE(form->edtEdtCJZH->text().isEmpty());

    Clear();
    Answer(3);  // 取消
    form->reject();
    EXPECT_THAT(Messages(), Contains("您的数据尚未保存,是否保存?"));
    Clear();
    form->reject();  // nothing changed since: closes
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EditFormTest, ChangingKindAndNumberNamesBothAndARenameIsLogged) {
    Seed({"郑十"});
    ASSERT_EQ(Manager()->Reload(), 0);
    kwo::Ref<kwo::INsrItem> source = Stored("郑十");
    auto form = Form(source.get(), false);
    Type(form->edtEdtXM, QStringLiteral("郑十一"));
    // The kind and the number both changed: the check names the number last.
    Choose(form->cbbEdtZZLX, QString::fromStdString(kwo::GetZZLXCodeDict()->GetNameByCode("227")));
    form->GetDataFromView();
    form->CheckData();
    EXPECT_NE(form->LastCheckParams().find("COL_USERCHANGE=ZZLX"), std::string::npos);
    Choose(form->cbbEdtZZLX, QString::fromStdString(kwo::GetZZLXCodeDict()->GetNameByCode("201")));
    Type(form->edtEdtZZHM, QString::fromStdString(IdNumber("19900307", 77)));
    Clear();
    ASSERT_TRUE(form->DoSave()) << ::testing::PrintToString(Messages());
    EXPECT_NE(form->LastCheckParams().find("COL_USERCHANGE=ZZHM"), std::string::npos);
    EXPECT_EQ(source->GetXM(), "郑十一");
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT CZNR FROM RZB"));
    ASSERT_FALSE(q->IsEof());
    EXPECT_EQ(q->GetFields()->GetField(0)->AsString(),
              "纳税人：【郑十】（居民身份证-" + IdNumber("19900307", 1) + "）的姓名改为【郑十一】");
}

TEST_F(EditFormTest, TheOtherDocumentsNumberIsConfirmedByItsKindsRule) {
    auto name = [](const char* code) { return kwo::GetZZLXCodeDict()->GetNameByCode(code); };
    struct Case {
        const char* kind;
        const char* number;
        std::string question;  // empty: no question
    };
    const Case cases[] = {
        {"210", "H12345678", ""},
        {"210", "H1234567", "[" + name("210") + "]的号码长度只能为9位，且只能出现数字和字母，是否确认无误？"},
        {"210", "H1234-678",
         "[" + name("210") + "]的号码长度只能为9位，且只能出现数字和字母，是否确认无误？"},
        {"213", "12345678", ""},
        {"213", "1234567A", "[" + name("213") + "]的号码只能为8位数字，是否确认无误？"},
        {"237", "H12345678901234567", ""},
        {"238", "12345678901234567",
         "[" + name("238") + "]的号码长度只能为18位，且只能出现数字和字母，是否确认无误？"},
        {"233", "ABC123456789012", ""},
        {"233", "ABC12345678901",
         "[" + name("233") + "]的号码长度只能为15位，且只能出现数字和字母，是否确认无误？"},
        {"208", "anything", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.number);
        EXPECT_EQ(kwo::payeescreens::OtherDocumentQuestion(c.kind, c.number), c.question);
    }
}

// Receives the addresses the client hands to the browser.
class TUrlCatcher : public QObject {
    Q_OBJECT
  public:
    std::vector<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(EditFormTest, TheRareCharacterLinkOpensOnlyASecureAddressInTheBrowser) {
    const std::filesystem::path app = kwo::GetSubAppInfo()->GetPath();
    std::filesystem::create_directories(app / "Fonts");
    std::ofstream(app / "Fonts" / "RareGlyph_SIP.TTF") << "not a font";
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c : {Case{"https://spz.example.cn/input", true},
                          Case{"http://spz.example.cn/input", false}, Case{"file:///usr/bin/xterm", false}}) {
        SCOPED_TRACE(c.url);
        std::ofstream(app / "SpzConfig.ini") << "[spz]\nurl=" << c.url << "\n";
        auto form = Form(nullptr, false);
        EXPECT_TRUE(form->labSPZ->isVisible());
        catcher.opened.clear();
        Clear();
        form->OpenRareCharacters();
        EXPECT_EQ(catcher.opened.size(), c.opened ? 1u : 0u);
        if (!c.opened) {
            EXPECT_THAT(Messages(), Contains("生僻字页面地址无效，请联系服务开发商。"));
        }
        form->reject();
    }
    for (const char* scheme : {"https", "http", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    std::filesystem::remove(app / "SpzConfig.ini");
}

}  // namespace
}  // namespace payeescreens_test

#include "EditFormTest.moc"
