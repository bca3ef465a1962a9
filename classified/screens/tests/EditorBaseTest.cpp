// The classified income editor as a clerk meets it in the incidental income list: two records entered
// in one opening, each payee found by a search box, the question on closing with a figure typed and not
// saved, and the donation method that lets the allowed donation be typed for the mixed method only.

#include <QGroupBox>

#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::TfrmTaxEditBase;
using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

using EditorBaseTest = ClassScreensTest;

TEST_F(EditorBaseTest, TwoRecordsInOneOpeningAndClosingAsksAboutWhatWasTyped) {
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    AddResident("PC", "王五");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    QStringList sections, methods;
    bool mixedTyped = false, limitedTyped = true, stayedOnCancel = false;
    QString keptOnCancel;
    int asked = 0;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        for (const char* name : {"pnlSR", "pnlKCJJC", "pnlSKJS"})
            if (auto* box = editor->findChild<QGroupBox*>(QString::fromLatin1(name)))
                sections << box->title();
        // The first record: the payee by name, and the donation's method decides the allowed part.
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("张三")));
        EXPECT_EQ(editor->edtZZHM->Text(), QStringLiteral("11010119900101PA"));
        EXPECT_EQ(editor->edtEdtZZLX->text(), QStringLiteral("居民身份证"));
        // Other incidental income is taxed; the first items (prizes) are exempt.
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("其他偶然所得"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("5000"));
        QComboBox* method = editor->ChoiceField("JZLX");
        ASSERT_TRUE(method);
        for (int i = 0; i < method->count(); ++i)
            methods << method->itemText(i);
        limitedTyped = !editor->Field("ZYKCJZE")->isReadOnly();
        Choose(*method, QStringLiteral("混合"));
        mixedTyped = !editor->Field("ZYKCJZE")->isReadOnly();
        Choose(*method, QStringLiteral("限额扣除"));
        t::SaveScreenshot(*editor, "flsd-editor-first-record");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "新增成功！");
        EXPECT_EQ(editor->edtXM->Text(), QString());
        // The second: the payee by document number.
        ASSERT_TRUE(PickPayee(*editor->edtZZHM, QStringLiteral("11010119900101PB")));
        EXPECT_EQ(editor->edtXM->Text(), QStringLiteral("李四"));
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("其他偶然所得"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("3000"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(Messages().back(), "新增成功！");
        // A third typed and not saved: "取消" keeps it, "不保存" lets it go.
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("王五")));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("7000"));
        script_->PushAnswer({3, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
        stayedOnCancel = editor->isVisible();
        keptOnCancel = editor->Field("SRE")->text();
        t::SaveScreenshot(*editor, "flsd-editor-close-cancelled");
        script_->PushAnswer({2, false, ""});
        QTest::mouseClick(editor->btn_Close, Qt::LeftButton);
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    for (const kwo::UIRequest& r : script_->Shown())
        if (r.text == "您的数据尚未保存,是否保存?" && r.buttons == "保存;不保存;取消")
            ++asked;
    EXPECT_EQ(sections, QStringList({QStringLiteral("收入及免税"), QStringLiteral("扣除及减除"),
                                     QStringLiteral("税款计算")}));
    EXPECT_EQ(methods,
              QStringList({QStringLiteral("限额扣除"), QStringLiteral("全额扣除"), QStringLiteral("混合")}));
    EXPECT_FALSE(limitedTyped);
    EXPECT_TRUE(mixedTyped);
    EXPECT_TRUE(stayedOnCancel);
    EXPECT_EQ(keptOnCancel, QStringLiteral("7000"));
    EXPECT_EQ(asked, 2);
    // Incidental income is taxed at 20 %.
    for (const auto& [nsrid, income] : {std::pair{"PA", 5000}, std::pair{"PB", 3000}}) {
        const std::string where = std::string(" FROM KWO_FLSD_MXB WHERE NSRID='") + nsrid + "'";
        EXPECT_EQ(*Amount::Parse(Scalar("SELECT SRE" + where)), *Amount::Parse(std::to_string(income)));
        EXPECT_EQ(*Amount::Parse(Scalar("SELECT YNSE" + where)),
                  *Amount::Parse(std::to_string(income * 20 / 100)));
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_MXB WHERE NSRID='PC'"), "0");
    EXPECT_EQ(list->Grid()->DataList().size(), 2u);
    t::SaveScreenshot(*list, "flsd-orsd-list-two-records");
}

}  // namespace
}  // namespace flsd_screens_test
