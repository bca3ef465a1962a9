// The credential dialogs: images chosen, refused twice, checked for their size, uploaded into the
// user's private folder and previewed.

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QImage>
#include <QTest>

#include <fstream>

#include "outside/credentials/CqwjrPzxxManager.h"
#include "payees/screens/CredentialSection.h"
#include "payees/screens/FrmAddRyPzxx.h"
#include "payees/screens/FrmNsrEditView.h"
#include "payees/screens/tests/ScreenFixture.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace payeescreens_test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using namespace kwo::payeescreens;

class CredentialTest : public ListOpenTest {
  protected:
    CredentialTest() { credentialsOn_ = true; }
    void SetUp() override {
        ListOpenTest::SetUp();
        if (HasFatalFailure())
            return;
        Seed({"Tom"});
        ASSERT_EQ(Manager()->Reload(), 0);
        payee_ = Manager()->GetAllNsrItems()->GetNsrItem(0);
        person_ = GetCqwjrPzxxManager()->NewRyxxItem();
        ASSERT_EQ(GetCqwjrPzxxManager()->LoadRyxx(payee_.get(), person_.get(), 0), 0);
    }
    std::string File(const std::string& name, size_t bytes) {
        const fs::path path = dir_ / "in" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path.string();
    }
    std::string Picture(const std::string& name) {
        const fs::path path = dir_ / "in" / name;
        fs::create_directories(path.parent_path());
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(QColor(0x2f, 0x80, 0xed));
        image.save(QString::fromStdString(path.string()));
        return path.string();
    }
    void Choose(TfrmAddRyPzxx& dialog, const std::string& file) {
        script_->PushAnswer({1, false, file});
        dialog.AddFile();
    }
    kwo::Ref<kwo::INsrItem> payee_;
    kwo::Ref<kwo::ICqwjrRyxxItem> person_;
};

TEST_F(CredentialTest, FilesAreRefusedTwiceCheckedForTheirSizeAndKeptPrivately) {
    TfrmAddRyPzxx dialog(person_.get(), payee_.get());
    dialog.show();
    const std::string passport = Picture("passport.png");
    Choose(dialog, passport);
    Choose(dialog, File("exact.jpg", 1000000));
    Choose(dialog, File("big%1.jpg", 1000010));
    EXPECT_EQ(dialog.Pending()->GetCount(), 3);
    EXPECT_EQ(dialog.grdFiles->item(1, 2)->text(), QStringLiteral("1000.00kb"));
    Clear();
    Choose(dialog, passport);
    EXPECT_THAT(Messages(), Contains("passport.png 已添加，请勿重复添加。"));
    kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("payees_credentials_upload"));

    Clear();
    dialog.StartUpload();
    const auto shown = Shown();
    auto result = std::find_if(shown.begin(), shown.end(),
                               [](const kwo::UIRequest& r) { return r.kind == kwo::UIKind::ResultText; });
    ASSERT_NE(result, shown.end());
    EXPECT_THAT(result->text, HasSubstr("本次共选择了[3]个文件，成功上传[2]个，失败[1]个，失败详情如下："));
    EXPECT_THAT(result->text, HasSubstr("文件名[big%1.jpg]：图片大小超过1M"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Stored in the user's own folder, and known when the payee is loaded again.
    kwo::Ref<kwo::ICqwjrRyxxItem> again = GetCqwjrPzxxManager()->NewRyxxItem();
    ASSERT_EQ(GetCqwjrPzxxManager()->LoadRyxx(payee_.get(), again.get(), 0), 0);
    ASSERT_EQ(again->GetPzxxItems()->GetCount(), 2);
    const fs::path stored = again->GetPzxxItems()->GetPzxxItem(0)->GetFullPath();
    EXPECT_TRUE(fs::exists(stored));
    struct stat info {};
    ASSERT_EQ(::stat(stored.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The edit form of the payee loads them, the feature being on.
    Manager()->GetQueryCondition()->SetSFWJR(1);
    {
        TfrmNsrEditView form(payee_.get(), 1);
        form.show();
        WaitFor([&] { return !form.Snapshot().empty(); });
        ASSERT_NE(form.CredentialPerson(), nullptr);
        EXPECT_EQ(form.CredentialPerson()->GetPzxxItems()->GetCount(), 2);
        form.reject();
    }

    TfrmAddRyPzxx next(again.get(), payee_.get());
    Clear();
    Choose(next, passport);
    EXPECT_THAT(Messages(), Contains("passport.png 已上传，请勿重复上传。"));
}

TEST_F(CredentialTest, ThePreviewTakesTheImagesSizeAndAnUnsentFileIsAskedAbout) {
    TfrmPzxx preview;
    ASSERT_TRUE(preview.LoadImage(QString::fromStdString(Picture("visa.png"))));
    preview.show();
    Settle();
    EXPECT_EQ(preview.imgPicture->size(), QSize(240, 160));
    kwo::ui::testing::SaveScreenshot(preview, QStringLiteral("payees_credentials_preview"));

    TfrmAddRyPzxx dialog(person_.get(), payee_.get());
    dialog.show();
    Choose(dialog, Picture("contract.png"));
    EXPECT_EQ(TfrmAddRyPzxx::LinkAt(QPoint(30, 10)), 1);
    EXPECT_EQ(TfrmAddRyPzxx::LinkAt(QPoint(60, 10)), 2);
    EXPECT_EQ(TfrmAddRyPzxx::LinkAt(QPoint(60, 32)), 0);
    Clear();
    Answer(0);  // 否: stays open
    dialog.reject();
    EXPECT_THAT(Messages(), Contains("您添加的附件尚未上传，是否继续退出?"));
    EXPECT_TRUE(dialog.isVisible());
    Clear();
    dialog.StartUpload();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// From the payee form: nothing handed in yet, an image added and uploaded through "添加", then listed
// with its upload time and previewed from "查看".
TEST_F(CredentialTest, AnImageIsAddedListedAndPreviewedFromThePayeeForm) {
    Manager()->GetQueryCondition()->SetSFWJR(1);
    TfrmNsrEditView form(payee_.get(), 1);
    form.show();
    WaitFor([&] { return !form.Snapshot().empty(); });
    TCredentialSection* section = form.CredentialSection();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisibleTo(&form));
    EXPECT_TRUE(section->pnlEmpty->isVisibleTo(&form));
    EXPECT_FALSE(section->grdPzxx->isVisibleTo(&form));
    EXPECT_THAT(section->pnlEmpty->findChild<QLabel*>(QStringLiteral("lblEmpty"))->text().toStdString(),
                HasSubstr("图片要求清晰可见，支持jpg或png格式，每份附件大小不可超过1M"));

    const std::string passport = Picture("passport.png");
    bool uploaded = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto* upload = qobject_cast<TfrmAddRyPzxx*>(&dialog);
        ASSERT_NE(upload, nullptr);
        script_->PushAnswer({1, false, passport});
        QTest::mouseClick(upload->btnAdd, Qt::LeftButton);
        ASSERT_EQ(upload->grdFiles->rowCount(), 1);
        QTest::mouseClick(upload->btnUpload, Qt::LeftButton);
        uploaded = !upload->isVisible();
    });
    Clear();
    QTest::mouseClick(section->btnAdd, Qt::LeftButton);
    ASSERT_TRUE(kwo::ui::testing::ModalAnswersDone());
    EXPECT_TRUE(uploaded);
    const auto shown = Shown();
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const kwo::UIRequest& r) {
                               return r.kind == kwo::UIKind::ResultText &&
                                      r.text == "本次共选择了[1]个文件，成功上传[1]个。";
                           }),
              shown.end());

    // Listed again from the manager's record.
    EXPECT_FALSE(section->pnlEmpty->isVisibleTo(&form));
    ASSERT_TRUE(section->grdPzxx->isVisibleTo(&form));
    ASSERT_EQ(section->grdPzxx->rowCount(), 1);
    EXPECT_EQ(section->grdPzxx->horizontalHeaderItem(3)->text(), QStringLiteral("上传时间"));
    EXPECT_EQ(section->grdPzxx->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(section->grdPzxx->item(0, 1)->text(), QStringLiteral("passport.png"));
    EXPECT_FALSE(section->grdPzxx->item(0, 3)->text().isEmpty());
    EXPECT_EQ(section->grdPzxx->item(0, 4)->text(), QStringLiteral("查看"));
    ASSERT_NE(form.CredentialPerson(), nullptr);
    EXPECT_EQ(form.CredentialPerson()->GetPzxxItems()->GetCount(), 1);
    form.scrSections->ensureWidgetVisible(section->grdPzxx);
    Settle();
    kwo::ui::testing::SaveScreenshot(form, QStringLiteral("payees_edit_credentials"));

    QSize previewed;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto* preview = qobject_cast<TfrmPzxx*>(&dialog);
        ASSERT_NE(preview, nullptr);
        previewed = preview->imgPicture->size();
        preview->reject();
    });
    QTableWidget& grid = *section->grdPzxx;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 4)).center());
    ASSERT_TRUE(kwo::ui::testing::ModalAnswersDone());
    EXPECT_EQ(previewed, QSize(240, 160));

    // A stored image that is gone is said so.
    fs::remove(form.CredentialPerson()->GetPzxxItems()->GetPzxxItem(0)->GetFullPath());
    Clear();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 4)).center());
    EXPECT_THAT(Messages(), Contains("文件不存在。"));
    form.reject();
}

TEST_F(CredentialTest, TheUploadIsRefusedWithoutANumberForAnAbnormalPayeeOrAChineseName) {
    Manager()->GetQueryCondition()->SetSFWJR(1);
    TfrmNsrEditView form(nullptr, 0);
    form.show();
    WaitFor([&] { return !form.Snapshot().empty(); });
    struct Case {
        const char* number;
        bool abnormal;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"", false, "Tom", "纳税人[证照号码]未填写。"},
        {"E12345678", true, "Tom", "纳税人[人员状态]不能为非正常。"},
        {"E12345678", false, "汤姆", "纳税人[姓名]不能包含中文，请修改。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Type(form.edtEdtZZHM, QString::fromUtf8(c.number));
        Type(form.edtEdtXM, QString::fromUtf8(c.name));
        (c.abnormal ? form.btnFZC : form.btnZC)->click();
        Clear();
        EXPECT_FALSE(form.CheckDataBeforeUpload());
        EXPECT_THAT(Messages(), Contains(c.message));
    }
}

}  // namespace
}  // namespace payeescreens_test
