// The codes the classified module answers, and what it opens for them.

#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/DeclareNotify.h"

namespace flsd_screens_test {
namespace {

using ViewCentreTest = ClassScreensTest;

TEST_F(ViewCentreTest, CodesOutsideTheTableAndAnEditorWithoutItsRecordOpenNothing) {
    for (const char* code : {"05-02-09-00", "05-01-00-01", "05-1-00-00", "05-03-05-00", ""})
        EXPECT_EQ(frame_->OpenView(code, ""), -1) << code;
    // The record editor wants the window it reports to and the record's id.
    struct Case {
        const char* params;
        const char* logged;
    };
    for (const Case& c :
         {Case{"GQZRWYID=W1;", "ShowGQZRFBEditor 参数【GQZRWYID=W1;】异常"},
          Case{"PreHandle=0;GQZRWYID=W1;", "ShowGQZRFBEditor 参数【PreHandle=0;GQZRWYID=W1;】异常"},
          Case{"PreHandle=12345;", "ShowGQZRFBEditor 参数【PreHandle=12345;】异常"},
          Case{"PreHandle=12345;GQZRWYID=W404;", "ShowGQZRFBEditor 唯一ID【W404】无对应的记录。"}}) {
        EXPECT_EQ(frame_->OpenView("05-03-04-00", c.params), -1) << c.params;
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.params;
    }
}

TEST_F(ViewCentreTest, EveryKindsListOpensAndAListWithoutHandleNotifiesNobody) {
    struct Case {
        const char* code;
        const char* title;
    };
    for (const Case& c :
         {Case{"05-02-01-00", "利息、股息、红利所得"}, Case{"05-02-02-00", "其他财产租赁所得"},
          Case{"05-02-03-00", "财产拍卖所得及回流文物拍卖所得"}, Case{"05-02-04-00", "股权转让所得"},
          Case{"05-02-05-00", "其他财产转让所得"}, Case{"05-02-06-00", "偶然所得"},
          Case{"05-02-07-00", "税收递延型商业养老金"}, Case{"05-02-08-00", "其他所得"}}) {
        auto* list = As<kwo::ui::TfrmTaxListBase>(Open(c.code));
        ASSERT_TRUE(list) << c.code << testing::PrintToString(Messages());
        EXPECT_EQ(list->lblBBInfo->text(), QString::fromUtf8(c.title)) << c.code;
        list->close();
        Settle();
    }
    // The parameter text does not matter to the declaration view.
    EXPECT_NE(frame_->OpenView("05-01-00-00", "Handle=abc;X=1"), -1);
}

TEST_F(ViewCentreTest, TheOtherIncomeListTellsOfItsSpecialDocumentsAfterItsFirstLoad) {
    ASSERT_TRUE(OpenList("05-02-08-00"));
    EXPECT_EQ(Messages().back(),
              "此项目由财税部门专项文件规定，非列举项目请勿随意填报。如有疑问，请电话咨询当地税务机关！");
}

TEST(HandleParamTest, AHandleIsReadUnderItsWholeKeyOnly) {
    struct Case {
        const char* params;
        const char* key;
        intptr_t handle;
    };
    for (const Case& c :
         {Case{"PreHandle=123;", "Handle", 0}, Case{"PreHandle=123;Handle=42;", "Handle", 42},
          Case{"Handle=42;", "PreHandle", 0}, Case{"Handle=abc;", "Handle", 0},
          Case{"Handle=12x", "Handle", 0}, Case{"", "Handle", 0}, Case{"Handle=-1", "Handle", -1}})
        EXPECT_EQ(kwo::ui::HandleParam(c.params, c.key), c.handle) << c.params << " " << c.key;
}

}  // namespace
}  // namespace flsd_screens_test
