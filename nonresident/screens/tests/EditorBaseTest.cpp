// The income editor as a clerk meets it in the wage list of non-residents: the payee found by any of
// its three search boxes, one record after another in one opening, the question on closing with figures
// typed and not saved and what each of its answers does, the donation method that decides whether
// the allowed donation is computed or typed, the captions' help in balloons, the income period in its
// date fields, the author's exempt income following what the clerk typed last, the checks' messages in
// the fields they are about, the number fields' limit on what is typed, and the rate and deduction
// drop-downs.

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <optional>

#include "declaring/screens/FrmTaxEditBase.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/ControlMsgHint.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::TfrmTaxEditBase;
using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

class EditorBaseTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        AddPayee("PA", "Smith PA", 10, true, "208", "A01");
        AddPayee("PB", "Jones PB", 10, true, "208", "B02");
        AddPayee("PC", "Brown PC", 10, true, "208", "C03");
    }

    // The kind's list (the wages' by default) and its editor opened by 添加; `answer` runs in the
    // editor, which must be closed by the time it returns.
    void AddInEditor(const std::function<void(TfrmTaxEditBase&)>& answer, const char* code = "09-02-01-00") {
        if (list_) {
            list_->close();
            Settle();
            list_ = nullptr;
        }
        TfrmTaxListBase* list = OpenList(code);
        ASSERT_TRUE(list);
        bool closed = false;
        t::AnswerNextModal([&](QWidget& dialog) {
            auto* editor = As<TfrmTaxEditBase>(&dialog);
            ASSERT_TRUE(editor);
            answer(*editor);
            closed = !editor->isVisible();
            if (!closed) {  // the test failed inside: let it go so that the test ends
                script_->PushAnswer({2, false, ""});
                t::ClickButton(*editor, QStringLiteral("关闭"));
            }
        });
        QTest::mouseClick(list->btn_Add, Qt::LeftButton);
        ASSERT_TRUE(t::ModalAnswersDone());
        EXPECT_TRUE(closed);
        list_ = list;
    }

    std::string Stored(const char* nsrid, const char* column) {
        return Scalar(std::string("SELECT group_concat(") + column + ") FROM KWO_FJM_LDSDB WHERE NSRID='" +
                      nsrid + "' AND SDYF='202406'");
    }

    int Asked() {
        int n = 0;
        for (const kwo::UIRequest& r : script_->Shown())
            if (r.text == "您的数据尚未保存,是否保存?" && r.buttons == "保存;不保存;取消" &&
                r.caption == "提示消息")
                ++n;
        return n;
    }

    TfrmTaxListBase* list_ = nullptr;
};

TEST_F(EditorBaseTest, EachSearchBoxFindsThePayeeAndEachSavedRecordLeavesAnEmptyHeaderForTheNext) {
    using Box = kwo::ui::TIntelligentSearch* TfrmTaxEditBase::*;
    struct Case {
        const char* box;
        Box member;
        const char* typed;
        const char* nsrid;
        const char* name;
        const char* gh;
        const char* income;
    };
    const Case cases[] = {
        {"edtGH", &TfrmTaxEditBase::edtGH, "B02", "PB", "Jones PB", "B02", "3000"},
        {"edtXM", &TfrmTaxEditBase::edtXM, "Smith", "PA", "Smith PA", "A01", "5000"},
        {"edtZZHM", &TfrmTaxEditBase::edtZZHM, "E1234PC", "PC", "Brown PC", "C03", "8000"},
    };
    int saved = 0;
    AddInEditor([&](TfrmTaxEditBase& editor) {
        auto* header = editor.findChild<QGroupBox*>(QStringLiteral("pnlNSRInfo"));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->title(), QStringLiteral("基本信息"));
        QStringList sections;
        for (const char* name : {"pnlSR", "pnlKCJJC", "pnlSKJS"})
            if (auto* box = editor.findChild<QGroupBox*>(QString::fromLatin1(name)))
                sections << box->title();
        EXPECT_EQ(sections, QStringList({QStringLiteral("本期收入及免税收入"), QStringLiteral("扣除及减除"),
                                         QStringLiteral("税款计算")}));
        EXPECT_EQ(editor.edtGH->DefaultText(), QStringLiteral("请输入工号"));
        EXPECT_EQ(editor.edtXM->DefaultText(), QStringLiteral("请输入姓名"));
        EXPECT_EQ(editor.edtZZHM->DefaultText(), QStringLiteral("请输入证照号码"));
        for (const Case& c : cases) {
            kwo::ui::TIntelligentSearch* box = editor.*c.member;
            EXPECT_EQ(box->objectName(), QString::fromLatin1(c.box));
            ASSERT_TRUE(PickPayee(*box, QString::fromLatin1(c.typed))) << c.box;
            // Whichever box found the payee, the header shows all of who it is.
            EXPECT_EQ(editor.edtGH->Text(), QString::fromLatin1(c.gh)) << c.box;
            EXPECT_EQ(editor.edtXM->Text(), QString::fromLatin1(c.name)) << c.box;
            EXPECT_EQ(editor.edtZZHM->Text(), QStringLiteral("E1234") + QString::fromLatin1(c.nsrid))
                << c.box;
            EXPECT_EQ(editor.edtEdtZZLX->text(), QStringLiteral("外国护照")) << c.box;
            t::TypeInto(*editor.Field("SRE"), QString::fromLatin1(c.income));
            t::SaveScreenshot(editor, QStringLiteral("fjm-editor-found-by-") + QString::fromLatin1(c.box));
            ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("保存")));
            EXPECT_EQ(Messages().back(), "新增成功！") << c.box;
            // The list behind and its head count the record at once.
            auto* list = As<TfrmTaxListBase>(editor.parentWidget());
            ASSERT_TRUE(list);
            ++saved;
            EXPECT_EQ(list->Grid()->DataList().size(), static_cast<size_t>(saved)) << c.box;
            EXPECT_EQ(list->lblRS->text(), QString::number(saved)) << c.box;
            // Open for the next record, its header and figures empty.
            EXPECT_TRUE(editor.isVisible()) << c.box;
            EXPECT_EQ(editor.edtGH->Text(), QString()) << c.box;
            EXPECT_EQ(editor.edtXM->Text(), QString()) << c.box;
            EXPECT_EQ(editor.edtZZHM->Text(), QString()) << c.box;
            EXPECT_EQ(editor.edtEdtZZLX->text(), QString()) << c.box;
            EXPECT_TRUE(editor.edtXM->isEnabled()) << c.box;
            EXPECT_EQ(*Amount::Parse(editor.Field("SRE")->text().toStdString()), Amount()) << c.box;
        }
        t::SaveScreenshot(editor, "fjm-editor-after-three-records");
        // Nothing typed since the last save: closing asks nothing.
        ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
    });
    EXPECT_EQ(Asked(), 0);
    for (const Case& c : cases)
        EXPECT_EQ(*Amount::Parse(Stored(c.nsrid, "SRE")), *Amount::Parse(c.income)) << c.nsrid;
    ASSERT_TRUE(list_);
    Settle();
    EXPECT_EQ(list_->Grid()->DataList().size(), 3u);
    t::SaveScreenshot(*list_, "fjm-wage-list-three-records");

    // An edit saved says so and stays open on the row.
    list_->Grid()->Frame()->vstMain->selectRow(0);
    const QString name = Cell(*list_, 0, "XM");
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->edtXM->Text(), name);
        EXPECT_FALSE(editor->edtXM->isEnabled());
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("9000"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "修改成功！");
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->edtXM->Text(), name);
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list_->DoModify();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_LDSDB WHERE SRE = 9000"), "1");
    EXPECT_EQ(Asked(), 0);
}

TEST_F(EditorBaseTest, ClosingWithAFigureTypedAsksAndEachAnswerDoesWhatItSays) {
    struct Case {
        const char* nsrid;
        int answer;          // 1 保存, 2 不保存, 3 取消
        bool byTheCloseBox;  // the title bar's close box, else the 关闭 button
        const char* screenshot;
    };
    const Case cases[] = {
        {"PA", 3, false, "fjm-editor-close-asked-cancel"},
        {"PB", 2, true, "fjm-editor-close-asked-dont-save"},
        {"PC", 1, false, "fjm-editor-close-asked-save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nsrid);
        const int askedBefore = Asked();
        AddInEditor([&](TfrmTaxEditBase& editor) {
            ASSERT_TRUE(PickPayee(*editor.edtZZHM, QStringLiteral("E1234") + QString::fromLatin1(c.nsrid)));
            t::TypeInto(*editor.Field("SRE"), QStringLiteral("5000"));
            t::SaveScreenshot(editor, c.screenshot);
            script_->PushAnswer({c.answer, false, ""});
            if (c.byTheCloseBox)
                QTest::mouseClick(editor.btn_Close, Qt::LeftButton);
            else
                ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
            Settle();
            EXPECT_EQ(Asked(), askedBefore + 1);
            if (c.answer != 3)
                return;
            // "取消": the dialog stays with what was typed.
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.Field("SRE")->text(), QStringLiteral("5000"));
            EXPECT_EQ(editor.edtXM->Text(), QStringLiteral("Smith PA"));
            // Let go at last.
            script_->PushAnswer({2, false, ""});
            ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
        });
    }
    // Only "保存" stored its figure.
    EXPECT_EQ(Stored("PA", "SRE"), "");
    EXPECT_EQ(Stored("PB", "SRE"), "");
    EXPECT_EQ(*Amount::Parse(Stored("PC", "SRE")), *Amount::Parse("5000"));
    const std::vector<std::string> shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "新增成功！"), shown.end());
}

TEST_F(EditorBaseTest, TheAllowedDonationIsTypedOnlyForTheMixedMethodAndComputedOtherwise) {
    struct Shown {
        QString allowed;
        bool typed = false;
    };
    std::map<QString, Shown> shown;
    bool white = false;
    QStringList methods;
    QString jcfy, tax;
    AddInEditor([&](TfrmTaxEditBase& editor) {
        ASSERT_TRUE(PickPayee(*editor.edtXM, QStringLiteral("Smith")));
        QComboBox* method = editor.ChoiceField("JZLX");
        ASSERT_TRUE(method);
        ASSERT_TRUE(editor.Field("SJJZE"));
        QLineEdit* allowed = editor.Field("ZYKCDJZE");
        ASSERT_TRUE(allowed);
        EXPECT_EQ(editor.CaptionLabel("JZLX")->text(), QStringLiteral("捐赠方式："));
        EXPECT_EQ(editor.CaptionLabel("SJJZE")->text(), QStringLiteral("实际捐赠额："));
        for (int i = 0; i < method->count(); ++i)
            methods << method->itemText(i);
        t::TypeInto(*editor.Field("SRE"), QStringLiteral("10000"));
        t::TypeInto(*editor.Field("SJJZE"), QStringLiteral("2000"));
        jcfy = editor.ChoiceField("JCFY")->currentText();
        auto choose = [&](const QString& text) {
            method->setFocus();
            const int at = method->findText(text);
            ASSERT_GE(at, 0) << text.toStdString();
            for (int step = 0; step < method->count() && method->currentIndex() != at; ++step)
                QTest::keyClick(method, method->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_EQ(method->currentIndex(), at);
        };
        for (const char* m : {"全额扣除", "限额扣除"}) {
            choose(QString::fromUtf8(m));
            shown[QString::fromUtf8(m)] = {allowed->text(), !allowed->isReadOnly()};
        }
        choose(QStringLiteral("混合"));
        shown[QStringLiteral("混合")].typed = !allowed->isReadOnly();
        // Typed, it is white as the other typed fields, not the grey of the figures shown only.
        white = allowed->grab().toImage().pixelColor(6, allowed->height() / 2) == QColor(Qt::white);
        t::TypeInto(*allowed, QStringLiteral("800"));
        shown[QStringLiteral("混合")].allowed = allowed->text();
        tax = editor.Field("YNSE")->text();
        t::SaveScreenshot(editor, "fjm-editor-donation-mixed");
        ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "新增成功！");
        ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
    });
    EXPECT_EQ(methods,
              QStringList({QStringLiteral("限额扣除"), QStringLiteral("全额扣除"), QStringLiteral("混合")}));
    // The non-resident's wage deducts 5000 a month, shown as the amounts beside it are, and stored plain.
    EXPECT_EQ(jcfy, QStringLiteral("5,000.00"));
    const std::optional<Amount> stored = Amount::Parse(Stored("PA", "JCFY"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, *Amount::Parse("5000"));
    // The full method allows the whole donation; the limited one 30 % of what is left after the
    // deduction, (10000 - 5000) × 30 % = 1500, at most the donation.
    EXPECT_EQ(shown[QStringLiteral("全额扣除")].allowed, QStringLiteral("2000.00"));
    EXPECT_FALSE(shown[QStringLiteral("全额扣除")].typed);
    EXPECT_EQ(shown[QStringLiteral("限额扣除")].allowed, QStringLiteral("1500.00"));
    EXPECT_FALSE(shown[QStringLiteral("限额扣除")].typed);
    EXPECT_TRUE(shown[QStringLiteral("混合")].typed);
    EXPECT_TRUE(white);
    EXPECT_EQ(shown[QStringLiteral("混合")].allowed, QStringLiteral("800"));
    // 10000 - 5000 - 800 = 4200 taxed at 10 % less 210.
    EXPECT_EQ(tax, QString::number(4200 * 0.10 - 210, 'f', 2));
    EXPECT_EQ(Stored("PA", "JZLX"), "2");
    EXPECT_EQ(*Amount::Parse(Stored("PA", "ZYKCDJZE")), *Amount::Parse("800"));
    EXPECT_EQ(*Amount::Parse(Stored("PA", "SJJZE")), *Amount::Parse("2000"));
}

// The balloon window of the application's tips while the editor shows them (the editor's module has
// its own copy of the kit, so it is told by its class's name); null when there is none.
QWidget* Balloon() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("kwo::ui::TCustomHint"))
            return w;
    return nullptr;
}

// The mouse resting on a control, as the platform tells it once the pointer stops there.
void RestMouseOn(QWidget& control) {
    const QPoint at = control.rect().center();
    QTest::mouseMove(&control, at);
    QHelpEvent rest(QEvent::ToolTip, at, control.mapToGlobal(at));
    QApplication::sendEvent(&control, &rest);
}

TEST_F(EditorBaseTest, TheCaptionsHelpShowsInABalloonAndThePeriodInItsDateFields) {
    const QString donation = QStringLiteral("准予扣除的捐赠额：按规定可以扣除的公益慈善捐赠额。");
    const QString deduction = QStringLiteral("减除费用：按规定从收入中减除的费用。");
    struct Case {
        const char* code;  // the kind's list
        const char* prop;
        QString help;  // the dictionary's, none when empty
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        // The whole-year bonus names no helped fields of its own: its captions find their help.
        {"09-02-17-00", "ZYKCDJZE", donation, Qt::WhatsThisCursor},
        {"09-02-17-00", "SRE", QString(), Qt::WhatsThisCursor},
        // The wages' own helped fields keep the hand.
        {"09-02-01-00", "JCFY", deduction, Qt::PointingHandCursor},
        {"09-02-01-00", "ZYKCDJZE", donation, Qt::PointingHandCursor},
        {"09-02-01-00", "YNSSDE", QString(), Qt::WhatsThisCursor},
    };
    QString balloonText;
    for (const char* code : {"09-02-17-00", "09-02-01-00"}) {
        SCOPED_TRACE(code);
        const bool wages = std::string(code) == "09-02-01-00";
        AddInEditor(
            [&](TfrmTaxEditBase& editor) {
                EXPECT_TRUE(Balloon());
                for (const Case& c : cases) {
                    if (std::string(c.code) != code)
                        continue;
                    QLabel* label = editor.CaptionLabel(c.prop);
                    ASSERT_TRUE(label) << c.prop;
                    EXPECT_EQ(label->toolTip(), c.help) << c.prop;
                    EXPECT_EQ(label->cursor().shape(), c.cursor) << c.prop;
                }
                // Neither the title nor the section captions.
                EXPECT_NE(editor.lblSysTitle->cursor().shape(), Qt::WhatsThisCursor);
                for (QGroupBox* box : editor.findChildren<QGroupBox*>())
                    EXPECT_EQ(box->toolTip(), QString()) << box->title().toStdString();
                // The month's period, shown only.
                EXPECT_FALSE(editor.dtpEdtQSRQ->isEnabled());
                EXPECT_FALSE(editor.dtpEdtZZRQ->isEnabled());
                EXPECT_EQ(editor.dtpEdtQSRQ->DateFmt(), QStringLiteral("yyyy.mm.dd"));
                EXPECT_EQ(editor.dtpEdtZZRQ->DateFmt(), QStringLiteral("yyyy.m.d"));
                EXPECT_EQ(editor.dtpEdtQSRQ->Date(), QDate(2024, 6, 1));
                EXPECT_EQ(editor.dtpEdtZZRQ->Date(), QDate(2024, 6, 30));
                EXPECT_EQ(editor.dtpEdtQSRQ->text(), QStringLiteral("2024.06.01"));
                EXPECT_EQ(editor.dtpEdtZZRQ->text(), QStringLiteral("2024.6.30"));
                if (!wages) {
                    ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
                    return;
                }
                ASSERT_TRUE(PickPayee(*editor.edtXM, QStringLiteral("Smith")));
                t::TypeInto(*editor.Field("SRE"), QStringLiteral("8000"));
                // The mouse rests on a helped caption: its help in a balloon.
                RestMouseOn(*editor.CaptionLabel("JCFY"));
                QTRY_VERIFY(Balloon() && Balloon()->isVisible());
                balloonText = Balloon()->accessibleName();
                t::SaveScreenshot(editor, "fjm-editor-help-balloon");
                EXPECT_EQ(editor.dtpEdtQSRQ->text(), QStringLiteral("2024.06.01"));
                // A remark takes 256 characters at most.
                t::TypeInto(*editor.Field("BZ"), QString(300, QLatin1Char('r')));
                EXPECT_EQ(editor.Field("BZ")->text(), QString(256, QLatin1Char('r')));
                ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("保存")));
                EXPECT_EQ(Messages().back(), "新增成功！");
                // The next record's period as well.
                EXPECT_EQ(editor.dtpEdtZZRQ->text(), QStringLiteral("2024.6.30"));
                ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
            },
            code);
        // The application's tips are plain again once the editor is gone.
        EXPECT_FALSE(Balloon());
    }
    EXPECT_EQ(balloonText, deduction);
    // The period stored as shown.
    EXPECT_EQ(Stored("PA", "substr(QSRQ, 1, 10)"), "2024-06-01");
    EXPECT_EQ(Stored("PA", "substr(ZZRQ, 1, 10)"), "2024-06-30");
    EXPECT_EQ(Stored("PA", "BZ"), std::string(256, 'r'));
}

// An author's remuneration is taxed on what is left after a fifth for costs, 30 % of that being exempt;
// an exempt income typed larger stays as long as it is not above what is left, until the income itself
// is typed again, which takes the 30 % back.
TEST_F(EditorBaseTest, TheAuthorsExemptIncomeFollowsTheIncomeTypedLastInAddingAndInEditing) {
    // The monthly table of a non-resident.
    auto tax = [](double sre, double mssd) {
        const double base = sre - sre * 0.2 - mssd;
        struct Band {
            double upTo, rate, quick;
        };
        const Band bands[] = {{3000, 0.03, 0},     {12000, 0.10, 210},  {25000, 0.20, 1410},
                              {35000, 0.25, 2660}, {55000, 0.30, 4410}, {80000, 0.35, 7160},
                              {1e18, 0.45, 15160}};
        for (const Band& b : bands)
            if (base <= b.upTo)
                return base * b.rate - b.quick;
        return 0.0;
    };
    struct Step {
        const char* prop;
        const char* typed;
        double sre, mssd;  // what the row then holds
    };
    const double share = 0.3 * 0.8;  // of the income
    const Step adding[] = {
        {"SRE", "10000", 10000, 10000 * share},
        {"MSSD", "5000", 10000, 5000},           // more than 30 %, not above what is left: kept
        {"SRE", "12000", 12000, 12000 * share},  // the income typed again: back to 30 %
        {"MSSD", "1000", 12000, 12000 * share},  // less than 30 %: the 30 %
        {"MSSD", "9000", 12000, 9000},
        {"BZ", "x", 12000, 9000},  // another field typed: the exempt income stays
    };
    const Step editing[] = {
        {"MSSD", "10000", 12000, 12000 * share},  // above what is left (9600): the 30 %
        {"MSSD", "8000", 12000, 8000},
        {"SRE", "20000", 20000, 20000 * share},
    };
    auto walk = [&](TfrmTaxEditBase& editor, const auto& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.prop) + " " + step.typed);
            t::TypeInto(*editor.Field(step.prop), QString::fromLatin1(step.typed));
            EXPECT_EQ(*Amount::Parse(editor.Field("YNSE")->text().toStdString()),
                      *Amount::Parse(QString::number(tax(step.sre, step.mssd), 'f', 2).toStdString()));
            if (std::string(step.prop) != "MSSD") {
                EXPECT_EQ(*Amount::Parse(editor.Field("MSSD")->text().toStdString()),
                          *Amount::Parse(QString::number(step.mssd, 'f', 2).toStdString()));
            }
        }
    };
    AddInEditor(
        [&](TfrmTaxEditBase& editor) {
            ASSERT_TRUE(PickPayee(*editor.edtXM, QStringLiteral("Smith")));
            walk(editor, adding);
            ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("保存")));
            EXPECT_EQ(Messages().back(), "新增成功！");
            ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
        },
        "09-02-06-00");
    ASSERT_TRUE(list_);
    Settle();
    ASSERT_EQ(list_->Grid()->DataList().size(), 1u);
    EXPECT_EQ(*Amount::Parse(Cell(*list_, 0, "MSSD").toStdString()), *Amount::Parse("9000"));
    list_->Grid()->Frame()->vstMain->selectRow(0);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        walk(*editor, editing);
        t::SaveScreenshot(*editor, "fjm-editor-author-exempt-edited");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "修改成功！");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list_->DoModify();
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    EXPECT_EQ(*Amount::Parse(Cell(*list_, 0, "MSSD").toStdString()),
              *Amount::Parse(QString::number(20000 * share, 'f', 2).toStdString()));
    EXPECT_EQ(*Amount::Parse(Cell(*list_, 0, "YNSE").toStdString()),
              *Amount::Parse(QString::number(tax(20000, 20000 * share), 'f', 2).toStdString()));
}

// The check message a field shows in its balloon now; empty while none shows.
QString BalloonOf(QWidget& field) {
    for (QWidget* w : field.findChildren<QWidget*>())
        if (w->inherits("kwo::ui::TControlMsgHint") && w->isVisible())
            return static_cast<kwo::ui::TControlMsgHint*>(w)->MsgText();
    return {};
}

TEST_F(EditorBaseTest, ARefusedRowShowsEachMessageInItsFieldUntilWhatIsTypedPutsItRight) {
    // The non-resident's monthly table: tax on what is left after 5000 a month for wages, after a
    // fifth for costs and 30 % of that exempt for an author's remuneration.
    auto wageTax = [](double sre) {
        const double base = sre - 5000;
        return base <= 3000 ? base * 0.03 : base <= 12000 ? base * 0.10 - 210 : base * 0.20 - 1410;
    };
    auto authorsTax = [](double sre) {
        const double base = sre * 0.8 * 0.7;
        return base <= 3000 ? base * 0.03 : base * 0.10 - 210;
    };
    struct Step {
        const char* prop;
        const char* typed;
    };
    struct Case {
        const char* code;
        std::vector<Step> refused;  // typed before the save that is refused
        const char* prop;           // the field that tells why
        const char* message;
        Step put;  // typed after: the message goes
        double tax;
    };
    const Case cases[] = {
        // 10000: 5600 left, 350 tax; a relief of 500 is more than that; 400 is still more, 300 is not.
        {"09-02-06-00",
         {{"SRE", "10000"}, {"JMSE", "500"}},
         "JMSE",
         "减免税额不能大于应纳税额",
         {"JMSE", "300"},
         authorsTax(10000)},
        // 8000 of wages: 3000 left, 90 tax; the relief of 100 fits once the wage is 20000 (1590 tax).
        {"09-02-01-00",
         {{"SRE", "8000"}, {"JMSE", "100"}},
         "JMSE",
         "减免税额不能大于应纳税额",
         {"SRE", "20000"},
         wageTax(20000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QString told, balloon, afterWrong, afterPut;
        bool focused = false, stayed = false;
        size_t boxes = 0;
        QString tax;
        AddInEditor(
            [&](TfrmTaxEditBase& editor) {
                ASSERT_TRUE(PickPayee(*editor.edtXM, QStringLiteral("Smith")));
                for (const Step& step : c.refused)
                    t::TypeInto(*editor.Field(step.prop), QString::fromLatin1(step.typed));
                // The clerk works in the dialog again once the payee's list has closed.
                editor.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
                editor.Field("SRE")->setFocus();
                const size_t before = Messages().size();
                ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("保存")));
                boxes = Messages().size() - before;
                stayed = editor.isVisible();
                QLineEdit* field = editor.Field(c.prop);
                ASSERT_TRUE(field);
                told = editor.CheckMessage(c.prop);
                // The cursor in the field, the field in view and its message in the balloon beside it.
                focused = editor.focusWidget() == field && !field->visibleRegion().isEmpty();
                QTRY_VERIFY(!BalloonOf(*field).isEmpty());
                balloon = BalloonOf(*field);
                t::SaveScreenshot(editor,
                                  QStringLiteral("fjm-editor-check-balloon-") + QString::fromLatin1(c.code));
                // Typing something still wrong keeps the message.
                if (std::string(c.put.prop) == c.prop) {
                    t::TypeInto(*field, QStringLiteral("400"));
                    afterWrong = editor.CheckMessage(c.prop);
                } else {
                    afterWrong = told;
                }
                t::TypeInto(*editor.Field(c.put.prop), QString::fromLatin1(c.put.typed));
                afterPut = editor.CheckMessage(c.prop);
                field->setFocus();
                EXPECT_EQ(BalloonOf(*field), QString());
                tax = editor.Field("YNSE")->text();
                ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("保存")));
                EXPECT_EQ(Messages().back(), "新增成功！");
                ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
            },
            c.code);
        EXPECT_EQ(boxes, 0u) << "the message goes to its field, not to a box";
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(focused);
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.message))) << told.toStdString();
        EXPECT_EQ(balloon, told);
        EXPECT_EQ(afterWrong, told);
        EXPECT_EQ(afterPut, QString());
        EXPECT_EQ(*Amount::Parse(tax.toStdString()),
                  *Amount::Parse(QString::number(c.tax, 'f', 2).toStdString()));
        ASSERT_TRUE(list_);
        EXPECT_EQ(list_->Grid()->DataList().size(), 1u);
    }
}

TEST_F(EditorBaseTest, NumberFieldsTakeTwelveCharactersTypedAndShowALongComputedFigureWhole) {
    QStringList kept;
    QString pasted, tax, due;
    const char* typed[] = {"SRE", "MSSD", "QT", "SJJZE", "JMSE"};
    AddInEditor([&](TfrmTaxEditBase& editor) {
        ASSERT_TRUE(PickPayee(*editor.edtXM, QStringLiteral("Smith")));
        for (const char* prop : typed) {
            t::TypeInto(*editor.Field(prop), QStringLiteral("1234567890123"));
            kept << editor.Field(prop)->text();
            t::TypeInto(*editor.Field(prop), QStringLiteral("0"));
        }
        // Pasted the same: what fits is taken.
        QGuiApplication::clipboard()->setText(QStringLiteral("98765432109876"));
        t::TypeInto(*editor.Field("SRE"), QString());
        QTest::keyClick(editor.Field("SRE"), Qt::Key_V, Qt::ControlModifier);
        pasted = editor.Field("SRE")->text();
        // Twelve nines of wages: the tax the editor computes is longer than twelve characters.
        t::TypeInto(*editor.Field("SRE"), QStringLiteral("999999999999"));
        tax = editor.Field("YNSE")->text();
        due = editor.Field("YBTSE")->text();
        t::SaveScreenshot(editor, "fjm-editor-long-figures");
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
    });
    for (const QString& text : kept)
        EXPECT_EQ(text, QStringLiteral("123456789012"));
    EXPECT_EQ(kept.size(), static_cast<qsizetype>(std::size(typed)));
    EXPECT_EQ(pasted, QStringLiteral("987654321098"));
    // (999999999999 - 5000) × 45 % - 15160, to the cent.
    const Amount expected = *Amount::Parse("999999994999") * *Amount::Parse("0.45") - *Amount::Parse("15160");
    EXPECT_EQ(tax.toStdString(), expected.Format(2));
    EXPECT_EQ(due.toStdString(), expected.Format(2));
    EXPECT_GT(tax.size(), 12);
}

TEST_F(EditorBaseTest, TheRateAndTheDeductionAreDropDownsOfTheRowsRatesAndItsOwnDeduction) {
    // The non-resident's monthly rates of wages, and the lease's: 800 up to 4000, a fifth above.
    const QStringList wageRates = {QStringLiteral("3.00"),  QStringLiteral("10.00"), QStringLiteral("20.00"),
                                   QStringLiteral("25.00"), QStringLiteral("30.00"), QStringLiteral("35.00"),
                                   QStringLiteral("45.00")};
    struct Case {
        const char* code;
        const char* income;
        QStringList rates;
        QString rate;
        QString deduction;
    };
    // The deduction reads as the amounts in the fields do, grouped: 5,000.00 a month of wages; 800.00 of
    // a lease up to 4,000.00, a fifth above (10,000.00 × 20 % = 2,000.00). The rates read as listed.
    const Case cases[] = {
        {"09-02-01-00", "8000", {QStringLiteral("3.00")}, QStringLiteral("3.00"), QStringLiteral("5,000.00")},
        {"09-02-01-00",
         "20000",
         {QStringLiteral("20.00")},
         QStringLiteral("20.00"),
         QStringLiteral("5,000.00")},
        {"09-02-01-00",
         "130000",
         {QStringLiteral("45.00")},
         QStringLiteral("45.00"),
         QStringLiteral("5,000.00")},
        {"09-02-09-00", "3000", {QStringLiteral("20.00")}, QStringLiteral("20.00"), QStringLiteral("800.00")},
        {"09-02-09-00",
         "10000",
         {QStringLiteral("20.00")},
         QStringLiteral("20.00"),
         QStringLiteral("2,000.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.income);
        QStringList rates, deductions;
        QString rate, percent;
        bool rateChosen = true, deductionTyped = true;
        std::pair<int, int> widths;
        AddInEditor(
            [&](TfrmTaxEditBase& editor) {
                ASSERT_TRUE(PickPayee(*editor.edtXM, QStringLiteral("Smith")));
                QComboBox* sl = editor.ChoiceField("SL");
                QComboBox* jcfy = editor.ChoiceField("JCFY");
                ASSERT_TRUE(sl && jcfy);
                EXPECT_FALSE(editor.Field("SL"));
                EXPECT_FALSE(editor.Field("JCFY"));
                t::TypeInto(*editor.Field("SRE"), QString::fromLatin1(c.income));
                for (int i = 0; i < sl->count(); ++i)
                    rates << sl->itemText(i);
                rate = sl->currentText();
                rateChosen = sl->isEnabled();
                for (int i = 0; i < jcfy->count(); ++i)
                    deductions << jcfy->itemText(i);
                deductionTyped = jcfy->isEditable();
                // The drop-downs take the width the fields beside them take.
                widths = {jcfy->width(), editor.Field("SJJZE")->width()};
                if (auto* sign = editor.findChild<QLabel*>(QStringLiteral("lblSLPercent"));
                    sign && sign->isVisible())
                    percent = sign->text();
                t::SaveScreenshot(editor, QStringLiteral("fjm-editor-rate-") + QString::fromLatin1(c.code));
                script_->PushAnswer({2, false, ""});
                ASSERT_TRUE(t::ClickButton(editor, QStringLiteral("关闭")));
            },
            c.code);
        EXPECT_EQ(rates, c.rates);
        EXPECT_EQ(rate, c.rate);
        EXPECT_FALSE(rateChosen) << "the rate follows the income";
        EXPECT_EQ(percent, QStringLiteral("%"));
        EXPECT_EQ(deductions, QStringList({c.deduction}));
        EXPECT_FALSE(deductionTyped);
        EXPECT_NEAR(widths.first, widths.second, 8);
    }
}

TEST_F(EditorBaseTest, ARowOfNoStartDateShowsItsStartEmptyAndKeepsIt) {
    // A stored row whose period has no start (the no-date of a cleared record).
    Ref<kwo::IKWO_FJM_TaxItemManager> m = Manager("WJRZCGZXJ");
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FJM_TaxItem> row;
    ASSERT_EQ(m->NewTaxItem(row, m->GetSDXM()), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::INsrItems> payees = m->GetNsrItems();
    const int index = payees->IndexOfNSRID("PA");
    ASSERT_GE(index, 0);
    row->SetNsr(payees->GetNsrItem(index).get());
    row->SetNSRID("PA");
    row->SetSRE(*Amount::Parse("6000"));
    row->SetQSRQ(kwo::DateTime::NoDate());
    ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
    std::string params = "SAVETYPE=INSERT;";
    ASSERT_EQ(m->SaveObject(row.get(), params), 0) << m->GetErrorInfo()->GetErrorMsg();
    const std::string start = Stored("PA", "QSRQ");
    ASSERT_TRUE(start.rfind("0100-01-01", 0) == 0) << start;

    TfrmTaxListBase* list = OpenList("09-02-01-00");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    list->Grid()->Frame()->vstMain->selectRow(0);
    QString shownStart, shownEnd;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        shownStart = editor->dtpEdtQSRQ->text();
        shownEnd = editor->dtpEdtZZRQ->text();
        EXPECT_FALSE(editor->dtpEdtQSRQ->Date());
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("9000"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "修改成功！");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->DoModify();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(shownStart, QString());
    EXPECT_EQ(shownEnd, QStringLiteral("2024.6.30"));
    EXPECT_EQ(*Amount::Parse(Stored("PA", "SRE")), *Amount::Parse("9000"));
    EXPECT_EQ(Stored("PA", "QSRQ"), start);
    EXPECT_EQ(Stored("PA", "substr(ZZRQ, 1, 10)"), "2024-06-30");
}

}  // namespace
}  // namespace fjm_screens_test
