// Corrections of a declared month as the clerk makes them on the road (RoadFixture.h): a void asks
// first and goes to the bureau only on "是"; the amendment of a paid month asks only what was not paid
// and cannot be voided, which the clerk is told at once; a voided amendment leaves the month as the
// bureau then holds it, declared as it was before; and a month whose earlier month was never declared
// is neither calculated nor sent over that gap.

#include <QAbstractItemView>
#include <QTextEdit>

#include "tests/road/RoadFixture.h"

namespace road_test {
namespace {

class CorrectionRoadTest : public RoadTest {
  protected:
    // Everything a box or a result window says: its labels and its text fields.
    static QString Said(QWidget& box) {
        QString text = box.windowTitle();
        for (QLabel* label : box.findChildren<QLabel*>())
            text += QLatin1Char('\n') + label->text();
        for (QPlainTextEdit* edit : box.findChildren<QPlainTextEdit*>())
            text += QLatin1Char('\n') + edit->toPlainText();
        for (QTextEdit* edit : box.findChildren<QTextEdit*>())
            text += QLatin1Char('\n') + edit->toPlainText();
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>())
            text += QLatin1Char('\n') + button->text();
        return text;
    }
    // Answers the next dialog by its button `caption`, keeping what it said in `said` and saving its
    // screenshot as `shot` when one is named.
    void AnswerWith(const QString& caption, QString* said, const QString& shot = {}) {
        AnswerNextWithButton(caption, [this, caption, said, shot](QWidget& box) {
            if (said)
                *said = Said(box);
            if (!shot.isEmpty())
                Shot(box, shot);
            EXPECT_TRUE(ClickButton(box, caption)) << caption.toStdString();
        });
    }
    // January declared through the screens (as the road goes, with its figures) and its feedback
    // fetched; the declaration step is open.
    void DeclaredJanuary() {
        ASSERT_NO_FATAL_FAILURE(CalculatedJanuary());
        ASSERT_NO_FATAL_FAILURE(OpenDeclaration());
        ASSERT_NO_FATAL_FAILURE(SendFirstDeclaration());
        ASSERT_NO_FATAL_FAILURE(FetchFeedback());
    }
    // The declared month amended with "更正申报" and the amendment sent and fed back.
    void AmendedAndDeclared(const QString& shots) {
        ASSERT_TRUE(ClickButton(*declare_, QStringLiteral("更正申报")));
        WaitForAnswers();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return FindButton(*declare_, QStringLiteral("发送申报")); }, 20000));
        EXPECT_EQ(DeclarationColumn("SBLX"), "1");
        AnswerDeclarationPassword();
        ASSERT_NO_FATAL_FAILURE(SendDeclaration(shots + QStringLiteral("_amendment_sent")));
        ASSERT_NO_FATAL_FAILURE(FetchFeedback());
        EXPECT_EQ(DeclarationColumn("SBCS"), "2");
        Shot(*frame_, shots + QStringLiteral("_amendment_declared"));
    }
    // January declared and paid, then amended with the same figures and the amendment declared; the
    // declaration step is open.
    void PaidAndAmended() {
        ASSERT_NO_FATAL_FAILURE(DeclaredJanuary());
        ASSERT_NO_FATAL_FAILURE(PayMonth(QStringLiteral("270.00")));
        ASSERT_NO_FATAL_FAILURE(ShowMainView());
        ASSERT_NO_FATAL_FAILURE(OpenDeclaration());
        ASSERT_NO_FATAL_FAILURE(AmendedAndDeclared(QStringLiteral("paid")));
    }
    // "作废申报" clicked and its question answered with `answer`; what the question said.
    QString VoidAnswered(const QString& answer) {
        QString question;
        AnswerWith(answer, &question, QStringLiteral("void_question"));
        EXPECT_TRUE(ClickButton(*declare_, QStringLiteral("作废申报")));
        WaitForAnswers();
        return question;
    }
};

// "作废申报" on the declared January asks first: "否" leaves the month declared and sends nothing; "是"
// sends the void, the pane says the request went out (not that the data are wrong), and the feedback
// tells the bureau voided it: the month is to be declared again.
TEST_F(CorrectionRoadTest, AVoidGoesToTheBureauOnlyWhenTheClerkSaysSo) {
    prefix_ = QStringLiteral("road_void_");
    ASSERT_NO_FATAL_FAILURE(DeclaredJanuary());
    const QString question = VoidAnswered(QStringLiteral("否"));
    EXPECT_TRUE(question.contains(QStringLiteral("确定要作废2026年01月的综合所得预扣预缴申报吗？")))
        << question.toStdString();
    EXPECT_TRUE(Answered("6047", 0)) << "nothing voided on 否";
    EXPECT_TRUE(ShowsDeclared());
    EXPECT_EQ(DeclarationColumn("ZFBZ"), "-2");

    EXPECT_FALSE(VoidAnswered(QStringLiteral("是")).isEmpty()) << "the void asked again";
    EXPECT_TRUE(Answered("6047", 1)) << "the void sent on 是";
    EXPECT_TRUE(DeclarePaneHas(QStringLiteral("已成功发送作废申请")));
    EXPECT_FALSE(DeclarePaneHas(QStringLiteral("数据不正确")));
    Shot(*frame_, QStringLiteral("sent"));

    ASSERT_TRUE(ClickButton(*declare_, QStringLiteral("获取反馈")));
    WaitForAnswers();
    EXPECT_TRUE(QTest::qWaitFor([this] { return DeclarePaneHas(QStringLiteral("作废成功")); }, 120'000));
    EXPECT_FALSE(DeclarePaneHas(QStringLiteral("数据不正确")));
    EXPECT_EQ(DeclarationColumn("SBBZ"), "0");
    EXPECT_TRUE(FindButton(*declare_, QStringLiteral("发送申报")));
    Shot(*frame_, QStringLiteral("voided"));
}

// January declared and paid, then amended with the same figures: the tax the first declaration paid
// counts for the amendment, nothing more is due, and the month reads so; the payment screen asks
// nothing of it.
TEST_F(CorrectionRoadTest, APaidMonthsAmendmentAsksOnlyWhatWasNotPaid) {
    prefix_ = QStringLiteral("road_paid_amend_");
    ASSERT_NO_FATAL_FAILURE(PaidAndAmended());
    EXPECT_EQ(DeclarationColumn("KKFKBZ"), "3");
    EXPECT_TRUE(HasLabel(*declare_, QStringLiteral("申报成功,无需扣款")));

    // The payment screen, opened anew (its page of the first payment closed), finds nothing of the
    // month to pay and says so.
    frame_->CloseView(kwo::ui::ViewHandle(pay_));
    QString told;
    AnswerWith(QStringLiteral("确定"), &told, QStringLiteral("nothing_due"));
    ASSERT_NO_FATAL_FAILURE(GoHome());
    pay_ = OpenFromHome(QStringLiteral("税款缴纳"));
    ASSERT_NE(pay_, nullptr);
    WaitForAnswers();
    EXPECT_TRUE(told.contains(QStringLiteral("无需缴款"))) << told.toStdString();
    auto* due = pay_->findChild<QLabel*>(QStringLiteral("lblYBTSE"));
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->text(), QStringLiteral("0.00"));
    for (QAbstractItemView* grid : pay_->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = grid->isVisible() ? grid->model() : nullptr;
        for (int r = 0; model && r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                EXPECT_NE(model->index(r, c).data().toString(), QStringLiteral("2026年01月"))
                    << "a month with nothing due offered for payment";
    }
    Shot(*frame_, QStringLiteral("payment"));
}

// January declared and paid, then amended: voiding the amendment would void the paid month at the
// bureau, so it is refused at once with its reason, without a question whose 是 could only be refused,
// and nothing goes out; the month stays declared.
TEST_F(CorrectionRoadTest, APaidMonthsAmendmentIsNotVoided) {
    prefix_ = QStringLiteral("road_paid_void_");
    ASSERT_NO_FATAL_FAILURE(PaidAndAmended());

    // The first box that comes up is read; a question would be answered "否".
    QString refusal;
    AnswerNextDialog([this, &refusal](QWidget& box) {
        refusal = Said(box);
        Shot(box, QStringLiteral("refusal"));
        EXPECT_TRUE(ClickButton(box, QStringLiteral("确定")) || ClickButton(box, QStringLiteral("否")));
    });
    ASSERT_TRUE(ClickButton(*declare_, QStringLiteral("作废申报")));
    WaitForAnswers();
    EXPECT_FALSE(refusal.contains(QStringLiteral("确定要作废"))) << "asked first: " << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("当前申报记录不可执行作废操作。"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("税款已缴纳"))) << refusal.toStdString();
    EXPECT_TRUE(Answered("6047", 0)) << "no void sent";
    EXPECT_EQ(DeclarationColumn("ZFBZ"), "-2");
    EXPECT_TRUE(ShowsDeclared());
    Shot(*frame_, QStringLiteral("refused"));
}

// January declared, not paid, amended and the amendment declared; the amendment voided: the bureau then
// holds the first declaration, and so does the client: the month reads declared with its first
// record, its tax still due at the bureau, and not undeclared.
TEST_F(CorrectionRoadTest, AVoidedAmendmentLeavesTheMonthAsDeclaredBefore) {
    prefix_ = QStringLiteral("road_amend_void_");
    ASSERT_NO_FATAL_FAILURE(DeclaredJanuary());
    ASSERT_NO_FATAL_FAILURE(AmendedAndDeclared(QStringLiteral("unpaid")));
    VoidAnswered(QStringLiteral("是"));
    EXPECT_TRUE(Answered("6047", 1)) << "the void sent";
    ASSERT_TRUE(ClickButton(*declare_, QStringLiteral("获取反馈")));
    WaitForAnswers();
    EXPECT_TRUE(QTest::qWaitFor([this] { return DeclarePaneHas(QStringLiteral("作废成功")); }, 120'000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return ShowsDeclared(); }, 20000)) << "the month reads undeclared";
    EXPECT_EQ(DeclarationColumn("SBCS"), "1");
    EXPECT_EQ(DeclarationColumn("SBBZ"), "2");
    EXPECT_EQ(DeclarationColumn("SBFKBZ"), "3");
    EXPECT_FALSE(FindButton(*declare_, QStringLiteral("发送申报")));
    EXPECT_TRUE(FindButton(*declare_, QStringLiteral("更正申报")));
    Shot(*frame_, QStringLiteral("voided"));
    // The bureau still asks the month's tax of the first declaration.
    ASSERT_NO_FATAL_FAILURE(PayMonth(QStringLiteral("270.00")));
}

// January's wages typed and calculated but never declared; February's calculation names January as
// missing and waits ("暂不算税"), and February cannot be sent.
TEST_F(CorrectionRoadTest, AMonthAfterAnUndeclaredOneWaitsForIt) {
    prefix_ = QStringLiteral("road_gap_");
    ASSERT_NO_FATAL_FAILURE(CalculatedJanuary());

    ASSERT_NO_FATAL_FAILURE(GoHome());
    prefix_ = QStringLiteral("road_gap_feb_");
    ASSERT_NO_FATAL_FAILURE(PickIncomeMonth(2026, 2));
    ASSERT_NO_FATAL_FAILURE(OpenWithholding());
    ASSERT_NO_FATAL_FAILURE(TypeWages());
    QString gap;
    AnswerWith(QStringLiteral("暂不算税"), &gap, QStringLiteral("question"));
    ASSERT_NO_FATAL_FAILURE(OpenCalculation());
    EXPECT_TRUE(gap.contains(QStringLiteral("1月的申报信息"))) << gap.toStdString();
    EXPECT_TRUE(gap.contains(QStringLiteral("如果是新登记注册单位"))) << gap.toStdString();
    EXPECT_TRUE(gap.contains(QStringLiteral("新登记注册单位，继续算税"))) << gap.toStdString();
    EXPECT_FALSE(HasLabel(*calc_, QStringLiteral("270.00")));
    Shot(*frame_, QStringLiteral("waits"));

    ASSERT_NO_FATAL_FAILURE(OpenDeclaration());
    if (FindButton(*declare_, QStringLiteral("发送申报"))) {
        QString refusal;
        AnswerWith(QStringLiteral("确定"), &refusal, QStringLiteral("send_refused"));
        ASSERT_TRUE(ClickButton(*declare_, QStringLiteral("发送申报")));
        WaitForAnswers();
        EXPECT_FALSE(refusal.isEmpty());
    }
    EXPECT_TRUE(Answered("6012", 0)) << "February sent over the gap";
    EXPECT_NE(DeclarationColumn("SBBZ"), "2");
    Shot(*frame_, QStringLiteral("not_sent"));
}

}  // namespace
}  // namespace road_test
