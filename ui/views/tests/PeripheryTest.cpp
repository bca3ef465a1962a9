#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <future>

#include "framework/records/ErrorInfo.h"
#include "framework/services/TesseraIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/RecordingView.h"
#include "ui/kit/KitDrawing.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/CaVerify.h"
#include "ui/views/FrmEditCol.h"
#include "ui/views/GuideButton.h"
#include "ui/views/KWOTabControl.h"
#include "ui/views/MutiEventMgnt.h"
#include "ui/views/PopMenuControl.h"
#include "ui/views/SBMMEdit.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/VUDKDJHint.h"
#include "ui/views/VUDKDJHintMgr.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"
#include "ui/views/testing/TestRows.h"

namespace kwo::ui {
namespace {

namespace fs = std::filesystem;

fs::path TempDir() {
    char pattern[] = "/tmp/uiviews-XXXXXX";
    return mkdtemp(pattern);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(EventChannel, MessagesAndEventsInAPrivateFolder) {
    const fs::path dir = TempDir() / "events";
    TMutiEventMgnt channel(dir);
    ASSERT_EQ(channel.SendData(R"({"softVer":"2019"})", "ZU_SHOW_BIZ_HINT"), 0);
    EXPECT_EQ(Read(dir / "ZU_SHOW_BIZ_HINT.dat"), R"({"softVer":"2019"})");
    EXPECT_EQ(Read(dir / "ZU_SHOW_BIZ_HINT.evt"), "1");
    ASSERT_EQ(channel.SendData("", "ZU_SHOW_BIZ_HINT"), 0);
    EXPECT_EQ(Read(dir / "ZU_SHOW_BIZ_HINT.dat"), "");
    EXPECT_EQ(Read(dir / "ZU_SHOW_BIZ_HINT.evt"), "2");
    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Names that would leave the folder are refused.
    std::string error;
    EXPECT_EQ(channel.SendData("x", "../escape", &error), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.dat"));
    fs::remove_all(dir.parent_path());
}

TEST(EventChannel, AListenerInAnotherObjectHearsTheSend) {
    const fs::path dir = TempDir();
    std::promise<std::pair<std::string, std::string>> heard;
    TMutiEventMgnt listener(dir);
    listener.OnEvent = [&heard](const std::string& a, const std::string& b) { heard.set_value({a, b}); };
    ASSERT_TRUE(listener.Listen("ZU_HIDE_BIZ_HINT", "hide", "2019"));
    TMutiEventMgnt sender(dir);
    ASSERT_EQ(sender.SendData("{}", "ZU_HIDE_BIZ_HINT"), 0);
    auto future = heard.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(future.get(), std::make_pair(std::string("hide"), std::string("2019")));
    EXPECT_EQ(TMutiEventMgnt::ReadMessage(dir, "ZU_HIDE_BIZ_HINT"), "{}");
    listener.Terminate();
    fs::remove_all(dir);
}

TEST(BalloonHints, LinesAndWidths) {
    QFont font = KitDefaultFont();
    font.setPixelSize(13);
    QFontMetrics fm(font);
    const int charW = fm.horizontalAdvance(QStringLiteral("中"));
    TDrawHint draw;
    const QString short53 = QString(26, QChar(0x4E2D)) + QStringLiteral("A");  // 53 bytes
    draw.Measure(font, short53);
    EXPECT_EQ(draw.Lines().size(), 1);
    EXPECT_EQ(draw.Width(), fm.horizontalAdvance(short53));
    draw.Measure(font, QString(27, QChar(0x4E2D)) + QStringLiteral("A"));
    EXPECT_EQ(draw.Lines().size(), 2);  // a double-byte character never straddles byte 54
    EXPECT_EQ(draw.Width(), 27 * charW + charW / 2);
    // The capital A is text like any other; lines are separated by "\n".
    draw.Measure(font, QStringLiteral("ABC\n第二行"));
    EXPECT_EQ(draw.Lines(), (QStringList{QStringLiteral("ABC"), QStringLiteral("第二行")}));
    EXPECT_EQ(draw.Width(), 27 * charW);
}

TEST(BalloonHints, ReplaceTheTooltip) {
    EnableBalloonHints(true);
    ASSERT_TRUE(BalloonHintsEnabled());
    CurrentBalloonHint()->ActivateHint(QPoint(100, 100), QStringLiteral("应发工资：本月应发的工资薪金"));
    EXPECT_TRUE(CurrentBalloonHint()->isVisible());
    EXPECT_FALSE(CurrentBalloonHint()->PointerAtBottom());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    CurrentBalloonHint()->ActivateHint(QPoint(100, screen.bottom() - 5), QStringLiteral("提示"));
    EXPECT_TRUE(CurrentBalloonHint()->PointerAtBottom());
    EnableBalloonHints(false);
    EXPECT_FALSE(BalloonHintsEnabled());
}

TEST(FieldHints, CodesFromNamesCaptionsAndInitials) {
    EXPECT_EQ(TVUDKDJHintMgr::BuildKey("lbl_YNSE", "lbl_", "任意"), "YNSE");
    EXPECT_EQ(TVUDKDJHintMgr::BuildKey("Label3", "lbl_", "应发工资（元）"), "SRE");
    EXPECT_EQ(TVUDKDJHintMgr::KeyToCode("本期收入"), "BQSR");
    EXPECT_EQ(TVUDKDJHintMgr::KeyToCode("A-1|（）"), "A1|");
    QWidget form;
    auto* known = new QLabel(QStringLiteral("本期收入"), &form);
    auto* tagged = new QLabel(QStringLiteral("应发工资"), &form);
    tagged->setProperty("Tag", 1);
    auto* named = new QLabel(QStringLiteral("随便"), &form);
    named->setObjectName(QStringLiteral("lbl_YNSE"));
    std::vector<std::string> asked;
    TVUDKDJHintMgr mgr([&asked](const std::string& code, const std::string& module) {
        asked.push_back(code + "@" + module);
        return code == "BQSR" ? std::string("本期的收入额") : std::string();
    });
    mgr.ExchangeForm("GZXJ", form, false);
    EXPECT_EQ(known->toolTip(), QStringLiteral("本期的收入额"));
    EXPECT_EQ(known->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(named->cursor().shape(), Qt::WhatsThisCursor);  // no help text, still the help cursor
    EXPECT_TRUE(tagged->toolTip().isEmpty());
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "YNSE@GZXJ"), 1);
}

TEST(ViewRoutines, ChoosePromptAndJsonMessages) {
    EXPECT_EQ(AddChooseItem(QStringLiteral("  ")), QStringLiteral("－请选择－"));
    EXPECT_EQ(AddChooseItem(QStringLiteral("a\r\nb")), QStringLiteral("－请选择－\r\na\r\nb"));
    EXPECT_EQ(ShowJSONResultMessage("工资", ""), -1);
    EXPECT_EQ(ShowJSONResultMessage("工资", R"([{"Type":"Hint","ErrorMsg":"x"}])"), 0);
    EXPECT_EQ(
        ShowJSONResultMessage("工资", R"([{"Type":"Error","ErrorMsg":"x"},{"Type":"Error","ErrorMsg":"y"}])"),
        -1);
    EXPECT_EQ(ShowJSONResultMessage("工资", "[oops"), -1);
}

TEST(ViewRoutines, ResultFilesAreDeletedOnlyInTheTemporaryFolder) {
    const fs::path dir = TempDir();
    fs::create_directories(dir / "tmp");
    const fs::path own = dir / "tmp" / "result.~tmp";
    const fs::path users = dir / "wages.xlsx";
    std::ofstream(own) << "x";
    std::ofstream(users) << "x";
    Ref<IErrorInfo> error(new TErrorInfo);
    error->SetError(2, own.string());
    ShowErrorInfo("反馈", error.get(), "关闭", dir / "tmp");
    EXPECT_FALSE(fs::exists(own));
    error->SetError(2, users.string());
    ShowErrorInfo("反馈", error.get(), "关闭", dir / "tmp");
    EXPECT_TRUE(fs::exists(users));
    error->SetError(2, (dir / "tmp" / ".." / "wages.xlsx").string());
    ShowErrorInfo("反馈", error.get(), "关闭", dir / "tmp");
    EXPECT_TRUE(fs::exists(users));
    fs::remove_all(dir);
}

TEST(ViewRoutines, DialogInputTextChangesWithTheInputs) {
    QWidget dialog;
    auto* edit = new TKWOEdit(&dialog);
    edit->setText(QStringLiteral("张三"));
    auto* check = new TKWOCheckBox(QStringLiteral("记住"), &dialog);
    check->setChecked(true);
    auto* label = new QLabel(QStringLiteral("值"), &dialog);
    label->setObjectName(QStringLiteral("lbValue"));
    const std::string first = GetDialogInputText(dialog);
    EXPECT_EQ(first, GetDialogInputText(dialog));
    EXPECT_EQ(first, "张三是值");
    check->setChecked(false);
    EXPECT_EQ(GetDialogInputText(dialog), "张三否值");
}

TEST(ViewRoutines, SteppingThroughRows) {
    QWidget host;
    TVSTGridViewer grid(&host);
    auto* c = grid.Columns().Add();
    c->PropName = QStringLiteral("XM");
    grid.BuildGrid();
    grid.DataList() = testing::MakePayees(3);
    grid.LoadData();
    QTableView& view = *grid.Frame()->vstMain;
    EXPECT_TRUE(VSTSelectNextNode(view));  // no current row: the first
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_TRUE(VSTSelectNextNode(view));
    EXPECT_FALSE(VSTSelectNextNode(view));  // moved to the last, none follows
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_FALSE(VSTSelectNextNode(view));
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_TRUE(VSTSelectPrevNode(view));
}

TEST(PopMenu, RecordsRowsAndChoices) {
    QWidget window;
    auto* button = new TPopControl(&window);
    button->setGeometry(10, 10, 120, 32);
    window.show();
    button->DoClick();
    EXPECT_FALSE(button->Menu()->isVisible());  // no records, no menu
    std::vector<QString> chosen;
    button->OnPopSelect = [&chosen](TPopControl&, const TPopRec& r) { chosen.push_back(r.CommandName); };
    button->AddItem({QStringLiteral("导入文件"), QStringLiteral("pmImportFile"), true, true});
    button->AddItem({QStringLiteral("隐藏"), QStringLiteral("pmHidden"), false, true});
    button->AddItem({QStringLiteral("不可用的很长很长的命令"), QStringLiteral("pmDisabled"), true, false});
    button->DoClick();
    ASSERT_TRUE(button->Menu()->isVisible());
    ASSERT_EQ(button->Menu()->Shown().size(), 2u);
    EXPECT_GT(button->Menu()->width(), button->width());
    button->Menu()->Select(1);  // disabled: closes without a call
    EXPECT_FALSE(button->Menu()->isVisible());
    EXPECT_TRUE(chosen.empty());
    button->DoClick();
    button->Menu()->Select(0);
    EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("pmImportFile")});
    bool custom = false;
    button->OnCustomClick = [&custom](TPopControl&) { custom = true; };
    button->DoClick();
    EXPECT_TRUE(custom);
    EXPECT_FALSE(button->Menu()->isVisible());
}

TEST(PopMenu, EntriesComeFromTheScreensMenuAndRunItsItemsByName) {
    QWidget form;
    auto* menu = new QMenu(&form);
    std::vector<QString> ran;
    for (auto [caption, name, visible, enabled] : {std::tuple{"导入数据", "M_ImportFile", true, true},
                                                   std::tuple{"模板下载", "M_ModuleDownload", true, false},
                                                   std::tuple{"隐藏", "M_Hidden", false, true}}) {
        QAction* item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromUtf8(name));
        item->setVisible(visible);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, [&ran, item] { ran.push_back(item->objectName()); });
    }
    menu->addSeparator();
    TPopRecList records;
    TPopControl* button = NewMenuPopControl(QStringLiteral("导入"), *menu, records, form, &form);
    ASSERT_EQ(records.size(), 3u);
    ASSERT_EQ(button->Items().size(), 3u);
    for (size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ(button->Items()[k].CommandName, records[k].CommandName);
        EXPECT_EQ(button->Items()[k].Enabled, menu->actions()[static_cast<int>(k)]->isEnabled());
        EXPECT_EQ(button->Items()[k].Visible, menu->actions()[static_cast<int>(k)]->isVisible());
    }
    EXPECT_EQ(records[1].Caption, QStringLiteral("模板下载"));

    // Choosing a row runs the item of its name; a disabled item and an unknown name run nothing.
    form.show();
    button->DoClick();
    ASSERT_EQ(button->Menu()->Shown().size(), 2u);  // the hidden item is not offered
    button->Menu()->Select(0);
    EXPECT_EQ(ran, std::vector<QString>{QStringLiteral("M_ImportFile")});
    EXPECT_TRUE(RunMenuItemByName(form, records[1]));
    EXPECT_FALSE(RunMenuItemByName(form, TPopRec{QString(), QStringLiteral("M_Nothing")}));
    EXPECT_FALSE(RunMenuItemByName(form, TPopRec{}));
    EXPECT_EQ(ran.size(), 1u);

    FreePopRecList(records);
    EXPECT_TRUE(records.empty());
}

TEST(GuideButtons, Styles) {
    TGuideButton b;
    const TColor normal = b.ColorNormal;
    b.SetGuideStyleIndex(0);  // already 0: nothing
    EXPECT_EQ(b.ColorNormal, normal);
    b.SetGuideStyleIndex(2);
    b.SetGuideStyleIndex(0);
    EXPECT_EQ(b.ColorNormal, 16774378u);
    EXPECT_EQ(b.FontColorEx, 4952312u);
    b.SetGuideStyleIndex(-1);
    EXPECT_EQ(b.ColorNormal, 16774378u);
    const int repaints = b.RepaintCount();
    b.SetDown(false);
    EXPECT_EQ(b.RepaintCount(), repaints);
}

// A step narrower than its texts (the main view's steps on a laptop's screen at 1.25x or 1.5x) puts
// its second text on a line of its own under the first where it is high enough for both; where not, it
// keeps them inside itself, cut with an ellipsis, and shows them whole as its tooltip. A step with room
// has them on one line and no tooltip.
TEST(GuideButtons, TextsWiderThanTheStepTakeTwoLinesOrAreCutInsideItWithTheWholeAsTooltip) {
    enum class Shown { OneLine, TwoLines, Cut };
    struct Case {
        int width, height;
        Shown shown;
    };
    for (const Case& c : {Case{400, 48, Shown::OneLine}, Case{170, 48, Shown::TwoLines},
                          Case{170, 24, Shown::Cut}, Case{60, 48, Shown::Cut}}) {
        TGuideButton step;
        step.SetGuideStyleIndex(1);
        step.SetGuideStyleIndex(0);  // the attention style: each text in a colour of its own
        step.SetText(QStringLiteral("1 收入及减除填写"));
        step.SetTextEx(QStringLiteral("(有附表待完善)"));
        step.resize(c.width, c.height);
        step.show();
        const QImage shot = step.grab().toImage();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(step.toolTip(),
                  c.shown == Shown::Cut ? QStringLiteral("1 收入及减除填写(有附表待完善)") : QString());
        EXPECT_EQ(step.TextsWhole(), c.shown != Shown::Cut);
        // The height that shows both whole at this width: where they are cut only for want of height, a
        // step of that height shows them on two lines.
        TGuideButton taller;
        taller.SetText(step.Text());
        taller.SetTextEx(step.TextEx());
        taller.resize(c.width, step.HeightForTexts(c.width));
        EXPECT_EQ(taller.TextsWhole(), c.width >= 170) << step.HeightForTexts(c.width);
        // Two lines take more height than one.
        EXPECT_LT(step.HeightForTexts(400), step.HeightForTexts(170));
        // Nothing of the texts is drawn over the step's edges.
        const QColor fill = ToQColor(step.ColorNormal);
        int inked = 0;
        for (int y = 4; y < shot.height() - 4; ++y)
            for (int x : {1, 2, 3, shot.width() - 4, shot.width() - 3, shot.width() - 2})
                inked += shot.pixelColor(x, y) != fill ? 1 : 0;
        EXPECT_EQ(inked, 0);
        // The rows each text's own colour is drawn in: the second text's below the first's on two lines.
        const QColor first = ToQColor(step.FontColor), second = ToQColor(step.FontColorEx);
        int firstBottom = -1, secondTop = shot.height();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) == first)
                    firstBottom = std::max(firstBottom, y);
                if (shot.pixelColor(x, y) == second)
                    secondTop = std::min(secondTop, y);
            }
        if (c.shown != Shown::Cut) {
            EXPECT_EQ(secondTop > firstBottom, c.shown == Shown::TwoLines)
                << "first text down to " << firstBottom << ", second from " << secondTop;
        }
    }
}

// A step button answers any mouse button, a tab only the left one; a release outside or on a disabled
// control is no click.
TEST(ClickControls, AReleaseInsideWithTheControlsButtonClicks) {
    struct Case {
        bool tab;
        Qt::MouseButton button;
        bool inside;
        bool enabled;
        bool clicks;
    };
    const Case cases[] = {
        {false, Qt::LeftButton, true, true, true},   {false, Qt::RightButton, true, true, true},
        {false, Qt::LeftButton, false, true, false}, {false, Qt::LeftButton, true, false, false},
        {true, Qt::LeftButton, true, true, true},    {true, Qt::RightButton, true, true, false},
        {true, Qt::LeftButton, false, true, false},  {true, Qt::LeftButton, true, false, false},
    };
    for (const Case& c : cases) {
        TGuideButton step;
        TKWOTabControl tab;
        TClickControl& control = c.tab ? static_cast<TClickControl&>(tab) : step;
        control.setEnabled(c.enabled);
        control.show();
        QSignalSpy clicks(&control, &TClickControl::OnClick);
        const QPoint at = c.inside ? control.rect().center() : QPoint(control.width() + 5, 2);
        QTest::mousePress(&control, c.button, {}, control.rect().center());
        QTest::mouseRelease(&control, c.button, {}, at);
        EXPECT_EQ(clicks.count(), c.clicks ? 1 : 0) << "tab " << c.tab << " button " << c.button << " inside "
                                                    << c.inside << " enabled " << c.enabled;
    }
}

TEST(BatchEdit, ChecksTheInstruction) {
    QWidget host;
    TVSTGridViewer grid(&host);
    for (auto [caption, prop, kind] : {std::tuple{"收入额", "SRE", 1}, std::tuple{"任职日期", "RZRQ", 2},
                                       std::tuple{"姓名", "XM", 0}, std::tuple{"减除费用", "JCFY", 1}}) {
        auto* c = grid.Columns().Add();
        c->Caption = QString::fromUtf8(caption);
        c->PropName = QString::fromUtf8(prop);
        c->ShowKind = kind;
    }
    grid.BuildGrid();
    TFrm_EditCol dialog(grid, {}, {});
    EXPECT_EQ(dialog.cbColumn->count(), 3);  // "－请选择－", 收入额, 任职日期
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("请选择需要编辑的列！"));
    dialog.cbColumn->setCurrentIndex(1);
    dialog.edtValue->setText(QStringLiteral("0"));
    dialog.ChooseOperator(5);
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("除数不能为零，请重新输入！"));
    dialog.ChooseOperator(4);
    EXPECT_EQ(dialog.Confirm(), std::nullopt);
    dialog.cbColumn->setCurrentIndex(2);
    EXPECT_TRUE(dialog.IsDateColumn());
    dialog.edtValue->setText(QStringLiteral("2019-02-30"));
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("您输入的日期不符合要求，请重新输入！"));
    dialog.edtValue->setText(QStringLiteral("2019年2月3日"));
    EXPECT_EQ(dialog.Confirm(), std::nullopt);
    const auto instruction = dialog.Instruction();
    EXPECT_EQ(instruction.caption, "任职日期");
    EXPECT_EQ(instruction.columnIndex, 1);
    EXPECT_EQ(instruction.calcOperator, 1);
    EXPECT_EQ(instruction.scope, 1);
    EXPECT_EQ(GetCalcOperatorText(5), "÷");
    EXPECT_EQ(GetCalcOperatorText(9), "");
}

// The certificate layer as the check sees it.
struct FakeCertificate : ICertificatePassword {
    bool initialized = true;
    std::string right = "12345678";
    uint32_t code = 0;
    bool compare = false;
    std::string inserted = "SN1", stored = "SN1";
    std::vector<std::string> tried;
    bool Initialized() override { return initialized; }
    int VeryPassWord(const std::string& p) override {
        tried.push_back(p);
        code = p == right ? 0 : 0x82040035;
        return code ? -1 : 0;
    }
    uint32_t ErrorCode() override { return initialized ? code : kCaNoDriver; }
    std::string ErrorText() override { return "验证失败"; }
    std::string GetCANumber() override { return inserted; }
    bool CompareSerial() override { return compare; }
    std::string StoredSerial() override { return stored; }
    bool IdentifyVerify() override { return true; }
};

class CertificateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = TempDir();
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        funcs_ = GetDefaultBaseFuncs();
        ASSERT_TRUE(funcs_);
        remembered_ = std::make_unique<TRememberedPassword>(settings_, *funcs_, "设置中的保护密钥");
        ctx_.certificateKind = "0013";
        ctx_.agentId = 7;
        ctx_.filingAccount = "91310000MA1FL0000X";
        ctx_.certificate = &cert_;
        ctx_.remembered = remembered_.get();
        ctx_.showErrorPage = [this](int page) { pages_.push_back(page); };
        ctx_.showNoDriver = [this] { ++noDriver_; };
        ctx_.askPassword = [this](const std::string&) -> std::optional<PrivateKeyAnswer> {
            ++asked_;
            if (answers_.empty())
                return std::nullopt;
            auto a = answers_.front();
            answers_.erase(answers_.begin());
            return a;
        };
    }
    void TearDown() override {
        funcs_ = nullptr;
        UnServiceFactory();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    Ref<IBaseFuncs> funcs_;
    TMemorySettingsStore settings_;
    std::unique_ptr<TRememberedPassword> remembered_;
    FakeCertificate cert_;
    CaVerifyContext ctx_;
    std::vector<int> pages_;
    int noDriver_ = 0;
    int asked_ = 0;
    std::vector<PrivateKeyAnswer> answers_;
};

TEST_F(CertificateTest, OtherAreasPassWithoutDialogs) {
    ctx_.certificateKind = "0001";
    cert_.initialized = false;
    EXPECT_TRUE(DoCaVerify(ctx_));
    EXPECT_EQ(asked_, 0);
}

TEST_F(CertificateTest, NoDriverFailsClosed) {
    cert_.initialized = false;
    EXPECT_FALSE(DoCaVerify(ctx_));
    EXPECT_EQ(noDriver_, 1);
    EXPECT_EQ(asked_, 0);
    ctx_.certificate = nullptr;
    EXPECT_FALSE(DoCaVerify(ctx_));
}

TEST_F(CertificateTest, RememberedPasswordIsStoredProtected) {
    answers_ = {{"12345678", true}};
    ASSERT_TRUE(DoCaVerify(ctx_));
    const std::string stored = settings_.ReadValue("SysConfig", "SHCAPassword7", "");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("12345678"), std::string::npos);
    EXPECT_EQ(settings_.ReadValue("SysConfig", "SHCARember7", ""), "1");
    EXPECT_EQ(remembered_->Password(7), "12345678");
    // Another key opens nothing.
    TRememberedPassword other(settings_, *funcs_, "另一个密钥");
    EXPECT_EQ(other.Password(7), "");
    // The next check takes the remembered password without asking.
    asked_ = 0;
    EXPECT_TRUE(DoCaVerify(ctx_));
    EXPECT_EQ(asked_, 0);
}

// A password kept under the key every copy of the program carries, as before, is read once and kept
// again under the installation's key; that former key opens it no more.
TEST_F(CertificateTest, APasswordKeptUnderTheFormerKeyIsKeptAgainUnderTheInstallationsKey) {
    TRememberedPassword before(settings_, *funcs_, "每份程序都带的密钥");
    ASSERT_TRUE(before.Store(7, true, "12345678"));
    const std::string former = settings_.ReadValue("SysConfig", "SHCAPassword7", "");
    TRememberedPassword now(settings_, *funcs_, "本机安装的密钥", "每份程序都带的密钥");
    EXPECT_EQ(now.Password(7), "12345678");
    EXPECT_NE(settings_.ReadValue("SysConfig", "SHCAPassword7", ""), former);
    EXPECT_EQ(before.Password(7), "");
    EXPECT_EQ(TRememberedPassword(settings_, *funcs_, "本机安装的密钥").Password(7), "12345678");
}

TEST_F(CertificateTest, WrongRememberedPasswordAsksAgain) {
    ASSERT_TRUE(remembered_->Store(7, true, "wrong"));
    answers_ = {{"12345678", false}};
    EXPECT_TRUE(DoCaVerify(ctx_));
    EXPECT_EQ(pages_, std::vector<int>{1});
    EXPECT_EQ(cert_.tried, (std::vector<std::string>{"wrong", "12345678"}));
    EXPECT_EQ(settings_.ReadValue("SysConfig", "SHCARember7", ""), "0");
    EXPECT_EQ(settings_.ReadValue("SysConfig", "SHCAPassword7", "x"), "");
}

TEST_F(CertificateTest, CancelAndSerialMismatch) {
    EXPECT_FALSE(DoCaVerify(ctx_));  // cancelled at once
    answers_ = {{"12345678", false}};
    cert_.compare = true;
    cert_.inserted = "SN2";
    EXPECT_FALSE(DoCaVerify(ctx_));
}

// The area's rule: a row of the new configuration table, else of the former one, else the file.
TEST_F(CertificateTest, TheAreasRuleIsFoundInTheTablesOrItsFile) {
    std::string error;
    Ref<IDBMechanism> db = OpenDBMechanism((dir_ / "client.db").string(), "rule-test-key", error);
    ASSERT_TRUE(db) << error;
    Ref<IDBCommand> sql = db->NewCommand();
    ASSERT_TRUE(
        sql->ExecSQL("CREATE TABLE PZB_NEW (KJYWRID int, LXID varchar(50), GZXX text, GXSJ datetime)"));
    ASSERT_TRUE(sql->ExecSQL("INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'shcaGz', '{}')"));
    const fs::path app = dir_ / "app";
    const fs::path file = app / "AppComs" / "Difference" / "31" / "SHPub.cer";
    AreaRuleSources sources{db.get(), true, app.string()};
    EXPECT_EQ(FindAreaRule(sources, 7), std::optional<bool>(true));
    EXPECT_EQ(FindAreaRule(sources, 8), std::optional<bool>(false));
    // Without rows in the new table: the former table, which this installation never had, then the file.
    sources.newTableHasRows = false;
    EXPECT_EQ(FindAreaRule(sources, 7), std::optional<bool>(false));
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "certificate";
    EXPECT_EQ(FindAreaRule(sources, 7), std::optional<bool>(true));
    fs::remove(file);
    ASSERT_TRUE(sql->ExecSQL("CREATE TABLE pzb (KJYWRID int, LXID varchar(50), GZXX text, GXSJ datetime)"));
    ASSERT_TRUE(
        sql->ExecSQL("INSERT INTO pzb VALUES (7, '1030', 'old', '2020-01-01'), "
                     "(7, '1030', 'new', '2021-01-01'), (9, '1031', 'x', '2021-01-01')"));
    EXPECT_EQ(FindAreaRule(sources, 7), std::optional<bool>(true));
    EXPECT_EQ(FindAreaRule(sources, 9), std::optional<bool>(false));
    // A table that cannot be read.
    ASSERT_TRUE(sql->ExecSQL("DROP TABLE PZB_NEW"));
    sources.newTableHasRows = true;
    EXPECT_EQ(FindAreaRule(sources, 7), std::nullopt);
}

TEST_F(CertificateTest, AMissingRuleIsToldAndAnUnreadableOneStopsTheCheck) {
    Ref<IUIScript> script = Query<IUIScript>(ServiceFactory()->FindNamed<IUIService>("Default"));
    ASSERT_TRUE(script);
    const auto told = [&] {
        std::vector<std::string> texts;
        for (const UIRequest& r : script->Shown())
            texts.push_back(r.text);
        return texts;
    };
    const std::string hint = "请在申报设置信息获取中获取最新规则文件。";
    std::optional<bool> rule = true;
    ctx_.findRule = [&] { return rule; };
    answers_ = {{"12345678", false}};
    EXPECT_TRUE(DoCaVerify(ctx_));
    EXPECT_TRUE(told().empty());
    // Without the rule the clerk is told, and the check goes on.
    rule = false;
    answers_ = {{"12345678", false}};
    EXPECT_TRUE(DoCaVerify(ctx_));
    EXPECT_EQ(told(), std::vector<std::string>{hint});
    // A rule that could not be looked up: told, and nothing passes; no password is asked.
    rule = std::nullopt;
    asked_ = 0;
    EXPECT_FALSE(DoCaVerify(ctx_));
    EXPECT_EQ(told(), (std::vector<std::string>{hint, hint}));
    EXPECT_EQ(asked_, 0);
}

// What the check shows while the certificate works: checking, verifying again after a wrong password,
// and the identity check; closed while the clerk types.
TEST_F(CertificateTest, TheCheckShowsItsProgress) {
    Ref<kwo_test::TRecordingView> view(new kwo_test::TRecordingView);
    ctx_.progress = Ref<IProgressView>(view.get());
    ASSERT_TRUE(remembered_->Store(7, true, "wrong"));
    answers_ = {{"12345678", false}};
    EXPECT_TRUE(DoCaVerify(ctx_));
    EXPECT_EQ(view->texts, (std::vector<std::string>{"正在进行CA校验，请稍后...", "正在进行CA验证，请稍后...",
                                                     "正在进行身份验证，请稍后..."}));
    EXPECT_EQ(view->caption, "进度");
    EXPECT_EQ(view->GetMax(), 100);
    // Each closed: before the password dialog and when the certificate has answered.
    EXPECT_EQ(view->finishes, 3);
}

TEST(CertificateDialogs, RememberStartsUntickedAndEmptyPasswordsAreRefused) {
    Tfrm_PrivateKeyInput dialog;
    EXPECT_FALSE(dialog.ckPSD->isChecked());
    EXPECT_EQ(dialog.edtPrivateKey->echoMode(), QLineEdit::Password);
    dialog.ckShowPsd->setChecked(true);
    EXPECT_EQ(dialog.edtPrivateKey->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(dialog.Confirm());
    dialog.edtPrivateKey->setText(QStringLiteral("x"));
    EXPECT_TRUE(dialog.Confirm());
    dialog.edtKJYWRBM->setText(QStringLiteral("91310000MA1FL0000X"));
    dialog.ckShowPsd->setChecked(false);
    dialog.show();
    QApplication::processEvents();
    EXPECT_FALSE(ui::testing::SaveScreenshot(dialog, QStringLiteral("uiviews_dialog_password")).isEmpty());
}

TEST(CertificateDialogs, DeclarationPasswordIsHiddenAndShort) {
    TFrm_SBMMEdit dialog;
    EXPECT_EQ(dialog.edtSbmm->echoMode(), QLineEdit::Password);
    dialog.edtSbmm->setFocus();
    QTest::keyClicks(dialog.edtSbmm, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(dialog.edtSbmm->text().size(), 20);
}

}  // namespace
}  // namespace kwo::ui
