// The road of one month as a clerk goes it, in the frame on a data folder of its own with the shipped
// local bureau program over HTTPS: the first login, the agent registered in the wizard, three payees
// added, submitted and their feedback fetched, the wages typed in, the month calculated, declared to
// the bureau, its feedback fetched and the tax paid through the agent's three-party agreement; then a
// later run on the same data enters the agent through the multi-company manager and finds the month
// declared and paid. Every screen saved as a screenshot.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bureau/BureauPeer.h"
#include "bureau/testing/BureauProcess.h"
#include "bureau/testing/TestCertificates.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/fenwick/ClientStart.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/ravelin/Ravelin.h"
#include "tests/road/RoadSteps.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "withholding/testing/HubEnvironment.h"

namespace fs = std::filesystem;

namespace {

using namespace kwo::ui::testing;
using namespace road;

// The registration serial number the bureau gives the first agent it registers.
constexpr const char* kRegistered = "10190000000000001";

class RoadTest : public ::testing::Test {
  protected:
    // The client as installed: the staged program folder with its shipped module list, frame
    // configuration and resources, and a data folder of its own that is empty. Nothing is prepared that
    // the client does at its start (schema, password, month): the clerk's road does it.
    void SetUp() override {
        root_ = kwo_test::NewTestFolder("road");
        ASSERT_FALSE(root_.empty());
        const fs::path resources = kwo_test::LinkResources(root_, "MainCommunication.ncc");
        // The shipped authentication kinds with their plug-ins, which the shipped module list loads.
        fs::remove(resources / "Configs" / "cryptConfig.xml");
        fs::create_symlink(kwo_test::StagedResources() / "Configs" / "cryptConfig.xml",
                           resources / "Configs" / "cryptConfig.xml");
        setenv("KWO_DATA_DIR", (root_ / "data").c_str(), 1);
        setenv("KWO_RESOURCE_DIR", resources.c_str(), 1);
        // The bureau as a user's client meets it: the staged program, its certificates made in the
        // user's data folder on its first start, and the shipped communication file that trusts that
        // CA, naming the port the program took instead of its fixed one (tests run side by side).
        bureau_ = std::make_unique<kwo::localbureau::BureauProcess>(std::vector<std::string>{"--port=0"});
        ASSERT_TRUE(bureau_->Ready()) << bureau_->Output();
        const std::string communication = kwo::localbureau::ShippedCommunication(bureau_->Port());
        ASSERT_FALSE(communication.empty());
        std::ofstream(resources / "Configs" / "MainCommunication.ncc") << communication;
        StartFrame();
    }
    void TearDown() override {
        hub_ = nullptr;
        frame_.reset();
        if (bureau_) {
            EXPECT_EQ(bureau_->Stop(), 0) << "the bureau ended on its own";
        }
        bureau_.reset();
        for (const char* name : {"KWO_DATA_DIR", "KWO_RESOURCE_DIR"})
            unsetenv(name);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The frame program's start before it shows the client: its services on the shipped module list.
    void StartFrame() {
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices(KWO_STAGE_DIR "/ServiceConfig.app", error, KWO_STAGE_DIR "/"))
            << error;
        frame_->resize(1280, 800);
        hub_ = ServiceFactory()->Find<kwo::IGlobalVars>();
        ASSERT_TRUE(hub_);
        frame_->UseQtDialogs();
    }
    // The start the portal asks for ("M9", the new-rules client), as the frame program takes it.
    bool StartClient() {
        if (!kwo::fenwick::StartClient(*frame_, KWO_STAGE_DIR, "M9"))
            return false;
        frame_->show();
        return true;
    }

    static QLineEdit* PasswordField(QWidget& dialog) {
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->echoMode() == QLineEdit::Password)
                return edit;
        return nullptr;
    }
    // Answers the next modal dialog that is no progress view: those show while the client works and
    // close by themselves.
    static void AnswerNextDialog(ModalAnswer answer, int timeoutMs = 10000) {
        AnswerNextModal(
            [answer, timeoutMs](QWidget& modal) {
                if (!modal.findChild<QProgressBar*>()) {
                    answer(modal);
                    return;
                }
                QTimer::singleShot(20, qApp, [answer, timeoutMs] { AnswerNextDialog(answer, timeoutMs); });
            },
            timeoutMs);
    }
    // Answers the next modal dialog that offers a button of `caption`; the progress views and the
    // waits the client shows before it (which may hide and show again on a loaded machine) are passed by.
    static void AnswerNextWithButton(const QString& caption, ModalAnswer answer, int timeoutMs = 120'000) {
        AnswerNextDialog(
            [caption, answer, timeoutMs](QWidget& modal) {
                if (FindButton(modal, caption)) {
                    answer(modal);
                    return;
                }
                QTimer::singleShot(20, qApp, [caption, answer, timeoutMs] {
                    AnswerNextWithButton(caption, answer, timeoutMs);
                });
            },
            timeoutMs);
    }
    static void WaitForAnswers() {
        EXPECT_TRUE(QTest::qWaitFor([] { return ModalAnswersDone(); }, 120'000));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // Clicks a home page cell and waits for the screen it opens.
    QWidget* OpenFromHome(const QString& caption) {
        QWidget* home = View(0);
        QWidget* cell = home ? HomeCell(*home, caption) : nullptr;
        EXPECT_NE(cell, nullptr) << caption.toStdString();
        if (!cell)
            return nullptr;
        const size_t before = frame_->Views().size();
        QTest::mouseClick(cell, Qt::LeftButton);
        for (int i = 0; i < 50 && frame_->Views().size() <= before; ++i)
            QTest::qWait(10);
        return frame_->Views().size() > before ? View(frame_->Views().size() - 1) : nullptr;
    }

    QWidget* View(size_t index) const {
        const auto views = frame_->Views();
        return index < views.size() ? kwo::ui::ViewFromHandle(views[index]) : nullptr;
    }

    // The requests of a bureau action (ACTION_CODE) the bureau answered, from its journal, once there
    // are `count` of them (the journal is written before the answer goes out).
    bool Answered(const char* action, int count) const {
        const fs::path journal = root_ / "data" / "bureau" / "journal";
        auto answered = [&] { return JournalCount(journal, action); };
        static_cast<void>(QTest::qWaitFor([&] { return answered() >= count; }, 5000));
        const int found = answered();
        EXPECT_EQ(found, count) << action;
        return found == count;
    }

    fs::path root_;
    std::unique_ptr<kwo::localbureau::BureauProcess> bureau_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IGlobalVars> hub_;
};

TEST_F(RoadTest, AMonthFromTheFirstLoginToTheBureausFeedback) {
    // 1. The first start: the login (its tips over it, read once), the local login that needs no
    // password yet, the operator's data, the agent registered and the login password set in the wizard.
    // The new data folder's database gets the shipped schema first, with its progress shown.
    AnswerNextModal(
        [](QWidget& progress) { SaveScreenshot(progress, QStringLiteral("road_00_database_upgrade")); });
    // The login's tips come up over it as it shows, read once.
    AnswerNextModal([](QWidget& tips) {
        SaveScreenshot(tips, QStringLiteral("road_01_login_tips"));
        ASSERT_TRUE(ClickButton(tips, QStringLiteral("我知道了")));
    });
    AnswerNextModal([](QWidget& login) {
        SaveScreenshot(login, QStringLiteral("road_01_login"));
        ASSERT_TRUE(ClickButton(login, QStringLiteral("原本地登录")));
    });
    AnswerNextModal([](QWidget& collect) {
        auto edits = collect.findChildren<QLineEdit*>();
        ASSERT_GE(edits.size(), 2);
        TypeInto(*edits[0], QStringLiteral("王会计"));
        TypeInto(*edits[1], QStringLiteral("13812345678"));
        SaveScreenshot(collect, QStringLiteral("road_02_operator"));
        ClickButton(collect, QStringLiteral("保存"));
    });
    AnswerNextModal([](QWidget& wizard) {
        // Registered at the bureau, which takes any agent a clerk types and names it.
        for (const char* name : {"edtNSRSBH", "edtQRNSRSBH"})
            TypeInto(*wizard.findChild<QLineEdit*>(QString::fromLatin1(name)),
                     QStringLiteral("91310000MA1FL0XY1G"));
        SaveScreenshot(wizard, QStringLiteral("road_03_wizard"));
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
        AnswerNextModal([](QWidget& box) {
            SaveScreenshot(box, QStringLiteral("road_03_weak_password"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        for (QLineEdit* edit : passwords)
            if (edit->echoMode() == QLineEdit::Password)
                TypeInto(*edit, QStringLiteral("Secret#2026"));
        SaveScreenshot(wizard, QStringLiteral("road_03_login_password"));
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
        // The welcome goes by itself; then the client asks how the agent's declarations are sealed:
        // with the declaration password.
        AnswerNextModal([](QWidget& welcome) {
            EXPECT_EQ(welcome.objectName(), QStringLiteral("TfrmDkdjWelcome"));
            SaveScreenshot(welcome, QStringLiteral("road_04_welcome"));
        });
        AnswerNextModal([](QWidget& choice) {
            EXPECT_EQ(choice.objectName(), QStringLiteral("Tfrm_CustomDlgSelectCA"));
            Choose(choice, "cbxCertType", QStringLiteral("申报密码"));
            SaveScreenshot(choice, QStringLiteral("road_04_crypt_type"));
            ClickButton(choice, QStringLiteral("保存"));
        });
        AnswerNextModal([](QWidget& box) {
            SaveScreenshot(box, QStringLiteral("road_04_crypt_type_saved"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(wizard, QStringLiteral("开始使用")));
    });
    ASSERT_TRUE(StartClient());
    WaitForAnswers();
    ASSERT_TRUE(hub_->GetKjywrInfo());
    EXPECT_EQ(hub_->GetKjywrInfo()->GetDJXH(), kRegistered);
    ASSERT_EQ(frame_->Views().size(), 1u);
    QWidget* home = View(0);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->objectName(), QStringLiteral("Tfrm_KWOHomePage"));
    SaveScreenshot(*frame_, QStringLiteral("road_04_home"));
    // The bureau's notices come down after the page shows; the one that pops up is read and closed
    // once its countdown has let the close button go.
    AnswerNextModal(
        [](QWidget& notice) {
            SaveScreenshot(notice, QStringLiteral("road_04_notice"));
            QPushButton* close = nullptr;
            for (QPushButton* b : notice.findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("关闭"))
                    close = b;
            ASSERT_NE(close, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([close] { return close->isEnabled(); }, 120'000));
            close->click();
        },
        120'000);
    WaitForAnswers();
    // The new agent works on the month declared now (the one before today's); the clerk declares
    // January, picked in the home page's month box.
    const QDate lastMonth = QDate::currentDate().addMonths(-1);
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(),
              lastMonth.toString(QStringLiteral("yyyyMM")).toStdString());
    auto* monthBox = home->findChild<QAbstractButton*>(QStringLiteral("dtSDYF"));
    ASSERT_NE(monthBox, nullptr);
    EXPECT_FALSE(monthBox->text().isEmpty());
    ASSERT_NO_FATAL_FAILURE(PickMonth(*monthBox, 2026, 1, QStringLiteral("road_04_month_box")));
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(), "202601");

    // 2. Three payees through the payee list and its edit form; the list's notice comes first, once.
    AnswerNextModal([](QWidget& notice) {
        EXPECT_EQ(notice.objectName(), QStringLiteral("frmNotice"));
        SaveScreenshot(notice, QStringLiteral("road_05_payee_notice"));
        for (QAbstractButton* button : notice.findChildren<QAbstractButton*>())
            if (button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    });
    QWidget* payees = OpenFromHome(QStringLiteral("人员信息采集"));
    WaitForAnswers();
    ASSERT_NE(payees, nullptr) << "the payee list did not open";
    SaveScreenshot(*frame_, QStringLiteral("road_05_payees"));
    const char* names[] = {"张伟", "王芳", "李娜"};
    for (int i = 0; i < 3; ++i) {
        const QString number =
            QString::fromStdString(IdentityNumber("1101051980010100" + std::to_string(2 * i + 1)));
        AnswerNextModal([&, i, number](QWidget& form) {
            ASSERT_EQ(form.objectName(), QStringLiteral("frmNsrEditView"));
            // The form fills itself from a timer once shown: the clerk types once it is ready.
            ASSERT_TRUE(QTest::qWaitFor([&form] { return form.property("ready").toBool(); }, 10000));
            TypeInto(*Field(form, "edtEdtZZHM"), number);
            TypeInto(*Field(form, "edtEdtXM"), QString::fromUtf8(names[i]));
            Choose(form, "cbbEdtSFGY", QStringLiteral("雇员"));
            TypeInto(*Field(form, "edtEdtLXDH"), QStringLiteral("1381234567") + QString::number(i));
            TypeInto(*Field(form, "dtpEdtRZSGRQ"), QStringLiteral("2025-03-01"));
            QTest::keyClick(Field(form, "dtpEdtRZSGRQ"), Qt::Key_Tab);
            if (i == 0)
                SaveScreenshot(form, QStringLiteral("road_06_payee_form"));
            auto* save = form.findChild<QAbstractButton*>(QStringLiteral("btnSave"));
            ASSERT_NE(save, nullptr);
            QTest::mouseClick(save, Qt::LeftButton);
        });
        // The save's result, read and closed.
        AnswerNextModal([i](QWidget& box) {
            if (i == 0)
                SaveScreenshot(box, QStringLiteral("road_06_payee_saved"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(*payees, QStringLiteral("添加")));
        WaitForAnswers();
    }
    SaveScreenshot(*frame_, QStringLiteral("road_07_payees_added"));
    auto db = hub_->GetDBMechanism();
    auto count = db->NewQuery();
    ASSERT_TRUE(count->OpenSQL("SELECT COUNT(*) FROM NSRJCXXZB"));
    EXPECT_EQ(count->GetFields()->GetField(0)->AsString(), "3");

    // The payees go to the bureau, and its feedback gives each its registration.
    for (auto [step, boxes] : {std::pair{"报送", 2}, std::pair{"获取反馈", 1}}) {
        for (int k = 0; k < boxes; ++k)
            AnswerNextModal(
                [step, k](QWidget& box) {
                    SaveScreenshot(box, QStringLiteral("road_07_%1_%2").arg(QString::fromUtf8(step)).arg(k));
                    for (const char* caption : {"是", "确定", "确认", "关闭"})
                        if (ClickButton(box, QString::fromUtf8(caption)))
                            return;
                },
                // However long the bureau takes on a busy machine: a box left unanswered would wait forever.
                120'000);
        ASSERT_TRUE(ClickButton(*payees, QString::fromUtf8(step)));
        WaitForAnswers();
    }
    auto submitted = db->NewQuery();
    ASSERT_TRUE(submitted->OpenSQL("SELECT COUNT(*) FROM NSRJCXXZB WHERE SBZT = 2"));
    EXPECT_EQ(submitted->GetFields()->GetField(0)->AsString(), "3") << "the three payees submitted";
    SaveScreenshot(*frame_, QStringLiteral("road_07_payees_submitted"));

    // 3. The month's withholding from the home page's cell.
    QWidget* main = OpenFromHome(QStringLiteral("综合所得申报"));
    ASSERT_NE(main, nullptr) << "the main view did not open";
    EXPECT_EQ(main->objectName(), QStringLiteral("Tfrm_YKYJView_Main"));
    SaveScreenshot(*frame_, QStringLiteral("road_08_withholding"));

    // 4. The normal wages: the list opens from step 1 (the month's deduction hint first, once), and a
    // row per payee goes in through the record editor.
    AnswerNextModal([](QWidget& hint) {
        EXPECT_EQ(hint.objectName(), QStringLiteral("Tfrm_ZxfjkcHint"));
        SaveScreenshot(hint, QStringLiteral("road_09_deduction_hint"));
        ClickButton(hint, QStringLiteral("确定"));
    });
    // The wizard that would generate the month's rows from an earlier month: the clerk types them.
    AnswerNextModal([](QWidget& question) {
        SaveScreenshot(question, QStringLiteral("road_10_generate_question"));
        if (!ClickButton(question, QStringLiteral("否")))
            ClickButton(question, QStringLiteral("取消"));
    });
    auto* choice = main->findChild<QTableWidget*>();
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
    SaveScreenshot(*frame_, QStringLiteral("road_10_wages_empty"));

    // One row per opening of the record editor: the payee picked in its search box, the amounts typed.
    for (int i = 0; i < 3; ++i) {
        AnswerNextModal([&, i](QWidget& editor) {
            EXPECT_EQ(editor.objectName(), QStringLiteral("TFrm_YJYKReportEdit"));
            editor.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
            ASSERT_TRUE(PickInSearch(editor, "edtXM", QString::fromUtf8(names[i]))) << names[i];
            TypeInto(*Field(editor, "edtSRE"), QStringLiteral("10000"));
            TypeInto(*EditEndingWith(editor, "JBYLAOBXF"), QStringLiteral("1000"));
            TypeInto(*EditEndingWith(editor, "ZNJYZCLJ"), QStringLiteral("1000"));
            if (i == 0)
                SaveScreenshot(editor, QStringLiteral("road_11_wage_editor"));
            EXPECT_TRUE(ClickButton(editor, QStringLiteral("保存")));
            ClickButton(editor, QStringLiteral("取消"));
        });
        AnswerNextModal([i](QWidget& box) {
            if (i == 0)
                SaveScreenshot(box, QStringLiteral("road_12_wage_saved"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ASSERT_TRUE(ClickButton(*wages, QStringLiteral("添加")));
        WaitForAnswers();
    }
    auto rows = db->NewQuery();
    ASSERT_TRUE(rows->OpenSQL("SELECT COUNT(*) FROM KWO_YKYJ_GZXJB WHERE SDYF = '202601'"));
    EXPECT_EQ(rows->GetFields()->GetField(0)->AsString(), "3");
    SaveScreenshot(*frame_, QStringLiteral("road_13_wages_filled"));

    // 5. Back to the main view: step 2 calculates January (no earlier months to fetch).
    ASSERT_TRUE(ClickButton(*wages, QStringLiteral("返回")));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    auto* pages = frame_->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(frame_->HostOf(kwo::ui::ViewHandle(main)));
    QApplication::processEvents();
    QWidget* step2 = StepButton(*main, 2);
    ASSERT_NE(step2, nullptr);
    QTest::mouseClick(step2, Qt::LeftButton);
    WaitForAnswers();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    QWidget* calc = Child(*main, "kwo::ykyjscreens::Tfrm_YKYJCalcTax");
    ASSERT_NE(calc, nullptr) << "step 2 did not open";
    EXPECT_TRUE(HasLabel(*calc, QStringLiteral("270.00")));
    SaveScreenshot(*frame_, QStringLiteral("road_14_calculated"));

    // 6. Step 4: the month's totals in the head and the check of what may be sent.
    QWidget* step4 = StepButton(*main, 4);
    ASSERT_NE(step4, nullptr);
    QTest::mouseClick(step4, Qt::LeftButton);
    WaitForAnswers();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    QWidget* declare = Child(*main, "kwo::ykyjscreens::Tfrm_YKYJReportDeclare");
    ASSERT_NE(declare, nullptr) << "step 4 did not open";
    EXPECT_TRUE(HasLabel(*declare, QStringLiteral("270.00")));
    SaveScreenshot(*frame_, QStringLiteral("road_15_declare"));

    // 7. The send: every payee of the month has wages, so the whole-staff check has nothing to show and
    // no empty findings window stands between the clerk and the send. The clerk sends once the view's
    // own feedback fetch of its opening has had its turn (nothing was sent before), so that the result
    // box read below is the send's.
    auto* opening = declare->findChild<QTimer*>(QStringLiteral("tmrFK"));
    ASSERT_NE(opening, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opening->isActive(); }, 120'000));
    // The agent's declarations carry the declaration password: the bureau has none for the new agent
    // yet, so the clerk sets it first in place of the default one (the tax number's last six), then
    // types it for this declaration, mistyping it once. The progress windows of the bureau's checks
    // come and go between the dialogs.
    AnswerNextModalTitled(
        QStringLiteral("申报密码设置"),
        [](QWidget& setting) {
            const std::pair<const char*, QString> typed[] = {{"edtOld", QStringLiteral("L0XY1G")},
                                                             {"edtNew", QStringLiteral("Decl#2026ab")},
                                                             {"edtConfirm", QStringLiteral("Decl#2026ab")}};
            for (const auto& [name, text] : typed) {
                auto* edit = setting.findChild<QLineEdit*>(QString::fromLatin1(name));
                ASSERT_NE(edit, nullptr) << name;
                TypeInto(*edit, text);
            }
            SaveScreenshot(setting, QStringLiteral("road_16_password_setting"));
            ASSERT_TRUE(ClickButton(setting, QStringLiteral("确认")));
        },
        120'000);
    AnswerNextModalTitled(
        QStringLiteral("提示"), [](QWidget& box) { ClickButton(box, QStringLiteral("确定")); }, 120'000);
    AnswerNextModalTitled(
        QStringLiteral("申报密码"),
        [](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
            ASSERT_NE(edit, nullptr);
            TypeInto(*edit, QStringLiteral("Decl#2026xx"));
            // The bureau refuses it; the clerk is told the tries left and stays in the dialog.
            AnswerNextModalTitled(QStringLiteral("提示"), [](QWidget& box) {
                SaveScreenshot(box, QStringLiteral("road_16_password_wrong"));
                bool tries = false;
                for (QLabel* label : box.findChildren<QLabel*>())
                    tries = tries || label->text().startsWith(QStringLiteral("密码错误！"));
                EXPECT_TRUE(tries) << "the box does not tell the wrong password";
                ClickButton(box, QStringLiteral("确定"));
            });
            ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确认")));
            EXPECT_TRUE(dialog.isVisible()) << "a wrong declaration password closed the dialog";
            TypeInto(*edit, QStringLiteral("Decl#2026ab"));
            ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确认")));
        },
        120'000);
    ASSERT_TRUE(ClickButton(*declare, QStringLiteral("发送申报")));
    WaitForAnswers();
    EXPECT_TRUE(Answered("6012", 1)) << "one declaration sent";
    auto month = [&](const char* column) {
        auto q = db->NewQuery();
        EXPECT_TRUE(
            q->OpenSQL(std::string("SELECT ") + column + " FROM KWO_YKYJ_SBZB WHERE SDYF = '202601'"));
        return q->IsEof() ? std::string() : q->GetFields()->GetField(0)->AsString();
    };
    EXPECT_EQ(month("SBBZ"), "2");
    // The result box tells of the send, not of faulty data.
    bool sent = false;
    for (QPlainTextEdit* box : declare->findChildren<QPlainTextEdit*>())
        sent = sent || box->toPlainText().contains(QStringLiteral("已成功发送申报，请稍候获取反馈结果。"));
    EXPECT_TRUE(sent);
    SaveScreenshot(*frame_, QStringLiteral("road_17_sent"));

    // 8. The clerk fetches the feedback: the head, the buttons, the result box and the tree read the
    // declared month.
    ASSERT_TRUE(ClickButton(*declare, QStringLiteral("获取反馈")));
    WaitForAnswers();
    auto status = [&] {
        for (QLabel* label : declare->findChildren<QLabel*>())
            if (label->isVisible() && label->text().startsWith(QStringLiteral("申报成功")))
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(status, 120'000));
    EXPECT_EQ(month("SBBZ"), "2");
    EXPECT_EQ(month("SBFKBZ"), "3");
    EXPECT_TRUE(FindButton(*declare, QStringLiteral("作废申报")));
    EXPECT_TRUE(FindButton(*declare, QStringLiteral("更正申报")));
    EXPECT_FALSE(FindButton(*declare, QStringLiteral("发送申报")));
    bool told = false;
    for (QPlainTextEdit* box : declare->findChildren<QPlainTextEdit*>())
        told = told || box->toPlainText().contains(QStringLiteral("申报反馈信息：申报成功"));
    EXPECT_TRUE(told);
    auto* tree = declare->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_GE(tree->topLevelItemCount(), 1);
    const QTreeWidgetItem* report = tree->topLevelItem(0);
    EXPECT_EQ(report->text(0), QStringLiteral("综合所得预扣预缴表"));
    EXPECT_EQ(report->text(tree->columnCount() - 1), QStringLiteral("✔"));
    EXPECT_TRUE(Answered("6012", 1)) << "one declaration sent";
    SaveScreenshot(*frame_, QStringLiteral("road_18_feedback"));

    // 9. The payment: back on the home page, its cell opens the payment screen under its own caption,
    // which finds the declared month's tax due at the bureau and ticks it.
    auto* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QWidget* pay = OpenFromHome(QStringLiteral("税款缴纳"));
    ASSERT_NE(pay, nullptr) << "the payment screen did not open";
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("税款缴纳"));
    auto* due = pay->findChild<QLabel*>(QStringLiteral("lblYBTSE"));
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return due->text() == QStringLiteral("270.00"); }, 20000))
        << due->text().toStdString();
    SaveScreenshot(*frame_, QStringLiteral("road_19_payment_due"));
    // The agreement of the agent's tax office comes ticked; the debit goes out, the wait for the
    // bureau's result runs its bar (sped up: the clerk would watch it fill), and the result is read.
    // The progress view of the sending may come up between them on a loaded machine: it is passed by.
    AnswerNextDialog(
        [](QWidget& agreement) {
            SaveScreenshot(agreement, QStringLiteral("road_19_agreement"));
            EXPECT_TRUE(ClickButton(agreement, QStringLiteral("确认扣款")));
        },
        120'000);
    AnswerNextDialog(
        [](QWidget& wait) {
            SaveScreenshot(wait, QStringLiteral("road_19_wait"));
            for (QTimer* timer : wait.findChildren<QTimer*>())
                timer->setInterval(1);
        },
        120'000);
    AnswerNextWithButton(QStringLiteral("确定"), [](QWidget& result) {
        SaveScreenshot(result, QStringLiteral("road_20_paid"));
        EXPECT_TRUE(ClickButton(result, QStringLiteral("确定")));
    });
    ASSERT_TRUE(ClickButton(*pay, QStringLiteral("立即缴款")));
    WaitForAnswers();
    EXPECT_TRUE(QTest::qWaitFor([&] { return month("KKFKBZ") == "1"; }, 10000)) << month("KKFKBZ");
    EXPECT_EQ(due->text(), QStringLiteral("0.00")) << "nothing is left to pay";
    SaveScreenshot(*frame_, QStringLiteral("road_20_payment_done"));

    // 10. A later run on the same data: the clerk logs in, picks the agent in the multi-company
    // manager, and finds the month declared and paid.
    hub_ = nullptr;
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    // The login opens on the way the clerk entered last time, the local one, and asks for the password
    // the wizard set: a wrong one is refused, the right one enters.
    AnswerNextModal([](QWidget& login) {
        ASSERT_NE(PasswordField(login), nullptr) << "the login opens on the local password";
        TypeInto(*PasswordField(login), QStringLiteral("Wrong#2026"));
        AnswerNextModal([](QWidget& box) {
            SaveScreenshot(box, QStringLiteral("road_21_wrong_password"));
            ClickButton(box, QStringLiteral("确定"));
        });
        ClickButton(login, QStringLiteral("登录"));
        EXPECT_TRUE(login.isVisible());
        TypeInto(*PasswordField(login), QStringLiteral("Secret#2026"));
        SaveScreenshot(login, QStringLiteral("road_21_login_again"));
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
    AnswerNextModal([](QWidget& manager) {
        auto* grid = manager.findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 1);
        bool named = false;
        for (int c = 0; c < grid->columnCount(); ++c)
            named =
                named || (grid->item(0, c) && grid->item(0, c)->text() == QStringLiteral("本地单位L0XY1G"));
        EXPECT_TRUE(named) << "the agent the wizard registered";
        SaveScreenshot(manager, QStringLiteral("road_22_multi_company"));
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
    SaveScreenshot(*frame_, QStringLiteral("road_23_home_again"));

    main = OpenFromHome(QStringLiteral("综合所得申报"));
    ASSERT_NE(main, nullptr) << "the main view did not open again";
    WaitForAnswers();
    step4 = StepButton(*main, 4);
    ASSERT_NE(step4, nullptr);
    QTest::mouseClick(step4, Qt::LeftButton);
    WaitForAnswers();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    declare = Child(*main, "kwo::ykyjscreens::Tfrm_YKYJReportDeclare");
    ASSERT_NE(declare, nullptr) << "step 4 did not open again";
    EXPECT_TRUE(QTest::qWaitFor(status, 5000)) << "the month reads declared";
    EXPECT_TRUE(FindButton(*declare, QStringLiteral("更正申报")));
    EXPECT_FALSE(FindButton(*declare, QStringLiteral("发送申报")));
    EXPECT_TRUE(Answered("6012", 1)) << "one declaration sent";
    SaveScreenshot(*frame_, QStringLiteral("road_24_declared_again"));
}

}  // namespace
