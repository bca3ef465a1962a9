// The road of one month as a clerk goes it, in the frame on a data folder of its own with the shipped
// local bureau program over HTTPS: the first login, the agent registered in the wizard, three payees
// added, submitted and their feedback fetched, the wages typed in, the month calculated, declared to
// the bureau, its feedback fetched and the tax paid through the agent's three-party agreement; then a
// later run on the same data enters the agent through the multi-company manager and finds the month
// declared and paid. Every screen saved as a screenshot.

#include "tests/road/RoadFixture.h"

namespace road_test {
namespace {

TEST_F(RoadTest, AMonthFromTheFirstLoginToTheBureausFeedback) {
    ASSERT_NO_FATAL_FAILURE(CalculatedJanuary());

    // Step 4: the month's totals in the head and the check of what may be sent.
    ASSERT_NO_FATAL_FAILURE(OpenDeclaration());
    EXPECT_TRUE(HasLabel(*declare_, QStringLiteral("270.00")));
    Shot(*frame_, QStringLiteral("15_declare"));

    // The first send asks for the declaration password to be set; the clerk cancels it. That is a
    // cancellation: no box comes up, nothing goes to the bureau, and the month stays to be sent.
    {
        std::vector<std::string> told;
        const std::unique_ptr<QTimer> boxes =
            AnswerEveryModal([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                             [this, &told](QWidget& w) {
                                 told.push_back(qobject_cast<QMessageBox*>(&w)->text().toStdString());
                                 Shot(w, QStringLiteral("16_box_after_cancel"));
                                 w.close();
                             });
        AnswerNextModalTitled(
            QStringLiteral("申报密码设置"),
            [this](QWidget& setting) {
                Shot(setting, QStringLiteral("16_password_setting_cancelled"));
                ASSERT_TRUE(ClickButton(setting, QStringLiteral("取消")));
            },
            120'000);
        ASSERT_TRUE(ClickButton(*declare_, QStringLiteral("发送申报")));
        WaitForAnswers();
        EXPECT_TRUE(told.empty()) << "a box after the cancelled password step: " << told.front();
        EXPECT_FALSE(DeclarePaneHas(QStringLiteral("NoErrorMsg")));
        EXPECT_NE(DeclarationColumn("SBBZ"), "2");
        EXPECT_TRUE(FindButton(*declare_, QStringLiteral("发送申报")));
        EXPECT_TRUE(Answered("6012", 0)) << "nothing sent";
        Shot(*frame_, QStringLiteral("16_cancelled"));
    }

    // The send: every payee of the month has wages, so the whole-staff check has nothing to show and no
    // empty findings window stands between the clerk and the send.
    ASSERT_NO_FATAL_FAILURE(SendFirstDeclaration());
    EXPECT_TRUE(Answered("6012", 1)) << "one declaration sent";
    ASSERT_NO_FATAL_FAILURE(FetchFeedback());
    EXPECT_TRUE(Answered("6012", 1)) << "one declaration sent";
    ASSERT_NO_FATAL_FAILURE(PayMonth(QStringLiteral("270.00")));

    // 10. A later run on the same data: the clerk logs in, picks the agent in the multi-company
    // manager, and finds the month declared and paid.
    hub_ = nullptr;
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    // The login opens on the way the clerk entered last time, the local one, and asks for the password
    // the wizard set: a wrong one is refused, the right one enters.
    AnswerNextModal([this](QWidget& login) {
        ASSERT_NE(PasswordField(login), nullptr) << "the login opens on the local password";
        TypeInto(*PasswordField(login), QStringLiteral("Wrong#2026"));
        AnswerNextModal([this](QWidget& box) {
            Shot(box, QStringLiteral("21_wrong_password"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ClickButton(login, QStringLiteral("登录"));
        EXPECT_TRUE(login.isVisible());
        TypeInto(*PasswordField(login), QStringLiteral("Secret#2026"));
        Shot(login, QStringLiteral("21_login_again"));
        ClickButton(login, QStringLiteral("登录"));
    });
    ASSERT_TRUE(StartClient());
    WaitForAnswers();
    // The agent entered at login is the stored one, with the bureau's registration.
    ASSERT_TRUE(hub_->GetKjywrInfo());
    EXPECT_EQ(hub_->GetKjywrInfo()->GetDJXH(), kRegistered);
    QTreeWidgetItem* companies = nullptr;
    for (QTreeWidgetItemIterator it(frame_->Navigation()); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("多企业管理"))
            companies = *it;
    ASSERT_NE(companies, nullptr);
    AnswerNextModal([this](QWidget& manager) {
        auto* grid = manager.findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 1);
        bool named = false;
        for (int c = 0; c < grid->columnCount(); ++c)
            named =
                named || (grid->item(0, c) && grid->item(0, c)->text() == QStringLiteral("本地单位L0XY1D"));
        EXPECT_TRUE(named) << "the agent the wizard registered";
        Shot(manager, QStringLiteral("22_multi_company"));
        auto* enter = qobject_cast<QAbstractButton*>(grid->cellWidget(0, 8));
        ASSERT_NE(enter, nullptr);
        QTest::mouseClick(enter, Qt::LeftButton);
    });
    emit frame_->Navigation()->itemClicked(companies, 0);
    WaitForAnswers();
    ASSERT_TRUE(hub_->GetKjywrInfo());
    EXPECT_EQ(hub_->GetKjywrInfo()->GetDJXH(), kRegistered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame_->Views().size() == 1u; }, 5000));
    ASSERT_EQ(frame_->Views().size(), 1u);
    EXPECT_EQ(View(0)->objectName(), QStringLiteral("Tfrm_KWOHomePage"));
    Shot(*frame_, QStringLiteral("23_home_again"));

    main_ = OpenFromHome(QStringLiteral("综合所得申报"));
    ASSERT_NE(main_, nullptr) << "the main view did not open again";
    WaitForAnswers();
    ASSERT_NO_FATAL_FAILURE(OpenDeclaration());
    EXPECT_TRUE(QTest::qWaitFor([this] { return ShowsDeclared(); }, 5000)) << "the month reads declared";
    EXPECT_TRUE(FindButton(*declare_, QStringLiteral("更正申报")));
    EXPECT_FALSE(FindButton(*declare_, QStringLiteral("发送申报")));
    EXPECT_TRUE(Answered("6012", 1)) << "one declaration sent";
    Shot(*frame_, QStringLiteral("24_declared_again"));
}

}  // namespace
}  // namespace road_test
