// The shell's module pages in the frame: what the frame hears of F1, of the page tools and of a page's
// end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"
#include "shell/common/CustomForm.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using kwo::shell::Tfrm_CustomEx;

// The frame's main window as far as the pages need it: it records each message.
class RecordingFrame : public QWidget {
  public:
    std::vector<std::pair<int, std::string>> heard;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == kwo::frame::kFrameMessageEvent) {
            auto* m = static_cast<kwo::frame::TFrameMessageEvent*>(e);
            heard.emplace_back(m->Code(), m->Text());
            return true;
        }
        return QWidget::event(e);
    }
};

TEST(CustomForm, TheFrameHearsHelpPageToolsAndTheEnd) {
    RecordingFrame frameWindow;
    kwo::frame::SetMainFrameWindow(&frameWindow);
    auto* page = new Tfrm_CustomEx("06-01-00-00");
    auto* field = new QLineEdit(page);
    page->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    ASSERT_EQ(frameWindow.heard.size(), 1u);
    EXPECT_EQ(frameWindow.heard[0].first, 1296);

    // Closing in the normal state says nothing; maximised it says "reset" first.
    QTest::mouseClick(page->spToolPageMax, Qt::LeftButton);
    EXPECT_EQ(page->PageState(), 2);
    EXPECT_EQ(frameWindow.heard.back(), (std::pair<int, std::string>{1329, "max"}));
    const std::string address = std::to_string(reinterpret_cast<intptr_t>(page));
    frameWindow.heard.clear();
    QTest::mouseClick(page->spToolPageClose, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frameWindow.heard.size(), 2u);
    EXPECT_EQ(frameWindow.heard[0], (std::pair<int, std::string>{1329, "reset"}));
    EXPECT_EQ(frameWindow.heard[1], (std::pair<int, std::string>{1302, "06-01-00-00|" + address}));
    kwo::frame::SetMainFrameWindow(nullptr);
}

}  // namespace

[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);
