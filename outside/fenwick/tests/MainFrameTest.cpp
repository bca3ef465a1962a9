// The frame with a real view module loaded through ServiceConfig.app by the service library.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/core/ParamText.h"
#include "outside/corvane/MenuManager.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/Ravelin.h"

#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;
using kwo::ui::CloseAction;

constexpr const char* kCode = "90-01-00-00";

class MainFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/fenwick-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices(std::string(FENWICK_TEST_MODULES) + "/ServiceConfig.app", error))
            << error;
        frame_->resize(900, 600);
        frame_->show();
        Settle();
        auto ui = ServiceFactory()->FindNamed<kwo::IUIService>("Default");
        ASSERT_TRUE(ui);
        script_ = kwo::Query<kwo::IUIScript>(ui);
        ASSERT_TRUE(script_);
    }
    void TearDown() override {
        script_ = nullptr;
        frame_.reset();  // destroys the views, then stops the service library
        EXPECT_EQ(ServiceFactory(), nullptr);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void Settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* Open(const std::string& params) {
        intptr_t handle = frame_->OpenView(kCode, params);
        Settle();
        return kwo::ui::ViewFromHandle(handle);
    }
    QTabWidget* Pages() const { return frame_->findChild<QTabWidget*>(); }
    std::vector<kwo::UIRequest> Shown() const { return script_->Shown(); }

    fs::path dir_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IUIScript> script_;
};

TEST_F(MainFrameTest, OpensTheViewOfAFunctionCodeWithItsParametersInAPageOfItsOwn) {
    QWidget* view = Open("Caption=综合所得申报;Who=张三;");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown().empty());

    QWidget* host = frame_->HostOf(kwo::ui::ViewHandle(view));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(view->parentWidget(), host);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), host->rect());
    // The page takes the frame's width (the frame itself is kept inside the screen).
    EXPECT_GT(host->width(), frame_->width() * 9 / 10);
    EXPECT_EQ(Pages()->tabText(Pages()->currentIndex()), QStringLiteral("综合所得申报"));
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("扣缴客户端 - 综合所得申报"));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("Params"))->text(),
              QStringLiteral("参数：Caption=综合所得申报;Who=张三;"));
    EXPECT_EQ(frame_->Views(), std::vector<intptr_t>{kwo::ui::ViewHandle(view)});

    const QString shot = kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("fenwick_frame_view"));
    ASSERT_FALSE(shot.isEmpty());
    EXPECT_GT(QFileInfo(shot).size(), 0);
}

TEST_F(MainFrameTest, AMenuKeyOpensTheViewOfItsEntry) {
    fs::path menu = dir_ / "Menus.cfg";
    std::ofstream(menu)
        << "[00]\n300-90-01-00-00|90-01-00-00|测试|测试\n104-04-02-00-00||三方协议缴款|系统设置\n";
    kwo::Ref<kwo::corvane::TMenuManager> menus(new kwo::corvane::TMenuManager(menu, "KWOKHD"));
    ASSERT_EQ(menus->Init("00"), 0) << menus->GetErrorText();
    ServiceFactory()->RegisterService(kwo::IMenuManager::IID, menus.get());

    // Each spelling names the one entry: its screen opens once and comes forward after.
    for (const char* key : {"KWOKHD300-90-01-00-00", "300-90-01-00-00", "Q4700-90-01-00-00"}) {
        std::string params = "Caption=菜单;";
        EXPECT_EQ(kwo::frame::ExecuteFuncEx("", key, params), 0) << key << params;
    }
    Settle();
    EXPECT_EQ(frame_->Views().size(), 1u);
    // An entry the frame has no view for is refused with the reason; a plain function code still opens.
    std::string params;
    EXPECT_EQ(kwo::frame::ExecuteFuncEx("", "KWOKHD104-04-02-00-00", params), 1);
    EXPECT_EQ(kwo::GetParamValue(params, "ExecuteMsg"), "功能[三方协议缴款]没有可以打开的界面。");
    params.clear();
    EXPECT_EQ(kwo::frame::ExecuteFuncEx("", kCode, params), 0);
    // A view without a title of its own is captioned as its menu entry, not by its function code,
    // whether its menu key or its function code opened it.
    params = "Untitled=1;";
    EXPECT_EQ(kwo::frame::ExecuteFuncEx("", "KWOKHD300-90-01-00-00", params), 0);
    Settle();
    EXPECT_EQ(Pages()->tabText(Pages()->currentIndex()), QStringLiteral("测试"));
    ASSERT_NE(Open("Untitled=1;"), nullptr);
    EXPECT_EQ(Pages()->tabText(Pages()->currentIndex()), QStringLiteral("测试"));
}

// A page open from the navigation that a screen's link asks for again comes forward: one tab a page,
// whatever the link adds about where it was clicked. Other parameters are another page.
TEST_F(MainFrameTest, APageAskedForAgainFromALinkComesForwardInsteadOfOpeningTwice) {
    fs::path menu = dir_ / "Menus.cfg";
    std::ofstream(menu) << "[00]\n300-90-01-00-00|90-01-00-00|正常工资薪金所得|综合所得\n";
    kwo::Ref<kwo::corvane::TMenuManager> menus(new kwo::corvane::TMenuManager(menu, "KWOKHD"));
    ASSERT_EQ(menus->Init("00"), 0) << menus->GetErrorText();
    ServiceFactory()->RegisterService(kwo::IMenuManager::IID, menus.get());
    std::string params = "Caption=正常工资薪金所得;";
    ASSERT_EQ(kwo::frame::ExecuteFuncEx("", "KWOKHD300-90-01-00-00", params), 0) << params;
    Settle();
    ASSERT_EQ(frame_->Views().size(), 1u);
    const intptr_t first = frame_->Views().front();
    // Another page in front, then step 1's link to the same list.
    ASSERT_NE(Open("Caption=人员信息采集;"), nullptr);
    ASSERT_EQ(Pages()->count(), 2);
    params = "Caption=正常工资薪金所得;PrevFuncCode=Q4700-06-01-00-00;Handle=4242;MenuSelect=1;";
    ASSERT_EQ(kwo::frame::ExecuteFuncEx("", "KWOKHD300-90-01-00-00", params), 0) << params;
    Settle();
    EXPECT_EQ(Pages()->count(), 2);
    EXPECT_EQ(frame_->Views().size(), 2u);
    EXPECT_EQ(Pages()->currentWidget(), frame_->HostOf(first));
    EXPECT_EQ(Pages()->tabText(Pages()->currentIndex()), QStringLiteral("正常工资薪金所得"));
    // The same function for another payee is a page of its own.
    params = "Caption=正常工资薪金所得;Who=李四;";
    ASSERT_EQ(kwo::frame::ExecuteFuncEx("", "KWOKHD300-90-01-00-00", params), 0) << params;
    Settle();
    EXPECT_EQ(Pages()->count(), 3);
}

// The navigation marks the entry of the page shown: the entry clicked, the page that comes forward when
// the page in front closes itself (as a list's 返回 does) or when its tab is clicked, and no entry for a
// page it has none for.
TEST_F(MainFrameTest, TheNavigationMarksTheEntryOfThePageShown) {
    fs::path menu = dir_ / "Menus.cfg";
    std::ofstream(menu) << "[00]\n300-90-02-00-00|90-02-00-00|人员信息采集|人员信息\n"
                           "300-90-01-00-00|90-01-00-00|正常工资薪金|综合所得申报\n";
    kwo::Ref<kwo::corvane::TMenuManager> menus(new kwo::corvane::TMenuManager(menu, "KWOKHD"));
    ASSERT_EQ(menus->Init("00"), 0) << menus->GetErrorText();
    ServiceFactory()->RegisterService(kwo::IMenuManager::IID, menus.get());
    frame_->RefreshNavigation();
    QTreeWidget* navigation = frame_->Navigation();
    auto entry = [navigation](const QString& caption) {
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(navigation); *it && !found; ++it)
            if ((*it)->text(0) == caption)
                found = *it;
        return found;
    };
    auto click = [&](QTreeWidgetItem* item) {
        navigation->scrollToItem(item);
        QTest::mouseClick(navigation->viewport(), Qt::LeftButton, {},
                          navigation->visualItemRect(item).center());
        Settle();
    };
    auto marked = [navigation] {
        const QList<QTreeWidgetItem*> selected = navigation->selectedItems();
        return selected.size() == 1 && selected.front() == navigation->currentItem()
                   ? selected.front()->text(0)
                   : QString();
    };
    QTreeWidgetItem* payees = entry(QStringLiteral("人员信息采集"));
    QTreeWidgetItem* wages = entry(QStringLiteral("正常工资薪金"));
    ASSERT_NE(payees, nullptr);
    ASSERT_NE(wages, nullptr);

    click(payees);
    ASSERT_EQ(frame_->Views().size(), 1u);
    EXPECT_EQ(marked(), QStringLiteral("人员信息采集"));
    click(wages);
    ASSERT_EQ(frame_->Views().size(), 2u);
    EXPECT_EQ(marked(), QStringLiteral("正常工资薪金"));
    QWidget* wagePage = kwo::ui::ViewFromHandle(frame_->Views().back());
    ASSERT_NE(wagePage, nullptr);

    // The wage page closes itself: the payee page comes forward, and so does its entry's mark.
    wagePage->close();
    Settle();
    ASSERT_EQ(frame_->Views().size(), 1u);
    EXPECT_EQ(Pages()->currentWidget(), frame_->HostOf(frame_->Views().front()));
    EXPECT_EQ(marked(), QStringLiteral("人员信息采集"));

    // A page the navigation has no entry for marks none; its tab's neighbour clicked marks its own.
    auto* plain = new QWidget;
    plain->setWindowTitle(QStringLiteral("其他界面"));
    ASSERT_TRUE(frame_->EmbedView(kwo::ui::ViewHandle(plain)));
    Settle();
    EXPECT_EQ(marked(), QString());
    EXPECT_TRUE(navigation->selectedItems().isEmpty());
    QTabBar* tabs = Pages()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    Settle();
    EXPECT_EQ(marked(), QStringLiteral("人员信息采集"));
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("frame_navigation_marks_the_page"));
}

TEST_F(MainFrameTest, TheMessageMenuRunsTheMessageCentreAndShowsItsUnreadCount) {
    fs::path menu = dir_ / "Menus.cfg";
    std::ofstream(menu) << "[00]\n300-12-01-02-00|12-01-02-00|未读消息|消息中心\n";
    kwo::Ref<kwo::corvane::TMenuManager> menus(new kwo::corvane::TMenuManager(menu, "KWOKHD"));
    ASSERT_EQ(menus->Init("00"), 0) << menus->GetErrorText();
    ServiceFactory()->RegisterService(kwo::IMenuManager::IID, menus.get());
    frame_->RefreshNavigation();

    std::string params = "MenuSelect=1;";
    EXPECT_EQ(kwo::frame::ExecuteFuncEx("", "KWOKHD300-12-01-02-00", params), 0);
    EXPECT_EQ(params, "MenuSelect=1;tools=12-01-02-00;");  // the window's answer comes back
    EXPECT_TRUE(frame_->Views().empty());                  // a modal window, no page

    QTreeWidgetItem* group = frame_->Navigation()->topLevelItem(0);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->text(0).toStdString(), "消息中心");
    EXPECT_TRUE(kwo::fenwick::SetFrameChannelMenuMsgNum("KWO-TOLVA-MESSAGE", 3));
    EXPECT_EQ(group->text(0).toStdString(), "消息中心(3)");
    frame_->RefreshNavigation();  // a rebuilt navigation keeps the count
    EXPECT_EQ(frame_->Navigation()->topLevelItem(0)->text(0).toStdString(), "消息中心(3)");
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "frame_message_menu").isEmpty());
    EXPECT_FALSE(kwo::fenwick::SetFrameChannelMenuMsgNum(nullptr, 1));
    frame_->SetChannelMenuMsgNum("KWO-TOLVA-MESSAGE", 0);
    EXPECT_EQ(frame_->Navigation()->topLevelItem(0)->text(0).toStdString(), "消息中心");
}

TEST_F(MainFrameTest, NoScreenForTheCodeIsToldToTheUserAndOpensNoPage) {
    struct Case {
        const char* code;
        const char* params;
    };
    const Case cases[] = {
        {"90-01-00-01", ""},   // differs in one character
        {"90-01-00-00 ", ""},  // compared whole
        {"", ""},              //
        {kCode, "Fail=1;"},    // the screen could not be made: the module answers -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.code + "] " + c.params);
        script_->ClearScript();
        EXPECT_EQ(frame_->OpenView(c.code, c.params), kwo::ui::kNoView);
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, kwo::UIKind::Warning);
        EXPECT_EQ(shown[0].text, std::string("功能[") + c.code + "]没有可以打开的界面。");
        EXPECT_EQ(shown[0].owner, frame_->Handle());
    }
    EXPECT_EQ(Pages()->count(), 0);
}

TEST_F(MainFrameTest, AViewKeepsTheSizeOfItsPageWhenTheFrameIsResized) {
    QWidget* view = Open("");
    ASSERT_NE(view, nullptr);
    const QSize before = view->size();
    frame_->resize(1200, 800);
    Settle();
    QWidget* host = frame_->HostOf(kwo::ui::ViewHandle(view));
    EXPECT_EQ(view->geometry(), host->rect());
    EXPECT_GT(view->width(), before.width() + 250);
    EXPECT_GT(view->height(), before.height() + 150);
}

// A view whose layout needs more room than its page (a search bar unfolded on a small screen at a large
// scale) keeps that room and the page scrolls over it: its fields never overlap, the one that takes focus
// is scrolled into sight, and folded again the view fits its page without bars.
TEST_F(MainFrameTest, AViewThatNeedsMoreRoomThanItsPageKeepsItAndThePageScrolls) {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->addWidget(new QLineEdit(view));
    auto* bar = new QWidget(view);
    auto* grid = new QGridLayout(bar);
    std::vector<QLineEdit*> fields;
    for (int i = 0; i < 12; ++i) {
        fields.push_back(new QLineEdit(bar));
        fields.back()->setMinimumHeight(60);
        grid->addWidget(fields.back(), i, 0);
    }
    bar->hide();
    column->addWidget(bar);
    column->addWidget(new QTreeWidget(view), 1);
    ASSERT_TRUE(frame_->EmbedView(kwo::ui::ViewHandle(view)));
    Settle();
    QWidget* host = frame_->HostOf(kwo::ui::ViewHandle(view));
    ASSERT_NE(host, nullptr);
    const auto bars = [host] {
        int shown = 0;
        for (QScrollBar* b : host->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            shown += b->isVisible();
        return shown;
    };
    EXPECT_EQ(view->geometry(), host->rect());
    EXPECT_EQ(bars(), 0);
    ASSERT_LT(host->height(), 12 * 60);

    bar->show();  // the bar unfolds
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->height() > host->height(); }));
    EXPECT_EQ(bars(), 1);
    EXPECT_GE(view->height(), view->minimumSizeHint().height());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_GE(fields[i]->height(), 60) << i;
        if (i > 0) {
            EXPECT_FALSE(fields[i]->geometry().intersects(fields[i - 1]->geometry())) << i;
        }
    }

    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    fields.back()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fields.back()->hasFocus(); }));
    const QRect seen(fields.back()->mapTo(host, QPoint(0, 0)), fields.back()->size());
    EXPECT_TRUE(host->rect().contains(seen)) << seen.y() << " in " << host->height();

    bar->hide();  // folded again
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->geometry() == host->rect(); }));
    EXPECT_EQ(bars(), 0);
}

TEST_F(MainFrameTest, ClosingActsOnTheCloseActionTheViewReports) {
    struct Case {
        CloseAction action;
        bool byFrame;  // else the view closes itself (its own close button)
        bool paged;
        bool alive;
    };
    const Case cases[] = {
        {CloseAction::None, true, true, true},      {CloseAction::None, false, true, true},
        {CloseAction::Hide, true, false, true},     {CloseAction::Hide, false, false, true},
        {CloseAction::Free, true, false, false},    {CloseAction::Free, false, false, false},
        {CloseAction::Minimize, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.action)) +
                     (c.byFrame ? " by the frame" : " by itself"));
        QPointer<QWidget> view = Open("CloseAction=" + std::to_string(static_cast<int>(c.action)) + ";");
        ASSERT_TRUE(view);
        const intptr_t handle = kwo::ui::ViewHandle(view);
        if (c.byFrame)
            EXPECT_EQ(frame_->CloseView(handle), c.action);
        else
            view->close();
        Settle();
        EXPECT_EQ(!view.isNull(), c.alive);
        const auto views = frame_->Views();
        EXPECT_EQ(std::find(views.begin(), views.end(), handle) != views.end(), c.paged);
        if (view && !c.paged) {
            EXPECT_TRUE(view->isHidden());
        }
        if (view)
            frame_->CloseView(handle);  // tidy for the next case; None stays, which is fine
    }
}

TEST_F(MainFrameTest, APlainWidgetIsEmbeddedAndClosedByTheQtMeaningOfClose) {
    auto* kept = new QWidget;
    kept->setWindowTitle(QStringLiteral("保留"));
    auto* freed = new QWidget;
    freed->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> keptRef(kept), freedRef(freed);

    ASSERT_TRUE(frame_->EmbedView(kwo::ui::ViewHandle(kept), QSize(300, 200)));
    ASSERT_TRUE(frame_->EmbedView(kwo::ui::ViewHandle(freed), QSize(), QStringLiteral("释放")));
    Settle();
    EXPECT_EQ(Pages()->count(), 2);
    EXPECT_EQ(Pages()->tabText(0), QStringLiteral("保留"));
    EXPECT_EQ(Pages()->tabText(1), QStringLiteral("释放"));
    EXPECT_EQ(kept->geometry(), frame_->HostOf(kwo::ui::ViewHandle(kept))->rect());

    EXPECT_EQ(frame_->CloseView(kwo::ui::ViewHandle(freed)), CloseAction::Free);
    EXPECT_EQ(frame_->CloseView(kwo::ui::ViewHandle(kept)), CloseAction::Hide);
    Settle();
    EXPECT_TRUE(freedRef.isNull());
    ASSERT_FALSE(keptRef.isNull());
    EXPECT_TRUE(frame_->Views().empty());

    // Embedding the hidden view again brings its page back.
    ASSERT_TRUE(frame_->EmbedView(kwo::ui::ViewHandle(kept)));
    Settle();
    EXPECT_EQ(frame_->Views(), std::vector<intptr_t>{kwo::ui::ViewHandle(kept)});
    EXPECT_TRUE(kept->isVisible());

    // A view that closes itself without telling its host is missed all the same.
    kept->close();
    Settle();
    EXPECT_TRUE(frame_->Views().empty());
    ASSERT_TRUE(frame_->EmbedView(kwo::ui::ViewHandle(kept)));

    // A view its maker deletes takes its page with it.
    delete kept;
    Settle();
    EXPECT_EQ(Pages()->count(), 0);
}

TEST_F(MainFrameTest, AHandleThatNamesNoWidgetOrAPartOfTheFrameIsRefused) {
    int notAWidget = 0;
    for (intptr_t handle : {intptr_t{0}, kwo::ui::kNoView, reinterpret_cast<intptr_t>(&notAWidget),
                            frame_->Handle(), kwo::ui::ViewHandle(Pages())})
        EXPECT_FALSE(frame_->EmbedView(handle));
    EXPECT_EQ(Pages()->count(), 0);
}

TEST_F(MainFrameTest, ViewsAreDestroyedBeforeTheirModuleIsUnloaded) {
    QPointer<QWidget> hidden = Open("CloseAction=1;");
    QPointer<QWidget> shown = Open("");
    ASSERT_TRUE(hidden && shown);
    frame_->CloseView(kwo::ui::ViewHandle(hidden));
    ASSERT_TRUE(hidden);
    frame_->StopServices();
    EXPECT_TRUE(hidden.isNull());
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(ServiceFactory(), nullptr);
    EXPECT_EQ(frame_->OpenView(kCode, ""), kwo::ui::kNoView);  // nothing to ask, nobody to tell
}

}  // namespace
