// The fixture's steps of a month on the road (RoadFixture.h).

#include "tests/road/RoadFixture.h"

#include <QRegularExpression>

namespace road_test {

void RoadTest::FirstStart() {
    // 1. The first start: the login (its tips over it, read once), the local login that needs no
    // password yet, the operator's data, the agent registered and the login password set in the wizard.
    // The new data folder's database gets the shipped schema first, with its progress shown.
    AnswerNextModal([this](QWidget& progress) { Shot(progress, QStringLiteral("00_database_upgrade")); });
    // The login's tips come up over it as it shows, read once.
    AnswerNextModal([this](QWidget& tips) {
        Shot(tips, QStringLiteral("01_login_tips"));
        ASSERT_TRUE(ClickButton(tips, QStringLiteral("我知道了")));
    });
    AnswerNextModal([this](QWidget& login) {
        Shot(login, QStringLiteral("01_login"));
        ASSERT_TRUE(ClickButton(login, QStringLiteral("原本地登录")));
    });
    AnswerNextModal([this](QWidget& collect) {
        auto edits = collect.findChildren<QLineEdit*>();
        ASSERT_GE(edits.size(), 2);
        TypeInto(*edits[0], QStringLiteral("王会计"));
        TypeInto(*edits[1], QStringLiteral("13812345678"));
        Shot(collect, QStringLiteral("02_operator"));
        ClickButton(collect, QStringLiteral("保存"));
    });
    AnswerNextModal([this](QWidget& wizard) {
        // A credit code with one character mistyped (its check character no longer fits) is refused
        // before anything goes to the bureau; the clerk reads why and stays on the step.
        for (const char* name : {"edtNSRSBH", "edtQRNSRSBH"})
            TypeInto(*wizard.findChild<QLineEdit*>(QString::fromLatin1(name)),
                     QStringLiteral("91310000MA1FL0XY1G"));
        bool refused = false;
        AnswerNextModal([this, &refused](QWidget& box) {
            Shot(box, QStringLiteral("03_wizard_check_character"));
            for (QLabel* label : box.findChildren<QLabel*>())
                refused = refused || label->text() == QStringLiteral(
                                                          "您输入的纳税人识别号（统一社会信用代码）"
                                                          "校验位不正确，请核对后重新输入。");
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        EXPECT_TRUE(refused) << "a credit code with a wrong check character was taken";
        auto* number = wizard.findChild<QLineEdit*>(QStringLiteral("edtNSRSBH"));
        ASSERT_NE(number, nullptr);
        EXPECT_TRUE(number->isVisible()) << "the wizard left its first step";
        // Registered at the bureau, which takes any agent a clerk types and names it.
        for (const char* name : {"edtNSRSBH", "edtQRNSRSBH"})
            TypeInto(*wizard.findChild<QLineEdit*>(QString::fromLatin1(name)),
                     QStringLiteral("91310000MA1FL0XY1D"));
        Shot(wizard, QStringLiteral("03_wizard"));
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        // The login password, on by default: a weak one is refused by the rule, then a good one taken.
        auto* step = wizard.findChild<QWidget*>(QStringLiteral("TframePWDSet"));
        ASSERT_NE(step, nullptr);
        auto passwords = step->findChildren<QLineEdit*>();
        ASSERT_GE(passwords.size(), 2);
        for (QLineEdit* edit : passwords)
            if (edit->echoMode() == QLineEdit::Password)
                TypeInto(*edit, QStringLiteral("12345678"));
        AnswerNextModal([this](QWidget& box) {
            Shot(box, QStringLiteral("03_weak_password"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        for (QLineEdit* edit : passwords)
            if (edit->echoMode() == QLineEdit::Password)
                TypeInto(*edit, QStringLiteral("Secret#2026"));
        Shot(wizard, QStringLiteral("03_login_password"));
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        // The welcome goes by itself; then the client asks how the agent's declarations are sealed:
        // with the declaration password.
        AnswerNextModal([this](QWidget& welcome) {
            EXPECT_EQ(welcome.objectName(), QStringLiteral("TfrmDkdjWelcome"));
            Shot(welcome, QStringLiteral("04_welcome"));
        });
        AnswerNextModal([this](QWidget& choice) {
            EXPECT_EQ(choice.objectName(), QStringLiteral("Tfrm_CustomDlgSelectCA"));
            Choose(choice, "cbxCertType", QStringLiteral("申报密码"));
            Shot(choice, QStringLiteral("04_crypt_type"));
            ClickButton(choice, QStringLiteral("保存"));
        });
        AnswerNextModal([this](QWidget& box) {
            Shot(box, QStringLiteral("04_crypt_type_saved"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("开始使用")));
    });
    ASSERT_TRUE(StartClient());
    WaitForAnswers();
    ASSERT_TRUE(hub_->GetKjywrInfo());
    EXPECT_EQ(hub_->GetKjywrInfo()->GetDJXH(), kRegistered);
    ASSERT_EQ(frame_->Views().size(), 1u);
    home_ = View(0);
    ASSERT_NE(home_, nullptr);
    EXPECT_EQ(home_->objectName(), QStringLiteral("Tfrm_KWOHomePage"));
    Shot(*frame_, QStringLiteral("04_home"));
    // The bureau's notices come down after the page shows; the one that pops up is read and closed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return noticesRead_ > 0; }, 600'000)) << "the bureau's notice";
    WaitForAnswers();
}

void RoadTest::PickIncomeMonth(int year, int month) {
    auto* monthBox = home_->findChild<QAbstractButton*>(QStringLiteral("dtSDYF"));
    ASSERT_NE(monthBox, nullptr);
    EXPECT_FALSE(monthBox->text().isEmpty());
    ASSERT_NO_FATAL_FAILURE(PickMonth(*monthBox, year, month, prefix_ + QStringLiteral("04_month_box")));
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(),
              QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0')).toStdString());
}

void RoadTest::AddPayees() {
    // 2. Three payees through the payee list and its edit form; the list's notice comes first, once.
    AnswerNextModal([this](QWidget& notice) {
        EXPECT_EQ(notice.objectName(), QStringLiteral("frmNotice"));
        Shot(notice, QStringLiteral("05_payee_notice"));
        for (QAbstractButton* button : notice.findChildren<QAbstractButton*>())
            if (button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    });
    QWidget* payees = OpenFromHome(QStringLiteral("人员信息采集"));
    WaitForAnswers();
    ASSERT_NE(payees, nullptr) << "the payee list did not open";
    Shot(*frame_, QStringLiteral("05_payees"));
    for (int i = 0; i < 3; ++i) {
        const QString number =
            QString::fromStdString(IdentityNumber("1101051980010100" + std::to_string(2 * i + 1)));
        AnswerNextModal([&, i, number](QWidget& form) {
            ASSERT_EQ(form.objectName(), QStringLiteral("frmNsrEditView"));
            // The form fills itself from a timer once shown: the clerk types once it is ready.
            ASSERT_TRUE(QTest::qWaitFor([&form] { return form.property("ready").toBool(); }, 10000));
            TypeInto(*Field(form, "edtEdtZZHM"), number);
            TypeInto(*Field(form, "edtEdtXM"), QString::fromUtf8(kPayeeNames[i]));
            Choose(form, "cbbEdtSFGY", QStringLiteral("雇员"));
            TypeInto(*Field(form, "edtEdtLXDH"), QStringLiteral("1381234567") + QString::number(i));
            TypeInto(*Field(form, "dtpEdtRZSGRQ"), QStringLiteral("2025-03-01"));
            QTest::keyClick(Field(form, "dtpEdtRZSGRQ"), Qt::Key_Tab);
            if (i == 0)
                Shot(form, QStringLiteral("06_payee_form"));
            auto* save = form.findChild<QAbstractButton*>(QStringLiteral("btnSave"));
            ASSERT_NE(save, nullptr);
            QTest::mouseClick(save, Qt::LeftButton);
        });
        // The save's result, read and closed.
        AnswerNextModal([this, i](QWidget& box) {
            if (i == 0)
                Shot(box, QStringLiteral("06_payee_saved"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(*payees, QStringLiteral("添加")));
        WaitForAnswers();
    }
    Shot(*frame_, QStringLiteral("07_payees_added"));
    auto db = hub_->GetDBMechanism();
    auto count = db->NewQuery();
    ASSERT_TRUE(count->OpenSQL("SELECT COUNT(*) FROM NSRJCXXZB"));
    EXPECT_EQ(count->GetFields()->GetField(0)->AsString(), "3");

    // "本月新增" counts the payees hired in the income month (the three were hired on 2025-03-01), before
    // the submission and after the feedback alike; the submission's question counts the persons the bureau
    // does not know yet, all three.
    auto* increase = payees->findChild<QLabel*>(QStringLiteral("lblIncrease"));
    ASSERT_NE(increase, nullptr);
    const QString hiredInMonth = hub_->GetSystemBusinessInfo()->GetSDYF() == "202503" ? "3" : "0";
    EXPECT_EQ(increase->text(), hiredInMonth);
    QString question;

    // The payees go to the bureau, and its feedback gives each its registration.
    for (auto [step, boxes] : {std::pair{"报送", 2}, std::pair{"获取反馈", 1}}) {
        for (int k = 0; k < boxes; ++k)
            AnswerNextModal(
                [this, step, k, &question](QWidget& box) {
                    if (k == 0 && QString::fromUtf8(step) == QStringLiteral("报送"))
                        for (QLabel* label : box.findChildren<QLabel*>())
                            question += label->text();
                    Shot(box, QStringLiteral("07_%1_%2").arg(QString::fromUtf8(step)).arg(k));
                    for (const char* caption : {"是", "确定", "确认", "关闭"})
                        if (ClickButton(box, QString::fromUtf8(caption)))
                            return;
                },
                // However long the bureau takes on a busy machine: a box left unanswered would wait forever.
                120'000);
        ASSERT_TRUE(ClickButton(*payees, QString::fromUtf8(step)));
        WaitForAnswers();
    }
    const QRegularExpressionMatch asked =
        QRegularExpression(QStringLiteral("其中有\\[(\\d+)\\]位新增人员")).match(question);
    ASSERT_TRUE(asked.hasMatch()) << question.toStdString();
    EXPECT_EQ(asked.captured(1), QStringLiteral("3")) << question.toStdString();
    EXPECT_EQ(increase->text(), hiredInMonth) << "本月新增 after the feedback";
    auto submitted = db->NewQuery();
    ASSERT_TRUE(submitted->OpenSQL("SELECT COUNT(*) FROM NSRJCXXZB WHERE SBZT = 2"));
    EXPECT_EQ(submitted->GetFields()->GetField(0)->AsString(), "3") << "the three payees submitted";
    Shot(*frame_, QStringLiteral("07_payees_submitted"));
}

void RoadTest::OpenWithholding() {
    // 3. The month's withholding from the home page's cell.
    main_ = OpenFromHome(QStringLiteral("综合所得申报"));
    ASSERT_NE(main_, nullptr) << "the main view did not open";
    EXPECT_EQ(main_->objectName(), QStringLiteral("Tfrm_YKYJView_Main"));
    Shot(*frame_, QStringLiteral("08_withholding"));
}

void RoadTest::TypeWages() {
    // 4. The normal wages: the list opens from step 1 (the month's deduction hint first, once), and a
    // row per payee goes in through the record editor.
    AnswerNextModal([this](QWidget& hint) {
        EXPECT_EQ(hint.objectName(), QStringLiteral("Tfrm_ZxfjkcHint"));
        Shot(hint, QStringLiteral("09_deduction_hint"));
        ClickButton(hint, QStringLiteral("确定"));
    });
    // The wizard that would generate the month's rows from an earlier month: the clerk types them.
    AnswerNextModal([this](QWidget& question) {
        Shot(question, QStringLiteral("10_generate_question"));
        if (!ClickButton(question, QStringLiteral("否")))
            ClickButton(question, QStringLiteral("取消"));
    });
    auto* choice = main_->findChild<QTableWidget*>();
    ASSERT_NE(choice, nullptr);
    const size_t before = frame_->Views().size();
    QTest::mouseClick(choice->viewport(), Qt::LeftButton, {},
                      choice->visualRect(choice->model()->index(0, 0)).center());
    for (int i = 0; i < 100 && frame_->Views().size() <= before; ++i)
        QTest::qWait(10);
    ASSERT_GT(frame_->Views().size(), before) << "the wage list did not open";
    QWidget* wages = View(frame_->Views().size() - 1);
    EXPECT_EQ(wages->objectName(), QStringLiteral("TFrm_YKYJView_ReportFill"));
    WaitForAnswers();
    Shot(*frame_, QStringLiteral("10_wages_empty"));

    // One row per opening of the record editor: the payee picked in its search box, the amounts typed.
    for (int i = 0; i < 3; ++i) {
        AnswerNextModal([&, i](QWidget& editor) {
            EXPECT_EQ(editor.objectName(), QStringLiteral("TFrm_YJYKReportEdit"));
            editor.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
            ASSERT_TRUE(PickInSearch(editor, "edtXM", QString::fromUtf8(kPayeeNames[i]))) << kPayeeNames[i];
            TypeInto(*Field(editor, "edtSRE"), QStringLiteral("10000"));
            TypeInto(*EditEndingWith(editor, "JBYLAOBXF"), QStringLiteral("1000"));
            TypeInto(*EditEndingWith(editor, "ZNJYZCLJ"), QStringLiteral("1000"));
            if (i == 0)
                Shot(editor, QStringLiteral("11_wage_editor"));
            EXPECT_TRUE(ClickButton(editor, QStringLiteral("保存")));
            ClickButton(editor, QStringLiteral("取消"));
        });
        AnswerNextModal([this, i](QWidget& box) {
            if (i == 0)
                Shot(box, QStringLiteral("12_wage_saved"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(*wages, QStringLiteral("添加")));
        WaitForAnswers();
    }
    auto rows = hub_->GetDBMechanism()->NewQuery();
    ASSERT_TRUE(rows->OpenSQL("SELECT COUNT(*) FROM KWO_YKYJ_GZXJB WHERE SDYF = '" +
                              hub_->GetSystemBusinessInfo()->GetSDYF() + "'"));
    EXPECT_EQ(rows->GetFields()->GetField(0)->AsString(), "3");
    Shot(*frame_, QStringLiteral("13_wages_filled"));
    // Back to the main view.
    ASSERT_TRUE(ClickButton(*wages, QStringLiteral("返回")));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(ShowMainView());
}

void RoadTest::GoHome() {
    QTabWidget* pages = Pages();
    ASSERT_NE(pages, nullptr);
    auto* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QApplication::processEvents();
}

void RoadTest::ShowMainView() {
    QTabWidget* pages = Pages();
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(frame_->HostOf(kwo::ui::ViewHandle(main_)));
    QApplication::processEvents();
}

void RoadTest::OpenStep(int step, const char* view, QWidget*& opened) {
    QWidget* button = StepButton(*main_, step);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    WaitForAnswers();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    opened = Child(*main_, view);
    ASSERT_NE(opened, nullptr) << "step " << step << " did not open";
}

void RoadTest::OpenCalculation() {
    ASSERT_NO_FATAL_FAILURE(OpenStep(2, "kwo::ykyjscreens::Tfrm_YKYJCalcTax", calc_));
}

void RoadTest::CalculatedJanuary() {
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    // The new agent works on the month declared now (the one before today's); the clerk works on
    // January, picked in the home page's month box.
    const QDate lastMonth = QDate::currentDate().addMonths(-1);
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(),
              lastMonth.toString(QStringLiteral("yyyyMM")).toStdString());
    ASSERT_NO_FATAL_FAILURE(PickIncomeMonth(2026, 1));
    ASSERT_NO_FATAL_FAILURE(AddPayees());
    ASSERT_NO_FATAL_FAILURE(OpenWithholding());
    ASSERT_NO_FATAL_FAILURE(TypeWages());
    // No earlier months to fetch: 10,000 less the 5,000 of the month and 2,000 of deductions, at 3%,
    // for each of the three.
    ASSERT_NO_FATAL_FAILURE(OpenCalculation());
    EXPECT_TRUE(HasLabel(*calc_, QStringLiteral("270.00")));
    Shot(*frame_, QStringLiteral("14_calculated"));
}

void RoadTest::OpenDeclaration() {
    ASSERT_NO_FATAL_FAILURE(OpenStep(4, "kwo::ykyjscreens::Tfrm_YKYJReportDeclare", declare_));
    // The view's own feedback fetch of its opening has had its turn, so that a result box read after a
    // click is the click's.
    auto* opening = declare_->findChild<QTimer*>(QStringLiteral("tmrFK"));
    ASSERT_NE(opening, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opening->isActive(); }, 120'000));
}

void RoadTest::AnswerFirstPasswordCheck() {
    // The agent's declarations carry the declaration password: the bureau has none for the new agent
    // yet, so the clerk sets it first in place of the default one (the tax number's last six), then
    // types it for this declaration, mistyping it once. The progress windows of the bureau's checks
    // come and go between the dialogs.
    // The old password is checked: any other than the default is refused by the bureau and the clerk
    // stays in the dialog to type it again.
    AnswerNextModalTitled(
        QStringLiteral("申报密码设置"),
        [this](QWidget& setting) {
            const std::pair<const char*, QString> typed[] = {
                {"edtOld", QStringLiteral("123456")},
                {"edtNew", QString::fromLatin1(kDeclarationPassword)},
                {"edtConfirm", QString::fromLatin1(kDeclarationPassword)}};
            for (const auto& [name, text] : typed) {
                auto* edit = setting.findChild<QLineEdit*>(QString::fromLatin1(name));
                ASSERT_NE(edit, nullptr) << name;
                TypeInto(*edit, text);
            }
            ASSERT_TRUE(ClickButton(setting, QStringLiteral("确认")));
            EXPECT_TRUE(setting.isVisible()) << "a wrong old declaration password closed the dialog";
            TypeInto(*setting.findChild<QLineEdit*>(QStringLiteral("edtOld")), QStringLiteral("L0XY1D"));
            Shot(setting, QStringLiteral("16_password_setting"));
            ASSERT_TRUE(ClickButton(setting, QStringLiteral("确认")));
        },
        120'000);
    AnswerNextModalTitled(
        QStringLiteral("提示"),
        [this](QWidget& box) {
            Shot(box, QStringLiteral("16_old_password_wrong"));
            bool told = false;
            for (QLabel* label : box.findChildren<QLabel*>())
                told = told || label->text() == QStringLiteral("原申报密码不正确");
            EXPECT_TRUE(told) << "the box does not tell the wrong old password";
            ClickButton(box, QStringLiteral("确定"));
        },
        120'000);
    AnswerNextModalTitled(
        QStringLiteral("提示"), [](QWidget& box) { ClickButton(box, QStringLiteral("确定")); }, 120'000);
    AnswerNextModalTitled(
        QStringLiteral("申报密码"),
        [this](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
            ASSERT_NE(edit, nullptr);
            TypeInto(*edit, QStringLiteral("Decl#2026xx"));
            // The bureau refuses it; the clerk is told the tries left and stays in the dialog.
            AnswerNextModalTitled(QStringLiteral("提示"), [this](QWidget& box) {
                Shot(box, QStringLiteral("16_password_wrong"));
                bool tries = false;
                for (QLabel* label : box.findChildren<QLabel*>())
                    tries = tries || label->text().startsWith(QStringLiteral("密码错误！"));
                EXPECT_TRUE(tries) << "the box does not tell the wrong password";
                ClickButton(box, QStringLiteral("确定"));
            });
            ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确认")));
            EXPECT_TRUE(dialog.isVisible()) << "a wrong declaration password closed the dialog";
            TypeInto(*edit, QString::fromLatin1(kDeclarationPassword));
            ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确认")));
        },
        120'000);
}

void RoadTest::AnswerDeclarationPassword() {
    AnswerNextModalTitled(
        QStringLiteral("申报密码"),
        [](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
            ASSERT_NE(edit, nullptr);
            TypeInto(*edit, QString::fromLatin1(kDeclarationPassword));
            ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确认")));
        },
        120'000);
}

void RoadTest::SendFirstDeclaration() {
    AnswerFirstPasswordCheck();
    ASSERT_NO_FATAL_FAILURE(SendDeclaration(QStringLiteral("17_sent")));
}

void RoadTest::SendDeclaration(const QString& shot) {
    ASSERT_TRUE(ClickButton(*declare_, QStringLiteral("发送申报")));
    WaitForAnswers();
    EXPECT_EQ(DeclarationColumn("SBBZ"), "2");
    // The result box tells of the send, not of faulty data.
    EXPECT_TRUE(DeclarePaneHas(QStringLiteral("已成功发送申报，请稍候获取反馈结果。")));
    Shot(*frame_, shot);
}

void RoadTest::FetchFeedback() {
    // 8. The clerk fetches the feedback: the head, the buttons, the result box and the tree read the
    // declared month.
    ASSERT_TRUE(ClickButton(*declare_, QStringLiteral("获取反馈")));
    WaitForAnswers();
    EXPECT_TRUE(QTest::qWaitFor([this] { return ShowsDeclared(); }, 120'000));
    EXPECT_EQ(DeclarationColumn("SBBZ"), "2");
    EXPECT_EQ(DeclarationColumn("SBFKBZ"), "3");
    EXPECT_TRUE(FindButton(*declare_, QStringLiteral("作废申报")));
    EXPECT_TRUE(FindButton(*declare_, QStringLiteral("更正申报")));
    EXPECT_FALSE(FindButton(*declare_, QStringLiteral("发送申报")));
    EXPECT_TRUE(DeclarePaneHas(QStringLiteral("申报反馈信息：申报成功")));
    auto* tree = declare_->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_GE(tree->topLevelItemCount(), 1);
    const QTreeWidgetItem* report = tree->topLevelItem(0);
    EXPECT_EQ(report->text(0), QStringLiteral("综合所得预扣预缴表"));
    EXPECT_EQ(report->text(tree->columnCount() - 1), QStringLiteral("✔"));
    Shot(*frame_, QStringLiteral("18_feedback"));
}

void RoadTest::PayMonth(const QString& dueText) {
    // 9. The payment: back on the home page, its cell opens the payment screen under its own caption,
    // which finds the declared month's tax due at the bureau and ticks it.
    ASSERT_NO_FATAL_FAILURE(GoHome());
    // The tax declared and due waits among the home page's pending items, counted with them.
    const auto pending = [this] {
        QWidget* home = View(0);
        auto* count = home ? home->findChild<QLabel*>(QStringLiteral("labNum")) : nullptr;
        QStringList lines;
        for (QPushButton* line : home ? home->findChildren<QPushButton*>() : QList<QPushButton*>())
            if (line->isVisible() && line->text().startsWith(QStringLiteral("【")))
                lines << line->text();
        return std::pair{count ? count->text() : QString(), lines};
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto [count, lines] = pending();
            return count == QStringLiteral("(1)") && lines.size() == 1 && lines.front().contains(dueText);
        },
        20000))
        << pending().first.toStdString() << " " << pending().second.join(u'|').toStdString();
    Shot(*frame_, QStringLiteral("19_home_tax_due"));
    QTabWidget* pages = Pages();
    pay_ = OpenFromHome(QStringLiteral("税款缴纳"));
    ASSERT_NE(pay_, nullptr) << "the payment screen did not open";
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("税款缴纳"));
    auto* due = pay_->findChild<QLabel*>(QStringLiteral("lblYBTSE"));
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return due->text() == dueText; }, 20000)) << due->text().toStdString();
    Shot(*frame_, QStringLiteral("19_payment_due"));
    // The agreement of the agent's tax office comes ticked; the debit goes out, the wait for the
    // bureau's result runs its bar (sped up: the clerk would watch it fill), and the result is read.
    // The progress view of the sending may come up between them on a loaded machine: it is passed by.
    AnswerNextDialog(
        [this](QWidget& agreement) {
            Shot(agreement, QStringLiteral("19_agreement"));
            EXPECT_TRUE(ClickButton(agreement, QStringLiteral("确认扣款")));
        },
        120'000);
    AnswerNextDialog(
        [this](QWidget& wait) {
            Shot(wait, QStringLiteral("19_wait"));
            for (QTimer* timer : wait.findChildren<QTimer*>())
                timer->setInterval(1);
        },
        120'000);
    AnswerNextWithButton(QStringLiteral("确定"), [this](QWidget& result) {
        Shot(result, QStringLiteral("20_paid"));
        EXPECT_TRUE(ClickButton(result, QStringLiteral("确定")));
    });
    ASSERT_TRUE(ClickButton(*pay_, QStringLiteral("立即缴款")));
    WaitForAnswers();
    EXPECT_TRUE(QTest::qWaitFor([this] { return DeclarationColumn("KKFKBZ") == "1"; }, 10000))
        << DeclarationColumn("KKFKBZ");
    EXPECT_EQ(due->text(), QStringLiteral("0.00")) << "nothing is left to pay";
    Shot(*frame_, QStringLiteral("20_payment_done"));
    // Paid, the tax is no longer pending: once the home page shown again has brought its pending items
    // up to date (its refresh of the notices ended), with the declaration screen still open.
    ASSERT_NO_FATAL_FAILURE(GoHome());
    auto* refresh = View(0) ? View(0)->findChild<QTimer*>(QStringLiteral("TimerDisMess")) : nullptr;
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh->isActive(); }, 60000)) << "the refresh never ended";
    EXPECT_EQ(pending().first.toStdString(), "(0)") << pending().second.join(u'|').toStdString();
}

std::string RoadTest::DeclarationColumn(const char* column) const {
    auto q = hub_->GetDBMechanism()->NewQuery();
    EXPECT_TRUE(q->OpenSQL(std::string("SELECT ") + column + " FROM KWO_YKYJ_SBZB WHERE SDYF = '" +
                           hub_->GetSystemBusinessInfo()->GetSDYF() + "' ORDER BY SBCS DESC LIMIT 1"));
    return q->IsEof() ? std::string() : q->GetFields()->GetField(0)->AsString();
}

bool RoadTest::DeclarePaneHas(const QString& text) const {
    for (QPlainTextEdit* box : declare_->findChildren<QPlainTextEdit*>())
        if (box->toPlainText().contains(text))
            return true;
    return false;
}

bool RoadTest::ShowsDeclared() const {
    for (QLabel* label : declare_->findChildren<QLabel*>())
        if (label->isVisible() && label->text().startsWith(QStringLiteral("申报成功")))
            return true;
    return false;
}

}  // namespace road_test
