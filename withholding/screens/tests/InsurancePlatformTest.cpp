// The platform's insurance records taken as the month's deductions, through the two dialogs a fill list
// opens, against the local bureau peer over HTTPS: the voucher with the declaration password's digest,
// the records, their filters, and the ticked ones applied, exported and printed.

#include <QApplication>
#include <nlohmann/json.hpp>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/screens/ZBXInsurance.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::TTfrmZBXInsurance;
using nlohmann::json;
namespace testing_ui = kwo::ui::testing;

class InsurancePlatformTest : public ScreensTest {
  protected:
    InsurancePlatformTest() { withBureau_ = true; }

    void SetUp() override {
        ScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        peer_->SetJsonAnswer("J059", R"({"sfpz":"PZ-1"})");
    }

    static json HealthRecord(const std::string& id, const std::string& zjhm) {
        return {{"sxclsjid", id},         {"gj", "156"},
                {"xm", "张伟"},           {"zjlx", "201"},
                {"zjhm", zjhm},           {"ssyhm", "201512345678901231"},
                {"ndbf", "2400"},         {"ydbf", "200"},
                {"ndkdkbf", "2400"},      {"ydkdkbf", "200"},
                {"bdsxrq", "2024-01-01"}, {"sjxgsj", "2024-05-20 10:00:00"}};
    }

    // The dialog's button of that caption, pressed from the keyboard once it has the focus.
    static void PressButton(QWidget& dialog, const QString& caption) {
        for (auto* button : dialog.findChildren<kwo::ui::TKWOSpeedButton*>()) {
            if (button->Caption() == caption) {
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }

    // Types the declaration password into its dialog and confirms it.
    static void ConfirmPassword(QWidget& dialog, const QString& password) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtSbmm"));
        ASSERT_NE(edit, nullptr);
        testing_ui::TypeInto(*edit, password);
        PressButton(dialog, QStringLiteral("确认"));
    }

    bool Shown(const std::string& text) {
        for (const std::string& m : Messages())
            if (m == text)
                return true;
        return false;
    }
};

// The wage list's "更多操作" opens the health dialog; the records come down with the voucher, are
// filtered, and the ticked one becomes the payee's deduction and policy of the month.
TEST_F(InsurancePlatformTest, HealthRecordsAreDownloadedAndAppliedToTheWageRows) {
    AddWageRows(1);
    peer_->SetPlatformRecords("J024", json::array({HealthRecord("L1", "110105198001010001")}).dump());
    auto form = OpenFillList("0101", "06-02-01-00");
    ASSERT_NE(form->PopEntry(QStringLiteral("M_SYJKBX")), nullptr);
    EXPECT_EQ(form->PopEntry(QStringLiteral("M_SYJKBX"))->Caption, QStringLiteral("商业健康保险扣除"));

    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& d = dynamic_cast<TTfrmZBXInsurance&>(dialog);
        EXPECT_EQ(d.Title(), QStringLiteral("商业健康保险扣除"));
        Settle();
        EXPECT_TRUE(d.btnAutoFill->isEnabled());
        EXPECT_TRUE(d.Grid()->DataList().empty());

        // The password dialog comes up over this one (its answer waits in the queue).
        QTest::mouseClick(d.btnDownload, Qt::LeftButton);
        Settle();
        EXPECT_TRUE(d.btnDownload->isEnabled());
        EXPECT_TRUE(Shown("系统已下载到1位纳税人的商业健康保险信息，您可在列表中查看。"))
            << Messages().back();
        ASSERT_EQ(d.Grid()->DataList().size(), 1u);
        EXPECT_EQ(d.Grid()->Model().CellText(0, 12), QStringLiteral("未抵扣"));
        EXPECT_EQ(d.Grid()->Model().CellText(0, 7), QStringLiteral("2400.00"));
        testing_ui::SaveScreenshot(d, QStringLiteral("ykyj_platform_health"));

        // Nothing ticked: each action says what to choose.
        d.Grid()->Frame()->vstMain->clearSelection();
        QTest::mouseClick(d.btnAutoFill, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "请选择需要自动扣除的数据项。");
        QTest::mouseClick(d.btnExport, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "请先选择要导出保单信息。");
        QTest::mouseClick(d.btnPrint, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "请先选择要打印的保单信息。");

        // "本月已扣除" shows none; "查询" shows all again with "全部" down.
        QTest::mouseClick(d.btnDone, Qt::LeftButton);
        EXPECT_EQ(d.Filter(), 1);
        EXPECT_TRUE(d.Grid()->DataList().empty());
        QTest::mouseClick(d.btnQuery, Qt::LeftButton);
        EXPECT_EQ(d.btnQuery->text(), QStringLiteral("收折查询条件"));
        QTest::mouseClick(d.btnSearch, Qt::LeftButton);
        EXPECT_EQ(d.Filter(), 0);
        EXPECT_EQ(d.Grid()->DataList().size(), 1u);

        // The ticked record, with "本月未扣除" down: applied, then the filter shows what is left.
        QTest::mouseClick(d.btnUnDone, Qt::LeftButton);
        d.Grid()->Frame()->vstMain->selectRow(0);
        script_->PushAnswer({1, false, ""});
        QTest::mouseClick(d.btnAutoFill, Qt::LeftButton);
        Settle();
        EXPECT_EQ(script_->Shown().back().caption, "结果");
        EXPECT_TRUE(d.Grid()->DataList().empty());
        QTest::mouseClick(d.btnAll, Qt::LeftButton);
        ASSERT_EQ(d.Grid()->DataList().size(), 1u);
        EXPECT_EQ(d.Grid()->Model().CellText(0, 12), QStringLiteral("已抵扣"));

        // Export of the ticked record.
        d.Grid()->Frame()->vstMain->selectRow(0);
        const fs::path target = dir_ / "健康险扣除";
        script_->PushAnswer({1, false, target.string()});
        QTest::mouseClick(d.btnExport, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "导出成功");
        EXPECT_TRUE(fs::exists(target.string() + ".xlsx"));
        testing_ui::SaveScreenshot(d, QStringLiteral("ykyj_platform_health_applied"));
        d.reject();
        answered = true;
    });
    testing_ui::AnswerNextModal(
        [](QWidget& password) { ConfirmPassword(password, QStringLiteral("Abc12345")); });
    form->RunCommand(QStringLiteral("M_SYJKBX"));
    Settle();
    ASSERT_TRUE(answered);

    // The password went as its digest, never as itself.
    std::string sbmm;
    for (const auto& seen : peer_->Seen())
        if (seen.path.find("J059") != std::string::npos)
            sbmm = json::parse(seen.plainJson).value("sbmm", "");
    EXPECT_EQ(sbmm, "1a64a010767f0725fb52111b0a9e9f84");
    EXPECT_EQ(Scalar("SELECT SYJKBX FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0001'"), "200");
    EXPECT_EQ(Scalar("SELECT SYSBM FROM KWO_YKYJ_SYJKBXMXB WHERE NSRID = 'P0001'"), "201512345678901231");
}

// A declared month says so once the dialog shows and offers no deduction; a cancelled password asks the
// bureau nothing.
TEST_F(InsurancePlatformTest, ADeclaredMonthOffersNoDeduction) {
    AddWageRows(1);
    MarkDeclared(2, 3);
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& d = dynamic_cast<TTfrmZBXInsurance&>(dialog);
        Settle();
        EXPECT_FALSE(d.btnAutoFill->isEnabled());
        EXPECT_TRUE(Shown("本月已申报，无法扣除商业健康保险费。"));
        const size_t before = peer_->Seen().size();
        QTest::mouseClick(d.btnDownload, Qt::LeftButton);
        Settle();
        EXPECT_EQ(peer_->Seen().size(), before);
        EXPECT_TRUE(d.btnDownload->isEnabled());
        testing_ui::SaveScreenshot(d, QStringLiteral("ykyj_platform_health_declared"));
        d.reject();
        answered = true;
    });
    testing_ui::AnswerNextModal([](QWidget& password) { PressButton(password, QStringLiteral("取消")); });
    EXPECT_EQ(kwo::ykyjscreens::ShowSYJKBX("0100"), 0);
    ASSERT_TRUE(answered);
}

// The pension dialog without the declaration password: an empty password text, its own columns and hint.
TEST_F(InsurancePlatformTest, PensionRecordsComeDownWithoutAPasswordStep) {
    AddWageRows(1);
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue("91310000MA1FL0AB2X", "cryptType", "0001"));
    peer_->SetPlatformRecords("J060", json::array({json{{"sxclsjid", "P1"},
                                                        {"gj", "156"},
                                                        {"xm", "张伟"},
                                                        {"zjlx", "201"},
                                                        {"zjhm", "110105198001010001"},
                                                        {"syylzhbh", "ZH1"},
                                                        {"bsjym", "8064"},
                                                        {"ndbf", "12000"},
                                                        {"ydbf", "1000"},
                                                        {"ydpjbf", "1000"},
                                                        {"jfqq", "2024-01-01"},
                                                        {"jfzq", "2024-12-31"},
                                                        {"sbkcyf", "2024-06"},
                                                        {"sjxgsj", "2024-05-20"}}})
                                          .dump());
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& d = dynamic_cast<TTfrmZBXInsurance&>(dialog);
        EXPECT_EQ(d.Title(), QStringLiteral("税延养老保险扣除"));
        EXPECT_EQ(d.btnDownload->text(), QStringLiteral("下载凭证信息"));
        ASSERT_NE(d.QueryEdit("BSJYM"), nullptr);
        QTest::mouseClick(d.btnDownload, Qt::LeftButton);
        Settle();
        EXPECT_TRUE(Shown("系统已下载到1位纳税人的税延养老保险信息，您可在列表中查看。"))
            << Messages().back();
        ASSERT_EQ(d.Grid()->DataList().size(), 1u);
        EXPECT_EQ(d.Grid()->Model().CellText(0, 6), QStringLiteral("ZH1"));
        QTest::mouseClick(d.btnQuery, Qt::LeftButton);
        testing_ui::SaveScreenshot(d, QStringLiteral("ykyj_platform_pension"));
        d.reject();
        answered = true;
    });
    EXPECT_EQ(kwo::ykyjscreens::ShowSYYLBX("0100"), 0);
    ASSERT_TRUE(answered);
    for (const auto& seen : peer_->Seen()) {
        if (seen.path.find("J059") != std::string::npos) {
            EXPECT_FALSE(json::parse(seen.plainJson).contains("sbmm"));
        }
    }
}

}  // namespace
}  // namespace ykyj_screens_test
