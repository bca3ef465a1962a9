#include <gtest/gtest.h>

#include "framework/services/UIServiceIntf.h"
#include "outside/ravelin/tests/RavelinFixture.h"

using kwo::Ref;
using kwo::UIAnswer;
using kwo::UIKind;
using kwo::UIRequest;

namespace {

class UIServiceTest : public RavelinTest {
  protected:
    void SetUp() override {
        RavelinTest::SetUp();
        ui_ = Default<kwo::IUIService>();
        ASSERT_TRUE(ui_);
        script_ = kwo::Query<kwo::IUIScript>(ui_);
        ASSERT_TRUE(script_);
    }

    static UIAnswer Answer(int button, std::string value = {}, bool checked = false) {
        UIAnswer a;
        a.button = button;
        a.value = std::move(value);
        a.checked = checked;
        return a;
    }

    Ref<kwo::IUIService> ui_;
    Ref<kwo::IUIScript> script_;
};

class TRecordingPresenter : public kwo::Implements<TRecordingPresenter, kwo::IUIPresenter> {
  public:
    UIAnswer Present(const UIRequest& request) override {
        texts.push_back(request.text);
        UIAnswer a;
        a.button = 1;
        a.value = "/picked/file.xls";
        return a;
    }
    Ref<kwo::IProgressView> NewProgressView() override { return {}; }
    std::vector<std::string> texts;
};

TEST_F(UIServiceTest, WithoutScriptOrPresenterEveryDialogIsCancelledAtOnce) {
    std::string file = "proposed.txt", folder = "/old", input = "typed";
    bool box = true;
    ui_->ShowInfo("保存成功。");
    EXPECT_FALSE(ui_->ShowConfirm("确定删除吗？"));
    EXPECT_EQ(ui_->ShowQuestion("您是否查看？"), 2);
    EXPECT_EQ(ui_->ShowConfirmEx("当前目录下相同名称的文件已经存在，您是否要覆盖？", box, "不再提示"), 2);
    EXPECT_FALSE(box);
    EXPECT_EQ(ui_->AskWithButtons("提示消息", "您的数据尚未保存,是否保存?", "保存;不保存;取消"), 3);
    EXPECT_FALSE(ui_->OpenFileDialog(file, "导入", 0, "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx"));
    EXPECT_FALSE(ui_->SaveFileDialog(file, "导出", ".txt", "文本文件(*.txt)|*.txt"));
    EXPECT_EQ(file, "proposed.txt");
    EXPECT_FALSE(ui_->SelectFolder(folder, "选择目录", 0));
    EXPECT_EQ(folder, "/old");
    EXPECT_EQ(ui_->ShowResultText("结果文本", "保存;确定", "结果"), -1);
    EXPECT_FALSE(ui_->InputText("请输入", input));
    EXPECT_EQ(input, "typed");
    EXPECT_EQ(ui_->GetFileHelper()->ShowText("text", "结果", "关闭"), -1);

    std::vector<UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0].kind, UIKind::Info);
    EXPECT_EQ(shown[0].text, "保存成功。");
    EXPECT_EQ(shown[2].caption, "询问");
    EXPECT_EQ(shown[4].kind, UIKind::Buttons);
    EXPECT_EQ(shown[4].caption, "提示消息");
    EXPECT_EQ(shown[4].buttons, "保存;不保存;取消");
    EXPECT_EQ(shown[5].filter, "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx");
    EXPECT_EQ(shown[6].value, "proposed.txt");
    EXPECT_EQ(shown[6].extension, ".txt");
}

TEST_F(UIServiceTest, QuestionsAnswerOneForYesAndTwoOtherwise) {
    for (const auto& [button, expected] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {0, 2}, {-1, 2}}) {
        script_->PushAnswer(Answer(button));
        EXPECT_EQ(ui_->ShowQuestion("您是否查看？"), expected) << button;
    }
}

TEST_F(UIServiceTest, ScriptedAnswersGoInOrderToTheRequestsThatAsk) {
    script_->PushAnswer(Answer(1));
    script_->PushAnswer(Answer(2));
    script_->PushAnswer(Answer(1, "/data/导入.xls"));
    script_->PushAnswer(Answer(1, "", true));
    script_->PushAnswer(Answer(1, "新名称"));

    ui_->ShowWarning("不取答案");
    EXPECT_TRUE(ui_->ShowConfirm("继续吗？"));
    ui_->ShowRemind("提醒", "内容", "知道了");
    EXPECT_EQ(ui_->AskWithButtons("提示消息", "保存?", "保存;不保存;取消"), 2);
    std::string file;
    EXPECT_TRUE(ui_->OpenFileDialog(file, "导入", 0, ""));
    EXPECT_EQ(file, "/data/导入.xls");
    bool ticked = false;
    EXPECT_EQ(ui_->ShowConfirmEx("覆盖？", ticked, "不再提示"), 1);
    EXPECT_TRUE(ticked);
    std::string text = "旧";
    EXPECT_TRUE(ui_->InputText("名称", text));
    EXPECT_EQ(text, "新名称");
    EXPECT_EQ(script_->PendingAnswers(), 0);
    EXPECT_FALSE(ui_->ShowConfirm("脚本用完以后取消")) << "an exhausted script falls back to cancel";

    script_->ClearScript();
    EXPECT_TRUE(script_->Shown().empty());
}

TEST_F(UIServiceTest, APresenterAnswersWhatTheScriptDoesNot) {
    Ref<TRecordingPresenter> presenter(new TRecordingPresenter());
    ui_->SetPresenter(presenter.get());
    script_->PushAnswer(Answer(2));
    EXPECT_FALSE(ui_->ShowConfirm("scripted"));
    EXPECT_TRUE(ui_->ShowConfirm("presented"));
    ui_->ShowInfo("提示由界面显示。");
    std::string file;
    EXPECT_TRUE(ui_->SaveFileDialog(file, "导出", ".xls", ""));
    EXPECT_EQ(file, "/picked/file.xls");
    EXPECT_EQ(presenter->texts, (std::vector<std::string>{"presented", "提示由界面显示。", ""}));
    ui_->SetPresenter(nullptr);
    EXPECT_FALSE(ui_->ShowConfirm("no presenter"));
}

TEST_F(UIServiceTest, AMarkerInPlaceOfAMessageIsNeverShown) {
    // A cancelled password step answers with its marker; whichever box a caller hands it to stays
    // down and takes no answer meant for the next question.
    Ref<TRecordingPresenter> presenter(new TRecordingPresenter());
    ui_->SetPresenter(presenter.get());
    script_->PushAnswer(Answer(1));
    ui_->ShowInfo("NoErrorMsg");
    ui_->ShowError(" NoErrorMsg\r\n");
    ui_->ShowWarning("申报失败：NoErrorMsg");
    EXPECT_FALSE(ui_->ShowConfirm("NoErrorMsg"));
    EXPECT_EQ(script_->PendingAnswers(), 1);
    ui_->ShowInfo("申报密码设置成功。");
    EXPECT_EQ(presenter->texts, (std::vector<std::string>{"申报密码设置成功。"}));
    ASSERT_EQ(script_->Shown().size(), 1u);
    ui_->SetPresenter(nullptr);
}

TEST_F(UIServiceTest, AWaitingNoticeIsRecordedAndTakesNoScriptedAnswer) {
    script_->PushAnswer(UIAnswer{1, false, ""});
    ui_->ShowWaitNotice("正在处理，请稍等...");
    ui_->CloseWaitNotice();
    EXPECT_EQ(script_->PendingAnswers(), 1);
    auto shown = script_->Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, kwo::UIKind::Notice);
    EXPECT_EQ(shown[0].text, "正在处理，请稍等...");
    EXPECT_EQ(shown[1].kind, kwo::UIKind::Notice);
    EXPECT_EQ(shown[1].text, "");
}

TEST_F(UIServiceTest, TheResultWindowShowsAFilesContent) {
    WriteFile(dir_ / "result.txt", "第1行错误");
    script_->PushAnswer(Answer(2));
    EXPECT_EQ(
        ui_->GetFileHelper()->ShowFile((dir_ / "result.txt").string(), "结果", "保存提示;暂不报送;关闭"), 2);
    UIRequest shown = script_->Shown().back();
    EXPECT_EQ(shown.kind, UIKind::ShowFile);
    EXPECT_EQ(shown.text, "第1行错误");
    EXPECT_EQ(shown.value, (dir_ / "result.txt").string());
}

TEST_F(UIServiceTest, TheProgressViewReadsBackWhatWasSet) {
    Ref<kwo::IProgressView> view = ui_->GetProgressView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view.get(), ui_->GetProgressView().get()) << "one shared window";
    view->Reset();
    view->Start("正在加载数据..", 8, "进度");
    view->BeginStage(0, 50);
    view->SetPosition(2);
    EXPECT_EQ(view->GetPosition(), 2);
    EXPECT_EQ(view->GetMax(), 8);
    EXPECT_EQ(view->GetPercent(), 25);
    view->SetPercent(50);
    EXPECT_EQ(view->GetPosition(), 4);
    view->SetText("正在将数据保存到文件，请稍等...");
    EXPECT_EQ(view->GetText(), "正在将数据保存到文件，请稍等...");
    view->EndStage();
    view->EndStage();  // unpaired: harmless
    view->SetMax(0);
    EXPECT_EQ(view->GetPercent(), 0);
    view->Finish();
}

}  // namespace
